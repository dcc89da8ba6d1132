// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolutionU.h"

#include <algorithm>

#include "BeepU.h"
#include "InternalEngine.h"
#include "ParseStringU.h"
#include "Utils.h"

namespace workbench {

namespace {

// Turns the text of an engine's answer into fields, display texts and the steps of a solution on
// the board. SplitAnswer cuts the answer up for TakeAnswer, which returns the dialog text and, for
// a solved verdict with a playable key move, the move to hand to ShowKeyMove. ShowKeyMove keeps
// the position before that move in SavedPosition, and Step and ChooseLine build the board they
// show from that copy. IsPlayableMoveText guards both the display and the board against malformed
// move texts.
const std::string SolvedPhrase = kMateInTwo;
const std::string BadMoveText = "errore nella mossa";

bool IsCoordinate(char c)
{
    int32_t value = 0;
    return chess::RankFromChar(c, value);
}

// An answer comes from an engine that may be outside the program: a move
// the board cannot play sounds the beep and leaves the board as it was for
// that move, as a move that does not fit the board does.
void PlayMove(TBoard& board, uint8_t colour, const std::string& moveText)
{
    if (!IsPlayableMoveText(moveText)) {
        searchcore::Beep();
        return;
    }
    board.ApplyMoveText(colour, moveText);
}

}  // namespace

bool IsPlayableMoveText(const std::string& text)
{
    if (text == "o-o" || text == "o-o-o")
        return true;
    // A leading "!" shifts the rest by one: a plain move has 5 characters ("T2132") and its
    // capture 8 ("T2132x32"), a promotion 6 ("!D5758") and its capture 9.
    const size_t letterAt = !text.empty() && text[0] == '!' ? 1 : 0;
    const size_t moveLength = letterAt + 5;
    const size_t captureLength = moveLength + 3;
    if (text.size() != moveLength && text.size() != captureLength)
        return false;
    chess::TPieceKind kind = chess::Pawn;
    uint8_t colour = 0;
    if (!LetterToKind(text[letterAt], kind, colour))
        return false;
    for (size_t i = letterAt + 1; i < moveLength; ++i) {
        if (!IsCoordinate(text[i]))
            return false;
    }
    if (text.size() == captureLength)
        return text[moveLength] == 'x' && IsCoordinate(text[moveLength + 1]) && IsCoordinate(text[moveLength + 2]);
    return true;
}

std::string MoveDisplayText(const std::string& moveText)
{
    if (moveText == "nil")
        return "(nessuna mossa)";
    if (moveText == "o-o")
        return " o-o     ";
    if (moveText == "o-o-o")
        return " o-o-o   ";
    if (!IsPlayableMoveText(moveText))
        return BadMoveText;
    const bool promotion = moveText[0] == '!';
    const size_t letterAt = promotion ? 1 : 0;
    std::string display;
    display += promotion ? '!' : ' ';
    display += moveText[letterAt];
    display += ' ';
    // The file digit becomes a letter while the rank digit is copied, so "!D5758" reads "!D e7-e8
    // ". IsPlayableMoveText has already accepted these characters as coordinates.
    display += chess::FileLetter(moveText[letterAt + 1] - '0');
    display += moveText[letterAt + 2];
    display += '-';
    display += chess::FileLetter(moveText[letterAt + 3] - '0');
    display += moveText[letterAt + 4];
    // The captured square itself is not shown.
    display += moveText.size() > letterAt + 5 ? 'x' : ' ';
    return display;
}

std::string DetailsLine(const std::string& blackReply, const std::string& whiteMate)
{
    return MoveDisplayText(blackReply) + "," + MoveDisplayText(whiteMate) + "#";
}

void FillDetails(const std::vector<std::string>& details, searchcore::TStrings& lines)
{
    lines.Clear();
    // Five fields give two lines. The bound is written as i + 1 because size() - 1 would wrap
    // round for an empty list.
    for (size_t i = 0; i + 1 < details.size(); i += 2)
        lines.Add(DetailsLine(details[i], details[i + 1]));
}

bool DetailPair(const std::vector<std::string>& details, int line, std::string& blackReply, std::string& whiteMate)
{
    if (line < 0 || static_cast<size_t>(line) >= details.size() / 2)
        return false;
    blackReply = details[2 * static_cast<size_t>(line)];
    whiteMate = details[2 * static_cast<size_t>(line) + 1];
    return true;
}

std::string AnswerOfCommand(const std::string& command)
{
    std::string answer;
    for (size_t at = 0; at < command.size(); ++at) {
        const char c = command[at];
        if (c != '\r' && c != '\n') {
            answer += c;
            continue;
        }
        // CR LF is taken as one break; a lone CR or a lone LF is one too.
        if (c == '\r' && at + 1 < command.size() && command[at + 1] == '\n')
            ++at;
        // A break that ends the command adds nothing: "ok\n" gives "ok", while "a\n\nb" keeps its
        // empty line.
        if (at + 1 < command.size())
            answer += "\r\n";
    }
    return answer;
}

TAnswerFields SplitAnswer(const std::string& answer, bool askTime)
{
    const std::vector<std::string> fields = searchcore::ParseString(answer, ',');
    TAnswerFields split;
    split.Phrase = fields[0];
    if (fields.size() >= 2)
        split.KeyMove = fields[1];
    // Details start at field 2, or at field 3 when a time was asked for. askTime must match the
    // request: a time that was not announced would be read as the first Black reply.
    size_t firstDetail = 2;
    if (askTime) {
        if (fields.size() >= 3)
            split.SolveTime = fields[2];
        firstDetail = 3;
    }
    if (fields.size() > firstDetail)
        split.Details.assign(fields.begin() + static_cast<std::ptrdiff_t>(firstDetail), fields.end());
    return split;
}

bool IsMilliseconds(const std::string& time)
{
    // The test for an empty text is needed because all_of is true for an empty range.
    return !time.empty() && std::all_of(time.begin(), time.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string ResultText(const TAnswerFields& fields)
{
    if (fields.Phrase != SolvedPhrase) {
        std::string text = "Errore: " + fields.Phrase;
        if (!fields.KeyMove.empty())
            text += " (" + MoveDisplayText(fields.KeyMove) + ")";
        return text;
    }
    // "nil" cannot be played, so an "ok" that names it is a broken answer.
    const std::string keyMove = IsPlayableMoveText(fields.KeyMove) ? MoveDisplayText(fields.KeyMove) : BadMoveText;
    std::string text = "Mossa: " + keyMove;
    if (IsMilliseconds(fields.SolveTime))
        text += "\r\nTempo: " + fields.SolveTime + " millisecondi";
    else if (!fields.SolveTime.empty())
        text += "\r\nTempo: non è un numero (" + fields.SolveTime + ")";
    return text;
}

// Phrase, SolveTime and Details keep the last answer. The empty KeyMove is what makes Step leave
// the board alone.
void TShownSolution::Clear()
{
    KeyMove.clear();
    Label.clear();
    Buttons = TStepButtons{};
}

TAnswerOutcome TShownSolution::TakeAnswer(const std::string& answer, bool askTime)
{
    TAnswerFields fields = SplitAnswer(answer, askTime);
    Phrase = fields.Phrase;
    SolveTime = fields.SolveTime;
    Details = fields.Details;
    TAnswerOutcome outcome{ResultText(fields), {}};
    if (Phrase == SolvedPhrase && IsPlayableMoveText(fields.KeyMove)) {
        // Nothing is played yet: KeyMove, Label and Buttons keep their old values until
        // ShowKeyMove is called with this move. Details are already the new ones, as ShowKeyMove
        // counts their lines.
        outcome.KeyMoveToPlay = fields.KeyMove;
        return outcome;
    }
    // Clear empties the label, so the error text can only be set after it.
    Clear();
    if (Phrase == SolvedPhrase)
        Label = BadMoveText;
    return outcome;
}

void TShownSolution::ShowKeyMove(TBoard& board, const std::string& keyMove)
{
    KeyMove = keyMove;
    Label = MoveDisplayText(keyMove);
    // The copy must be taken before the key move is played, and the board must then hold the
    // problem's position, since each later step starts from this copy.
    SavedPosition = board;
    const bool withLines = LineCount() > 0;
    Buttons = {TStep::KeyMove, true, withLines, withLines};
    PlayMove(board, chess::White, KeyMove);
}

bool TShownSolution::Step(TBoard& board, TStep step, int selectedLine)
{
    // The button goes down even when the step then fails for want of a solution or a complete
    // pair.
    Buttons.Down = step;
    if (KeyMove.empty())
        return false;
    std::string blackReply;
    std::string whiteMate;
    const bool needsLine = step == TStep::BlackReply || step == TStep::WhiteMate;
    if (needsLine && !DetailPair(Details, selectedLine, blackReply, whiteMate))
        return false;
    // Each step replays from the saved position, so any step can follow any other without moves
    // being taken back. The pair was checked first, so a bad line leaves the board untouched.
    board = SavedPosition;
    if (step == TStep::NoMove)
        return true;
    PlayMove(board, chess::White, KeyMove);
    if (needsLine)
        PlayMove(board, chess::Black, blackReply);
    if (step == TStep::WhiteMate)
        PlayMove(board, chess::White, whiteMate);
    // This tells that the board was set, even if PlayMove refused one of the moves with a beep.
    return true;
}

bool TShownSolution::ChooseLine(TBoard& board, int selectedLine)
{
    // The first two steps do not depend on the line, so a new choice changes nothing on the board
    // for them.
    if (Buttons.Down != TStep::BlackReply && Buttons.Down != TStep::WhiteMate)
        return false;
    return Step(board, Buttons.Down, selectedLine);
}

}  // namespace workbench
