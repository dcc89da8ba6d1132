// SPDX-License-Identifier: GPL-3.0-or-later
// PGN files of problems: games set up from a position ([SetUp "1"] and
// [FEN "..."]) whose first move is the published key. A game ends where
// the next one's tags begin: a tag line after movetext starts a new game
// even inside a comment or variation left open, so that an unclosed
// comment spoils one game only. Of the movetext only the first move is
// kept.

#include <algorithm>
#include <cctype>
#include <string_view>

#include "PublishedKeys.h"
#include "Readers.h"

namespace workbench {

namespace {

constexpr size_t MaxTags = 64;

// The text without the blanks around it, as a view of it: every line of
// the file passes here, and a copy of each would cost more than the rest.
std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsTagLine(std::string_view line)
{
    return line.size() >= 2 && line.front() == '[' && std::isalpha(static_cast<unsigned char>(line[1]));
}

// [Name "value"], the value's \" and \\ read as escapes; false when the
// line is not a tag pair. The value runs to the last quote before the
// closing bracket: some programs write a quote inside a value unescaped
// ([White ""Mephisto""]), and what they mean is plain.
bool ReadTag(std::string_view line, std::string& name, std::string& value)
{
    size_t at = 1;
    while (at < line.size() && (std::isalnum(static_cast<unsigned char>(line[at])) || line[at] == '_'))
        ++at;
    name = line.substr(1, at - 1);
    while (at < line.size() && line[at] == ' ')
        ++at;
    if (at >= line.size() || line[at] != '"' || line.back() != ']')
        return false;
    const size_t end = line.find_last_of('"');
    if (end == at || Trimmed(line.substr(end + 1)) != "]")
        return false;
    value.clear();
    for (++at; at < end; ++at) {
        if (line[at] == '\\' && at + 1 < end)
            ++at;
        value += line[at];
    }
    return true;
}

// The stipulation a game's Termination tag states, as puzzle collections
// write it ("mate in 4" for #4); empty for any other end of a game.
std::string StipulationOfTermination(const std::string& termination)
{
    const std::string mateIn = "mate in ";
    if (termination.rfind(mateIn, 0) != 0)
        return {};
    const std::string moves = termination.substr(mateIn.size());
    if (moves.empty() || moves.size() > 3 || !std::all_of(moves.begin(), moves.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return {};
    return "#" + moves;
}

bool IsResult(const std::string& token)
{
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// The movetext, line after line, until its first move.
class TFirstMoveScanner {
public:
    void Feed(const std::string& line)
    {
        for (size_t i = 0; i < line.size() && !Done(); ++i) {
            const char c = line[i];
            if (FInComment) {
                FInComment = c != '}';
                continue;
            }
            if (c == ';')
                break;  // a comment to the end of the line
            if (c == '{' || c == '(' || c == ')' || c == '$' || std::isspace(static_cast<unsigned char>(c))) {
                EndToken();
                FInComment = c == '{';
                FVariations += c == '(' ? 1 : (c == ')' && FVariations > 0 ? -1 : 0);
                if (c == '$')
                    FInNag = true;
                continue;
            }
            if (FInNag && std::isdigit(static_cast<unsigned char>(c)))
                continue;
            FInNag = false;
            if (FVariations == 0)
                FToken += c;
        }
        EndToken();
    }
    bool Done() const { return !FMove.empty() || FEnded; }
    const std::string& Move() const { return FMove; }

private:
    void EndToken()
    {
        FInNag = false;
        // The move number before the move, with or without a blank.
        size_t at = 0;
        while (at < FToken.size() && std::isdigit(static_cast<unsigned char>(FToken[at])))
            ++at;
        if (at > 0 && at < FToken.size() && FToken[at] == '.') {
            while (at < FToken.size() && FToken[at] == '.')
                ++at;
            FToken.erase(0, at);
        }
        if (IsResult(FToken))
            FEnded = true;
        else if (!FToken.empty() && FMove.empty())
            FMove = FToken;
        FToken.clear();
    }

    std::string FToken;
    std::string FMove;
    bool FInComment = false;
    bool FInNag = false;
    bool FEnded = false;
    int FVariations = 0;
};

// "1914.04.??" as "1914.04": the parts PGN marks unknown left out.
std::string KnownDate(const std::string& date)
{
    std::string known = date;
    while (known.size() >= 3 && known.compare(known.size() - 3, 3, ".??") == 0)
        known.resize(known.size() - 3);
    return known == "????" ? std::string() : known;
}

class TPgnReader : public TLineCollectionReader {
public:
    using TLineCollectionReader::TLineCollectionReader;

protected:
    bool ReadNext(TProblem& problem) override
    {
        std::vector<std::pair<std::string, std::string>> tags;
        TFirstMoveScanner moves;
        TTextBudget budget;
        bool inMovetext = false;
        std::string line;
        while (NextGameLine(line, problem)) {
            const size_t number = FLineNumber;
            const std::string_view text = Trimmed(line);
            if (text.empty() || line[0] == '%')
                continue;
            if (IsTagLine(text)) {
                if (inMovetext) {
                    FPending.swap(line);
                    FPendingNumber = number;
                    break;
                }
                if (problem.Line == 0)
                    problem.Line = number;
                std::string name;
                std::string value;
                if (!ReadTag(text, name, value))
                    problem.MarkBroken("tag PGN non leggibile: " + std::string(text.substr(0, 80)), number);
                else if (!budget.Take(problem, name.size() + value.size(), number))
                    continue;
                else if (name == "FEN")
                    ReadFenInto(problem, value, number);
                else if (tags.size() < MaxTags)
                    tags.emplace_back(std::move(name), std::move(value));
                continue;
            }
            if (problem.Line == 0)
                problem.Line = number;
            inMovetext = true;
            if (!moves.Done())
                moves.Feed(line);
        }
        if (problem.Line == 0)
            return false;
        TakeTags(problem, std::move(tags));
        if (problem.PositionText.empty() && problem.State != TReadState::Broken)
            problem.MarkUnsupported("una partita senza posizione (manca il tag FEN)", problem.Line);
        // The key is kept twice, as the solution and as a key.
        if (!moves.Move().empty() && budget.Take(problem, 2 * moves.Move().size(), problem.Line)) {
            problem.Solution = moves.Move();
            problem.PublishedKeys.push_back({moves.Move(), {}});
        }
        return true;
    }

private:
    bool NextGameLine(std::string& line, TProblem& problem)
    {
        if (!FPending.empty()) {
            line.swap(FPending);
            FPending.clear();
            FLineNumber = FPendingNumber;
            return true;
        }
        if (!NextLine(line, problem))
            return false;
        FLineNumber = FLines.Number();
        return true;
    }

    static void TakeTags(TProblem& problem, std::vector<std::pair<std::string, std::string>> tags)
    {
        std::string stipulation;
        for (const auto& [name, value] : tags) {
            if (name == "SetUp")
                continue;
            if (name == "White" && value != "?")
                for (std::string& author : AuthorsOfText(value))
                    problem.Authors.push_back(std::move(author));
            else if (name == "Event" && value != "?")
                problem.Source = value;
            else if (name == "Date")
                problem.Date = KnownDate(value);
            else if (name == "Distinction")
                problem.Distinction = value;
            else if (name == "Stipulation" || (name == "Black" && LooksLikeStipulation(value) && stipulation.empty()))
                stipulation = value;
            else if (name == "Termination" && stipulation.empty())
                stipulation = StipulationOfTermination(value);
        }
        // A game holds a mate in two unless it says otherwise.
        if (stipulation.empty())
            problem.Stipulation = kDirectMateInTwo;
        else
            SetStipulationText(problem, stipulation, problem.Line);
        for (auto& tag : tags)
            if (tag.first != "SetUp")
                problem.Details.push_back(std::move(tag));
    }

    std::string FPending;
    size_t FPendingNumber = 0;
    size_t FLineNumber = 0;
};

}  // namespace

bool LooksLikeStipulation(const std::string& text)
{
    const size_t mate = text.find('#');
    return mate != std::string::npos && mate <= 2 && mate + 1 < text.size()
           && std::isdigit(static_cast<unsigned char>(text[mate + 1]));
}

std::unique_ptr<TCollectionReader> ReadPgn(std::unique_ptr<std::istream> in)
{
    return std::make_unique<TPgnReader>(std::move(in));
}

}  // namespace workbench
