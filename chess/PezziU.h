// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The movement rules of the six kinds of piece: move states
// and their fixed sequence, target squares, moves without and with capture
// (castling and en passant decided by placement alone), and the attack test.
// Plain functions over a position; no state of their own.

#include <cstdint>

#include "PositionU.h"

namespace chess {

// The square distance steps away in direction 1..8; for another direction
// x and y are left unchanged.
void StepSquare(const TSquare& square, int32_t direction, int32_t distance, int32_t& x, int32_t& y);

// One of the squares strictly between square and the square at the state's
// distance along the state's direction is occupied.
bool PathBlocked(const TPosition& position, TMoveState state, const TSquare& square);

TMoveState NextSlideState(TMoveState state, int32_t directionStep, bool newDirection);

// The state that follows state for a piece of kind on square; 0 when none is
// left. fresh: the enumeration resumes after a move found (or starts).
TMoveState NextState(TPieceKind kind, uint8_t side, const TSquare& square, TMoveState state, bool fresh);

// The target square that state names; false when none or off the board.
bool TargetSquare(uint8_t side, TPieceKind kind, const TSquare& from, TMoveState state, TSquare& to);

bool CastlingPlacesOk(uint8_t side, TMoveState state, const TSquare& kingSquare, const TSquare& rookSquare);

// The move is possible without capturing (castling included); the side is
// the position's side to move.
bool QuietMoveOk(const TPosition& position, TMoveState state, TPieceKind kind, const TSquare& from,
                 const TSquare& to);

// The move captures an opposing piece, whose index in the opponent's list is
// put into capturedIndex.
bool CaptureOk(uint8_t side, const TPosition& position, TMoveState state, TPieceKind kind, const TSquare& from,
               const TSquare& to, int32_t& capturedIndex);

// The direction 1..8 in which to lies from from along a line, or 0.
int32_t LineDirection(const TSquare& from, const TSquare& to, int32_t maxDistance, uint8_t& distance);

// The state by which a piece of kind on from would reach to, or 0.
TMoveState AttackState(uint8_t side, TPieceKind kind, const TSquare& from, const TSquare& to);

bool AttackPathOk(uint8_t side, const TPosition& position, TMoveState state, TPieceKind kind,
                  const TSquare& from, const TSquare& to);

// A piece of kind and side on from attacks to (whatever stands on to).
bool PieceAttacks(uint8_t side, const TPosition& position, TPieceKind kind, const TSquare& from,
                  const TSquare& to);

// rank for White, 9 - rank for any other side.
inline int32_t RelativeRank(uint8_t side, int32_t rank)
{
    return side == White ? rank : 9 - rank;
}

// A pawn of side on square is about to promote (rank 7 for White, 2 for Black).
inline bool BeforePromotion(uint8_t side, const TSquare& square)
{
    return square.Y == RelativeRank(side, 7);
}

}  // namespace chess
