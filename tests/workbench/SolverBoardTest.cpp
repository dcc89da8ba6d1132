// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's own board against the program's rules of problem solving
// (chess::GenerateProblemMoves and RightsAfter on chess::TPosition), move for
// move along every line of a few plies, and against Stockfish's perft,
// which plays the same rules when the FEN states the rights; its Zobrist
// key against a board loaded afresh at every node.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ChessTestUtil.h"
#include "MoveU.h"
#include "PositionU.h"
#include "ProblemRulesU.h"
#include "SolverBoard.h"
#include "Stockfish.h"

using namespace chess;
using namespace workbench;

namespace {

std::string SquareName(int square)
{
    return {static_cast<char>('a' + square % 8), static_cast<char>('1' + square / 8)};
}

std::string UciOf(const TBoardMove& move)
{
    std::string text = SquareName(move.From) + SquareName(move.To);
    if (move.Promotion != TBoardMove::kNoPromotion)
        text += "rnbqkp"[move.Promotion];
    return text;
}

struct TFenCase {
    TPosition Position;
    TRights Rights;
};

TFenCase FromFen(const std::string& fen)
{
    TFenCase c{chesstest::Make(chesstest::SideFromFen(fen), chesstest::BoardFromFen(fen)), {}};
    std::istringstream fields(fen);
    std::string placement, side, castling, enPassant;
    fields >> placement >> side >> castling >> enPassant;
    c.Rights = RightsFromFen(castling, enPassant);
    return c;
}

// Walks every line of depth plies on both, comparing the moves of each
// position and the key of the solver's board with one loaded afresh; the
// leaves counted.
uint64_t Walk(TPosition& position, const TRights& rights, TSolverBoard& board, int depth)
{
    TSolverBoard fresh;
    fresh.Load(position, rights);
    EXPECT_EQ(board.Key(), fresh.Key()) << position.ToString();
    std::vector<TMoveFields> moves;
    GenerateProblemMoves(position, rights, moves);
    TBoardMoves boardMoves;
    board.Moves(boardMoves);
    std::vector<std::string> expected, found;
    for (const TMoveFields& move : moves)
        expected.push_back(UciText(move));
    for (const TBoardMove& move : boardMoves)
        found.push_back(UciOf(move));
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << position.ToString();
    EXPECT_EQ(board.HasMove(), !moves.empty());
    EXPECT_EQ(board.InCheck(), SideToMoveInCheck(position));
    if (depth == 0 || found != expected)
        return 1;
    uint64_t leaves = 0;
    for (const TMoveFields& fields : moves) {
        const std::string uci = UciText(fields);
        const TBoardMove& boardMove =
            *std::find_if(boardMoves.begin(), boardMoves.end(), [&](const TBoardMove& m) { return UciOf(m) == uci; });
        TSolverBoard::TUndo undo;
        const uint64_t keyBefore = board.Key();
        board.Play(boardMove, undo);
        TMove move;
        static_cast<TMoveFields&>(move) = fields;
        position.DoChessMove(move);
        leaves += Walk(position, RightsAfter(rights, fields), board, depth - 1);
        position.UndoChessMove(move);
        board.TakeBack(undo);
        EXPECT_EQ(board.Key(), keyBefore);
    }
    return leaves;
}

uint64_t BoardPerft(TSolverBoard& board, int depth)
{
    TBoardMoves moves;
    board.Moves(moves);
    if (depth == 1)
        return static_cast<uint64_t>(moves.Count);
    uint64_t leaves = 0;
    for (const TBoardMove& move : moves) {
        TSolverBoard::TUndo undo;
        board.Play(move, undo);
        leaves += BoardPerft(board, depth - 1);
        board.TakeBack(undo);
    }
    return leaves;
}

// Positions of every rule: castling both ways and rights lost by moves and
// captures, en passant from the FEN and after a double step, promotions
// with and without capture, pins and checks.
const char* const kPositions[] = {
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "4k3/1P6/8/2Pp4/8/8/6p1/4K2R w K d6 0 1",
};

}  // namespace

TEST(SolverBoard, AgreesWithTheProgramsProblemRulesAlongEveryLine)
{
    for (const char* fen : kPositions) {
        SCOPED_TRACE(fen);
        TFenCase c = FromFen(fen);
        TSolverBoard board;
        board.Load(c.Position, c.Rights);
        EXPECT_GT(Walk(c.Position, c.Rights, board, 3), 0u);
    }
}

TEST(SolverBoard, AgreesWithStockfishsPerft)
{
    chesstest::Stockfish stockfish(STOCKFISH_PATH);
    for (const char* fen : kPositions) {
        SCOPED_TRACE(fen);
        const TFenCase c = FromFen(fen);
        TSolverBoard board;
        board.Load(c.Position, c.Rights);
        EXPECT_EQ(BoardPerft(board, 3), stockfish.Perft(fen, 3).nodes);
    }
}

// Random lines from the start: each position's moves as the program's, and
// the keys of transpositions the same.
TEST(SolverBoard, AgreesWithTheProgramAlongRandomGames)
{
    std::mt19937 random(3);
    for (int game = 0; game < 12; ++game) {
        TFenCase c = FromFen(kPositions[game % 6]);
        TSolverBoard board;
        board.Load(c.Position, c.Rights);
        std::vector<TMove> played;
        for (int ply = 0; ply < 60; ++ply) {
            std::vector<TMoveFields> moves;
            GenerateProblemMoves(c.Position, c.Rights, moves);
            Walk(c.Position, c.Rights, board, 0);
            if (moves.empty() || ::testing::Test::HasFailure())
                break;
            const TMoveFields fields = moves[random() % moves.size()];
            TBoardMoves boardMoves;
            board.Moves(boardMoves);
            const std::string uci = UciText(fields);
            const TBoardMove& boardMove =
                *std::find_if(boardMoves.begin(), boardMoves.end(), [&](const TBoardMove& m) { return UciOf(m) == uci; });
            TSolverBoard::TUndo undo;
            board.Play(boardMove, undo);
            played.emplace_back();
            static_cast<TMoveFields&>(played.back()) = fields;
            c.Position.DoChessMove(played.back());
            c.Rights = RightsAfter(c.Rights, fields);
        }
    }
}
