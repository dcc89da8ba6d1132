// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the chess tests: positions from board strings or FEN,
// the legal move texts of a position, perft, and the FEN a real engine needs
// for the same position under our placement rules.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "MoveU.h"
#include "PositionU.h"

namespace chesstest {

// A position set from the side text and the board string.
chess::TPosition Make(const std::string& side, const std::string& board);

// The texts of every legal move of the side to move, in generation order.
std::vector<std::string> MoveTexts(chess::TPosition& position);

// The move in UCI form (e1g1 for White's castling on the king's side, a
// promotion with "q" or "n").
std::string Uci(const chess::TMove& move);

// Number of leaf nodes at depth.
uint64_t Perft(chess::TPosition& position, int depth);
// Per root move (UCI), the leaf count below it.
std::map<std::string, uint64_t> Divide(chess::TPosition& position, int depth);

// Board string of a FEN's placement (Black's pieces first, each colour in the
// order a8..h8, a7..h1; std::runtime_error for a placement that cannot be
// read) and its side text.
std::string BoardFromFen(const std::string& fen);
std::string SideFromFen(const std::string& fen);

// The FEN of a position: castling rights exactly where our placement rule
// allows castling, the en-passant square exactly where our placement rule
// gives a capture en passant. Raises std::runtime_error when our rule gives
// captures en passant on two files (a FEN cannot say so).
std::string FenOf(const chess::TPosition& position);

// The path of the reference engine.
std::string StockfishPath();

}  // namespace chesstest
