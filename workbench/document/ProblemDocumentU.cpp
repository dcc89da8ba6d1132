// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemDocumentU.h"

#include <algorithm>
#include <cstdint>

namespace workbench {

namespace {

// Holds a chess problem being edited, with its position, texts, stipulation, twins and solution,
// and the state last saved. Methods that replace data set the fields first and call Tell last,
// naming the parts that changed. FBoard may be showing a step of the solution, so Save and
// Modified take the placement from ProblemPosition instead. Number and author are UTF-8 in memory
// and Latin-1 in the board file; Save and Load convert them.
bool IsContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The first count characters of a UTF-8 text.
std::string FirstCharacters(const std::string& text, std::string::size_type count)
{
    // end moves past whole characters, so a cut never splits one: the first 2 characters of "éab"
    // are 3 bytes.
    std::string::size_type end = 0;
    for (std::string::size_type characters = 0; end < text.size() && characters < count; ++characters) {
        ++end;
        while (end < text.size() && IsContinuationByte(static_cast<unsigned char>(text[end])))
            ++end;
    }
    return text.substr(0, end);
}

// UTF-8 to Latin-1 bytes: "?" for a character beyond U+00FF, and for a
// byte that begins no character; each such character is added once to
// replaced, when given.
std::string Latin1Of(const std::string& text, std::vector<std::string>* replaced = nullptr)
{
    std::string bytes;
    for (std::string::size_type at = 0; at < text.size();) {
        const std::string::size_type start = at;
        const auto lead = static_cast<unsigned char>(text[at]);
        std::string::size_type length = 1;
        if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        bool kept = true;
        if (lead < 0x80) {
            bytes += static_cast<char>(lead);
        } else if (length == 2 && lead <= 0xC3 && at + 1 < text.size() &&
                   IsContinuationByte(static_cast<unsigned char>(text[at + 1]))) {
            // Lead bytes up to 0xC3 reach U+00FF. For "é", 0xC3 0xA9, this gives 0xC0 | 0x29 =
            // 0xE9.
            bytes += static_cast<char>(((lead & 0x03) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3F));
        } else {
            bytes += '?';
            kept = false;
        }
        at += 1;
        // Skips the rest of the character, so the three bytes of "€" yield one question mark. It
        // stops early at a byte that continues nothing, so a cut-off sequence does not swallow the
        // character after it.
        while (length > 1 && at < text.size() && IsContinuationByte(static_cast<unsigned char>(text[at]))) {
            ++at;
            --length;
        }
        if (!kept && replaced != nullptr) {
            const std::string character = text.substr(start, at - start);
            if (std::find(replaced->begin(), replaced->end(), character) == replaced->end())
                replaced->push_back(character);
        }
    }
    return bytes;
}

std::string Utf8OfLatin1(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
        } else {
            // The top two bits go into the lead byte and the lower six into the second: 0xE9
            // becomes 0xC3 0xA9.
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

TBoard EmptyBoard()
{
    return TBoard{};
}

bool SamePlacement(const TBoard& a, const TBoard& b)
{
    // Rights are left out of the comparison, as a board file states none.
    return a.BoardSquares == b.BoardSquares && a.BoardKinds == b.BoardKinds;
}

}  // namespace

TProblemDocument::TProblemDocument()
{
    MarkSaved(EmptyBoard());
}

TBoard TProblemDocument::ProblemPosition() const
{
    return SolutionShown() ? FSolution.SavedPosition : FBoard;
}

void TProblemDocument::SetPosition(const TBoard& position)
{
    // position is read after the solution and the shown play are dropped, so it must not refer to
    // a board that either of them holds.
    FSolution.Clear();
    FShownPlay.reset();
    FBoard = position;
    FBoard.Rights = FittedRights(position.Rights, position);
    Tell(TProblemPart::Position | TProblemPart::Solution);
}

void TProblemDocument::PutPiece(uint8_t colour, int slot, uint8_t square)
{
    const TBoard& shown = Board();
    TBoard position = shown;
    // The change is made on a copy, which leaves shown as the board before the edit for
    // RightsAfterEdit. A colour or slot out of range throws here, before the document changes.
    position.BoardSquares.at(colour).at(static_cast<std::size_t>(slot)) = square;
    position.Rights = RightsAfterEdit(shown.Rights, shown, position);
    SetPosition(position);
}

void TProblemDocument::SetNumber(const std::string& number)
{
    // The cut comes before the comparison, so a text that differs only beyond the limit changes
    // nothing.
    const std::string kept = FirstCharacters(number, NumberFieldSize);
    if (kept == FNumber)
        return;
    FFieldsChanged = true;
    FNumber = kept;
    Tell(TProblemPart::Number);
}

void TProblemDocument::SetAuthor(const std::string& author)
{
    const std::string kept = FirstCharacters(author, AuthorFieldSize);
    if (kept == FAuthor)
        return;
    FFieldsChanged = true;
    FAuthor = kept;
    Tell(TProblemPart::Author);
}

void TProblemDocument::SetStipulation(const TStipulation& stipulation)
{
    if (stipulation == FStipulation)
        return;
    // FFieldsChanged stays as it is: the stipulation is not among the things Save writes.
    FStipulation = stipulation;
    Tell(TProblemPart::Stipulation);
}

TAnswerOutcome TProblemDocument::TakeAnswer(const std::string& answer, bool askTime)
{
    const TAnswerOutcome outcome = FSolution.TakeAnswer(answer, askTime);
    Tell(TProblemPart::Solution);
    return outcome;
}

void TProblemDocument::ShowKeyMove(const std::string& keyMove)
{
    FShownPlay.reset();
    FSolution.ShowKeyMove(FBoard, keyMove);
    Tell(TProblemPart::Solution);
}

bool TProblemDocument::StepSolution(TStep step, int selectedLine)
{
    // A step asked for shows the solution's board again in place of a
    // position of the play.
    const bool hidden = PositionShown();
    // hidden is read before this reset and makes the result true even when Step returns false,
    // since the board shown has changed.
    FShownPlay.reset();
    return FSolution.Step(FBoard, step, selectedLine) || hidden;
}

bool TProblemDocument::ChooseSolutionLine(int selectedLine)
{
    if (!FSolution.ChooseLine(FBoard, selectedLine))
        return false;
    FShownPlay.reset();
    return true;
}

void TProblemDocument::ClearSolution()
{
    FSolution.Clear();
    Tell(TProblemPart::Solution);
}

bool TProblemDocument::Modified() const
{
    // Placement is compared, so a piece moved and put back leaves the problem unmodified; a number
    // typed back to its old text still counts as a change.
    return FFieldsChanged || !SamePlacement(ProblemPosition(), FSavedPosition);
}

std::vector<std::string> TProblemDocument::CharactersNotKept() const
{
    // Only the list is wanted, not the converted texts. Both calls share it, so a character found
    // in both fields is listed once.
    std::vector<std::string> replaced;
    Latin1Of(FNumber, &replaced);
    Latin1Of(FAuthor, &replaced);
    return replaced;
}

void TProblemDocument::Save(const std::string& fileName)
{
    const TBoard position = ProblemPosition();
    // The file is written first: should that throw, the file name and the saved state stay as they
    // were.
    position.SaveBoardFile(fileName, Latin1Of(FNumber), Latin1Of(FAuthor));
    FFileName = fileName;
    MarkSaved(position);
    Tell(TProblemPart::File);
}

bool TProblemDocument::Load(const std::string& fileName)
{
    // Reading into locals leaves the document untouched when the file cannot be loaded.
    TBoard position;
    std::string number;
    std::string author;
    if (!position.LoadBoardFile(fileName, number, author))
        return false;
    FBoard = position;
    FShownPlay.reset();
    FNumber = Utf8OfLatin1(number);
    FAuthor = Utf8OfLatin1(author);
    FStipulation = kDirectMateInTwo;
    FTwins.clear();
    FSolution.Clear();
    FFileName = fileName;
    MarkSaved(position);
    Tell(TProblemChanges::AnotherProblem());
    return true;
}

void TProblemDocument::StartNewProblem()
{
    FNumber.clear();
    FAuthor.clear();
    FStipulation = kDirectMateInTwo;
    FTwins.clear();
    FSolution.Clear();
    FFileName.clear();
    MarkSaved(EmptyBoard());
    Tell(TProblemChanges::AnotherProblem());
}

void TProblemDocument::TakeProblem(const TBoard& position, const std::string& number, const std::string& author,
                                   const TStipulation& stipulation, const std::vector<TTwin>& twins)
{
    FStipulation = stipulation;
    FTwins = twins;
    FBoard = position;
    FShownPlay.reset();
    FNumber = FirstCharacters(number, NumberFieldSize);
    FAuthor = FirstCharacters(author, AuthorFieldSize);
    FSolution.Clear();
    FFileName.clear();
    // A problem taken over counts as unmodified until it is edited, although it has no file name
    // yet.
    MarkSaved(position);
    Tell(TProblemChanges::AnotherProblem());
}

void TProblemDocument::MarkSaved(const TBoard& saved)
{
    FSavedPosition = saved;
    FFieldsChanged = false;
}

}  // namespace workbench
