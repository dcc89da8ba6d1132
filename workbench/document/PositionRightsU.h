// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rights of a position that its placement does not show: who is to
// move, the castlings still allowed and the file on which a pawn may be
// taken en passant. A position of the board document carries them, so that
// whatever keeps a position (the problem, its undo history, the solution's
// steps, a line of the analysis) keeps its rights with it.
//
// A right always fits the placement: castling needs its king and rook on
// their first squares, en passant the pawn that has just made its double
// step. The functions below keep it so.

#include <cstdint>
#include <string>

#include "ProblemRulesU.h"

namespace workbench {

class TBoard;

// The two wings of chess::TRights::Castling.
inline constexpr int KingSide = 0;
inline constexpr int QueenSide = 1;

// The side to move beside the castling and en passant rights of the rules
// of problem solving, which a chess::TRights stands for wherever those
// rules are applied.
struct TPositionRights : chess::TRights {
    uint8_t SideToMove = chess::White;
    bool operator==(const TPositionRights&) const = default;
};

// What the solution and the analysis say of a position with Black to move:
// both ask whether White, to move, mates in two.
inline constexpr const char* kWhiteToMoveNeeded =
    "Il tratto è al nero, ma si cerca se il bianco, al tratto, matta in 2 mosse: dai il tratto al bianco";

// Whether the placement allows that castling: the side's king and that
// wing's rook on their first squares.
bool CastlingPossible(const TBoard& board, uint8_t side, int wing);

// Whether the placement allows a capture en passant on the file with
// sideToMove to move: a pawn of the other side where its double step has
// just brought it, and the two squares it crossed empty.
bool EnPassantPossible(const TBoard& board, uint8_t sideToMove, int32_t file);

// The rights without those the placement makes impossible.
TPositionRights FittedRights(const TPositionRights& rights, const TBoard& board);

// The rights of a placement that states none (a board file, a board
// string, a FEN with its placement alone): White to move, every castling
// the placement allows, no en passant.
TPositionRights RightsOfPlacement(const TBoard& board);

// The rights once the user has set up after from before: what the new
// placement makes impossible is gone, a castling it makes possible anew is
// allowed (castling has always gone by the placement of a board set up by
// hand), everything else stays as it was.
TPositionRights RightsAfterEdit(const TPositionRights& rights, const TBoard& before, const TBoard& after);

// The rights once colour has played a move from before to after: the other
// side to move, a castling gone when its king or rook has left its square
// or been taken, en passant only after a pawn's double step.
TPositionRights RightsAfterMove(const TPositionRights& rights, uint8_t colour, const TBoard& before,
                                const TBoard& after);

// The FEN's fields of the rights: side to move, castling, en passant
// square ("w KQkq -", "b - e3").
std::string FenRightsFields(const TPositionRights& rights);

}  // namespace workbench
