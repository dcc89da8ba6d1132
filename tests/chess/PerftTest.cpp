// SPDX-License-Identifier: GPL-3.0-or-later
// Counts of legal moves compared with a real engine (stockfish, perft).
// Our rules differ from a real game in three places: castling and en passant
// are decided by placement alone, and pawns promote only to a queen or a
// knight. The FEN given to stockfish therefore carries castling rights and an
// en-passant square exactly where our placement rules allow them (FenOf),
// promotions to rook and bishop are left out of stockfish's list at depth 1,
// and deeper counts are taken only on positions where placement and history
// cannot disagree within the depth.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "ChessTestUtil.h"
#include "Stockfish.h"

using namespace chess;
using namespace chesstest;

namespace {

std::unique_ptr<Stockfish> StartStockfish()
{
    try {
        return std::make_unique<Stockfish>(StockfishPath());
    } catch (const std::exception& e) {
        // ./dev installs stockfish: its absence is a failure, not a skip.
        ADD_FAILURE() << "stockfish needed at " << StockfishPath() << ": " << e.what();
        return nullptr;
    }
}

// Our position of a FEN; the FEN we give stockfish for it.
struct Case {
    TPosition position;
    std::string fen;
};

Case FromFen(const std::string& fen)
{
    Case c{Make(SideFromFen(fen), BoardFromFen(fen)), ""};
    c.fen = FenOf(c.position);
    // The placement survives the round trip.
    EXPECT_EQ(c.fen.substr(0, c.fen.find(' ')), fen.substr(0, fen.find(' ')));
    return c;
}

bool IsRookOrBishopPromotion(const std::string& uci)
{
    return uci.size() == 5 && (uci[4] == 'r' || uci[4] == 'b');
}

// Depth 1: the same set of moves, and the same count when no promotion to
// rook or bishop was possible.
const char* const kDepthOne[] = {
    // Well-known perft positions.
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R b KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 b - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 b - - 0 10",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3",
    // Castling: free, attacked squares, b1 only needing to be empty, check.
    "4k3/8/8/8/8/8/8/4K2R w - - 0 1",
    "r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1",
    "r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1",
    "4kr2/8/8/8/8/8/8/4K2R w - - 0 1",
    "1r2k3/8/8/8/8/8/8/R3K3 w - - 0 1",
    "2r1k3/8/8/8/8/8/8/R3K3 w - - 0 1",
    "3rk3/8/8/8/8/8/8/R3K3 w - - 0 1",
    "4k3/8/8/8/8/n7/8/R3K3 w - - 0 1",
    "4k3/8/8/8/8/6n1/8/R3K2R w - - 0 1",
    "4k3/8/8/8/8/8/4r3/R3K2R w - - 0 1",
    "4k3/8/8/8/1b6/8/8/R3K2R w - - 0 1",
    "r3k2r/8/8/8/8/8/8/4K1R1 b - - 0 1",
    "rn2k1nr/8/8/8/8/8/8/R3K2R b - - 0 1",
    // En passant by placement, its blockers, a pin along the rank, check.
    "4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1",
    "4k3/3n4/8/3pP3/8/8/8/4K3 w - - 0 1",
    "4k3/8/8/3nP3/8/8/8/4K3 w - - 0 1",
    "8/8/8/K2pP2r/8/8/8/4k3 w - - 0 1",
    "4k3/8/8/8/3Pp3/8/8/4K3 b - - 0 1",
    "8/8/8/2k5/3Pp3/8/8/4K3 b - - 0 1",
    "4k3/8/8/2PpP3/8/8/8/4K3 w - - 0 1",
    // Pins, checks, double check, kings side by side.
    "4r2k/8/8/8/8/8/4R3/4K3 w - - 0 1",
    "4k3/4r3/8/8/4N3/8/8/4K3 w - - 0 1",
    "4k3/8/8/8/8/3n4/8/r3K3 w - - 0 1",
    "8/8/8/3k4/8/3K4/8/8 w - - 0 1",
    "7k/8/8/8/8/8/8/N6K w - - 0 1",
    "4k3/8/8/3Q4/8/8/8/4K3 w - - 0 1",
    "4k3/8/8/8/2B5/3P4/8/4K3 w - - 0 1",
    "2q1k3/8/8/8/8/8/3B4/b2K2r1 w - - 0 1",
    // Promotions (rook and bishop left out), stalemate, checkmate.
    "1n5k/P7/8/8/8/8/8/7K w - - 0 1",
    "7k/8/8/8/8/8/1p6/R6K b - - 0 1",
    "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1",
    "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1",
};

}  // namespace

TEST(Perft, DepthOneAgreesWithStockfish)
{
    auto engine = StartStockfish();
    ASSERT_NE(engine, nullptr);
    for (const char* fen : kDepthOne) {
        SCOPED_TRACE(fen);
        Case c = FromFen(fen);
        SCOPED_TRACE("given to stockfish: " + c.fen);
        const Stockfish::PerftResult reference = engine->Perft(c.fen, 1);
        std::map<std::string, uint64_t> expected;
        for (const auto& [move, count] : reference.divide)
            if (!IsRookOrBishopPromotion(move))
                expected[move] = count;
        EXPECT_EQ(Divide(c.position, 1), expected);
        const uint64_t ours = Perft(c.position, 1);
        EXPECT_EQ(ours, expected.size());
        if (expected.size() == reference.divide.size()) {
            EXPECT_EQ(ours, reference.nodes);
        }
    }
}

// Deeper, on positions where castling and en passant by placement cannot
// differ from a real game within the depth, and no pawn can promote.
TEST(Perft, DeeperCountsAgreeWithStockfish)
{
    auto engine = StartStockfish();
    ASSERT_NE(engine, nullptr);
    const struct {
        const char* fen;
        int depth;
    } cases[] = {
        // No castling or en passant can arise within three plies.
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3},
        // Only c7-c5 can put a pawn beside d5, and only a2-a4 beside b4.
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 3},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 2},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3},
        // Pieces only, no king on its home square.
        {"3k4/8/2n5/8/2q1B3/8/5R2/1K6 w - - 0 1", 3},
        {"3k4/8/2n5/8/2q1B3/8/5R2/1K6 b - - 0 1", 3},
        {"6k1/1r6/8/3N4/8/2Q5/8/K7 b - - 0 1", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen + std::string(" depth ") + std::to_string(c.depth));
        Case position = FromFen(c.fen);
        SCOPED_TRACE("given to stockfish: " + position.fen);
        const Stockfish::PerftResult reference = engine->Perft(position.fen, c.depth);
        EXPECT_EQ(Divide(position.position, c.depth), reference.divide);
        EXPECT_EQ(Perft(position.position, c.depth), reference.nodes);
    }
}

namespace {

// A random legal position: both kings, a few other pieces on distinct
// squares, no pawn on rank 1 or 8, the side not to move not in check.
bool RandomPosition(std::mt19937& random, TPosition& position, bool pawns = true)
{
    const char letters[] = "tcadppTCADPP";
    std::set<int> used;
    auto square = [&]() {
        for (;;) {
            const int s = static_cast<int>(random() % 64);
            if (used.insert(s).second)
                return s;
        }
    };
    auto field = [](char letter, int s) {
        return std::string(1, letter) + static_cast<char>('1' + s % 8) + static_cast<char>('1' + s / 8);
    };
    // Kings now and then on their home squares, with rooks in the corners.
    const bool home = random() % 4 == 0;
    std::string board = home ? "r58,R51" : field('r', square()) + "," + field('R', square());
    if (home) {
        used.insert({4, 60});
        for (int corner : {0, 7, 56, 63})
            if (random() % 2 && used.insert(corner).second)
                board += ',' + field(corner < 8 ? 'T' : 't', corner);
    }
    const int pieces = 2 + static_cast<int>(random() % 14);
    for (int i = 0; i < pieces; ++i) {
        const char letter = letters[random() % 12];
        if (!pawns && (letter == 'p' || letter == 'P'))
            continue;
        int s = square();
        if ((letter == 'p' || letter == 'P') && (s / 8 == 0 || s / 8 == 7))
            continue;
        board += ',' + field(letter, s);
    }
    position = TPosition();
    position.SetFromString(random() % 2 ? "bianco" : "nero", board);
    if (!position.IsValid())
        return false;
    return !position.GivesCheck(position.SideToMove());
}

}  // namespace

TEST(Perft, RandomPositionsAgreeWithStockfish)
{
    auto engine = StartStockfish();
    ASSERT_NE(engine, nullptr);
    std::mt19937 random(20240607);
    int compared = 0;
    int withEnPassant = 0;
    int skippedEnPassantInCheck = 0;
    while (compared < 1000) {
        TPosition position;
        if (!RandomPosition(random, position))
            continue;
        std::string fen;
        try {
            fen = FenOf(position);
        } catch (const std::runtime_error&) {
            continue;  // en passant on two files: a FEN cannot carry it
        }
        // A capture en passant while in check cannot arise in a game unless
        // the pawn that made its two steps gives the check (or uncovered
        // it); stockfish relies on that history and lets such a capture
        // stand against a knight's check. Our placement rule is right there,
        // the reference is not: such positions are not compared.
        std::istringstream fields(fen);
        std::string placement, side, castling, enPassant;
        fields >> placement >> side >> castling >> enPassant;
        if (enPassant != "-" && position.GivesCheck(position.SideToMove() == White ? Black : White)) {
            ++skippedEnPassantInCheck;
            continue;
        }
        if (enPassant != "-")
            ++withEnPassant;
        SCOPED_TRACE(position.ToString() + " / " + fen);
        const Stockfish::PerftResult reference = engine->Perft(fen, 1);
        std::map<std::string, uint64_t> expected;
        for (const auto& [move, count] : reference.divide)
            if (!IsRookOrBishopPromotion(move))
                expected[move] = count;
        ASSERT_EQ(Divide(position, 1), expected);
        ++compared;
    }
    std::cout << "compared " << compared << " positions, " << withEnPassant << " with en passant ("
              << skippedEnPassantInCheck << " en passant in check not compared)\n";
}

// Two plies without pawns: castling at the second ply needs the king and rook
// of the side at that ply on their squares from the start, so placement and
// rights agree; no en passant and no promotion can arise.
TEST(Perft, RandomPositionsWithoutPawnsAgreeAtDepthTwo)
{
    auto engine = StartStockfish();
    ASSERT_NE(engine, nullptr);
    std::mt19937 random(777);
    int compared = 0;
    int castling = 0;
    while (compared < 300) {
        TPosition position;
        if (!RandomPosition(random, position, false))
            continue;
        const std::string fen = FenOf(position);
        SCOPED_TRACE(position.ToString() + " / " + fen);
        if (fen.find(" - - ") == std::string::npos)
            ++castling;
        const Stockfish::PerftResult reference = engine->Perft(fen, 2);
        ASSERT_EQ(Divide(position, 2), reference.divide);
        ASSERT_EQ(Perft(position, 2), reference.nodes);
        ++compared;
    }
    std::cout << "compared " << compared << " positions, " << castling << " with castling\n";
}
