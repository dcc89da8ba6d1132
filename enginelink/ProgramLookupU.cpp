// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramLookupU.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace enginelink {

namespace fs = std::filesystem;

namespace {

// Finds the program file for a name by testing candidate paths in a fixed order and returning the
// first that passes IsExecutableFile. FindProgram tries a name with a folder in that folder alone.
// A bare name goes through the caller's folders, then through those PathFolders splits from the
// search path.
bool IsExecutableFile(const fs::path& file)
{
    std::error_code error;
    // The file type is tested too, because access with X_OK also succeeds on a folder that may be
    // entered.
    return fs::is_regular_file(file, error) && ::access(file.c_str(), X_OK) == 0;
}

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<std::string> PathFolders(const std::string& searchPath)
{
    std::vector<std::string> folders;
    std::istringstream entries(searchPath);
    std::string folder;
    while (std::getline(entries, folder, ':'))
        // An empty entry would mean the current folder, which a program
        // started from anywhere must not depend on.
        if (!folder.empty())
            folders.push_back(folder);
    return folders;
}

}  // namespace

std::string FindProgram(const std::string& name, const std::vector<std::string>& folders,
                        const std::string& searchPath, TNameCase nameCase)
{
    if (name.empty())
        return {};
    const fs::path written(name);
    std::vector<std::string> files{written.filename().string()};
    // Lower case applies to the file name alone; a folder in front keeps its spelling.
    if (nameCase == TNameCase::AsWrittenThenLower)
        files.push_back(LowerCase(files.front()));
    if (written.has_parent_path()) {
        for (const std::string& file : files)
            if (IsExecutableFile(written.parent_path() / file))
                return (written.parent_path() / file).string();
        return {};
    }
    // For "Calc" with folders A and B the order is A/Calc, B/Calc, A/calc, B/calc, and then the
    // same for the search path.
    for (const std::vector<std::string>& group : {folders, PathFolders(searchPath)})
        for (const std::string& file : files)
            for (const std::string& folder : group)
                if (IsExecutableFile(fs::path(folder) / file))
                    return (fs::path(folder) / file).string();
    return {};
}

std::string SearchPath()
{
    const char* path = std::getenv("PATH");
    // Building a std::string from a null pointer is undefined, so an unset PATH becomes an empty
    // text.
    return path != nullptr ? path : "";
}

}  // namespace enginelink
