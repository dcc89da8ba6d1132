// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "AlfaBetaU.h"
#include "Error.h"
#include "TreeGame.h"

using namespace searchcore;
using treegame::Node;
using treegame::Position;
using treegame::RecordingDebug;
using Lines = std::vector<std::string>;

namespace {

// Moving to B wins at once; A lets the opponent win with A2; C is a quiet
// line that alpha-beta still has to look at, and cuts.
std::map<std::string, Node> SmallTree()
{
    return {
        {"R", {{"A", "B", "C"}, {}, 0}},
        {"A", {{"A1", "A2"}, {}, 0}},
        {"A1", {{}, {}, 0}},
        {"A2", {{}, {}, 1}},
        {"B", {{}, 1, 0}},
        {"C", {{"C1", "C2"}, {}, 0}},
        {"C1", {{}, {}, 0}},
        {"C2", {{}, {}, 0}},
    };
}

struct SearchResult {
    bool ok;
    std::string best;
    int32_t value;
};

SearchResult Search(uint8_t algorithm, Position& position, int32_t depth, TAbstractDebug& debug)
{
    std::string best = "untouched";
    int32_t value = 12345;
    const bool ok = FindBestMoveText(algorithm, debug, depth, position, best, value);
    return {ok, best, value};
}

}  // namespace

TEST(Search, MinimaxWritesEveryTraceLineOfASmallTree)
{
    Position position(SmallTree());
    RecordingDebug debug;
    const SearchResult r = Search(kMinimax, position, 2, debug);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.best, "B");
    EXPECT_EQ(r.value, 1);
    const Lines expected = {
        "Interno  2: R",
        "1: ora entro in minimax per la mossa A",
        "Interno  1: A",
        "0: ora entro in minimax per la mossa A1",
        "Foglia   0: A1 = 0",
        "0: minimax ha ritornato 0 per la mossa A1",
        "valutazione (-,-1000) --> (A1,0)",
        "0: ora entro in minimax per la mossa A2",
        "Foglia   0: A2 = 1",
        "0: minimax ha ritornato 1 per la mossa A2",
        "valutazione (A1,0) --> (A2,1)",
        "taglio vittoria (A2,1)",
        "Chiudi   0  - sceglie (A2,1)",
        "1: minimax ha ritornato -1 per la mossa A",
        "valutazione (-,-1000) --> (A,-1)",
        "1: ora entro in minimax per la mossa B",
        "VITTORIA 1: B = 1",
        "1: minimax ha ritornato 1 per la mossa B",
        "valutazione (A,-1) --> (B,1)",
        "taglio vittoria (B,1)",
        "Chiudi   1  - sceglie (B,1)",
    };
    EXPECT_EQ(debug.lines, expected);
    EXPECT_EQ(debug.opens, 1);
    EXPECT_EQ(debug.closes, 1);
    EXPECT_EQ(position.path(), Lines{"R"});
}

TEST(Search, AlfaBetaWritesEveryTraceLineOfASmallTree)
{
    Position position(SmallTree());
    RecordingDebug debug;
    const uint64_t playedBefore = PositionsPlayed();
    const SearchResult r = Search(kAlfaBeta, position, 2, debug);
    EXPECT_EQ(PositionsPlayed() - playedBefore, 6u) << "A, A1, A2, B, C, C1";
    EXPECT_EQ(r.best, "B");
    EXPECT_EQ(r.value, 1);
    const Lines expected = {
        "Interno  2: R     --> -1000,1000",
        "1: ora entro in alfabeta per la mossa A",
        "Interno  1: A     --> -1000,1000",
        "0: ora entro in alfabeta per la mossa A1",
        "Foglia   0: A1 = 0 --> -1000,1000",
        "0: alfabeta ha ritornato 0 per la mossa A1",
        "0: valutazione: -1000<0<1000 --> alfa := 0; Best := A1 (continua)",
        "0: ora entro in alfabeta per la mossa A2",
        "Foglia   0: A2 = 1 --> 0,1000",
        "0: alfabeta ha ritornato 1 per la mossa A2",
        "0: valutazione: 0<1<1000 --> alfa := 1; Best := A2 (continua)",
        "Chiudi   0  - sceglie (A2,1)",
        "1: alfabeta ha ritornato -1 per la mossa A",
        "1: valutazione: -1000<-1<1000 --> alfa := -1; Best := A (continua)",
        "1: ora entro in alfabeta per la mossa B",
        "VITTORIA 1: B = 1",
        "1: alfabeta ha ritornato 1 per la mossa B",
        "1: valutazione: -1<1<1000 --> alfa := 1; Best := B (continua)",
        "1: ora entro in alfabeta per la mossa C",
        "Interno  1: C     --> 1,1000",
        "0: ora entro in alfabeta per la mossa C1",
        "Foglia   0: C1 = 0 --> -1000,-1",
        "0: alfabeta ha ritornato 0 per la mossa C1",
        "0: valutazione: 0>=-1 --> Best := C1 (stop)",
        "Chiudi   0  - sceglie (C1,0)",
        "1: alfabeta ha ritornato 0 per la mossa C",
        "1: valutazione: 0<=1 --> continua",
        "Chiudi   1  - sceglie (B,1)",
    };
    EXPECT_EQ(debug.lines, expected);
}

TEST(Search, NodeLinesOnlyWhenMoveLinesAreDropped)
{
    Position position(SmallTree());
    RecordingDebug nodesOnly(0);
    Search(kMinimax, position, 2, nodesOnly);
    const Lines expected = {"Interno  2: R", "Interno  1: A", "Foglia   0: A1 = 0", "Foglia   0: A2 = 1",
                            "Chiudi   0  - sceglie (A2,1)", "VITTORIA 1: B = 1", "Chiudi   1  - sceglie (B,1)"};
    EXPECT_EQ(nodesOnly.lines, expected);
}

TEST(Search, TiesGoToTheMoveEnumeratedFirst)
{
    // Every move draws: both searches keep the first one.
    std::map<std::string, Node> tree = {
        {"R", {{"X", "Y", "Z"}, {}, 0}},
        {"X", {{}, {}, 0}}, {"Y", {{}, {}, 0}}, {"Z", {{}, {}, 0}},
    };
    for (uint8_t algorithm : {kMinimax, kAlfaBeta}) {
        Position position(tree);
        RecordingDebug debug;
        const SearchResult r = Search(algorithm, position, 1, debug);
        EXPECT_EQ(r.best, "X") << int(algorithm);
        EXPECT_EQ(r.value, 0);
    }
}

TEST(Search, DepthZeroAndTerminalRootsSearchNoMove)
{
    std::map<std::string, Node> tree = {
        {"R", {{"X"}, {}, -1}},
        {"X", {{}, {}, 0}},
        {"T", {{"X"}, 1, 0}},
    };
    for (uint8_t algorithm : {kMinimax, kAlfaBeta}) {
        Position atDepthZero(tree);
        RecordingDebug debug;
        const SearchResult r = Search(algorithm, atDepthZero, 0, debug);
        EXPECT_EQ(r.best, "-");
        EXPECT_EQ(r.value, 1) << "the root's evaluation, negated";

        Position terminal(tree, "T");
        const SearchResult t = Search(algorithm, terminal, 3, debug);
        EXPECT_EQ(t.best, "-");
        EXPECT_EQ(t.value, -1) << "the side to move has lost";
    }
}

TEST(Search, InvalidPositionIsRefusedWithoutOpeningTheTrace)
{
    Position position(SmallTree());
    position.valid = false;
    RecordingDebug debug;
    for (uint8_t algorithm : {kMinimax, kAlfaBeta}) {
        const SearchResult r = Search(algorithm, position, 2, debug);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.best, "untouched");
        EXPECT_EQ(r.value, 12345);
    }
    TMovesList moves{"kept"};
    TValuesList values{7};
    EXPECT_FALSE(EvaluateMoves(kMinimax, debug, 2, position, moves, values));
    EXPECT_EQ(moves, TMovesList{"kept"});
    EXPECT_EQ(debug.opens, 0);
    EXPECT_TRUE(debug.lines.empty());
}

TEST(Search, ANonTerminalNodeWithoutMovesRaises)
{
    std::map<std::string, Node> tree = {{"R", {{"X"}, {}, 0}}, {"X", {{}, {}, 0}}};
    for (uint8_t algorithm : {kMinimax, kAlfaBeta}) {
        Position position(tree);
        RecordingDebug debug;
        std::string best;
        int32_t value = 0;
        try {
            FindBestMoveText(algorithm, debug, 3, position, best, value);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Errore: posizione non terminale non ha mosse legali");
        }
        EXPECT_EQ(debug.closes, 1);
        EXPECT_EQ(treegame::liveMoves.load(), 0);
    }
}

TEST(Search, ExceptionsPassThroughFreeingEveryMoveAndClosingTheTrace)
{
    for (uint8_t algorithm : {kMinimax, kAlfaBeta}) {
        Position position(SmallTree());
        position.throwOnEnter = "A2";
        RecordingDebug debug;
        auto best = position.NewMove();
        int32_t value = 0;
        EXPECT_THROW(FindBestMove(algorithm, debug, 2, position, *best, value), std::runtime_error);
        best.reset();
        EXPECT_EQ(treegame::liveMoves.load(), 0);
        EXPECT_EQ(debug.opens, 1);
        EXPECT_EQ(debug.closes, 1);
        // The interrupted line stays played.
        EXPECT_EQ(position.path(), (Lines{"R", "A"}));
    }
}

TEST(Search, EvaluateMovesGivesEachRootMoveItsExactValue)
{
    Position position(SmallTree());
    RecordingDebug debug;
    TMovesList moves;
    TValuesList values;
    ASSERT_TRUE(EvaluateMoves(kAlfaBeta, debug, 2, position, moves, values));
    EXPECT_EQ(moves, (TMovesList{"A", "B", "C"}));
    EXPECT_EQ(values, (TValuesList{-1, 1, 0}));

    ASSERT_TRUE(EvaluateMoves(kMinimax, debug, 1, position, moves, values));
    EXPECT_EQ(values, (TValuesList{0, 1, 0})) << "depth 1 looks only at the position after each move";

    const int opens = debug.opens;
    EXPECT_FALSE(EvaluateMoves(kMinimax, debug, 0, position, moves, values));
    EXPECT_EQ(debug.opens, opens);
}

namespace {

// A random tree of the shape both games have: values -1, 0 or 1, wins only
// at terminal nodes.
std::map<std::string, Node> RandomTree(std::mt19937& rng, int depth)
{
    std::map<std::string, Node> tree;
    std::vector<std::pair<std::string, int>> open = {{"R", depth}};
    while (!open.empty()) {
        auto [name, left] = open.back();
        open.pop_back();
        Node node;
        if (name != "R" && rng() % 5 == 0) {
            node.terminal = 1;
        } else if (left == 0) {
            node.evaluation = static_cast<int32_t>(rng() % 3) - 1;
        } else {
            const int n = 1 + static_cast<int>(rng() % 4);
            for (int i = 0; i < n; ++i) {
                node.children.push_back(name + char('a' + i));
                open.push_back({node.children.back(), left - 1});
            }
        }
        tree[name] = node;
    }
    return tree;
}

int32_t ReferenceNegamax(const std::map<std::string, Node>& tree, const std::string& name, int depth)
{
    const Node& node = tree.at(name);
    if (node.terminal)
        return *node.terminal;
    if (depth == 0)
        return node.evaluation;
    int32_t best = -1000;
    for (const auto& child : node.children)
        best = std::max(best, ReferenceNegamax(tree, child, depth - 1));
    return -best;
}

}  // namespace

TEST(Search, MinimaxAndAlfaBetaAgreeOnBestMoveAndValue)
{
    std::mt19937 rng(20261214);
    for (int i = 0; i < 300; ++i) {
        const auto tree = RandomTree(rng, 1 + i % 5);
        const int depth = 1 + i % 5;
        Position forMinimax(tree), forAlfaBeta(tree);
        RecordingDebug debug(0);
        const SearchResult m = Search(kMinimax, forMinimax, depth, debug);
        const SearchResult a = Search(kAlfaBeta, forAlfaBeta, depth, debug);
        EXPECT_EQ(m.value, -ReferenceNegamax(tree, "R", depth)) << "tree " << i;
        EXPECT_EQ(a.value, m.value) << "tree " << i;
        EXPECT_EQ(a.best, m.best) << "tree " << i;
    }
}

TEST(Algorithm, KeywordsOfARequestNameTheTwoSearchesExactly)
{
    EXPECT_EQ(AlgorithmOf("minimax"), kMinimax);
    EXPECT_EQ(AlgorithmOf("alfabeta"), kAlfaBeta);
    EXPECT_EQ(AlgorithmOf(AlgorithmKeyword(kMinimax)), kMinimax);
    EXPECT_EQ(AlgorithmOf(AlgorithmKeyword(kAlfaBeta)), kAlfaBeta);
    for (const std::string keyword : {"", "Minimax", "ALFABETA", "alfa-beta", "alphabeta", " minimax", "minimax "}) {
        try {
            AlgorithmOf(keyword);
            ADD_FAILURE() << "accepted '" << keyword << "'";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Algoritmo sconosciuto") << keyword;
        }
    }
}

// Searches on several threads at once, as a collection is checked: each
// writes every line of its own search to its own trace and nothing to
// another's, and each thread counts the moves of its own searches.
TEST(Search, SearchesOnSeveralThreadsKeepTheirOwnTraceAndCount)
{
    Position alonePosition(SmallTree());
    RecordingDebug alone;
    const uint64_t aloneBefore = PositionsPlayed();
    Search(kAlfaBeta, alonePosition, 2, alone);
    const uint64_t alonePlayed = PositionsPlayed() - aloneBefore;

    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::vector<int> wrongTraces(kThreads, 0);
    std::vector<uint64_t> played(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            const uint64_t before = PositionsPlayed();
            for (int round = 0; round < kRounds; ++round) {
                Position position(SmallTree());
                RecordingDebug debug;
                Search(kAlfaBeta, position, 2, debug);
                wrongTraces[t] += debug.lines != alone.lines;
            }
            played[t] = PositionsPlayed() - before;
        });
    }
    const uint64_t mainBefore = PositionsPlayed();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(PositionsPlayed(), mainBefore) << "the other threads' moves are not this thread's";
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(wrongTraces[t], 0) << "thread " << t;
        EXPECT_EQ(played[t], kRounds * alonePlayed) << "thread " << t;
    }
}
