// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules of chess as problem solvers apply them, beside the program's own
// rules: a pawn promotes to any of the four pieces, a pawn may be taken en
// passant only right after its double step, and castling needs the right to
// castle as well as the placement. What the placement cannot tell (the
// rights) is carried along in a small value from move to move; the moves are
// the program's own legal moves with these rules applied on top, so the
// program's move generation stays as it is.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "PositionU.h"

namespace chess {

// The rights of a position that its placement does not show.
struct TRights {
    // Per side (Black, White): castling on the king's side, on the queen's side.
    std::array<std::array<bool, 2>, 2> Castling{};
    // The file (1..8) of the pawn that has just made a double step, which the
    // side to move may take en passant; 0 when none.
    int32_t EnPassantFile = 0;
    friend bool operator==(const TRights&, const TRights&) = default;
};

// Castling wherever king and rook stand on their first squares, as the
// program decides it; no capture en passant.
TRights RightsFromPlacement(const TPosition& position);

// The rights of a FEN's castling field ("KQkq", "-") and en passant field
// ("e3", "-"). Raises searchcore::Error for a field that is neither.
TRights RightsFromFen(const std::string& castlingField, const std::string& enPassantField);

// The rights once move (legal for the side to move) has been played: a king
// or rook that moves, or a rook taken on its first square, ends its castling,
// and only a pawn's double step can be taken en passant next.
TRights RightsAfter(const TRights& rights, const TMoveFields& move);

// The rights when the side to move passes instead of moving.
TRights RightsAfterPass(const TRights& rights);

// The legal moves of the side to move under these rules, in the program's
// order, with the promotions to rook and bishop right after the same move's
// promotions to queen and knight. The position must be valid (IsValid).
void GenerateProblemMoves(TPosition& position, const TRights& rights, std::vector<TMoveFields>& moves);

// Whether the king of the side to move is attacked.
bool SideToMoveInCheck(TPosition& position);

// Whether the move, legal for the side to move, may give check: false only
// when it certainly does not (its piece cannot reach the opposing king from
// where it lands, and it leaves no line through that king), so that a
// search for mates need not play it.
bool MayGiveCheck(TPosition& position, const TMoveFields& move);

// Whether the side to move has a legal move under these rules; a quicker
// answer than generating them all.
bool HasProblemMove(TPosition& position, const TRights& rights);

// The move as chess programs exchange moves: from and to square ("e2e4"),
// a promotion adding the piece in lower case ("e7e8r"), castling as the
// king's move ("e1g1"), en passant as the pawn's move.
std::string UciText(const TMoveFields& move);

// Whether the move takes en passant.
inline bool IsEnPassant(const TMoveFields& move)
{
    return move.Capture && move.CapturedSquare != move.ToSq;
}

}  // namespace chess
