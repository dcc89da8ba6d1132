// SPDX-License-Identifier: GPL-3.0-or-later
// The chess move, its text, and the enumeration of legal moves.

#include <gtest/gtest.h>

#include "ChessTestUtil.h"
#include "MoveU.h"

using namespace chess;
using namespace chesstest;

namespace {

// Checks the enumeration of legal moves and their texts on small boards. Find steps from First
// through Next until a text matches, and the tests look at that move or compare the whole list
// from MoveTexts, where the order counts too. A board string gives each piece as letter, file and
// rank, capitals for White, so R51 is White's king on e1. Several tests rest on what a TMove keeps
// between calls: its place in the enumeration and the fields an earlier move filled.
TMove Find(TPosition& p, const std::string& text)
{
    TMove m;
    m.First(p);
    // When Next finds nothing more, Clear makes the move invalid, which ends the loop and tells
    // the caller that no text matched.
    while (m.IsValid() && m.ToString() != text)
        if (!m.Next(p))
            m.Clear();
    return m;
}

}  // namespace

TEST(Move, NewMoveIsEmpty)
{
    TMove m;
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.ToString(), "nil");
    EXPECT_EQ(m.State, 0);
    EXPECT_EQ(m.Index, 0);
    TPosition p;
    auto fromPosition = p.NewMove();
    EXPECT_FALSE(fromPosition->IsValid());
    EXPECT_EQ(fromPosition->ToString(), "nil");
}

TEST(Move, Texts)
{
    // The square after "x" is where the captured piece stood. It differs from the target in a
    // capture en passant: "P5546x45" goes to d6 and takes the pawn on d5. A leading "!" marks a
    // promotion, and the letter after it is the new piece, D or C, not the pawn.
    const struct {
        const char* side;
        const char* board;
        const char* text;
    } cases[] = {
        {"bianco", "R51,r58,P52", "P5254"},
        {"nero", "R51,r58,c78", "C7866"},
        {"bianco", "R51,r58,D41,t48", "D4148x48"},
        {"bianco", "R51,r88,P55,p45", "P5546x45"},
        {"bianco", "R11,r88,P57", "!D5758"},
        {"bianco", "R11,r88,P57,c68", "!C5768x68"},
        {"bianco", "R11,r88,P27,t18", "!D2718x18"},
        {"nero", "R51,r58,p57", "P5755"},
        {"nero", "R51,r58,t88", "o-o"},
        {"nero", "R51,r58,t18", "o-o-o"},
        {"bianco", "R51,r58,T11", "o-o-o"},
        {"bianco", "R51,r58,T81", "o-o"},
        {"nero", "R51,r58,p42", "!C4241"},
        {"nero", "R51,r58,a88", "A8877"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        TPosition p = Make(c.side, c.board);
        // On failure the full list of moves is printed, which shows whether the move is missing or
        // just written differently.
        EXPECT_TRUE(Find(p, c.text).IsValid()) << "moves: " << ::testing::PrintToString(MoveTexts(p));
    }
}

TEST(Move, FirstMoveIsTheKingsWest)
{
    TPosition p = Make("bianco", "R51,T81,r58");
    TMove m;
    m.First(p);
    ASSERT_TRUE(m.IsValid());
    // From e1 to d1, before any other king move and before the castling that the rook on h1
    // allows.
    EXPECT_EQ(m.ToString(), "R5141");
    EXPECT_EQ(m.Index, 0);
    EXPECT_EQ(m.Kind, King);
}

TEST(Move, PinnedRookMovesAlongThePin)
{
    TPosition p = Make("bianco", "r88,t58,R51,T52");
    const std::vector<std::string> moves = MoveTexts(p);
    std::vector<std::string> rook;
    for (const std::string& m : moves)
        if (m[0] == 'T')
            rook.push_back(m);
    // The rook on e2 shields its king from the rook on e8. It may move up the file as far as the
    // capture, but a step aside would open the file.
    EXPECT_EQ(rook, (std::vector<std::string>{"T5253", "T5254", "T5255", "T5256", "T5257", "T5258x58"}));
}

TEST(Move, PinnedBishopCannotMoveOffTheLine)
{
    TPosition p = Make("bianco", "r88,a55,R11,A33");
    std::vector<std::string> bishop;
    for (const std::string& m : MoveTexts(p))
        if (m[0] == 'A')
            bishop.push_back(m);
    // The bishop on c3 stands between a1 and e5, so it keeps to that diagonal: towards the
    // attacker, taking it, or back to b2.
    EXPECT_EQ(bishop, (std::vector<std::string>{"A3344", "A3355x55", "A3322"}));
}

TEST(Move, NoLegalMove)
{
    // The first board is stalemate and the second is checkmate by the rook on a8; the enumeration
    // does not tell them apart.
    for (const char* board : {"r88,D67,R76", "r78,p67,p77,p87,R71,T18"}) {
        SCOPED_TRACE(board);
        TPosition p = Make("nero", board);
        TMove m;
        m.First(p);
        EXPECT_FALSE(m.IsValid());
        EXPECT_EQ(m.ToString(), "nil");
    }
}

TEST(Move, NextAfterTheLastMove)
{
    TPosition p = Make("bianco", "R11,r88,P22,p23");
    TMove m;
    m.First(p);
    ASSERT_TRUE(m.IsValid());
    int count = 1;
    while (m.Next(p))
        ++count;
    EXPECT_EQ(count, 1);  // a2 is attacked by the pawn on b3, the pawn on b2 is blocked
    EXPECT_EQ(MoveTexts(p), (std::vector<std::string>{"R1121"}));
    // Asking again after the end must give false once more, not start over.
    EXPECT_FALSE(m.Next(p));
}

TEST(Move, AssignCopiesEverything)
{
    TPosition p = Make("bianco", "R51,r58,D41,c47,p17");
    TMove capture = Find(p, "D4147x47");
    ASSERT_TRUE(capture.IsValid());
    TMove copy;
    copy.Assign(capture);
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.ToString(), "D4147x47");
    // Indexes count from 0 in the order of the board string: of Black's r58, c47, p17 the knight
    // is number 1.
    EXPECT_EQ(copy.CapturedIndex, 1);
    EXPECT_EQ(copy.CapturedKind, Knight);
    EXPECT_EQ(copy.CapturedSquare, (TSquare{4, 7}));
    const std::string before = p.ToString();
    p.DoChessMove(capture);
    // The move is played with the original and taken back with the copy, so the board returns to
    // its former text only if Assign carried over what undoing needs.
    p.UndoChessMove(copy);
    EXPECT_EQ(p.ToString(), before);

    TMove cleared;
    // Assigning an empty move empties the target, even one that held a capture.
    copy.Assign(cleared);
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.ToString(), "nil");

    // Through the abstract interface as the search uses it.
    std::unique_ptr<searchcore::TAbstractMove> abstract = p.NewMove();
    abstract->Assign(capture);
    EXPECT_EQ(abstract->ToString(), "D4147x47");
}

TEST(Move, ClearKeepsTheFieldsButNotValid)
{
    TPosition p = Make("bianco", "R51,r58,P52");
    TMove m;
    m.First(p);
    ASSERT_TRUE(m.IsValid());
    const TSquare to = m.ToSq;
    m.Clear();
    EXPECT_FALSE(m.IsValid());
    EXPECT_EQ(m.ToString(), "nil");
    // Clear withdraws validity but leaves the squares, so a caller has to ask IsValid before
    // trusting the fields.
    EXPECT_EQ(m.ToSq, to);
}

TEST(Move, FlagFieldsStayFromEarlierMoves)
{
    // A move without capture leaves the capture fields as an earlier move set them.
    TPosition p = Make("bianco", "R51,r58,D41,t48");
    TMove m = Find(p, "D4148x48");
    ASSERT_TRUE(m.IsValid());
    ASSERT_TRUE(m.Next(p));
    EXPECT_FALSE(m.Capture);
    // Still d8, from the capture before: the capture fields mean something only while Capture is
    // set.
    EXPECT_EQ(m.CapturedSquare, (TSquare{4, 8}));
}

TEST(Move, EnumerationOrderOfAWholePosition)
{
    // King first, then the pieces in the order of the board string.
    TPosition p = Make("bianco", "r18,C22,R11,P52,A31");
    // The king leads although the string names the knight first. a1 to b2 is missing because the
    // knight stands there, and the pawn's single step comes before its double step.
    EXPECT_EQ(MoveTexts(p),
              (std::vector<std::string>{"R1112", "R1121", "C2214", "C2243", "C2234", "C2241", "P5253",
                                        "P5254", "A3142", "A3153", "A3164", "A3175", "A3186"}));
}

TEST(Move, NextResumesAfterAnIllegalCandidate)
{
    // White in check from the rook on e8: the rook on a4 finds b4, c4 and d4
    // illegal, resumes after each in the same direction and reaches e4.
    TPosition p = Make("bianco", "r88,t58,R51,T14");
    // The king cannot step to e2, which is still on the rook's file, so R5152 is absent. The
    // rook's one legal move blocks the check on e4.
    EXPECT_EQ(MoveTexts(p), (std::vector<std::string>{"R5141", "R5142", "R5162", "R5161", "T1454"}));
}
