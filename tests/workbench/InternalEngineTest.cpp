// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's mate-in-2 request handler.

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "DebugU.h"
#include "Error.h"
#include "InternalEngine.h"
#include "MoveU.h"
#include "ParseStringU.h"
#include "PositionU.h"

using workbench::ProcessRequest;

namespace {

class ListStrings : public searchcore::TStrings {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

std::string Answer(const std::string& request, const std::string& board)
{
    std::string answer = "untouched";
    ProcessRequest(request, board, 0, nullptr, answer);
    return answer;
}

std::string ErrorOf(const std::string& request, const std::string& board, std::string& answer)
{
    try {
        ProcessRequest(request, board, 0, nullptr, answer);
    } catch (const searchcore::Error& e) {
        return e.what();
    }
    return "";
}

// The answer with its time field (the third) taken out, checking that it is
// a whole number of milliseconds.
std::string WithoutTime(const std::string& answer)
{
    std::vector<std::string> fields = searchcore::ParseString(answer, ',');
    EXPECT_GE(fields.size(), 3u) << answer;
    if (fields.size() < 3)
        return answer;
    EXPECT_FALSE(fields[2].empty());
    EXPECT_EQ(fields[2].find_first_not_of("0123456789"), std::string::npos) << "time field: " << fields[2];
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i)
        if (i != 2)
            text += (text.empty() ? "" : ",") + fields[i];
    return text;
}

// B. P. Barnes, Schweizerische Schachzeitung 2008, #2 (FEN
// 2n5/1Kp5/3kP3/B5Q1/2PP4/4p3/8/2RR4): 1.d5! threat 2.c5#; 1...Kc5 2.d6#,
// 1...c5 2.Bc7#.
constexpr const char* kBarnes2008 = "c38,p37,r46,p53,R27,P56,A15,D75,P34,P44,T31,T41";
constexpr const char* kBarnes2008Replies =
    "R4635,P4546,C3817,P3435,C3826,P3435,C3857,P3435,P3736,P3435,P3735,A1537,P5352,P3435";

}  // namespace

// --- One test per result phrase, on real positions ---------------------------

TEST(InternalEngine, MateInTwo)
{
    EXPECT_EQ(WithoutTime(Answer("alfabeta,y,y", kBarnes2008)), std::string("ok,P4445,") + kBarnes2008Replies);
}

TEST(InternalEngine, MateInOne)
{
    // Qa7-g7 and Qa7-h7 mate at once; the king's move to f6, earlier in the
    // move order, mates in two and is the key the answer carries.
    EXPECT_EQ(Answer("alfabeta,y,y", "r88,R76,D17"), "il bianco matta in 1 mossa,R7666");
    // Here no move before Rd1-d8 mates in two: the mate in one is the key.
    const char* backRank = "r18,p17,p27,R81,T41,A71,P72,P82";
    EXPECT_EQ(Answer("alfabeta,y,y", backRank), "il bianco matta in 1 mossa,T4148");
    EXPECT_EQ(Answer("minimax,n,n", backRank), "il bianco matta in 1 mossa,T4148");
}

TEST(InternalEngine, NoMateInTwo)
{
    EXPECT_EQ(Answer("alfabeta,y,y", "r58,R51"), "il bianco non matta in 2 mosse");
    EXPECT_EQ(Answer("minimax,y,y", "r58,R51,T11"), "il bianco non matta in 2 mosse");
}

TEST(InternalEngine, BlackMates)
{
    // White's king on h1 cannot move (the black king on f2, the knight on f1);
    // after a2-a3 or a2-a4, Rb8-h8 mates.
    EXPECT_EQ(Answer("alfabeta,y,y", "r62,c61,t28,R81,P12"), "il nero matta");
    EXPECT_EQ(Answer("minimax,y,y", "r62,c61,t28,R81,P12"), "il nero matta");
}

TEST(InternalEngine, WhiteAlreadyCheckmated)
{
    EXPECT_EQ(Answer("alfabeta,y,y", "r88,t11,t12,R81"), "scacco matto per il nero");
}

TEST(InternalEngine, WhiteStalemated)
{
    EXPECT_EQ(Answer("alfabeta,y,y", "r88,d23,R11"), "patta");
}

TEST(InternalEngine, PositionNotLegal)
{
    EXPECT_EQ(Answer("alfabeta,y,y", "R51,T11"), "posizione non legale (i re ci sono?)");      // no black king
    EXPECT_EQ(Answer("alfabeta,y,y", "r58,R51,T44,t44"), "posizione non legale (i re ci sono?)");  // one square, two pieces
    EXPECT_EQ(Answer("minimax,y,y", "r58,R51,R11"), "posizione non legale (i re ci sono?)");   // two white kings
}

TEST(InternalEngine, ABoardOfManyPiecesIsNotLegalAtOnce)
{
    // Half a megabyte of board string: the terminal test alone would take
    // hours over so many pieces.
    std::string board = "r58,R51";
    for (int i = 0; i < 120000; ++i)
        board += ",P22";
    EXPECT_EQ(Answer("alfabeta,y,y", board), "posizione non legale (i re ci sono?)");
}

TEST(InternalEngine, EmptyBoard)
{
    EXPECT_EQ(Answer("alfabeta,y,y", ""), "scacchiera vuota");
    EXPECT_EQ(Answer("alfabeta,y,y", ","), "scacchiera vuota");
    EXPECT_EQ(Answer("alfabeta,y,y", "X11,R5,r588"), "scacchiera vuota");
}

TEST(InternalEngine, RulesFailWhenTheBlackKingIsTaken)
{
    // Black stands in check with White to move: the rook takes the king,
    // Black's list is left empty and the check test fails on it.
    EXPECT_EQ(Answer("alfabeta,y,y", "r58,R51,T18"), "il bianco mangia il re nero");
    EXPECT_EQ(Answer("minimax,n,n", "r58,R51,T18"), "il bianco mangia il re nero");
}

TEST(InternalEngine, OnlyASearchThatReachesTheKingCaptureFails)
{
    // Black's king on a8 stands in check from the queen on a3. White's rook
    // moves come before the queen's: minimax stops at the first winning one
    // (b7-c7, mate in two; b7-b6 mates at once) and never plays a3xa8, while
    // alpha-beta has no victory cut-off and at the root no bound to cut at,
    // so it reaches the capture of the king.
    EXPECT_EQ(Answer("minimax,n,n", "r18,T27,D13,R88"), "il bianco matta in 1 mossa,T2737");
    EXPECT_EQ(Answer("alfabeta,n,n", "r18,T27,D13,R88"), "il bianco mangia il re nero");
}

// --- The layouts of the answer -------------------------------------------

TEST(InternalEngine, AnswerLayouts)
{
    // Time and replies.
    const std::string both = Answer("alfabeta,y,y", kBarnes2008);
    EXPECT_EQ(searchcore::ParseString(both, ',').size(), 3u + 14u);
    EXPECT_EQ(WithoutTime(both), std::string("ok,P4445,") + kBarnes2008Replies);
    // Replies without time: the first reply follows the key move.
    EXPECT_EQ(Answer("alfabeta,n,y", kBarnes2008), std::string("ok,P4445,") + kBarnes2008Replies);
    // Time without replies.
    const std::string timeOnly = Answer("alfabeta,y,n", kBarnes2008);
    EXPECT_EQ(searchcore::ParseString(timeOnly, ',').size(), 3u);
    EXPECT_EQ(WithoutTime(timeOnly), "ok,P4445");
    // Neither.
    EXPECT_EQ(Answer("alfabeta,n,n", kBarnes2008), "ok,P4445");
    // Only the exact "y" means yes.
    for (const char* flags : {"Y,Y", "n,n", ",", "yes,yes", "y ,y "})
        EXPECT_EQ(Answer(std::string("alfabeta,") + flags, kBarnes2008), "ok,P4445") << flags;
    // A mate in one carries its move only, whatever was asked.
    EXPECT_EQ(Answer("alfabeta,n,n", "r88,R76,D17"), "il bianco matta in 1 mossa,R7666");
    EXPECT_EQ(Answer("alfabeta,y,n", "r88,R76,D17"), "il bianco matta in 1 mossa,R7666");
    // The other phrases stand alone.
    EXPECT_EQ(Answer("alfabeta,y,y", "r88,d23,R11"), "patta");
}

TEST(InternalEngine, YesFlag)
{
    EXPECT_TRUE(workbench::IsYes("y"));
    EXPECT_FALSE(workbench::IsYes("Y"));
    EXPECT_FALSE(workbench::IsYes(""));
    EXPECT_FALSE(workbench::IsYes("yes"));
    EXPECT_FALSE(workbench::IsYes("n"));
}

TEST(InternalEngine, MalformedRequests)
{
    std::string answer = "before";
    EXPECT_EQ(ErrorOf("alfabeta,y", kBarnes2008, answer), "topic malformato");
    EXPECT_EQ(ErrorOf("alfabeta,y,y,y", kBarnes2008, answer), "topic malformato");
    EXPECT_EQ(ErrorOf("", kBarnes2008, answer), "topic malformato");
    EXPECT_EQ(ErrorOf("Minimax,y,y", kBarnes2008, answer), "Algoritmo sconosciuto");
    EXPECT_EQ(ErrorOf("AlfaBeta,y,y", kBarnes2008, answer), "Algoritmo sconosciuto");
    EXPECT_EQ(ErrorOf(",y,y", "", answer), "Algoritmo sconosciuto");
    // The request is looked at before the board.
    EXPECT_EQ(ErrorOf("alfabeta", "", answer), "topic malformato");
    EXPECT_EQ(answer, "before");
}

// --- Composed problems with their published keys ---------------------------

namespace {

struct Problem {
    const char* source;
    const char* board;
    const char* key;
};

// Board strings of the published FENs (knights written S there).
const Problem kProblems[] = {
    // 2NbQN2/1q2p3/1p1Rr1B1/2pbk3/4P2B/4K3/3P4/8: 1.Qb5! threat 2.Qb2#.
    {"B. P. Barnes, 6th HM Die Schwalbe 1957", "a48,d27,p57,p26,t56,p35,a45,r55,C38,D58,C68,T46,A76,P54,A84,R53,P42",
     "D5825"},
    // r3n1N1/1p1P1P2/1P1k4/P1R4b/Q1BBr2b/K2N4/8/8: 1.Re5! threat 2.Bc5#.
    {"B. P. Barnes, 4th Prize Die Schwalbe 1960",
     "t18,c58,p27,r46,a85,t54,a84,C78,P47,P67,P26,P15,T35,D14,A34,A44,R13,C43", "T3555"},
    // 2n5/1Kp5/3kP3/B5Q1/2PP4/4p3/8/2RR4: 1.d5! threat 2.c5#.
    {"B. P. Barnes, Schweizerische Schachzeitung 2008", kBarnes2008, "P4445"},
    // bbN5/5rBB/p3ppQ1/3k3K/N1p1R3/8/2n5/1R6: 1.Rxc4! threat 2.Qe4#.
    {"B. P. Barnes, 2nd HM The Problemist 1986", "a18,a28,t67,p16,p56,p66,r45,p34,c32,C38,A77,A87,D76,R85,C14,T54,T21",
     "T5434x34"},
    // 4KQ2/3pS3/1PpkpbR1/8/1P1p1r1p/4S3/b6B/2q1R3: 1.Kf7! threat 2.Qb8#.
    {"G. Guidelli, 2nd Prize L'Eco degli Scacchi 1916-1917",
     "p47,p36,r46,p56,a66,p44,t64,p84,a12,d31,R58,D68,C57,P26,T76,P24,C53,A82,T51", "R5867"},
    // 8/5p2/5B2/1R6/P1k5/2pr1S2/bsQ3K1/8: 1.Kh2! waiting.
    {"D. J. Shire, The Problemist Supplement 1997", "p67,r34,p33,t43,a12,c22,A66,T25,P14,C63,D32,R72", "R7282"},
};

std::string KeyOf(const std::string& answer)
{
    const std::vector<std::string> fields = searchcore::ParseString(answer, ',');
    return fields.size() >= 2 && fields[0] == "ok" ? fields[1] : "(" + answer + ")";
}

}  // namespace

TEST(InternalEngine, ComposedProblemsGiveTheirPublishedKeys)
{
    for (const Problem& p : kProblems) {
        SCOPED_TRACE(p.source);
        EXPECT_EQ(KeyOf(Answer("alfabeta,n,n", p.board)), p.key);
    }
}

TEST(InternalEngine, MinimaxAndAlfabetaAgree)
{
    // The same key, the same replies and the same mates.
    for (const Problem& p : kProblems) {
        SCOPED_TRACE(p.source);
        const std::string alfabeta = Answer("alfabeta,n,y", p.board);
        EXPECT_EQ(KeyOf(alfabeta), p.key);
        EXPECT_EQ(Answer("minimax,n,y", p.board), alfabeta);
    }
    for (const char* board : {"r88,R76,D17", "r58,R51", "r62,c61,t28,R81,P12", "r88,d23,R11", "r58,R51,T18"})
        EXPECT_EQ(Answer("minimax,n,y", board), Answer("alfabeta,n,y", board)) << board;
}

TEST(InternalEngine, EveryReplyIsMatedByItsAnswer)
{
    // For each problem: after the key, every Black reply is listed in move
    // order, and White's answer to it mates.
    for (const Problem& p : kProblems) {
        SCOPED_TRACE(p.source);
        const std::vector<std::string> fields = searchcore::ParseString(Answer("alfabeta,n,y", p.board), ',');
        ASSERT_GE(fields.size(), 4u);
        ASSERT_EQ(fields.size() % 2, 0u);
        chess::TPosition position;
        position.SetFromString("bianco", p.board);
        auto play = [&](const std::string& text) {
            chess::TMove m;
            m.First(position);
            while (m.IsValid() && m.ToString() != text)
                if (!m.Next(position))
                    m.Clear();
            EXPECT_TRUE(m.IsValid()) << text << " is not a legal move of " << position.ToString();
            if (m.IsValid())
                position.DoChessMove(m);
            return m;
        };
        const chess::TMove key = play(fields[1]);
        std::vector<std::string> replies;
        {
            chess::TMove m;
            m.First(position);
            for (bool more = m.IsValid(); more; more = m.Next(position))
                replies.push_back(m.ToString());
        }
        std::vector<std::string> listed;
        for (size_t i = 2; i < fields.size(); i += 2)
            listed.push_back(fields[i]);
        EXPECT_EQ(listed, replies);
        for (size_t i = 2; i + 1 < fields.size(); i += 2) {
            SCOPED_TRACE(fields[i] + " " + fields[i + 1]);
            const chess::TMove reply = play(fields[i]);
            const chess::TMove mate = play(fields[i + 1]);
            int32_t value = 0;
            EXPECT_TRUE(position.IsTerminal(value));
            EXPECT_EQ(value, 1);
            position.UndoChessMove(mate);
            position.UndoChessMove(reply);
        }
        position.UndoChessMove(key);
    }
}

TEST(InternalEngine, EnPassantByPlacementCanSpoilAProblem)
{
    // I. Spiric, The Problemist 2002 (2B1Sb2/2p5/2kp1pS1/Pp3P2/1Pp2QP1/2K3P1/8/8),
    // published key 1.Qh6!. Our rules decide en passant by placement alone:
    // after the key Black may take b4 en passant (c4xb3), as if b2-b4 had
    // just been played, and no mate follows; so there is no mate in two here.
    const char* board = "a68,p37,r36,p46,p66,p25,p34,A38,C58,C76,P15,P65,P24,D64,P74,R33,P73";
    EXPECT_EQ(Answer("alfabeta,n,n", board), "il bianco non matta in 2 mosse");
}

// --- ListReplies and the trace ----------------------------------------------

TEST(InternalEngine, ListReplies)
{
    // Black to move after the key of Barnes 2008.
    chess::TPosition position;
    position.SetFromString("bianco", kBarnes2008);
    chess::TMove key;
    key.First(position);
    while (key.ToString() != "P4445")
        ASSERT_TRUE(key.Next(position));
    position.DoChessMove(key);

    ListStrings lines;
    searchcore::TDebug trace(0, lines);
    searchcore::TMovesList replies{"old"};
    workbench::ListReplies(searchcore::kAlfaBeta, trace, 0, position, replies);
    EXPECT_EQ(replies, searchcore::TMovesList{"old"});  // depth below 1
    workbench::ListReplies(searchcore::kAlfaBeta, trace, 2, position, replies);
    EXPECT_EQ(replies, searchcore::ParseString(kBarnes2008Replies, ','));
    searchcore::TMovesList byMinimax;
    workbench::ListReplies(searchcore::kMinimax, trace, 2, position, byMinimax);
    EXPECT_EQ(byMinimax, replies);
    // Depth 1: White's answers are not searched; they are "nil".
    searchcore::TMovesList shallow;
    workbench::ListReplies(searchcore::kMinimax, trace, 1, position, shallow);
    ASSERT_EQ(shallow.size(), replies.size());
    for (size_t i = 0; i < shallow.size(); i += 2) {
        EXPECT_EQ(shallow[i], replies[i]);
        EXPECT_EQ(shallow[i + 1], "nil");
    }
    // An invalid position leaves the list as it was.
    chess::TPosition invalid;
    invalid.SetFromString("nero", "R51,T11");
    searchcore::TMovesList untouched{"a", "b"};
    workbench::ListReplies(searchcore::kAlfaBeta, trace, 2, invalid, untouched);
    EXPECT_EQ(untouched, (searchcore::TMovesList{"a", "b"}));
}

TEST(InternalEngine, TraceList)
{
    ListStrings lines;
    std::string answer;
    ProcessRequest("alfabeta,n,n", "r58,R51", 1, &lines, answer);
    EXPECT_EQ(answer, "il bianco non matta in 2 mosse");
    ASSERT_FALSE(lines.lines.empty());
    // The list holds the last search: the three-ply one, opened at the root.
    EXPECT_EQ(lines.lines.front(), "Interno  3: r58,R51     --> -1000,1000");

    // With replies the last search is White's answer to the last Black reply.
    ProcessRequest("minimax,n,y", kBarnes2008, 2, &lines, answer);
    ASSERT_FALSE(lines.lines.empty());
    EXPECT_EQ(lines.lines.front().rfind("Interno  1: ", 0), 0u) << lines.lines.front();

    // Level 0 leaves the list as it was.
    lines.lines = {"kept"};
    ProcessRequest("alfabeta,n,n", "r58,R51", 0, &lines, answer);
    EXPECT_EQ(lines.lines, std::vector<std::string>{"kept"});
}

TEST(InternalEngine, TraceFileOnlyAboveLevelZero)
{
    const std::filesystem::path before = std::filesystem::current_path();
    const std::filesystem::path dir = std::filesystem::temp_directory_path()
                                      / ("brivana-engine-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    std::string answer;
    ProcessRequest("alfabeta,n,n", "r58,R51", 0, nullptr, answer);
    const bool createdAtZero = std::filesystem::exists("debug.txt");
    ProcessRequest("alfabeta,n,n", "r58,R51", 1, nullptr, answer);
    const bool createdAtOne = std::filesystem::exists("debug.txt");
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(createdAtZero);
    EXPECT_TRUE(createdAtOne);
    EXPECT_EQ(answer, "il bianco non matta in 2 mosse");
}
