// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoveCompareU.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Error.h"
#include "ParseStringU.h"

namespace workbench {

namespace fs = std::filesystem;

namespace {

// Reads up to the line's end, keeping at most kMovesLineLength characters;
// true when more were skipped.
bool ReadLimitedLine(std::istream& in, std::string& line)
{
    line.clear();
    bool cut = false;
    for (int c = in.get(); c != std::char_traits<char>::eof() && c != '\n'; c = in.get()) {
        if (line.size() < kMovesLineLength)
            line.push_back(static_cast<char>(c));
        else
            cut = true;
    }
    // A file written on Windows ends its lines with a carriage return.
    if (!line.empty() && line.back() == '\r' && !cut)
        line.pop_back();
    return cut;
}

std::vector<std::string> MovesOfLine(const std::string& line)
{
    if (line.empty())
        return {};
    return searchcore::ParseString(line, ',');
}

std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::string ExerciseName(const std::string& boardFileName)
{
    const std::string name = fs::path(boardFileName).filename().string();
    const std::string::size_type dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    // An empty stem would make hidden files (".txt", "_mosse.txt").
    return stem.empty() ? "Senza nome" : stem;
}

TComparisonFiles ComparisonFiles(const std::string& developerFolder, const std::string& name)
{
    const fs::path folder(developerFolder);
    return {(folder / "Esercizi" / (name + ".txt")).string(), (folder / "Mosse" / (name + "_mosse.txt")).string()};
}

void MakeComparisonFolders(const std::string& developerFolder)
{
    for (const char* subfolder : {"Esercizi", "Mosse"}) {
        const fs::path folder = fs::path(developerFolder) / subfolder;
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
            throw searchcore::Error(folder.string() + ": " + error.message());
    }
}

std::vector<std::string> ComparisonArguments(const TComparisonFiles& files)
{
    return {"--", "<" + fs::path(files.Exercise).generic_string(), "#>" + fs::path(files.Moves).generic_string()};
}

TComparisonMoves ReadMovesFile(const std::string& fileName)
{
    errno = 0;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw searchcore::Error(fileName + ": " + std::strerror(errno != 0 ? errno : ENOENT));
    TComparisonMoves moves;
    std::string line;
    if (ReadLimitedLine(in, line))
        moves.CutLine = 1;
    moves.White = MovesOfLine(line);
    if (ReadLimitedLine(in, line) && moves.CutLine == 0)
        moves.CutLine = 2;
    moves.Black = MovesOfLine(line);
    if (in.bad())
        throw searchcore::Error(fileName + ": " + std::strerror(errno != 0 ? errno : EIO));
    return moves;
}

std::vector<std::string> SortedMoves(std::vector<std::string> moves)
{
    std::stable_sort(moves.begin(), moves.end(),
                     [](const std::string& a, const std::string& b) { return LowerCase(a) < LowerCase(b); });
    return moves;
}

}  // namespace workbench
