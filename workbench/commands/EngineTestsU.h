// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the engine test window runs, without the window: searches on a board
// string with any side to move and depth, the legal moves of a side, the
// check and mate tests, and a list of moves played on the board document.

#include <cstdint>
#include <string>
#include <vector>

#include "Game.h"
#include "StringsU.h"

namespace workbench {

// Whether a test search returns the best move only or every move with its
// value.
enum class TTestReturn { Best, All };

struct TTestSearch {
    // An engine request as the internal engine takes it: "minimax" or
    // "alfabeta", then the time and the details flags.
    std::string Request;
    std::string Board;
    // "bianco" or "nero".
    std::string Side;
    int32_t Depth = 1;
    uint8_t TraceLevel = 0;
    TTestReturn Return = TTestReturn::Best;
};

// Runs a test search and returns its result line: "ok" and the best move
// with its value, or "illegal position"; then the time in milliseconds when
// asked for; then each Black reply and White's answer when details are asked
// for. The trace goes to list; with TTestReturn::All the list ends up
// holding one line per move, "move,value", in move order, and the result
// line names the first move of the highest value. A malformed request or a
// board string the rules refuse raises searchcore::Error; a search the rules
// fail in, where the side to move can take the king, answers the internal
// engine's verdict "il bianco mangia il re nero" alone.
std::string RunTestSearch(const TTestSearch& search, searchcore::TStrings& list);

// The legal moves of side ("bianco" or "nero") on board, in the order the
// rules generate them; none is played.
std::vector<std::string> LegalMoveTexts(const std::string& side, const std::string& board);

// Empties lines and adds the five check and mate lines for board, each as it
// is worked out: a board the rules refuse raises searchcore::Error at the
// first line that needs it, with the lines before it in place.
void AddCheckLines(const std::string& board, searchcore::TStrings& lines);

// Plays the comma-separated move texts on the board in turn, the
// first for firstColour and then alternating colours.
void PlayMoveList(TBoard& board, const std::string& moves, uint8_t firstColour);

}  // namespace workbench
