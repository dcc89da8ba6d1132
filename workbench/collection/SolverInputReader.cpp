// SPDX-License-Identifier: GPL-3.0-or-later
// The plain input of problem solvers: BeginProblem, then the problem's
// statements (Author, Origin, Title, Pieces White ... Black ...,
// Stipulation, Option ...), NextProblem between problems and EndProblem
// at the end. Keywords are matched without case and by their usual
// abbreviations ("begi", "stip", "piec"); Author, Origin, Title and Remark
// take the rest of their line.

#include <algorithm>
#include <cctype>

#include "Readers.h"
#include "TwinReader.h"

namespace workbench {

namespace {

// None has two uses: for a word it means no keyword, and for FContext that no statement is waiting
// for values.
enum class TKeyword {
    None, Begin, Next, End, Author, Origin, Title, Remark, Pieces, White, Black, Neutral,
    Stipulation, Option, Condition, Twin, Protocol
};

// Names are in lower case, since KeywordOf lowers the input word but not these.
struct TKeywordName {
    const char* Name;
    TKeyword Keyword;
};

// Every keyword may be shortened down to its first four letters.
constexpr TKeywordName KeywordNames[] = {
    {"beginproblem", TKeyword::Begin},  {"nextproblem", TKeyword::Next},     {"endproblem", TKeyword::End},
    {"author", TKeyword::Author},       {"origin", TKeyword::Origin},        {"title", TKeyword::Title},
    {"remark", TKeyword::Remark},       {"pieces", TKeyword::Pieces},        {"white", TKeyword::White},
    {"black", TKeyword::Black},         {"neutral", TKeyword::Neutral},      {"stipulation", TKeyword::Stipulation},
    {"option", TKeyword::Option},       {"condition", TKeyword::Condition},  {"twin", TKeyword::Twin},
    {"protocol", TKeyword::Protocol},
};
// At four letters no two of the names begin alike, so the order of the table does not matter.
// Piece words such as "Kc3" are shorter and cannot be taken for keywords.
constexpr size_t ShortestAbbreviation = 4;
// A problem takes a few dozen words.
constexpr size_t MaxWords = 4096;

// The whole word must be the beginning of a name: "stip" and "stipul" match "stipulation", but
// "pieceset" matches nothing.
TKeyword KeywordOf(const std::string& word)
{
    if (word.size() < ShortestAbbreviation)
        return TKeyword::None;
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    for (const TKeywordName& k : KeywordNames)
        if (std::string_view(k.Name).substr(0, lower.size()) == lower)
            return k.Keyword;
    return TKeyword::None;
}

bool IsBlank(char c)
{
    // The cast matters for bytes above 127, as in accented names: a negative char is outside what
    // isspace accepts.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

class TSolverInputReader : public TLineCollectionReader {
public:
    using TLineCollectionReader::TLineCollectionReader;

protected:
    bool ReadNext(TProblem& problem) override
    {
        const size_t start = FLines.Number();
        if (!ReadStatements(problem))
            return false;
        ReadTwins(problem, std::max(start, problem.Line));
        return true;
    }

private:
    // Each Twin statement is a twin, named from b, or from a when the first
    // one begins with ZeroPosition (the diagram is then no twin). The
    // statements leave the details: the twins hold their text.
    static void ReadTwins(TProblem& problem, size_t line)
    {
        std::string name;
        std::vector<std::pair<std::string, std::string>> others;
        for (auto& [keyword, text] : problem.Details) {
            if (KeywordOf(keyword) != TKeyword::Twin) {
                others.emplace_back(std::move(keyword), std::move(text));
                continue;
            }
            std::string changes = text;
            if (name.empty()) {
                const size_t space = changes.find(' ');
                const bool zero = StartsWithZeroPosition(changes);
                name = zero ? "a" : "b";
                if (zero)
                    changes = space == std::string::npos ? std::string() : changes.substr(space + 1);
            } else {
                name = NextTwinName(name);
            }
            AddTwin(problem, ReadTwin(name, changes), line);
        }
        problem.Details = std::move(others);
    }

    // Whether the twin's text begins with the word ZeroPosition.
    static bool StartsWithZeroPosition(const std::string& text)
    {
        std::string first = text.substr(0, text.find(' '));
        std::transform(first.begin(), first.end(), first.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        return first == "zeroposition";
    }

    bool ReadStatements(TProblem& problem)
    {
        FContext = TKeyword::None;
        FBudget = TTextBudget();
        std::string word;
        size_t words = 0;
        while (NextWord(word, problem)) {
            TKeyword keyword = KeywordOf(word);
            // The words of a twin ("add black rf7", "stipulation h#3") are
            // its own, not the problem's statements.
            if (FContext == TKeyword::Twin
                && (keyword == TKeyword::White || keyword == TKeyword::Black || keyword == TKeyword::Stipulation))
                keyword = TKeyword::None;
            if (!FInProblem) {
                // Text outside the problems is not read.
                FInProblem = keyword == TKeyword::Begin;
                continue;
            }
            const bool ends = keyword == TKeyword::Begin || keyword == TKeyword::Next || keyword == TKeyword::End;
            // Nothing between two of these (BeginProblem twice, NextProblem
            // at once) is no problem.
            if (ends && problem.Line == 0) {
                FInProblem = keyword != TKeyword::End;
                continue;
            }
            if (problem.Line == 0)
                problem.Line = FLines.Number();
            // A problem of endless statements is cut short, its memory with it.
            if (++words > MaxWords && !ends) {
                problem.MarkBroken("problema troppo lungo (oltre " + std::to_string(MaxWords) + " parole)",
                                   FLines.Number());
                continue;
            }
            switch (keyword) {
            case TKeyword::Begin:
            case TKeyword::Next:
                return true;
            case TKeyword::End:
                FInProblem = false;
                return true;
            case TKeyword::Author:
                if (std::string author = RestOfLine(); Keep(problem, author.size()))
                    problem.Authors.push_back(std::move(author));
                break;
            case TKeyword::Origin:
                if (std::string origin = RestOfLine(); Keep(problem, origin.size()))
                    problem.Source = std::move(origin);
                break;
            case TKeyword::Title:
            case TKeyword::Remark:
                if (std::string text = RestOfLine(); Keep(problem, text.size() + 6))
                    problem.Details.emplace_back(keyword == TKeyword::Title ? "Title" : "Remark", std::move(text));
                break;
            case TKeyword::White:
            case TKeyword::Black:
            case TKeyword::Neutral:
                if (FContext != TKeyword::Pieces && !InPieces())
                    problem.MarkBroken("\"" + word + "\" fuori da Pieces", FLines.Number());
                if (keyword == TKeyword::Neutral)
                    problem.MarkUnsupported("pezzi neutri", FLines.Number());
                FContext = keyword;
                if (Keep(problem, word.size() + 1))
                    problem.PositionText += (problem.PositionText.empty() ? "" : " ") + word;
                break;
            case TKeyword::Option:
            case TKeyword::Condition:
            case TKeyword::Twin:
            case TKeyword::Protocol:
                if (Keep(problem, word.size()))
                    problem.Details.emplace_back(word, std::string());
                if (keyword == TKeyword::Condition)
                    problem.MarkUnsupported("condizione eterodossa", FLines.Number());
                FContext = keyword;
                break;
            case TKeyword::Pieces:
            case TKeyword::Stipulation:
                FContext = keyword;
                break;
            case TKeyword::None:
                ReadValue(problem, word);
                break;
            }
        }
        // The last problem may lack its EndProblem.
        const bool any = FInProblem && problem.Line != 0;
        FInProblem = false;
        return any;
    }

    bool InPieces() const
    {
        return FContext == TKeyword::White || FContext == TKeyword::Black || FContext == TKeyword::Neutral;
    }

    // Whether text of the size still fits the problem; past the cap the
    // problem is broken and keeps no more.
    bool Keep(TProblem& problem, size_t size) { return FBudget.Take(problem, size, FLines.Number()); }

    // A word that is no keyword: the value of the statement it follows.
    void ReadValue(TProblem& problem, const std::string& word)
    {
        if (!Keep(problem, word.size() + 1))
            return;
        switch (FContext) {
        case TKeyword::White:
        case TKeyword::Black:
            problem.PositionText += " " + word;
            ReadPieceInto(problem, word, FContext == TKeyword::White ? chess::White : chess::Black, FLines.Number());
            return;
        case TKeyword::Neutral:
            problem.PositionText += " " + word;
            ++problem.WhiteCount;
            return;
        case TKeyword::Stipulation:
            SetStipulationText(problem, word, FLines.Number());
            FContext = TKeyword::None;
            return;
        case TKeyword::Option:
            if (!OptionChangesOnlyTheOutput(word) && !std::isdigit(static_cast<unsigned char>(word[0])))
                problem.MarkUnsupported("opzione \"" + word + "\"", FLines.Number());
            [[fallthrough]];
        case TKeyword::Condition:
        case TKeyword::Twin:
        case TKeyword::Protocol:
            if (!problem.Details.empty() && problem.Details.back().second.size() < 1024)
                problem.Details.back().second += (problem.Details.back().second.empty() ? "" : " ") + word;
            return;
        default:
            problem.MarkBroken("parola sconosciuta \"" + word.substr(0, 80) + "\"", FLines.Number());
        }
    }

    // The next word of the input, blanks between words.
    bool NextWord(std::string& word, TProblem& problem)
    {
        // A new line is fetched only when the current one is used up, so FLines.Number() is the
        // line of the word just returned. Blank lines are passed over here.
        while (true) {
            while (FAt < FLine.size() && IsBlank(FLine[FAt]))
                ++FAt;
            if (FAt < FLine.size())
                break;
            if (!NextLine(FLine, problem))
                return false;
            FAt = 0;
        }
        const size_t start = FAt;
        while (FAt < FLine.size() && !IsBlank(FLine[FAt]))
            ++FAt;
        word = FLine.substr(start, FAt - start);
        return true;
    }

    // Relies on FAt standing just after the keyword, where NextWord leaves it. Moving FAt to the
    // end keeps the text from being read again as words, so a title may contain "white" or "twin".
    // A keyword alone on its line gives an empty text.
    std::string RestOfLine()
    {
        const size_t first = FLine.find_first_not_of(" \t", FAt);
        const size_t last = FLine.find_last_not_of(" \t");
        FAt = FLine.size();
        return first == std::string::npos ? std::string() : FLine.substr(first, last - first + 1);
    }

    std::string FLine;
    size_t FAt = 0;
    bool FInProblem = false;
    TKeyword FContext = TKeyword::None;
    TTextBudget FBudget;
};

}  // namespace

std::unique_ptr<TCollectionReader> ReadSolverInput(std::unique_ptr<std::istream> in)
{
    return std::make_unique<TSolverInputReader>(std::move(in));
}

}  // namespace workbench
