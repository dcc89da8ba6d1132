// SPDX-License-Identifier: GPL-3.0-or-later
// The rights of a position: how they follow a move played on the board, an
// edit of the placement, and what the placement allows at all; positions
// are written as FENs, which carry the rights both ways.
#include <gtest/gtest.h>

#include <string>

#include "BeepCounter.h"
#include "Game.h"
#include "PositionTextU.h"
#include "ProblemDocumentU.h"

using namespace workbench;
using chess::Black;
using chess::White;

namespace {

TBoard FromFen(const std::string& fen)
{
    TBoard board;
    ImportPositionText(board, fen);
    return board;
}

// Where the piece on a square goes, as the board view moves it: square 0
// puts it into its tray.
void Move(TProblemDocument& problem, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int slot = 0;
    uint8_t colour = 0;
    ASSERT_TRUE(problem.Board().FindPieceAt(x1, y1, slot, colour));
    problem.PutPiece(colour, slot, XYToSquare(x2, y2));
}

}  // namespace

TEST(PositionRights, AMovePlayedHandsTheMoveOnAndEndsWhatItShould)
{
    struct Case {
        const char* before;
        uint8_t colour;
        const char* move;
        const char* after;
    };
    const Case cases[] = {
        // A double step can be taken en passant; a single one cannot.
        {"r3k2r/8/8/8/8/8/P7/R3K2R w KQkq - 0 1", White, "P1214", "r3k2r/8/8/8/P7/8/8/R3K2R b KQkq a3 0 1"},
        {"r3k2r/8/8/8/8/8/P7/R3K2R w KQkq - 0 1", White, "P1213", "r3k2r/8/8/8/8/P7/8/R3K2R b KQkq - 0 1"},
        {"r3k2r/p7/8/8/8/8/8/R3K2R b KQkq - 0 1", Black, "P1715", "r3k2r/8/8/p7/8/8/8/R3K2R w KQkq a6 0 1"},
        // Castling ends both of the side's castlings; a king's move too.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", White, "o-o", "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 0 1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", Black, "o-o-o", "2kr3r/8/8/8/8/8/8/R3K2R w KQ - 0 1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", Black, "R5857", "r6r/4k3/8/8/8/8/8/R3K2R w KQ - 0 1"},
        // A rook that moves ends its own wing; one taken on its square too.
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", White, "T8188x88", "r3k2R/8/8/8/8/8/8/R3K3 b Qq - 0 1"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", White, "T1121", "r3k2r/8/8/8/8/8/8/1R2K2R b Kkq - 0 1"},
        // En passant taken: none after it.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", White, "P5546x45", "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1"},
    };
    for (const Case& c : cases) {
        TBoard board = FromFen(c.before);
        board.ApplyMoveText(c.colour, c.move);
        EXPECT_EQ(BoardToFen(board), c.after) << c.before << " " << c.move;
    }
}

TEST(PositionRights, OnlyWhatThePlacementAllowsIsKept)
{
    const TBoard board = FromFen("4k2r/8/8/3pP3/8/8/8/R3K3 w - - 0 1");
    EXPECT_TRUE(CastlingPossible(board, White, QueenSide));
    EXPECT_FALSE(CastlingPossible(board, White, KingSide));
    EXPECT_TRUE(CastlingPossible(board, Black, KingSide));
    EXPECT_FALSE(CastlingPossible(board, Black, QueenSide));
    EXPECT_TRUE(EnPassantPossible(board, White, 4));
    // The white pawn on e5 has not just come from e2; no pawn stands on c5.
    EXPECT_FALSE(EnPassantPossible(board, Black, 5));
    EXPECT_FALSE(EnPassantPossible(board, White, 3));

    // The problem takes a position with the rights it can hold.
    TBoard everything = board;
    everything.Rights.Castling = {{{true, true}, {true, true}}};
    everything.Rights.EnPassantFile = 4;
    TProblemDocument problem;
    problem.SetPosition(everything);
    EXPECT_EQ(BoardToFen(problem.Board()), "4k2r/8/8/3pP3/8/8/8/R3K3 w Qk d6 0 1");
    everything.Rights.SideToMove = Black;
    EXPECT_EQ(FittedRights(everything.Rights, board).EnPassantFile, 0);
    EXPECT_EQ(BoardToFen(TBoard{}), "8/8/8/8/8/8/8/8 w - - 0 1");
}

TEST(PositionRights, AnEditKeepsTheRightsTheNewPlacementStillAllows)
{
    testcommon::BeepCounter beeps;
    TProblemDocument problem;
    // Castling on White's king side given up, on its queen's side kept;
    // Black's pawn has just gone from d7 to d5.
    problem.SetPosition(FromFen("4k3/8/8/3pP3/8/8/8/R3K2R w Q d6 0 1"));
    const auto fen = [&problem] { return BoardToFen(problem.Board()); };

    // A piece set elsewhere changes no right.
    Move(problem, 5, 8, 6, 8);
    EXPECT_EQ(fen(), "5k2/8/8/3pP3/8/8/8/R3K2R w Q d6 0 1");
    // The pawn taken off: no capture en passant; the rook away: no castling.
    Move(problem, 4, 5, 0, 0);
    Move(problem, 1, 1, 1, 2);
    EXPECT_EQ(fen(), "5k2/8/8/4P3/8/8/R7/4K2R w - - 0 1");
    // Back on its square the rook may castle again, as a board set up by
    // hand always could; the wing given up stays given up.
    Move(problem, 1, 2, 1, 1);
    EXPECT_EQ(fen(), "5k2/8/8/4P3/8/8/8/R3K2R w Q - 0 1");
    // A black rook from the tray, then the king onto its square: Black may
    // castle on that wing.
    problem.PutPiece(Black, 0, XYToSquare(1, 8));
    EXPECT_EQ(fen(), "r4k2/8/8/4P3/8/8/8/R3K2R w Q - 0 1");
    Move(problem, 6, 8, 5, 8);
    EXPECT_EQ(fen(), "r3k3/8/8/4P3/8/8/8/R3K2R w Qq - 0 1");
    EXPECT_EQ(beeps.Count(), 0);
}
