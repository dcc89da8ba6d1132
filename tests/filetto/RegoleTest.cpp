// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "Error.h"
#include "RegoleU.h"

using filetto::TMove;
using filetto::TPosition;

namespace {

// Returns the position by value, so each caller owns a board it can change freely. SetFromString
// throws on a text that is not nine characters long, so a mistyped board ends the test instead of
// running on.
TPosition Loaded(const std::string& text)
{
    TPosition position;
    position.SetFromString(text);
    return position;
}

// The cells that First and Next produce, in order.
std::vector<int32_t> Enumerate(TPosition& position)
{
    std::vector<int32_t> cells;
    TMove move;
    move.First(position);
    // A full board leaves Cell at 0, and the do-while below pushes before it asks for more, so
    // without this check 0 would be listed as a cell.
    if (!move.IsValid())
        return cells;
    do
        cells.push_back(move.Cell);
    while (move.Next(position));
    return cells;
}

}  // namespace

TEST(FilettoRules, LoadsPositionStringsAndJudgesThem)
{
    // The last player follows from the parity of the non-blank cells, whatever characters they
    // hold: odd gives X, even gives O. "X-  O    " has three such cells, hence X, although X and O
    // appear once each; the tab in the last row counts as a mark too.
    const struct {
        std::string text;
        bool valid;
        char lastPlayer;
        int32_t empty;
        bool terminal;
    } cases[] = {
        {"         ", true, 'O', 9, false},
        {"X   O    ", true, 'O', 7, false},
        {"X        ", true, 'X', 8, false},
        // Full board without a line: not terminal, the depth limit scores it.
        {"XOXXOOOXX", true, 'X', 0, false},
        // A line of the player who moved last ends the game.
        {"XXX      ", true, 'X', 6, true},
        {"XXXOOO   ", true, 'O', 3, true},
        // Only the last mover's line counts; mark counts are not compared.
        {"XXXOO O  ", true, 'O', 3, false},
        {"XXXXXXXXX", true, 'X', 0, true},
        {"x        ", false, 'X', 8, false},
        {"X-  O    ", false, 'X', 6, false},
        {"\tX       ", false, 'O', 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        TPosition position = Loaded(c.text);
        EXPECT_EQ(position.PositionString(), c.text);
        EXPECT_EQ(position.IsValid(), c.valid);
        EXPECT_EQ(position.LastPlayer, c.lastPlayer);
        EXPECT_EQ(position.ComputeLastPlayer(), c.lastPlayer);
        EXPECT_EQ(position.EmptyCount(), c.empty);
        // 77 is a value IsTerminal does not store here, so finding it afterwards proves that an
        // unfinished game left the argument alone.
        int32_t value = 77;
        EXPECT_EQ(position.IsTerminal(value), c.terminal);
        EXPECT_EQ(value, c.terminal ? 1 : 77) << "the value is set only for a finished game";
    }
}

TEST(FilettoRules, SideToMoveMustAgreeWithTheMarks)
{
    TPosition position = Loaded("X   O    ");
    // Two marks mean O moved last; claiming X contradicts the board, although each cell is still
    // legal.
    position.LastPlayer = 'X';
    EXPECT_FALSE(position.IsValid());
}

TEST(FilettoRules, RefusesTextsOfAnotherLengthKeepingThePosition)
{
    TPosition position = Loaded("X   O    ");
    // Lengths 0, 8, 10 and 10. The last text starts with the very board already loaded, so cutting
    // it to nine would go unnoticed by the board check below; only the exception tells.
    for (const std::string text : {"", "        ", "          ", "X   O    X"}) {
        try {
            position.SetFromString(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const searchcore::Error& e) {
            EXPECT_STREQ(e.what(), "cannot initialize position: wrong string");
        }
        EXPECT_EQ(position.PositionString(), "X   O    ");
        EXPECT_EQ(position.LastPlayer, 'O');
    }
}

TEST(FilettoRules, FindsEveryLineAndOnlyForItsMark)
{
    const int lines[8][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 4, 7}, {2, 5, 8}, {3, 6, 9}, {1, 5, 9}, {3, 5, 7}};
    for (const auto& line : lines) {
        // Three O marks alone are an odd count, which makes X the last player. HasLine must
        // therefore go by the mark it is asked about, not by who moved last.
        std::string text(9, ' ');
        for (int cell : line)
            text[cell - 1] = 'O';
        SCOPED_TRACE("'" + text + "'");
        const TPosition position = Loaded(text);
        EXPECT_TRUE(position.HasLine('O'));
        EXPECT_FALSE(position.HasLine('X'));
    }
    // Two marks of a line and a foreign third never make a line.
    for (const std::string text : {"XOXXOOOXX", "OOX      ", "O X   X O", "XO  X  OO"}) {
        // In "O X   X O" both diagonals lack only the centre, so a blank third cell must not
        // complete a line either.
        const TPosition position = Loaded(text);
        EXPECT_FALSE(position.HasLine('X')) << text;
        EXPECT_FALSE(position.HasLine('O')) << text;
    }
}

TEST(FilettoRules, MovesAreTheEmptyCellsInIncreasingOrder)
{
    TPosition empty = Loaded("         ");
    EXPECT_EQ(Enumerate(empty), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    TPosition middle = Loaded("XO  X  OX");
    EXPECT_EQ(Enumerate(middle), (std::vector<int32_t>{3, 4, 6, 7}));
    TPosition full = Loaded("XOXXOOOXX");
    EXPECT_EQ(Enumerate(full), std::vector<int32_t>{});

    TMove move;
    // A stale cell is planted so that First has to overwrite it with 0 when nothing is empty, not
    // merely leave a fresh move untouched.
    move.Cell = 5;
    move.First(full);
    EXPECT_EQ(move.Cell, 0);
    EXPECT_FALSE(move.IsValid());

    // Next past the last empty cell says so and keeps the move.
    move.Cell = 9;
    EXPECT_FALSE(move.Next(empty));
    EXPECT_EQ(move.Cell, 9);
    // Cells 8 and 9 are taken on this board, so 7 is its last empty cell.
    move.Cell = 7;
    EXPECT_FALSE(move.Next(middle));
    EXPECT_EQ(move.Cell, 7);
}

TEST(FilettoRules, FindEmptyLooksFromTheGivenCellOn)
{
    // The starting cell itself is included, starts below 1 act like 1, and 0 means nothing was
    // found. From 5 on "XO  X  O " the taken cell 5 is skipped and 6 returned.
    const struct {
        std::string text;
        int32_t from;
        int32_t cell;
    } cases[] = {
        {"         ", 1, 1}, {"         ", 9, 9},  {"         ", 10, 0}, {"         ", 0, 1},
        {"         ", -5, 1}, {"XO       ", 1, 3}, {"XO  X  O ", 5, 6},  {"XOXOXOXO ", 2, 9},
        {"XOXXOOOXX", 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMove::FindEmpty(Loaded(c.text), c.from), c.cell) << "'" << c.text << "' from " << c.from;
}

TEST(FilettoRules, DoMoveCompletesALineAndUndoMoveRestoresEverything)
{
    TPosition position = Loaded("XX OO    ");
    const std::string traceBefore = position.ToString();
    TMove move;
    // The move carries only the cell; DoMove takes the mark from the side to move. O moved last
    // here, so X lands on 3 and fills the top row.
    move.Cell = 3;

    position.DoMove(move);
    EXPECT_EQ(position.PositionString(), "XXXOO    ");
    EXPECT_EQ(position.LastPlayer, 'X');
    int32_t value = 0;
    EXPECT_TRUE(position.IsTerminal(value));
    EXPECT_EQ(value, 1);

    position.UndoMove(move);
    EXPECT_EQ(position.PositionString(), "XX OO    ");
    EXPECT_EQ(position.LastPlayer, 'O');
    EXPECT_EQ(position.ToString(), traceBefore);
    EXPECT_FALSE(position.IsTerminal(value));
}

TEST(FilettoRules, EnumerationGoesOnUnchangedAfterEveryDoAndUndo)
{
    TPosition position = Loaded("X   O    ");
    const std::vector<int32_t> expected = Enumerate(position);
    std::vector<int32_t> seen;
    TMove move;
    // The loop cannot end through IsValid: a failed Next keeps the last cell, which is still
    // valid, so the break on its result is what stops it. Next reads the board, so each move must
    // be undone before it is called.
    for (move.First(position); move.IsValid();) {
        seen.push_back(move.Cell);
        position.DoMove(move);
        EXPECT_EQ(position.PositionString()[move.Cell - 1], 'X');
        position.UndoMove(move);
        EXPECT_EQ(position.ToString(), "O, X   O    ");
        if (!move.Next(position))
            break;
    }
    EXPECT_EQ(seen, expected);
}

TEST(FilettoRules, MovesOffTheBoardAreRefusedWithoutTouchingIt)
{
    TPosition position = Loaded("X   O    ");
    // Both neighbours of the range 1 to 9, with 0 also being the cell of a cleared move. The text
    // compared below holds the last player as well as the board, so a half-done change of either
    // would show.
    for (int32_t cell : {0, 10, -1}) {
        TMove move;
        move.Cell = cell;
        EXPECT_THROW(position.DoMove(move), searchcore::Error) << cell;
        EXPECT_THROW(position.UndoMove(move), searchcore::Error) << cell;
        EXPECT_EQ(position.ToString(), "O, X   O    ") << cell;
    }
}

TEST(FilettoRules, TextsOfMovesAndPositions)
{
    TMove move;
    EXPECT_EQ(move.ToString(), "0");
    EXPECT_FALSE(move.IsValid());
    for (int32_t cell = 1; cell <= 9; ++cell) {
        move.Cell = cell;
        EXPECT_TRUE(move.IsValid());
        EXPECT_EQ(move.ToString(), std::to_string(cell));
    }
    TMove copy;
    // The loop above left the move at 9, which the copy must take over before Clear resets it to
    // 0.
    copy.Assign(move);
    EXPECT_EQ(copy.Cell, 9);
    copy.Clear();
    EXPECT_EQ(copy.ToString(), "0");

    EXPECT_EQ(Loaded("         ").ToString(), "O,          ");
    EXPECT_EQ(Loaded("X        ").ToString(), "X, X        ");
    // The cast to a reference throws if NewMove hands back another kind of move, so this checks
    // the type as well as the empty start.
    EXPECT_EQ(dynamic_cast<TMove&>(*Loaded("X        ").NewMove()).Cell, 0);
}

TEST(FilettoRules, OnlyOneIsAWinWhateverThePosition)
{
    // An open board, a finished one and an invalid one: the answer depends on the value alone, and
    // 1 is what IsTerminal stores for a finished game.
    for (const std::string text : {"         ", "XXX      ", "x        "}) {
        const TPosition position = Loaded(text);
        for (int32_t value : {-1000, -1, 0, 2, 1000})
            EXPECT_FALSE(position.IsWinValue(value)) << text << " " << value;
        EXPECT_TRUE(position.IsWinValue(1)) << text;
    }
}

TEST(FilettoRules, EvaluatesEveryPositionAsZero)
{
    // In the second text X needs one move to complete a row, and the score is still 0: Evaluate
    // does not look ahead.
    for (const std::string text : {"         ", "XX OO    ", "XOXXOOOXX"}) {
        TPosition position = Loaded(text);
        EXPECT_EQ(position.Evaluate(), 0) << text;
    }
}
