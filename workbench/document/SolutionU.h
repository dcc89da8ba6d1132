// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window does with an engine's answer, without the window:
// the display texts of moves, the answer split into its fields, the lines
// of the details list, and the stepping through key move, Black's reply and
// White's mate on the board document.

#include <string>
#include <vector>

#include "Game.h"
#include "StringsU.h"

namespace workbench {

// A move text as the user reads it, 9 characters: " A a2-c4 ", "!D e7-e8 "
// for a promotion, " T b1-c2x" for a capture. "nil", "o-o" and "o-o-o" have
// texts of their own; anything that is not a move the board can play reads
// "errore nella mossa".
std::string MoveDisplayText(const std::string& moveText);

// Whether the board document can play the text: castling, or a piece letter
// (after "!" for a promotion) with four coordinates 1..8, followed for a
// capture by "x" and the two coordinates of the captured square.
bool IsPlayableMoveText(const std::string& text);

// " T b1-c2 , C a3-b6 #": Black's reply, White's mate.
std::string DetailsLine(const std::string& blackReply, const std::string& whiteMate);

// Replaces the lines with one details line per complete pair of fields, in
// answer order; an odd last field gets no line.
void FillDetails(const std::vector<std::string>& details, searchcore::TStrings& lines);

// The pair shown on a details line (counted from 0); false when the line
// has no complete pair.
bool DetailPair(const std::vector<std::string>& details, int line, std::string& blackReply, std::string& whiteMate);

// The answer an engine executed as a command: its lines joined by CR LF,
// whatever line breaks it came with, without one after the last line.
std::string AnswerOfCommand(const std::string& command);

// The fields of an answer string. The time field is there only when the
// request asked for it; the Black replies and White's mates follow in pairs.
struct TAnswerFields {
    std::string Phrase;
    std::string KeyMove;
    std::string SolveTime;
    std::vector<std::string> Details;
};

TAnswerFields SplitAnswer(const std::string& answer, bool askTime);

// Whether a time field is a number of milliseconds: decimal digits only.
bool IsMilliseconds(const std::string& time);

// The answer dialog's text: "Mossa: " with the key move and, when a time
// came, "Tempo: <n> millisecondi" on a second line (or that it is no
// number); for a verdict other
// than "ok", "Errore: " with the verdict and the move it names.
std::string ResultText(const TAnswerFields& fields);

// The four stepping buttons: the solved position, after the key move, after
// Black's reply on the chosen line, after White's mate.
enum class TStep { NoMove, KeyMove, BlackReply, WhiteMate };

// Which stepping button is down and which can be pressed; the first one
// always can.
struct TStepButtons {
    TStep Down = TStep::NoMove;
    bool Move1Enabled = false;
    bool Move2Enabled = false;
    bool Move3Enabled = false;

    bool operator==(const TStepButtons&) const = default;
};

// What the window does with an answer once it is read.
struct TAnswerOutcome {
    std::string DialogText;
    // The key move to play after the dialog is closed; empty when the
    // display was cleared instead.
    std::string KeyMoveToPlay;
};

// The solution shown in the main window and its stepping. While KeyMove is
// empty no solution is shown, and SavedPosition is never put back.
class TShownSolution {
public:
    std::string Phrase;
    std::string KeyMove;
    std::string SolveTime;
    std::vector<std::string> Details;
    TBoard SavedPosition;
    // The caption of the solution label.
    std::string Label;
    TStepButtons Buttons;

    // No solution shown: the first button down, the others disabled. The
    // board and SavedPosition stay as they are.
    void Clear();

    // Takes the fields of an answer. Anything but "ok" with a key move the
    // board can play clears the display (an "ok" without one leaves
    // "errore nella mossa" on the label) and leaves the board alone.
    TAnswerOutcome TakeAnswer(const std::string& answer, bool askTime);

    // Shows the solution on the board: saves its position, plays the key
    // move for White and puts the key move's button down; the other two
    // buttons can be pressed when there is a details line.
    void ShowKeyMove(TBoard& board, const std::string& keyMove);

    // A stepping button pressed: it goes down, and when a solution is shown
    // (and, past the key move, the line holds a pair) the board shows that
    // step from the saved position. True when the board was set.
    bool Step(TBoard& board, TStep step, int selectedLine);

    // Another line chosen: the reply or mate step that is down is played
    // again with the new line. True when the board was set.
    bool ChooseLine(TBoard& board, int selectedLine);

    int LineCount() const { return static_cast<int>(Details.size() / 2); }
};

}  // namespace workbench
