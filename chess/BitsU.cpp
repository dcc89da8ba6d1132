// SPDX-License-Identifier: GPL-3.0-or-later
#include "BitsU.h"

#include <initializer_list>

namespace chess {

// Fills the lookup tables for every square of an empty board. The first pass walks outwards from
// each square to build its rays, gathers the line masks from them, and sets the single steps,
// jumps and pawn origins. The second pass derives the squares between two squares from the rays of
// both, so it can run only once all rays are complete. File and rank are tested before they become
// a square number; otherwise a step east from h1 would wrap to a2.
TAttackTables::TAttackTables()
{
    const auto on = [](int x, int y) { return x >= 0 && x < 8 && y >= 0 && y < 8; };
    for (int s = 0; s < 64; ++s) {
        const int x = s % 8;
        const int y = s / 8;
        knight[s] = king[s] = pawnFrom[0][s] = pawnFrom[1][s] = 0;
        step[0][s] = jump[0][s] = -1;
        stepsToEdge[0][s] = 0;
        for (int j = 1; j <= 8; ++j) {
            const int jx = x + kJumpDX[j];
            const int jy = y + kJumpDY[j];
            jump[j][s] = static_cast<int8_t>(on(jx, jy) ? jy * 8 + jx : -1);
            if (on(jx, jy))
                knight[s] |= Bit(jy * 8 + jx);
        }
        ray[0][s] = 0;
        lines[s] = 0;
        straightLines[s] = 0;
        for (int d = 1; d <= 8; ++d) {
            ray[d][s] = 0;
            const int dx = kDirectionDX[d];
            const int dy = kDirectionDY[d];
            if (on(x + dx, y + dy))
                king[s] |= Bit((y + dy) * 8 + x + dx);
            step[d][s] = static_cast<int8_t>(on(x + dx, y + dy) ? (y + dy) * 8 + x + dx : -1);
            stepsToEdge[d][s] = 0;
            for (int px = x + dx, py = y + dy; on(px, py); px += dx, py += dy) {
                ray[d][s] |= Bit(py * 8 + px);
                ++stepsToEdge[d][s];
            }
            lines[s] |= ray[d][s];
            if (d % 2 == 1)
                straightLines[s] |= ray[d][s];
        }
        diagonalLines[s] = lines[s] & ~straightLines[s];
        // A White pawn (colour 1) attacks from one rank below, a Black one
        // (colour 0) from above.
        for (int px : {x - 1, x + 1}) {
            if (on(px, y - 1))
                pawnFrom[1][s] |= Bit((y - 1) * 8 + px);
            if (on(px, y + 1))
                pawnFrom[0][s] |= Bit((y + 1) * 8 + px);
        }
    }
    for (int s = 0; s < 64; ++s) {
        for (int t = 0; t < 64; ++t) {
            between[s][t] = 0;
            // At most one direction from s meets t, so the mask is set once or stays 0. For s = 0
            // (a1) and t = 3 (d1), direction 5 gives bits 1 to 7, less bits 4 to 7 and bit 3,
            // which leaves b1 and c1.
            for (int d = 1; d <= 8; ++d)
                if ((ray[d][s] & Bit(t)) != 0)
                    between[s][t] = ray[d][s] & ~ray[d][t] & ~Bit(t);
        }
    }
}

// Made before main; nothing uses it during the start-up of the program.
const TAttackTables kAttackTables;

}  // namespace chess
