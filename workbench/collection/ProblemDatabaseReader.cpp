// SPDX-License-Identifier: GPL-3.0-or-later
// Problem database exports: a stream of YAML documents separated by
// "---" lines, one problem each. The file is cut into its documents here,
// a line at a time, and each document is read on its own as libyaml's
// events, so that a YAML error spoils one problem only and a file of any
// length is read in bounded memory. Only the fields a problem has are
// looked into, each at most two levels deep, and what their texts take
// together, aliases expanded, is capped: an alias repeated without end
// makes a broken problem, not a huge one.

#include <algorithm>
#include <cctype>

#include "PublishedKeys.h"
#include "Readers.h"
#include "TwinReader.h"
#include "YamlDocument.h"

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

// What the texts of a problem's fields may take together once their
// aliases are expanded: four times the longest document, which no field
// of a document without aliases comes near.
constexpr size_t MaxExpandedText = 4 * MaxDocumentLength;

// The texts of a document's fields, with what they take counted against
// MaxExpandedText.
class TFieldTexts {
public:
    explicit TFieldTexts(const TYamlDocument& document) : FDocument(document) {}

    // Whether the texts taken so far went over the cap.
    bool Exceeded() const { return FTaken > MaxExpandedText; }

    // A scalar's text, counted; empty for a collection.
    std::string Scalar(const TYamlNode& node)
    {
        return node.Kind == TYamlKind::Scalar ? Counted(node.Text) : std::string();
    }

    // A field's text: a scalar as written, a list or mapping of scalars
    // one level deep joined; what lies deeper is not looked into.
    std::string Flat(const TYamlNode& node)
    {
        if (node.Kind == TYamlKind::Scalar)
            return Scalar(node);
        std::string text;
        const bool mapping = node.Kind == TYamlKind::Mapping;
        const size_t step = mapping ? 2 : 1;
        for (size_t i = 0; i + step <= node.Items.size() && i / step < MaxListLength && !Exceeded(); i += step) {
            if (!text.empty())
                text += "; ";
            text += Item(FDocument.Node(node.Items[i]));
            if (mapping)
                text += ": " + Item(FDocument.Node(node.Items[i + 1]));
        }
        return text;
    }

    // A field that is a list of texts; a single text stands for a list of
    // one and an empty one (keywords: '') for none.
    std::vector<std::string> List(const TYamlNode& node)
    {
        std::vector<std::string> texts;
        if (node.Kind == TYamlKind::Scalar) {
            if (!node.Text.empty())
                texts.push_back(Scalar(node));
        } else if (node.Kind == TYamlKind::Sequence) {
            for (size_t i = 0; i < node.Items.size() && texts.size() < MaxListLength && !Exceeded(); ++i)
                if (const TYamlNode& item = FDocument.Node(node.Items[i]); item.Kind == TYamlKind::Scalar)
                    texts.push_back(Scalar(item));
        }
        return texts;
    }

    // The entries of a mapping of texts, in order: key and value.
    std::vector<std::pair<std::string, std::string>> Pairs(const TYamlNode& node)
    {
        std::vector<std::pair<std::string, std::string>> pairs;
        for (size_t i = 0; i + 1 < node.Items.size() && pairs.size() < MaxListLength && !Exceeded(); i += 2)
            pairs.emplace_back(Scalar(FDocument.Node(node.Items[i])), Flat(FDocument.Node(node.Items[i + 1])));
        return pairs;
    }

private:
    std::string Item(const TYamlNode& node) { return node.Kind == TYamlKind::Scalar ? Scalar(node) : "…"; }

    std::string Counted(const std::string& text)
    {
        FTaken += text.size();
        return Exceeded() ? std::string() : text;
    }

    const TYamlDocument& FDocument;
    size_t FTaken = 0;
};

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
        if (!FDocument.Read(FText)) {
            // An error at the end of the text is on the line after it.
            problem.MarkBroken("YAML non valido: " + FDocument.Error(),
                               std::min(textStart + FDocument.ErrorLine(), FLastLine));
            return;
        }
        const TYamlNode& root = FDocument.Root();
        if (root.Kind != TYamlKind::Mapping) {
            problem.MarkBroken("il problema non è una mappa di campi YAML", problem.Line);
            return;
        }
        TFieldTexts texts(FDocument);
        for (size_t i = 0; i + 1 < root.Items.size(); i += 2) {
            const TYamlNode& name = FDocument.Node(root.Items[i]);
            const TYamlNode& value = FDocument.Node(root.Items[i + 1]);
            // An empty value at the end of the text is on the line after it.
            const size_t line = std::min(FLastLine, textStart + value.Line);
            // YAML keeps a key once a mapping: which of two would count?
            for (size_t j = 0; j < i; j += 2) {
                if (FDocument.Node(root.Items[j]).Text == name.Text) {
                    problem.MarkBroken("YAML non valido: il campo \"" + name.Text + "\" compare due volte",
                                       std::min(FLastLine, textStart + name.Line));
                    return;
                }
            }
            ReadField(problem, texts, name.Kind == TYamlKind::Scalar ? name.Text : std::string(), value, line);
            if (texts.Exceeded()) {
                problem.MarkBroken("problema troppo lungo con gli alias espansi (oltre " +
                                       std::to_string(MaxExpandedText / 1024) + " KB)",
                                   line);
                return;
            }
        }
    }

    void ReadField(TProblem& problem, TFieldTexts& texts, const std::string& name, const TYamlNode& value,
                   size_t line)
    {
        if (name == "authors") {
            problem.Authors = texts.List(value);
        } else if (name == "source") {
            problem.Source = texts.Flat(value);
        } else if (name == field_name::SourceId) {
            problem.SourceId = texts.Flat(value);
        } else if (name == "date") {
            problem.Date = texts.Flat(value);
        } else if (name == "distinction") {
            problem.Distinction = texts.Flat(value);
        } else if (name == field_name::Award) {
            problem.Award = texts.Flat(value);
        } else if (name == "stipulation") {
            SetStipulationText(problem, texts.Flat(value), line);
        } else if (name == field_name::IntendedSolutions) {
            problem.IntendedSolutions = texts.Flat(value);
        } else if (name == "solution") {
            problem.Solution = SolutionText(texts.Flat(value));
            for (const std::string& key : KeyTextsOfSolution(problem.Solution))
                problem.PublishedKeys.push_back({key, {}});
        } else if (name == "algebraic") {
            ReadAlgebraic(problem, texts, value, line);
        } else if (name == field_name::Twins) {
            ReadTwins(problem, texts, value, line);
        } else if (name == field_name::Options) {
            problem.Options = texts.List(value);
            for (const std::string& option : problem.Options)
                if (!OptionChangesOnlyTheOutput(option))
                    problem.MarkUnsupported("opzione \"" + option + "\"", line);
        } else if (name == field_name::Keywords) {
            problem.Keywords = texts.List(value);
        } else if (name == field_name::Comments) {
            problem.Comments = texts.List(value);
        } else {
            problem.Details.emplace_back(name, texts.Flat(value));
        }
    }

    // Twins as a mapping of labels ("b: Continued move c6 c2"), a list, or
    // one text; each read into its changes, its label and text kept.
    static void ReadTwins(TProblem& problem, TFieldTexts& texts, const TYamlNode& value, size_t line)
    {
        if (value.Kind == TYamlKind::Mapping) {
            for (auto& [label, change] : texts.Pairs(value))
                AddTwin(problem, ReadTwin(label, change), line);
            return;
        }
        for (const std::string& twin : texts.List(value))
            AddTwin(problem, ReadTwin(std::string(), twin), line);
    }

    void ReadAlgebraic(TProblem& problem, TFieldTexts& texts, const TYamlNode& value, size_t line)
    {
        if (value.Kind != TYamlKind::Mapping) {
            problem.MarkBroken("la posizione (algebraic) non è una mappa con white e black", line);
            return;
        }
        for (size_t i = 0; i + 1 < value.Items.size(); i += 2) {
            const std::string side = texts.Scalar(FDocument.Node(value.Items[i]));
            problem.PieceLists.emplace_back(side, PieceWords(texts.List(FDocument.Node(value.Items[i + 1]))));
            const std::vector<std::string>& pieces = problem.PieceLists.back().second;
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

    TYamlDocument FDocument;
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
