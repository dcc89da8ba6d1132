// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "InternalEngine.h"

// Both searches, run through the request handler, against a plain negamax
// written here from the rules of the game alone.

namespace {

constexpr int kLines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};

bool Won(const std::string& board, char mark)
{
    for (const auto& line : kLines)
        if (board[line[0]] == mark && board[line[1]] == mark && board[line[2]] == mark)
            return true;
    return false;
}

char Other(char mark)
{
    return mark == 'X' ? 'O' : 'X';
}

char ToMove(const std::string& board)
{
    const auto marks = 9 - std::count(board.begin(), board.end(), ' ');
    return marks % 2 == 0 ? 'X' : 'O';
}

struct Reference {
    int cell = 0;
    int value = 0;
};

// The value for the side to move within `depth` plies, and the lowest cell
// that reaches it.
Reference Negamax(std::string& board, int depth)
{
    const char mover = ToMove(board);
    if (Won(board, Other(mover)))
        return {0, -1};
    if (depth == 0)
        return {0, 0};
    Reference best{0, -2};
    for (int i = 0; i < 9; ++i) {
        if (board[i] != ' ')
            continue;
        board[i] = mover;
        const int value = -Negamax(board, depth - 1).value;
        board[i] = ' ';
        if (value > best.value)
            best = {i + 1, value};
    }
    return best;
}

// Every position reached from the empty board by legal play, not going on
// past a win.
void CollectReachable(std::string& board, std::set<std::string>& seen)
{
    if (!seen.insert(board).second || Won(board, Other(ToMove(board))))
        return;
    for (int i = 0; i < 9; ++i) {
        if (board[i] != ' ')
            continue;
        board[i] = ToMove(board);
        CollectReachable(board, seen);
        board[i] = ' ';
    }
}

}  // namespace

TEST(FilettoSearch, EveryReachablePositionAtEveryDepthMatchesTheReference)
{
    std::string empty(9, ' ');
    std::set<std::string> reachable;
    CollectReachable(empty, reachable);
    // The well-known number of legal filetto positions: the walk above is complete.
    ASSERT_EQ(reachable.size(), 5478u);

    for (std::string board : reachable) {
        const int emptyCells = static_cast<int>(std::count(board.begin(), board.end(), ' '));
        for (int depth = 0; depth <= emptyCells; ++depth) {
            const Reference expected = Negamax(board, depth);
            for (const std::string algorithm : {"minimax", "alfabeta"}) {
                int32_t move = -99;
                int32_t value = -99;
                std::string timeText;
                filetto::ProcessRequest(algorithm + "," + std::to_string(depth), board, move, value, timeText, 0,
                                        nullptr);
                if (move != expected.cell || value != expected.value) {
                    ADD_FAILURE() << algorithm << " at depth " << depth << " on '" << board << "' gave (" << move
                                  << "," << value << "), expected (" << expected.cell << "," << expected.value
                                  << ")";
                    return;
                }
            }
        }
    }
}
