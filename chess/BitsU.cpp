#include "BitsU.h"

#include <initializer_list>

namespace chess {

TAttackTables::TAttackTables()
{
    static constexpr int kDX[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr int kDY[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int kJX[8] = {-2, -1, 2, 1, -2, -1, 2, 1};
    static constexpr int kJY[8] = {1, 2, 1, 2, -1, -2, -1, -2};
    const auto on = [](int x, int y) { return x >= 0 && x < 8 && y >= 0 && y < 8; };
    for (int s = 0; s < 64; ++s) {
        const int x = s % 8;
        const int y = s / 8;
        knight[s] = king[s] = pawnFrom[0][s] = pawnFrom[1][s] = 0;
        for (int j = 0; j < 8; ++j)
            if (on(x + kJX[j], y + kJY[j]))
                knight[s] |= Bit((y + kJY[j]) * 8 + x + kJX[j]);
        step[0][s] = jump[0][s] = -1;
        stepsToEdge[0][s] = 0;
        for (int j = 0; j < 8; ++j)
            jump[j + 1][s] = static_cast<int8_t>(on(x + kJX[j], y + kJY[j]) ? (y + kJY[j]) * 8 + x + kJX[j] : -1);
        ray[0][s] = 0;
        lines[s] = 0;
        straightLines[s] = 0;
        for (int d = 1; d <= 8; ++d) {
            ray[d][s] = 0;
            if (on(x + kDX[d], y + kDY[d]))
                king[s] |= Bit((y + kDY[d]) * 8 + x + kDX[d]);
            step[d][s] = static_cast<int8_t>(on(x + kDX[d], y + kDY[d]) ? (y + kDY[d]) * 8 + x + kDX[d] : -1);
            stepsToEdge[d][s] = 0;
            for (int px = x + kDX[d], py = y + kDY[d]; on(px, py); px += kDX[d], py += kDY[d]) {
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
            for (int d = 1; d <= 8; ++d)
                if ((ray[d][s] & Bit(t)) != 0)
                    between[s][t] = ray[d][s] & ~ray[d][t] & ~Bit(t);
        }
    }
}

// Made before main; nothing uses it during the start-up of the program.
const TAttackTables kAttackTables;

}  // namespace chess
