// SPDX-License-Identifier: GPL-3.0-or-later
// The full rules of chess as problem solvers apply them, counted against a
// real engine from FENs whose castling and en passant fields mean what they
// say: every promotion, en passant only right after the double step, castling
// only with its right, to a depth where history matters.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

#include "ChessTestUtil.h"
#include "Error.h"
#include "MoveU.h"
#include "ProblemRulesU.h"
#include "Stockfish.h"

using namespace chess;
using namespace chesstest;

namespace {

struct FenPosition {
    TPosition position;
    TRights rights;
};

FenPosition FromFen(const std::string& fen)
{
    std::istringstream fields(fen);
    std::string placement, side, castling, enPassant;
    fields >> placement >> side >> castling >> enPassant;
    return {Make(SideFromFen(fen), BoardFromFen(fen)), RightsFromFen(castling, enPassant)};
}

uint64_t ProblemPerft(TPosition& position, const TRights& rights, int depth)
{
    std::vector<TMoveFields> moves;
    GenerateProblemMoves(position, rights, moves);
    if (depth == 1)
        return moves.size();
    uint64_t count = 0;
    for (const TMoveFields& fields : moves) {
        TMove move;
        static_cast<TMoveFields&>(move) = fields;
        position.DoChessMove(move);
        count += ProblemPerft(position, RightsAfter(rights, fields), depth - 1);
        position.UndoChessMove(move);
    }
    return count;
}

std::map<std::string, uint64_t> ProblemDivide(TPosition& position, const TRights& rights, int depth)
{
    std::vector<TMoveFields> moves;
    GenerateProblemMoves(position, rights, moves);
    std::map<std::string, uint64_t> counts;
    for (const TMoveFields& fields : moves) {
        TMove move;
        static_cast<TMoveFields&>(move) = fields;
        position.DoChessMove(move);
        counts[UciText(fields)] = depth == 1 ? 1 : ProblemPerft(position, RightsAfter(rights, fields), depth - 1);
        position.UndoChessMove(move);
    }
    return counts;
}

}  // namespace

TEST(ProblemRules, CountsAgreeWithStockfish)
{
    std::unique_ptr<Stockfish> engine;
    try {
        engine = std::make_unique<Stockfish>(StockfishPath());
    } catch (const std::exception& e) {
        FAIL() << "stockfish needed at " << StockfishPath() << ": " << e.what();
    }
    const struct {
        const char* fen;
        int depth;
    } cases[] = {
        // Castling rights lost by rook and king moves and by rook captures.
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", 3},
        {"r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1", 2},
        // En passant only after the double step; none after a single step.
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 2},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", 2},
        {"4k3/2p5/8/3P4/8/8/8/4K3 b - - 0 1", 3},
        {"8/8/8/K2pP2r/8/8/8/4k3 w - d6 0 1", 1},
        // Promotions to all four pieces, with and without capture.
        {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", 3},
        {"n1n5/PPPk4/8/8/8/8/4Kppp/5N1N w - - 0 1", 3},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen + std::string(" depth ") + std::to_string(c.depth));
        FenPosition p = FromFen(c.fen);
        const Stockfish::PerftResult reference = engine->Perft(c.fen, c.depth);
        EXPECT_EQ(ProblemDivide(p.position, p.rights, c.depth), reference.divide);
        EXPECT_EQ(ProblemPerft(p.position, p.rights, c.depth), reference.nodes);
    }
}

TEST(ProblemRules, PromotionsFollowTheProgramsOrder)
{
    TPosition position = Make("bianco", "r88,R11,Pb7,cc8");
    std::vector<TMoveFields> moves;
    GenerateProblemMoves(position, RightsFromPlacement(position), moves);
    std::vector<std::string> texts;
    for (const TMoveFields& m : moves)
        if (m.Promotion)
            texts.push_back(UciText(m));
    // The program's queen and knight for each square, then rook and bishop.
    const std::vector<std::string> program = [&] {
        std::vector<std::string> out;
        for (const std::string& t : MoveTexts(position))
            if (t[0] == '!')
                out.push_back(t);
        return out;
    }();
    ASSERT_EQ(program.size(), 4u);
    EXPECT_EQ(texts, (std::vector<std::string>{"b7b8q", "b7b8n", "b7b8r", "b7b8b", "b7c8q", "b7c8n", "b7c8r",
                                               "b7c8b"}));
}

TEST(ProblemRules, RightsFollowTheMoves)
{
    TPosition position = Make("bianco", "r58,t88,R51,T11,T81,Pb2");
    const TRights start = RightsFromPlacement(position);
    EXPECT_TRUE(start.Castling[White][0] && start.Castling[White][1] && start.Castling[Black][0]);
    EXPECT_FALSE(start.Castling[Black][1]);
    EXPECT_EQ(start.EnPassantFile, 0);
    std::vector<TMoveFields> moves;
    GenerateProblemMoves(position, start, moves);
    std::map<std::string, TRights> after;
    for (const TMoveFields& m : moves)
        after[UciText(m)] = RightsAfter(start, m);
    ASSERT_TRUE(after.count("e1g1") && after.count("h1h8") && after.count("b2b4") && after.count("a1a2"));
    EXPECT_FALSE(after["e1g1"].Castling[White][0] || after["e1g1"].Castling[White][1]);
    EXPECT_FALSE(after["h1h8"].Castling[White][0]);
    EXPECT_FALSE(after["h1h8"].Castling[Black][0]);
    EXPECT_TRUE(after["h1h8"].Castling[White][1]);
    EXPECT_EQ(after["b2b4"].EnPassantFile, 2);
    EXPECT_FALSE(after["a1a2"].Castling[White][1]);
    EXPECT_TRUE(after["a1a2"].Castling[White][0]);
    EXPECT_EQ(RightsAfterPass(after["b2b4"]).EnPassantFile, 0);
}

TEST(ProblemRules, BadFenFieldsAreRefused)
{
    EXPECT_THROW(RightsFromFen("KX", "-"), searchcore::Error);
    EXPECT_THROW(RightsFromFen("-", "e4"), searchcore::Error);
    EXPECT_THROW(RightsFromFen("-", "i3"), searchcore::Error);
    EXPECT_EQ(RightsFromFen("-", "c6").EnPassantFile, 3);
}

// A move that gives check is never said not to: over every move two plies
// deep from positions full of checks, discoveries, promotions and castlings.
TEST(ProblemRules, NoCheckingMoveIsMissedByMayGiveCheck)
{
    int checks = 0;
    int leftOut = 0;
    const auto look = [&](TPosition& position, const TRights& rights) {
        std::vector<TMoveFields> moves;
        GenerateProblemMoves(position, rights, moves);
        const uint8_t side = position.SideToMove();
        for (const TMoveFields& fields : moves) {
            const bool may = MayGiveCheck(position, fields);
            TMove move;
            static_cast<TMoveFields&>(move) = fields;
            position.DoChessMove(move);
            const bool gives = position.GivesCheck(side);
            position.UndoChessMove(move);
            EXPECT_TRUE(may || !gives) << UciText(fields);
            checks += gives;
            leftOut += !may;
        }
        return moves;
    };
    for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                            "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
                            "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
                            "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", "3k4/8/8/3pP3/8/8/8/R3K2R w K d6 0 1"}) {
        SCOPED_TRACE(fen);
        FenPosition p = FromFen(fen);
        for (const TMoveFields& fields : look(p.position, p.rights)) {
            TMove move;
            static_cast<TMoveFields&>(move) = fields;
            p.position.DoChessMove(move);
            look(p.position, RightsAfter(p.rights, fields));
            p.position.UndoChessMove(move);
        }
    }
    // The sample holds checks, and moves the test leaves out.
    EXPECT_GT(checks, 50);
    EXPECT_GT(leftOut, 1000);
}
