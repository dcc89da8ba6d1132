// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

// The scratch folder, made at the first use and removed at exit.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "brivana-fuzz-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable string,
        // which afterwards holds the real folder name.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        FPath = pattern;
    }
    ~ScratchFolder()
    {
        // With an error code, a failed removal does not throw a filesystem error out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    // A copy would remove the folder while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

}  // namespace

void Require(bool holds, const char* property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    // abort runs no static destructors, so the scratch folder stays on disk after a broken
    // property.
    std::abort();
}

std::string Text(const uint8_t* data, size_t size)
{
    // The explicit length keeps zero bytes inside the input.
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::pair<std::string, std::string> SplitAtFirstLine(const std::string& text)
{
    // Only the first line feed splits: "ab\ncd\nef" gives "ab" and "cd\nef".
    const size_t end = text.find('\n');
    if (end == std::string::npos)
        return {text, {}};
    return {text.substr(0, end), text.substr(end + 1)};
}

std::string ScratchFile(const std::string& name)
{
    static const ScratchFolder folder;
    return (folder.Path() / name).string();
}

void WriteScratchFile(const std::string& fileName, const std::string& bytes)
{
    // Binary mode keeps the bytes as given, and truncation leaves no tail of a longer earlier
    // input.
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(static_cast<bool>(out), "the scratch file can be written");
}

}  // namespace fuzz
