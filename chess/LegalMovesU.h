// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The legal moves of a position found all at once, in the order in which the
// move iterator gives them out (the side's pieces in list order, each piece's
// moves in the order of its move states). What makes a move illegal is known
// before any move is looked at: the pieces pinned to the own king, and while
// the king is attacked the squares that parry the attack; so no move is
// played to be tested.

#include <cstdint>
#include <vector>

#include "PositionU.h"

namespace chess {

// Appends the legal moves of the side to move. Only while the position's
// QuickRulesApply holds and the side to move has pieces.
void GenerateLegalMoves(const TPosition& position, std::vector<TMoveFields>& moves);

// Whether one of the pieces of the side to move on the squares of pieces has
// a legal move, under the same conditions: they are tried in list order and
// the first one that has a legal move ends the search (its moves are left in
// scratch).
bool HasLegalMove(const TPosition& position, std::vector<TMoveFields>& scratch, uint64_t pieces);

}  // namespace chess
