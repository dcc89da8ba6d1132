// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The piece boards' geometry: one bit a square (bit 0 a1, bit 7 h1, bit 63
// h8), and the squares a piece reaches from a square, worked out once.

#include <bit>
#include <cstdint>

namespace chess {

inline uint64_t Bit(int square)
{
    return uint64_t{1} << square;
}

// The move geometry, the one table of it: the change of file and rank of a
// step in direction 1..8 and of a knight's jump 1..8 (entry 0 unused).
// Directions are numbered as in the movement rules: 1 west, 2 north-west,
// 3 north, 4 north-east, 5 east, 6 south-east, 7 south, 8 south-west; odd
// directions run along ranks and files, even ones along diagonals. The
// jumps are numbered in the order of the knight's move states.
inline constexpr int32_t kDirectionDX[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
inline constexpr int32_t kDirectionDY[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int32_t kJumpDX[9] = {0, -2, -1, 2, 1, -2, -1, 2, 1};
inline constexpr int32_t kJumpDY[9] = {0, 1, 2, 1, 2, -1, -2, -1, -2};

// The squares a piece reaches, worked out from the geometry above.
struct TAttackTables {
    uint64_t knight[64];
    uint64_t king[64];
    // The squares from which a pawn of the colour (0 Black, 1 White)
    // attacks the square.
    uint64_t pawnFrom[2][64];
    // The squares along a direction, the square itself left out.
    uint64_t ray[9][64];
    // The squares of the eight lines through the square, and of the four
    // along its rank and file.
    uint64_t lines[64];
    uint64_t straightLines[64];
    uint64_t diagonalLines[64];
    // The squares strictly between two squares of one line; none for two
    // squares on no common line.
    uint64_t between[64][64];
    // The square one step (1..8) or one knight's jump (1..8, in the order of
    // the knight's move states) away, or -1 off the board; and how many
    // steps along a direction stay on the board.
    int8_t step[9][64];
    int8_t jump[9][64];
    uint8_t stepsToEdge[9][64];
    TAttackTables();
};

extern const TAttackTables kAttackTables;

inline const TAttackTables& AttackTables()
{
    return kAttackTables;
}

// The rooks, bishops and queens (given as the squares of the straight and
// the diagonal movers) that reach the square over the occupied squares.
inline uint64_t SlidersReaching(const TAttackTables& t, int square, uint64_t straight, uint64_t diagonal,
                                uint64_t occupied)
{
    uint64_t reaching = 0;
    for (uint64_t candidates = ((t.straightLines[square] & straight) | (t.diagonalLines[square] & diagonal));
         candidates != 0; candidates &= candidates - 1) {
        const int slider = std::countr_zero(candidates);
        if ((t.between[square][slider] & occupied) == 0)
            reaching |= Bit(slider);
    }
    return reaching;
}

// The squares a rook, bishop or queen on square reaches along one direction
// over the occupied squares, up to and including the first occupied one.
inline uint64_t RayReach(const TAttackTables& t, int direction, int square, uint64_t occupied)
{
    const uint64_t ray = t.ray[direction][square];
    const uint64_t blockers = ray & occupied;
    if (blockers == 0)
        return ray;
    // Directions 2 to 5 run towards higher square numbers.
    const bool upwards = direction >= 2 && direction <= 5;
    const int first = upwards ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
    return ray & ~t.ray[direction][first];
}

inline uint64_t StraightReach(const TAttackTables& t, int square, uint64_t occupied)
{
    return RayReach(t, 1, square, occupied) | RayReach(t, 3, square, occupied) | RayReach(t, 5, square, occupied)
           | RayReach(t, 7, square, occupied);
}

inline uint64_t DiagonalReach(const TAttackTables& t, int square, uint64_t occupied)
{
    return RayReach(t, 2, square, occupied) | RayReach(t, 4, square, occupied) | RayReach(t, 6, square, occupied)
           | RayReach(t, 8, square, occupied);
}

// Each piece of mine that alone stands between the guard's square and one of
// the opposing rooks, bishops or queens (straight and diagonal movers) on the
// same line: pinned(square, line) with the squares of its line from the
// guard up to and including the pinning piece.
template <class Pinned>
void ForEachPin(const TAttackTables& t, int guard, uint64_t straight, uint64_t diagonal, uint64_t mine,
                uint64_t theirs, Pinned pinned)
{
    // The sliders that would reach the guard over our pieces alone.
    for (uint64_t rest = SlidersReaching(t, guard, straight, diagonal, theirs); rest != 0; rest &= rest - 1) {
        const int pinner = std::countr_zero(rest);
        const uint64_t shields = t.between[guard][pinner] & mine;
        if (shields != 0 && (shields & (shields - 1)) == 0)
            pinned(std::countr_zero(shields), t.between[guard][pinner] | Bit(pinner));
    }
}

}  // namespace chess
