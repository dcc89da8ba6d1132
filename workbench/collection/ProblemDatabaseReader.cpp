// SPDX-License-Identifier: GPL-3.0-or-later
// Problem database exports: a stream of YAML documents separated by
// "---" lines, one problem each. The file is cut into its documents here,
// a line at a time, and each document is read by yaml-cpp on its own, so
// that a YAML error spoils one problem only and a file of any length is
// read in bounded memory. Only the fields a problem has are looked into,
// each one level deep: an alias that expands without end is never
// expanded.

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cctype>

#include "PublishedKeys.h"
#include "Readers.h"

namespace workbench {

namespace {

// A problem is a few kilobytes; a longer document is no problem.
constexpr size_t MaxDocumentLength = 256 * 1024;
// At most so many entries of a list are read.
constexpr size_t MaxListLength = 256;

bool StartsDocument(const std::string& line)
{
    return line.rfind("---", 0) == 0 && (line.size() == 3 || line[3] == ' ' || line[3] == '\t');
}

bool EndsDocument(const std::string& line)
{
    return line.rfind("...", 0) == 0 && line.find_first_not_of(" \t", 3) == std::string::npos;
}

bool SaysNothing(const std::string& line)
{
    const size_t at = line.find_first_not_of(" \t\r\n");
    return at == std::string::npos || line[at] == '#';
}

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A field's text: a scalar as written, a list or mapping of scalars one
// level deep joined; what lies deeper is not looked into.
std::string FlatText(const YAML::Node& node)
{
    if (node.IsScalar())
        return node.Scalar();
    if (!node.IsSequence() && !node.IsMap())
        return {};
    std::string text;
    size_t count = 0;
    for (auto it = node.begin(); it != node.end() && count < MaxListLength; ++it, ++count) {
        if (!text.empty())
            text += "; ";
        if (node.IsMap()) {
            text += it->first.IsScalar() ? it->first.Scalar() : "…";
            text += ": ";
            text += it->second.IsScalar() ? it->second.Scalar() : "…";
        } else {
            text += it->IsScalar() ? it->Scalar() : "…";
        }
    }
    return text;
}

// A field that is a list of texts; a single text stands for a list of one
// and an empty one (keywords: '') for none.
std::vector<std::string> TextList(const YAML::Node& node)
{
    std::vector<std::string> texts;
    if (node.IsScalar()) {
        if (!node.Scalar().empty())
            texts.push_back(node.Scalar());
    } else if (node.IsSequence()) {
        for (auto it = node.begin(); it != node.end() && texts.size() < MaxListLength; ++it)
            if (it->IsScalar())
                texts.push_back(it->Scalar());
    }
    return texts;
}

// The pieces of a list, also where an export writes several in one
// text ("Kc3 Rh2" or "Kc3, Rh2").
std::vector<std::string> PieceWords(const std::vector<std::string>& texts)
{
    std::vector<std::string> words;
    for (const std::string& text : texts) {
        size_t at = 0;
        while (words.size() < MaxListLength) {
            at = text.find_first_not_of(" ,\t", at);
            if (at == std::string::npos)
                break;
            const size_t end = std::min(text.find_first_of(" ,\t", at), text.size());
            words.push_back(text.substr(at, end - at));
            at = end;
        }
    }
    return words;
}

// The solution, with the quotes some exports put around its text removed.
std::string SolutionText(const std::string& written)
{
    const std::string text = Trimmed(written);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return Trimmed(text.substr(1, text.size() - 2));
    return text;
}

class TProblemDatabaseReader : public TLineCollectionReader {
public:
    using TLineCollectionReader::TLineCollectionReader;

protected:
    bool ReadNext(TProblem& problem) override
    {
        while (!FEnded) {
            const size_t textStart = GatherDocument(problem);
            if (problem.State == TReadState::Broken) {
                problem.Line = problem.Line != 0 ? problem.Line : problem.ReasonLine;
                return true;
            }
            if (problem.Line == 0)
                continue;  // a document of blank lines and comments
            ReadDocument(problem, textStart);
            return true;
        }
        return false;
    }

private:
    // Gathers the lines of the next document into FText; returns the
    // number of its first line. The problem's line is that of its first
    // line that says something, 0 when none does.
    size_t GatherDocument(TProblem& problem)
    {
        // The marker that ended the last document began this one, and its
        // own text may follow it.
        FText = FNextText;
        size_t textStart = FNextStart != 0 ? FNextStart : FLines.Number() + 1;
        if (!SaysNothing(FText))
            problem.Line = textStart;
        FNextText.clear();
        FNextStart = 0;
        std::string line;
        while (NextLine(line, problem)) {
            if (StartsDocument(line)) {
                if (problem.Line != 0) {
                    FLastLine = FLines.Number() - 1;
                    FNextStart = FLines.Number();
                    FNextText = line.substr(3) + "\n";
                    return textStart;
                }
                FText = line.substr(3) + "\n";
                textStart = FLines.Number();
                if (!SaysNothing(FText))
                    problem.Line = textStart;
                continue;
            }
            if (EndsDocument(line)) {
                FLastLine = FLines.Number();
                if (problem.Line != 0)
                    return textStart;
                continue;
            }
            if (problem.Line == 0 && !SaysNothing(line))
                problem.Line = FLines.Number();
            if (FText.size() + line.size() >= MaxDocumentLength) {
                problem.MarkBroken("problema troppo lungo (oltre " + std::to_string(MaxDocumentLength / 1024) +
                                       " KB)",
                                   FLines.Number());
                FText.clear();
            }
            if (problem.State != TReadState::Broken) {
                FText += line;
                FText += '\n';
            }
        }
        FEnded = true;
        FLastLine = FLines.Number();
        return textStart;
    }

    void ReadDocument(TProblem& problem, size_t textStart)
    {
        YAML::Node root;
        try {
            root = YAML::Load(FText);
        } catch (const YAML::Exception& error) {
            // Some errors know no place in the text (their line is -1), and
            // one at the end of the text is on the line after it.
            const size_t line = textStart + static_cast<size_t>(std::max(0, error.mark.line));
            problem.MarkBroken("YAML non valido: " + error.msg, std::min(line, FLastLine));
            return;
        }
        if (!root.IsMap()) {
            problem.MarkBroken("il problema non è una mappa di campi YAML", problem.Line);
            return;
        }
        for (auto it = root.begin(); it != root.end(); ++it) {
            // An empty value at the end of the text is on the line after it.
            const size_t line =
                std::min(FLastLine, textStart + static_cast<size_t>(std::max(0, it->second.Mark().line)));
            ReadField(problem, it->first.IsScalar() ? it->first.Scalar() : std::string(), it->second, line);
        }
    }

    void ReadField(TProblem& problem, const std::string& name, const YAML::Node& value, size_t line)
    {
        if (name == "authors") {
            problem.Authors = TextList(value);
        } else if (name == "source") {
            problem.Source = FlatText(value);
        } else if (name == "date") {
            problem.Date = FlatText(value);
        } else if (name == "distinction") {
            problem.Distinction = FlatText(value);
        } else if (name == "stipulation") {
            problem.Stipulation = FlatText(value);
        } else if (name == "solution") {
            problem.Solution = SolutionText(FlatText(value));
            for (const std::string& key : KeyTextsOfSolution(problem.Solution))
                problem.PublishedKeys.push_back({key, {}});
        } else if (name == "algebraic") {
            ReadAlgebraic(problem, value, line);
        } else {
            const std::string text = FlatText(value);
            problem.Details.emplace_back(name, text);
            if (name == "twins")
                problem.MarkUnsupported("gemelli", line);
            if (name == "options") {
                for (const std::string& option : TextList(value))
                    if (!OptionChangesOnlyTheOutput(option))
                        problem.MarkUnsupported("opzione \"" + option + "\"", line);
            }
        }
    }

    void ReadAlgebraic(TProblem& problem, const YAML::Node& value, size_t line)
    {
        if (!value.IsMap()) {
            problem.MarkBroken("la posizione (algebraic) non è una mappa con white e black", line);
            return;
        }
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string side = it->first.IsScalar() ? it->first.Scalar() : std::string();
            const std::vector<std::string> pieces = PieceWords(TextList(it->second));
            if (!problem.PositionText.empty())
                problem.PositionText += "; ";
            problem.PositionText += side + ":";
            for (const std::string& piece : pieces)
                problem.PositionText += " " + piece;
            if (side == "white" || side == "black") {
                for (const std::string& piece : pieces)
                    ReadPieceInto(problem, piece, side == "white" ? chess::White : chess::Black, line);
            } else {
                // Neutral pieces and the like belong to fairy chess.
                problem.WhiteCount += static_cast<int>(pieces.size());
                problem.MarkUnsupported("pezzi \"" + side + "\"", line);
            }
        }
    }

    std::string FText;
    size_t FLastLine = 0;  // the last line of the document in FText
    std::string FNextText;
    size_t FNextStart = 0;
    bool FEnded = false;
};

}  // namespace

std::unique_ptr<TCollectionReader> ReadProblemDatabase(std::unique_ptr<std::istream> in)
{
    return std::make_unique<TProblemDatabaseReader>(std::move(in));
}

}  // namespace workbench
