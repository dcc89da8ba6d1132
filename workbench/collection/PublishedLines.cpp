// SPDX-License-Identifier: GPL-3.0-or-later
#include "PublishedLines.h"

#include <cctype>
#include <list>
#include <sstream>

#include "MoveU.h"
#include "PublishedKeys.h"

namespace workbench {

namespace {

// The twin a line opens ("a)", "+b) wRh7--a7"), or "".
std::string TwinMark(const std::string& line)
{
    // Leading blanks and quotes are passed over, then one "+", so "+b) wRh7--a7" gives "b". Only a
    // single lower-case letter directly before ")" counts.
    size_t at = line.find_first_not_of(" \t\"");
    if (at == std::string::npos)
        return {};
    if (line[at] == '+')
        ++at;
    if (at + 1 < line.size() && std::islower(static_cast<unsigned char>(line[at])) && line[at + 1] == ')')
        return std::string(1, line[at]);
    return {};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A word of a line that is a move: numbers ("2.", "1...") and marks
// ("+", "#", "!") are not, and are cut off a move they stick to.
std::string MoveWord(std::string word)
{
    size_t start = 0;
    while (start < word.size() && (std::isdigit(static_cast<unsigned char>(word[start])) || word[start] == '.'))
        ++start;
    // A move begins with a piece letter or a file; "1.0-0" keeps its castling.
    if (start > 0 && start < word.size() && word[start - 1] != '.')
        start = 0;
    word = word.substr(start);
    while (!word.empty() && (word.back() == '+' || word.back() == '#' || word.back() == '!' || word.back() == '?'
                             || word.back() == '"'))
        word.pop_back();
    if (!word.empty() && word.front() == '"')
        word.erase(word.begin());
    return word;
}

}  // namespace

std::string SolutionPartOf(const std::string& solution, const std::string& name)
{
    std::string part;
    std::string current;
    // Tells a text without marks, which belongs wholly to "a", from a marked text that has no part
    // of this name, which gives an empty string.
    bool marked = false;
    for (const std::string& line : Lines(solution)) {
        const std::string mark = TwinMark(line);
        if (!mark.empty()) {
            current = mark;
            marked = true;
            continue;
        }
        // Lines before the first mark belong to no named twin. If a mark occurs again, its lines
        // are added to the same part.
        if (current == name)
            part += line + "\n";
    }
    return marked ? part : (name == "a" ? solution : std::string());
}

std::vector<std::string> HelpLineTexts(const std::string& text)
{
    std::vector<std::string> lines;
    for (const std::string& line : Lines(text)) {
        const size_t at = line.find_first_not_of(" \t\"");
        if (at == std::string::npos || line.compare(at, 2, "1.") != 0 || line.compare(at, 4, "1...") == 0)
            continue;
        lines.push_back(line.substr(at));
    }
    return lines;
}

// Position and rights are copies, so the line is played out without changing the caller's. One
// word that fits no single legal move rejects the whole line; a line holding only numbers and
// marks gives an empty list, not nullopt.
std::optional<std::vector<std::string>> ReadHelpLine(const std::string& line, chess::TPosition position,
                                                     chess::TRights rights)
{
    std::vector<std::string> moves;
    std::istringstream in(line);
    // The moves stay where the position played them from.
    std::list<chess::TMove> played;
    for (std::string word; in >> word;) {
        const std::string text = MoveWord(word);
        if (text.empty())
            continue;
        // The legal moves are made anew for each word, because each must be read in the position
        // the moves before it have reached.
        const std::string uci = ReadMoveText(text, LegalMovesOf(position, rights));
        if (uci.empty())
            return std::nullopt;
        std::vector<chess::TMoveFields> legal;
        chess::GenerateProblemMoves(position, rights, legal);
        // ReadMoveText returns only a text, while playing the move needs its full fields, so the
        // move is looked up again by that text.
        for (const chess::TMoveFields& fields : legal) {
            if (chess::UciText(fields) != uci)
                continue;
            static_cast<chess::TMoveFields&>(played.emplace_back()) = fields;
            // The rights must advance with the position, or the next word would be matched under
            // outdated castling and en passant rights.
            rights = chess::RightsAfter(rights, fields);
            position.DoChessMove(played.back());
            break;
        }
        moves.push_back(uci);
    }
    return moves;
}

size_t IntendedSolutions(const TProblem& problem, size_t publishedLines)
{
    const std::string& value = problem.IntendedSolutions;
    size_t count = 0;
    size_t at = 0;
    // Only the leading digits count: "3.1.1" stops at the first point and gives 3.
    while (at < value.size() && std::isdigit(static_cast<unsigned char>(value[at])))
        count = count * 10 + static_cast<size_t>(value[at++] - '0');
    if (at > 0 && count > 0)
        return count;
    // An empty value, one without a leading number, or "0" falls back on the published lines: four
    // lines give 4, none gives 1. The result of this fallback is never 0.
    return publishedLines > 0 ? publishedLines : 1;
}

}  // namespace workbench
