// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text: one position a line, a FEN (a text with "/" between its
// ranks) or a board string; blank lines and lines beginning with "#" say
// nothing of the position. Comment lines naming a datum ("# Autori: Rossi,
// Anna", "# Chiave: Kb3") give it to the position that follows them; a
// position with none is a mate in two to check, with no published key.

#include "Readers.h"

namespace workbench {

namespace {

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The datum a comment line names, taken into the problem while it fits
// the problem's text; any other comment is left alone.
void TakeComment(const std::string& comment, TProblem& data, TTextBudget& budget, size_t line)
{
    const size_t colon = comment.find(':');
    if (colon == std::string::npos)
        return;
    const std::string label = Trimmed(comment.substr(0, colon));
    const std::string value = Trimmed(comment.substr(colon + 1));
    namespace label_of = plain_text_label;
    // The database's field a label names, kept as a detail by that name.
    const char* field = nullptr;
    for (const auto& [fieldLabel, name] : label_of::Fields)
        if (label == fieldLabel)
            field = name;
    const bool kept = label == NumberDetail || label == label_of::Authors || label == label_of::Source ||
                      label == label_of::Date || label == label_of::Distinction || label == label_of::Stipulation ||
                      label == label_of::Key || field != nullptr;
    // A key is kept twice, in the solution (after a blank) and as a key; a
    // detail with its name.
    const size_t size = label == label_of::Key ? 2 * value.size() + 1
                        : label == NumberDetail ? label.size() + value.size()
                        : field != nullptr      ? std::string(field).size() + value.size()
                                                : value.size();
    if (!kept || !budget.Take(data, size, line))
        return;
    if (label == NumberDetail) {
        data.Details.emplace_back(NumberDetail, value);
    } else if (label == label_of::Authors) {
        for (std::string& author : AuthorsOfText(value))
            data.Authors.push_back(std::move(author));
    } else if (label == label_of::Source) {
        data.Source = value;
    } else if (label == label_of::Date) {
        data.Date = value;
    } else if (label == label_of::Distinction) {
        data.Distinction = value;
    } else if (label == label_of::Stipulation) {
        SetStipulationText(data, value, line);
    } else if (label == label_of::Key) {
        // "# Chiave:" with nothing after it publishes no key.
        if (!value.empty()) {
            data.Solution += (data.Solution.empty() ? "" : " ") + value;
            data.PublishedKeys.push_back({value, {}});
        }
    } else {
        data.Details.emplace_back(field, value);
    }
}

class TPlainTextReader : public TLineCollectionReader {
public:
    using TLineCollectionReader::TLineCollectionReader;

protected:
    bool ReadNext(TProblem& problem) override
    {
        TProblem data;
        TTextBudget budget;
        std::string line;
        while (NextLine(line, problem)) {
            const std::string text = Trimmed(line);
            if (text.empty() || text[0] == '#') {
                // A cut comment spoils no problem.
                problem = TProblem();
                if (!text.empty())
                    TakeComment(text.substr(1), data, budget, FLines.Number());
                continue;
            }
            const TReadState lineState = problem.State;
            const std::string lineReason = problem.Reason;
            problem = std::move(data);
            if (lineState == TReadState::Broken)
                problem.MarkBroken(lineReason, FLines.Number());
            problem.Line = FLines.Number();
            if (!problem.Stipulation && problem.UnreadStipulation.empty())
                problem.Stipulation = kDirectMateInTwo;
            if (problem.State == TReadState::Broken)
                problem.PositionText = text.substr(0, 80);
            else if (text.find('/') != std::string::npos)
                ReadFenInto(problem, text, problem.Line);
            else
                ReadBoardStringInto(problem, text, problem.Line);
            return true;
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<TCollectionReader> ReadPlainText(std::unique_ptr<std::istream> in)
{
    return std::make_unique<TPlainTextReader>(std::move(in));
}

}  // namespace workbench
