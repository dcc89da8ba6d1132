// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The legal moves by the plain rules, kept apart from the position they
// judge: the candidates of the movement rules in their state sequence
// (TMove::FindCandidate), each played on a board of the reference's own, by
// its own make and unmake, and tested with its own attack test, square by
// square along the lines; nothing of the position's playing, its square
// index, its piece boards or its attack test is used. The fast rules are
// compared with these.

#include <cstdint>
#include <string>
#include <vector>

#include "MoveU.h"
#include "PositionU.h"

namespace chesstest {

// The pieces of both colours in list order and the side to move, copied
// from a position; moves are played and taken back on it as the position
// plays them on its lists.
class TPlainBoard {
public:
    explicit TPlainBoard(const chess::TPosition& position);

    // Side attacks the square of entry 0 of the other colour's list; raises
    // the position's errors ("List index out of bounds (0)" for an empty
    // list, "Tipo di pezzo sconosciuto" for an unknown kind met before an
    // attacker).
    bool GivesCheck(uint8_t side) const;
    void Play(const chess::TMoveFields& move);
    void TakeBack(const chess::TMoveFields& move);
    uint8_t SideToMove() const { return FSideToMove; }
    // The same pieces in the same order (taking back a move of a position
    // without a side to move leaves Black to move, as the position does).
    bool SamePieces(const TPlainBoard& other) const { return FBlack == other.FBlack && FWhite == other.FWhite; }

private:
    struct TPiece {
        int32_t Kind;
        int32_t X;
        int32_t Y;
        friend bool operator==(const TPiece&, const TPiece&) = default;
    };
    std::vector<TPiece>& Own(uint8_t side) { return side == chess::White ? FWhite : FBlack; }
    const std::vector<TPiece>& Own(uint8_t side) const { return side == chess::White ? FWhite : FBlack; }
    std::vector<TPiece>& Opposing(uint8_t side) { return side == chess::White ? FBlack : FWhite; }
    const std::vector<TPiece>& Opposing(uint8_t side) const { return side == chess::White ? FBlack : FWhite; }
    bool Occupied(int32_t x, int32_t y) const;
    bool Attacks(uint8_t side, const TPiece& piece, int32_t x, int32_t y) const;

    std::vector<TPiece> FBlack;
    std::vector<TPiece> FWhite;
    uint8_t FSideToMove;
};

// The next legal move at or after the place (piece index, move state), as
// TMove::FindLegal defines it; false when none is left.
bool FindLegalByPlainRules(chess::TMove& move, const chess::TPosition& position, int32_t startIndex,
                           chess::TMoveState startState);

}  // namespace chesstest
