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

// Directions are numbered as in the movement rules: 1 west, 2 north-west,
// 3 north, 4 north-east, 5 east, 6 south-east, 7 south, 8 south-west.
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
