// SPDX-License-Identifier: GPL-3.0-or-later
// The helpmate solver against a plain exhaustive search written here (every
// sequence of the stipulation's length, no table, no pruning), on random
// small positions and on composed problems whose solutions are known.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../chess/ChessTestUtil.h"
#include "HelpSolver.h"
#include "MoveU.h"

namespace {

using chess::TMoveFields;
using chess::TPosition;
using chess::TRights;
using workbench::TStipulation;

using TLines = std::set<std::string>;

TStipulation Help(int moves, bool half)
{
    return {workbench::TPlay::Help, workbench::TGoal::Mate, moves, half};
}

std::string LineText(const workbench::THelpLine& line)
{
    std::string text;
    for (const TMoveFields& move : line)
        text += (text.empty() ? "" : " ") + chess::UciText(move);
    return text;
}

TLines LinesOf(const workbench::THelpResult& result)
{
    TLines lines;
    for (const workbench::THelpLine& line : result.Solutions)
        lines.insert(LineText(line));
    return lines;
}

// Every sequence of plies half-moves whose last one mates; an earlier mate
// ends a sequence because the mated side has no move.
void Reference(TPosition& position, const TRights& rights, int plies, std::string line, TLines& found)
{
    std::vector<TMoveFields> moves;
    chess::GenerateProblemMoves(position, rights, moves);
    for (const TMoveFields& fields : moves) {
        chess::TMove move;
        static_cast<TMoveFields&>(move) = fields;
        const TRights after = chess::RightsAfter(rights, fields);
        const std::string longer = line + (line.empty() ? "" : " ") + chess::UciText(fields);
        position.DoChessMove(move);
        if (plies == 1) {
            std::vector<TMoveFields> replies;
            chess::GenerateProblemMoves(position, after, replies);
            if (replies.empty() && chess::SideToMoveInCheck(position) && position.SideToMove() == chess::Black)
                found.insert(longer);
        } else {
            Reference(position, after, plies - 1, longer, found);
        }
        position.UndoChessMove(move);
    }
}

TLines ReferenceLines(TPosition position, const TRights& rights, const TStipulation& stipulation)
{
    position.SetSideToMove(stipulation.WhiteFirst() ? chess::White : chess::Black);
    TLines found;
    Reference(position, rights, stipulation.Plies(), "", found);
    return found;
}

TPosition FromFen(const std::string& fen)
{
    return chesstest::Make(chesstest::SideFromFen(fen), chesstest::BoardFromFen(fen));
}

TRights NoRights()
{
    return {};
}

workbench::THelpOptions Options(unsigned threads, size_t tableBytes)
{
    workbench::THelpOptions options;
    options.Threads = threads;
    options.TableBytes = tableBytes;
    return options;
}

// A composed helpmate with the solutions the composer gives.
struct TComposed {
    const char* Name;
    const char* Fen;
    TStipulation Stipulation;
    std::vector<std::string> Solutions;
};

// V. Bron, 3rd HM, Betinsh MT 1967 (pychess collection, bron.olv):
// the four promotions of one pawn.
const TComposed kAllumwandlung{"Bron 1967",
                               "R7/3Pkr2/K5p1/n7/b1n5/8/1q6/6b1 w - - 0 1",
                               Help(2, false),
                               {"e7f6 d7d8q f6g7 d8h8", "e7d6 d7d8r d6c7 a8c8", "a4b3 d7d8b e7f8 d8f6",
                                "b2g7 d7d8n e7f8 d8c6"}};

// V. Bron, Magyar Sakkelet 1964 (bron.olv): three promotions of Black's pawn,
// one to a bishop.
const TComposed kThreePromotions{"Bron 1964",
                                 "4bR2/6pp/2p1p3/6Kp/5N2/8/4p1P1/6k1 w - - 0 1",
                                 Help(3, false),
                                 {"e2e1n f4e2 g1h1 f8f3 e1g2 f3h3", "e2e1r f4h3 g1g2 g5h4 e1h1 f8f2",
                                  "e2e1b f4d5 e1g3 d5e3 g3h2 f8f1"}};

// V. Bron, Magyar Sakkelet 1984 (bron.olv): three solutions.
const TComposed kThreeSolutions{"Bron 1984",
                                "2k1N3/bb2p3/B1P5/8/8/8/5nK1/r2q3n w - - 0 1",
                                Help(2, false),
                                {"d1d8 g2f3 a7b8 a6b7", "c8d8 a6b5 b7c8 c6c7", "c8b8 g2h2 b7a8 c6c7"}};

TEST(HelpSolverTest, ComposedHelpmatesHaveTheirComposersSolutionsExactly)
{
    for (const TComposed* problem : {&kAllumwandlung, &kThreePromotions, &kThreeSolutions}) {
        SCOPED_TRACE(problem->Name);
        const TPosition position = FromFen(problem->Fen);
        const workbench::THelpResult result = workbench::SolveHelp(position, NoRights(), problem->Stipulation);
        EXPECT_EQ(result.Refusal, workbench::TRefusal::None);
        EXPECT_EQ(LinesOf(result), TLines(problem->Solutions.begin(), problem->Solutions.end()));
        // The plain search of a helpmate in three takes too long under the
        // sanitizers; the random positions check that length.
        if (problem->Stipulation.Moves < 3) {
            EXPECT_EQ(LinesOf(result), ReferenceLines(position, NoRights(), problem->Stipulation));
        }
    }
}

TEST(HelpSolverTest, ThreadsAndASmallTableFindTheSameSolutionsInTheSameOrder)
{
    const TPosition position = FromFen(kThreePromotions.Fen);
    const auto one = workbench::SolveHelp(position, NoRights(), Help(3, false), Options(1, workbench::kHelpTableBytes));
    const auto four = workbench::SolveHelp(position, NoRights(), Help(3, false), Options(4, workbench::kHelpTableBytes));
    // A table of a few slots forgets almost everything it learns.
    const auto tiny = workbench::SolveHelp(position, NoRights(), Help(3, false), Options(2, 256));
    const auto texts = [](const workbench::THelpResult& r) {
        std::vector<std::string> lines;
        for (const auto& line : r.Solutions)
            lines.push_back(LineText(line));
        return lines;
    };
    EXPECT_EQ(texts(one).size(), 3u);
    EXPECT_EQ(texts(one), texts(four));
    EXPECT_EQ(texts(one), texts(tiny));
}

TEST(HelpSolverTest, CastlingInASolutionNeedsTheRight)
{
    // Black's king boxed on f8; White castles short and the rook on f1 mates.
    const TPosition position = FromFen("4rkr1/4p1p1/8/7p/8/8/8/4K2R b K - 0 1");
    const TRights withRight = chess::RightsFromFen("K", "-");
    const TLines castling = LinesOf(workbench::SolveHelp(position, withRight, Help(1, false)));
    EXPECT_TRUE(std::any_of(castling.begin(), castling.end(),
                            [](const std::string& line) { return line == "h5h4 e1g1"; }));
    EXPECT_EQ(castling, ReferenceLines(position, withRight, Help(1, false)));
    const TLines without = LinesOf(workbench::SolveHelp(position, NoRights(), Help(1, false)));
    EXPECT_EQ(without.count("h5h4 e1g1"), 0u);
    EXPECT_EQ(without, ReferenceLines(position, NoRights(), Help(1, false)));
}

TEST(HelpSolverTest, EnPassantOnlyRightAfterTheDoubleStep)
{
    // exd6 e.p. clears the fifth rank for the rook on a5.
    const TPosition diagram = FromFen("8/3p1K2/6Pp/R3P2k/6pp/8/8/8 b - - 0 1");
    const TLines lines = LinesOf(workbench::SolveHelp(diagram, NoRights(), Help(1, false)));
    EXPECT_EQ(lines.count("d7d5 e5d6"), 1u);
    EXPECT_EQ(lines, ReferenceLines(diagram, NoRights(), Help(1, false)));

    // After the double step the FEN's field allows it; without it, not.
    const TPosition after = FromFen("8/5K2/6Pp/R2pP2k/6pp/8/8/8 w - d6 0 1");
    const TLines fromField = LinesOf(workbench::SolveHelp(after, chess::RightsFromFen("-", "d6"), Help(0, true)));
    EXPECT_EQ(fromField.count("e5d6"), 1u);
    const TLines noField = LinesOf(workbench::SolveHelp(after, NoRights(), Help(0, true)));
    EXPECT_EQ(noField.count("e5d6"), 0u);
    // Two moves later the pawn may no longer be taken.
    const TLines later = LinesOf(workbench::SolveHelp(after, chess::RightsFromFen("-", "d6"), Help(1, true)));
    EXPECT_EQ(later, ReferenceLines(after, chess::RightsFromFen("-", "d6"), Help(1, true)));
    EXPECT_TRUE(std::none_of(later.begin(), later.end(),
                             [](const std::string& line) { return line.ends_with("e5d6"); }));
}

TEST(HelpSolverTest, AnEarlierMateIsNoSolution)
{
    // White mates at once (Qg7#, Qh7#, Qa8#, Qb8#): none begins a helpmate in one
    // and a half.
    const TPosition position = FromFen("7k/Q7/6K1/8/8/8/8/8 w - - 0 1");
    const TLines mates = LinesOf(workbench::SolveHelp(position, NoRights(), Help(0, true)));
    EXPECT_EQ(mates, (TLines{"a7a8", "a7b8", "a7g7", "a7h7"}));
    const TLines longer = LinesOf(workbench::SolveHelp(position, NoRights(), Help(1, true)));
    EXPECT_FALSE(longer.empty());
    for (const std::string& line : longer)
        EXPECT_EQ(mates.count(line.substr(0, 4)), 0u) << line;
    EXPECT_EQ(longer, ReferenceLines(position, NoRights(), Help(1, true)));
}

TEST(HelpSolverTest, TheSideThatDoesNotMoveFirstMayNotStandInCheck)
{
    // White in check by the rook: Black cannot be the one to move first.
    const TPosition position = FromFen("k7/8/8/8/8/8/8/r3K3 w - - 0 1");
    EXPECT_EQ(workbench::SolveHelp(position, NoRights(), Help(2, false)).Refusal,
              workbench::TRefusal::WhiteInCheckBlackToMove);
    EXPECT_EQ(workbench::SolveHelp(position, NoRights(), Help(1, true)).Refusal, workbench::TRefusal::None);
}

TEST(HelpSolverTest, SetPlayIsTheHalfMoveShorterPlayWithWhiteFirst)
{
    const TPosition position = FromFen(kAllumwandlung.Fen);
    const auto set = workbench::SolveHelpSetPlay(position, NoRights(), Help(2, false));
    EXPECT_EQ(set.Stipulation, Help(1, true));
    EXPECT_EQ(LinesOf(set), ReferenceLines(position, NoRights(), Help(1, true)));
    EXPECT_TRUE(workbench::HasHelpSetPlay(Help(2, false)));
    EXPECT_FALSE(workbench::HasHelpSetPlay(Help(2, true)));
}

TEST(HelpSolverTest, DualsShareEveryBlackMove)
{
    const auto line = [](std::vector<const char*> moves) {
        std::vector<workbench::TSolutionMove> line;
        for (const char* uci : moves)
            line.push_back({uci, {}});
        return line;
    };
    const std::vector<std::vector<workbench::TSolutionMove>> solutions{line({"a7a6", "b1c3", "a6a5", "c3d5"}),
                                                      line({"a7a6", "b1a3", "a6a5", "a3b5"}),
                                                      line({"a7a5", "b1c3", "a5a4", "c3d5"})};
    EXPECT_EQ(workbench::HelpDuals(solutions), (std::vector<bool>{true, true, false}));
}

// Two kings and a few pieces anywhere: positions where a short helpmate is
// often there and often not.
std::vector<TPosition> RandomPositions(unsigned seed, int count, int fewest, int most)
{
    std::mt19937 random(seed);
    const char kinds[] = "tcadp";
    std::vector<TPosition> positions;
    while (static_cast<int>(positions.size()) < count) {
        std::set<std::pair<int, int>> taken;
        const auto square = [&](bool pawn) {
            for (;;) {
                const int x = static_cast<int>(random() % 8) + 1;
                const int y = static_cast<int>(random() % (pawn ? 6 : 8)) + (pawn ? 2 : 1);
                if (taken.insert({x, y}).second)
                    return std::to_string(x) + std::to_string(y);
            }
        };
        std::string board = "r" + square(false) + ",R" + square(false);
        const int extra = fewest + static_cast<int>(random() % static_cast<unsigned>(most - fewest + 1));
        for (int i = 0; i < extra; ++i) {
            const char kind = kinds[random() % 5];
            const bool white = random() % 2 == 0;
            board += std::string(",") + (white ? static_cast<char>(std::toupper(kind)) : kind) + square(kind == 'p');
        }
        TPosition position;
        try {
            position.SetFromString("nero", board);
        } catch (const std::exception&) {
            continue;
        }
        if (position.IsValid())
            positions.push_back(position);
    }
    return positions;
}

TEST(HelpSolverTest, RandomPositionsAgreeWithThePlainSearch)
{
    // Many positions for the shorter plays, a sample for the longest: the
    // plain search costs its all under the sanitizers.
    struct TRound {
        TStipulation Stipulation;
        unsigned Seed;
        int Count;
        int FewestPieces;
        int MostPieces;
    };
    int withSolutions = 0;
    for (const TRound& round : {TRound{Help(2, false), 1, 150, 1, 3}, TRound{Help(2, true), 2, 40, 1, 2},
                                TRound{Help(3, false), 3, 4, 1, 1}}) {
        for (const TPosition& position :
             RandomPositions(round.Seed, round.Count, round.FewestPieces, round.MostPieces)) {
            const workbench::THelpResult result = workbench::SolveHelp(position, NoRights(), round.Stipulation, Options(2, 1 << 16));
            if (result.Refusal != workbench::TRefusal::None)
                continue;
            const TLines found = LinesOf(result);
            ASSERT_EQ(found.size(), result.Solutions.size()) << "a solution found twice";
            ASSERT_EQ(found, ReferenceLines(position, NoRights(), round.Stipulation))
                << position.ToString() << " " << workbench::StipulationText(round.Stipulation);
            withSolutions += found.empty() ? 0 : 1;
        }
    }
    // The sample is only worth something when it holds solutions.
    EXPECT_GT(withSolutions, 20);
}

}  // namespace
