// SPDX-License-Identifier: GPL-3.0-or-later
// The movement rules, the sequences of move states, castling and
// en passant by placement, promotions, and the attack test.

#include <gtest/gtest.h>

#include <algorithm>

#include "ChessTestUtil.h"
#include "ErrorOf.h"
#include "PezziU.h"

using namespace chess;
using namespace chesstest;
using testcommon::ErrorOf;

namespace {

bool Has(const std::vector<std::string>& moves, const std::string& move)
{
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

// The legal moves of the piece of the side to move standing on (x, y).
std::vector<std::string> MovesFrom(TPosition& p, int x, int y)
{
    std::vector<std::string> result;
    // A move text holds the piece letter and then the file and rank it leaves, as in "P5253", so a
    // piece on (5, 2) is looked for as "52".
    const std::string prefix = std::to_string(x) + std::to_string(y);
    for (const std::string& m : MoveTexts(p)) {
        // Castling texts name no squares, so they cannot be matched to a piece and are returned
        // whichever square was asked for.
        if (m == "o-o" || m == "o-o-o") {
            result.push_back(m);
            continue;
        }
        // A promotion has '!' in front of the letter: the square starts at offset 2 in "!D2728"
        // and at offset 1 in "P5253".
        const size_t at = m[0] == '!' ? 2 : 1;
        if (m.compare(at, 2, prefix) == 0)
            result.push_back(m);
    }
    return result;
}

// Walks the states of a piece by feeding each one back into NextState as if it had succeeded.
// State 0 is both the way in and the end mark, so it is not part of the result.
std::vector<TMoveState> Sequence(TPieceKind kind, uint8_t side, TSquare square)
{
    std::vector<TMoveState> states;
    TMoveState s = NextState(kind, side, square, 0, true);
    // The longest sequence expected below has 64 states, so the bound of 100 cuts nothing off, yet
    // a sequence that went round in circles would fail the comparison instead of hanging the test.
    while (s != 0 && states.size() < 100) {
        states.push_back(s);
        s = NextState(kind, side, square, s, true);
    }
    return states;
}

}  // namespace

TEST(Pezzi, StateSequences)
{
    EXPECT_EQ(Sequence(Knight, White, {4, 4}), (std::vector<TMoveState>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Sequence(King, Black, {4, 4}), (std::vector<TMoveState>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Sequence(Pawn, White, {4, 2}), (std::vector<TMoveState>{1, 2, 3, 4}));
    // One step before the last rank each pawn state comes in two forms, k and 256 + k. They
    // alternate, starting with 256, which has no target square (see TargetSquares), and giving
    // nine states in place of four.
    EXPECT_EQ(Sequence(Pawn, White, {4, 7}),
              (std::vector<TMoveState>{256, 1, 257, 2, 258, 3, 259, 4, 260}));
    EXPECT_EQ(Sequence(Pawn, Black, {4, 2}),
              (std::vector<TMoveState>{256, 1, 257, 2, 258, 3, 259, 4, 260}));
    EXPECT_EQ(Sequence(Pawn, Black, {4, 7}), (std::vector<TMoveState>{1, 2, 3, 4}));

    // Fresh sliders walk every distance 1..8 of every direction.
    const std::vector<TMoveState> rook = Sequence(Rook, White, {1, 1});
    // A slide state is direction * 256 + distance. The rook has its two castling states first and
    // then four directions of eight distances, 34 states in all, whatever the board's edge would
    // allow.
    ASSERT_EQ(rook.size(), 2u + 4 * 8);
    EXPECT_EQ(rook[0], 1);
    EXPECT_EQ(rook[1], 2);
    EXPECT_EQ(rook[2], 257);
    // 264 is 1 * 256 + 8, the last distance of direction 1. The next state jumps to direction 3,
    // since a rook uses the odd directions.
    EXPECT_EQ(rook[9], 264);
    EXPECT_EQ(rook[10], 3 * 256 + 1);
    EXPECT_EQ(rook.back(), 7 * 256 + 8);
    const std::vector<TMoveState> bishop = Sequence(Bishop, White, {1, 1});
    ASSERT_EQ(bishop.size(), 4u * 8);
    // 513 is 2 * 256 + 1: a bishop starts at direction 2 and uses the even directions, so its
    // ninth state is 4 * 256 + 1.
    EXPECT_EQ(bishop[0], 513);
    EXPECT_EQ(bishop[8], 4 * 256 + 1);
    const std::vector<TMoveState> queen = Sequence(Queen, White, {1, 1});
    ASSERT_EQ(queen.size(), 8u * 8);
    // A queen takes all eight directions in turn, so after 257 to 264 comes 513, with no castling
    // states in front.
    EXPECT_EQ(queen[0], 257);
    EXPECT_EQ(queen[8], 513);

    // A failed state makes a slider give up its direction.
    EXPECT_EQ(NextState(Rook, White, {1, 1}, 257 + 2, false), 3 * 256 + 1);
    // Direction 8 is the last one for bishop and queen, so giving it up ends the sequence at once,
    // although distances 4 to 8 were still to come.
    EXPECT_EQ(NextState(Bishop, White, {1, 1}, 8 * 256 + 3, false), 0);
    EXPECT_EQ(NextState(Queen, White, {1, 1}, 8 * 256 + 3, false), 0);
    EXPECT_EQ(NextState(Queen, White, {1, 1}, 2 * 256 + 3, false), 3 * 256 + 1);
    // States 1 and 2 of the rook are castlings, not distances on a line. A failure therefore moves
    // on by one state, and the first slide follows after 2.
    EXPECT_EQ(NextState(Rook, White, {1, 1}, 1, false), 2);
    EXPECT_EQ(NextState(Rook, White, {1, 1}, 2, false), 257);
    EXPECT_EQ(NextState(Knight, White, {1, 1}, 3, false), 4);
    // The second argument is the step between directions: 3 + 2 gives direction 5 at distance 1.
    // Below, 7 + 2 would be past 8, so the result is 0.
    EXPECT_EQ(NextSlideState(3 * 256 + 8, 2, false), 5 * 256 + 1);
    EXPECT_EQ(NextSlideState(7 * 256 + 8, 2, false), 0);
}

TEST(Pezzi, UnknownKindErrors)
{
    // The kinds in use are rook, knight, bishop, queen, king and pawn. The value 6 is none of them
    // and must reach the error branch of each rule.
    const TPieceKind bad = static_cast<TPieceKind>(6);
    TPosition p = Make("bianco", "R51,r58");
    TSquare to;
    int32_t captured = -1;
    EXPECT_EQ(ErrorOf([&] { NextState(bad, White, {1, 1}, 0, true); }), "Tipo di pezzo sconosciuto");
    // The last argument picks the text as well: after a failed state the message is the short one,
    // after a good state the long one. Both texts are compared in full.
    EXPECT_EQ(ErrorOf([&] { NextState(bad, White, {1, 1}, 0, false); }), "tipo sconosciuto");
    EXPECT_EQ(ErrorOf([&] { TargetSquare(White, bad, {1, 1}, 1, to); }), "Tipo di pezzo sconosciuto");
    EXPECT_EQ(ErrorOf([&] { QuietMoveOk(p, 1, bad, {1, 1}, {1, 2}); }), "Tipo di pezzo sconosciuto");
    EXPECT_EQ(ErrorOf([&] { CaptureOk(White, p, 1, bad, {1, 1}, {1, 2}, captured); }),
              "Tipo di pezzo sconosciuto");
    EXPECT_EQ(ErrorOf([&] { AttackState(White, bad, {1, 1}, {1, 2}); }), "Tipo di pezzo sconosciuto");
    EXPECT_EQ(ErrorOf([&] { AttackPathOk(White, p, 1, bad, {1, 1}, {1, 2}); }), "Tipo di pezzo sconosciuto");
    // A bad piece in the list fails the move generation the same way.
    p.InsertPiece(p.WhitePieces(), 1, bad, {1, 1});
    // The bad entry was put in at index 1, so the king keeps index 0 and generation meets the
    // unknown kind only when it gets past the king.
    EXPECT_EQ(ErrorOf([&] { MoveTexts(p); }), "Tipo di pezzo sconosciuto");
}

TEST(Pezzi, TargetSquares)
{
    TSquare to;
    // The target is read only after the call has returned true, hence ASSERT here and EXPECT for
    // the value: a failed call must not let an old or unset square be compared.
    ASSERT_TRUE(TargetSquare(White, Pawn, {5, 2}, 2, to));
    EXPECT_EQ(to, (TSquare{5, 4}));
    ASSERT_TRUE(TargetSquare(Black, Pawn, {5, 7}, 2, to));
    EXPECT_EQ(to, (TSquare{5, 5}));
    // State 3 captures towards the lower file for both colours and state 4 towards the higher one;
    // only the rank direction turns with the side. Black from (5, 7) lands on (4, 6).
    ASSERT_TRUE(TargetSquare(Black, Pawn, {5, 7}, 3, to));
    EXPECT_EQ(to, (TSquare{4, 6}));
    // The added 256 changes nothing about the square: 256 + 4 goes where state 4 goes, from (5, 7)
    // to (6, 8). With a low part of 0 there is no target.
    ASSERT_TRUE(TargetSquare(White, Pawn, {5, 7}, 256 + 4, to));
    EXPECT_EQ(to, (TSquare{6, 8}));
    EXPECT_FALSE(TargetSquare(White, Pawn, {5, 7}, 256, to));
    EXPECT_FALSE(TargetSquare(White, Pawn, {1, 4}, 3, to));
    ASSERT_TRUE(TargetSquare(White, Knight, {4, 4}, 1, to));
    EXPECT_EQ(to, (TSquare{2, 5}));
    ASSERT_TRUE(TargetSquare(White, Knight, {4, 4}, 8, to));
    EXPECT_EQ(to, (TSquare{5, 2}));
    EXPECT_FALSE(TargetSquare(White, Knight, {1, 1}, 1, to));
    ASSERT_TRUE(TargetSquare(White, King, {4, 4}, 6, to));
    EXPECT_EQ(to, (TSquare{5, 3}));
    // For a rook, states 1 and 2 give the castling squares on files 6 and 4. This is plain
    // geometry: no king or board is passed in, so whether castling is allowed is decided
    // elsewhere.
    ASSERT_TRUE(TargetSquare(White, Rook, {8, 1}, 1, to));
    EXPECT_EQ(to, (TSquare{6, 1}));
    ASSERT_TRUE(TargetSquare(Black, Rook, {1, 8}, 2, to));
    EXPECT_EQ(to, (TSquare{4, 8}));
    // Direction 8 lowers file and rank together, so distance 3 from (4, 4) ends on (1, 1).
    // Distance 4 would be (0, 0), off the board, and is refused.
    ASSERT_TRUE(TargetSquare(White, Queen, {4, 4}, 8 * 256 + 3, to));
    EXPECT_EQ(to, (TSquare{1, 1}));
    EXPECT_FALSE(TargetSquare(White, Queen, {4, 4}, 8 * 256 + 4, to));
}

TEST(Pezzi, LineDirectionAndAttackStates)
{
    uint8_t distance = 0;
    // The result is 0 when the squares share no line, as with a step of two files and one rank,
    // and also when they are the same square.
    EXPECT_EQ(LineDirection({1, 1}, {3, 2}, 8, distance), 0);
    EXPECT_EQ(LineDirection({4, 4}, {4, 4}, 8, distance), 0);
    // Directions are numbered clockwise from the west: 1 west, 2 north-west, 3 north, 4
    // north-east, 5 east, 6 south-east, 7 south, 8 south-west. The slide states are built on these
    // numbers.
    EXPECT_EQ(LineDirection({4, 4}, {7, 7}, 8, distance), 4);
    EXPECT_EQ(distance, 3);
    EXPECT_EQ(LineDirection({4, 4}, {2, 2}, 8, distance), 8);
    EXPECT_EQ(LineDirection({4, 4}, {6, 2}, 8, distance), 6);
    EXPECT_EQ(LineDirection({4, 4}, {2, 6}, 8, distance), 2);
    EXPECT_EQ(LineDirection({4, 4}, {8, 4}, 8, distance), 5);
    EXPECT_EQ(LineDirection({4, 4}, {1, 4}, 8, distance), 1);
    EXPECT_EQ(LineDirection({4, 4}, {4, 8}, 8, distance), 3);
    EXPECT_EQ(LineDirection({4, 4}, {4, 1}, 8, distance), 7);
    // The third argument is the greatest distance allowed. Two squares north is on a line, but
    // with a limit of 1 it counts as no line.
    EXPECT_EQ(LineDirection({4, 4}, {4, 6}, 1, distance), 0);

    // AttackState answers with the state that would carry the piece to the target: four squares
    // north is 3 * 256 + 4. It takes no position, so pieces in between are not considered here.
    EXPECT_EQ(AttackState(White, Rook, {1, 1}, {1, 5}), 3 * 256 + 4);
    EXPECT_EQ(AttackState(White, Rook, {1, 1}, {3, 3}), 0);
    EXPECT_EQ(AttackState(White, Bishop, {1, 1}, {3, 3}), 4 * 256 + 2);
    EXPECT_EQ(AttackState(White, Bishop, {1, 1}, {1, 3}), 0);
    EXPECT_EQ(AttackState(White, Queen, {1, 1}, {1, 3}), 3 * 256 + 2);
    // A king's state is the bare direction number, since its distance is 1; two squares away gives
    // 0.
    EXPECT_EQ(AttackState(White, King, {4, 4}, {5, 5}), 4);
    EXPECT_EQ(AttackState(White, King, {4, 4}, {6, 6}), 0);
    EXPECT_EQ(AttackState(White, Knight, {4, 4}, {5, 2}), 8);
    EXPECT_EQ(AttackState(White, Pawn, {4, 4}, {3, 5}), 3);
    EXPECT_EQ(AttackState(White, Pawn, {4, 4}, {5, 5}), 4);
    // The square straight ahead is one a pawn may step to but does not attack, so states 1 and 2
    // do not come out of the attack test.
    EXPECT_EQ(AttackState(White, Pawn, {4, 4}, {4, 5}), 0);
    EXPECT_EQ(AttackState(Black, Pawn, {4, 4}, {3, 3}), 3);
    EXPECT_EQ(AttackState(Black, Pawn, {4, 4}, {5, 5}), 0);

    // Blocked lines; what stands on the target does not matter.
    TPosition p = Make("bianco", "R51,r58,T11,P13,a33");
    EXPECT_FALSE(PieceAttacks(White, p, Rook, {1, 1}, {1, 5}));
    EXPECT_TRUE(PieceAttacks(White, p, Rook, {1, 1}, {1, 3}));
    EXPECT_FALSE(PieceAttacks(White, p, Rook, {1, 1}, {8, 1}));  // the king on e1 is in the way
    EXPECT_TRUE(PieceAttacks(White, p, Rook, {1, 1}, {5, 1}));
    // Only the squares short of the target are looked at. From a1, distance 4 covers a2, a3 and a4
    // and meets the pawn on a3; distance 2 covers just a2; distances 1 and 0 leave nothing to look
    // at.
    EXPECT_TRUE(PathBlocked(p, 3 * 256 + 4, {1, 1}));
    EXPECT_FALSE(PathBlocked(p, 3 * 256 + 2, {1, 1}));
    EXPECT_FALSE(PathBlocked(p, 3 * 256 + 1, {1, 1}));
    EXPECT_FALSE(PathBlocked(p, 3 * 256 + 0, {1, 1}));
}

TEST(Pezzi, Castling)
{
    // The cases hold one rule: the king's own square, the one it crosses and the one it reaches
    // must be free of attack, while for the rook's way it is enough that the squares between are
    // empty.
    const struct {
        const char* side;
        const char* board;
        bool kingSide;
        bool queenSide;
    } cases[] = {
        {"bianco", "R51,T81,r58", true, false},
        {"bianco", "R51,T81,r58,t68", false, false},          // f1 attacked
        {"bianco", "R51,T81,r58,t78", false, false},          // g1 attacked
        {"bianco", "R51,T81,r58,t88", true, false},           // h1 attacked: allowed
        {"bianco", "R51,T11,r58,t28", false, true},           // b1 attacked: allowed
        {"bianco", "R51,T11,r58,t38", false, false},          // c1 attacked
        {"bianco", "R51,T11,r58,t48", false, false},          // d1 attacked
        {"bianco", "R51,T11,C21,r58", false, false},          // b1 must be empty
        {"bianco", "R51,T11,T81,r58,t58", false, false},      // in check
        {"bianco", "R51,T11,T81,r58,C71", false, true},        // g1 occupied
        {"bianco", "R51,T11,T81,r58", true, true},
        {"bianco", "R41,T11,T81,r58", false, false},          // king off e1
        {"bianco", "R51,T82,r58", false, false},              // rook off h1
        {"bianco", "R51,T11,T81,r58,p62", false, false},      // pawn f2 gives check
        {"bianco", "R51,T11,T81,r58,p22", true, false},       // pawn b2 attacks c1
        {"nero", "r58,t88,t18,R51", true, true},
        {"nero", "r58,t88,t18,R51,T61", false, true},
        {"nero", "r58,t88,t18,R51,A73", true, true},          // bishop g3 sees b8
        {"nero", "r58,t88,t18,R51,C56", false, false},        // knight e6 attacks d8, f8
        {"nero", "r58,t88,t18,R51,C26", true, false},         // knight b6 attacks c8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " " + c.side);
        // Both castlings are checked on each board, so a case with two rooks also shows that an
        // obstacle on one wing leaves the other alone.
        TPosition p = Make(c.side, c.board);
        const std::vector<std::string> moves = MoveTexts(p);
        EXPECT_EQ(Has(moves, "o-o"), c.kingSide);
        EXPECT_EQ(Has(moves, "o-o-o"), c.queenSide);
    }
}

TEST(Pezzi, CastlingIsTheRooksFirstMove)
{
    TPosition p = Make("bianco", "R51,T81,r58");
    const std::vector<std::string> moves = MoveTexts(p);
    // Five king moves, one castling and nine rook moves: two to the west, up to the king, and
    // seven to the north.
    ASSERT_EQ(moves.size(), 15u);
    EXPECT_EQ(moves[0], "R5141");  // west of e1 comes first
    // King: d1, d2, e2, f2, f1 (west, north-west, north, north-east, east).
    EXPECT_EQ(std::vector<std::string>(moves.begin(), moves.begin() + 5),
              (std::vector<std::string>{"R5141", "R5142", "R5152", "R5162", "R5161"}));
    // The king has index 0 and the rook index 1, so castling follows the king's moves. Within the
    // rook's states it is number 1 and precedes the slides.
    EXPECT_EQ(moves[5], "o-o");
    EXPECT_EQ(moves[6], "T8171");  // then west, north
    TMove m;
    m.First(p);
    // First already stands on move 0, so five calls of Next lead to move 5, the castling.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(m.Next(p));
    EXPECT_TRUE(m.Castling);
    // The move's piece and squares are the rook's, and the king travels in KingFrom and KingTo.
    // Code that reads only ToSq would miss the king.
    EXPECT_EQ(m.Kind, Rook);
    EXPECT_EQ(m.ToSq, (TSquare{6, 1}));
    EXPECT_EQ(m.KingFrom, (TSquare{5, 1}));
    EXPECT_EQ(m.KingTo, (TSquare{7, 1}));
    p.DoChessMove(m);
    EXPECT_EQ(p.ToString(), "r58,R71,T61");
    p.UndoChessMove(m);
    EXPECT_EQ(p.ToString(), "r58,R51,T81");
}

TEST(Pezzi, PawnSteps)
{
    // A double step needs both squares empty: a piece on e3 stops both steps, one on e4 only the
    // second. The pawn on e3 has left its starting rank and gets a single step.
    const struct {
        const char* board;
        std::vector<std::string> moves;
    } cases[] = {
        {"R11,r18,P52", {"P5253", "P5254"}},
        {"R11,r18,P52,c53", {}},
        {"R11,r18,P52,c54", {"P5253"}},
        {"R11,r18,P53", {"P5354"}},
        {"R11,r18,P52,c43,C63", {"P5253", "P5254", "P5243x43"}},
        {"R11,r18,P12,p23", {"P1213", "P1214", "P1223x23"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        TPosition p = Make("bianco", c.board);
        // The pawn is the third piece of each board string, so its file and rank are characters 9
        // and 10. New cases must keep to that layout.
        EXPECT_EQ(MovesFrom(p, c.board[9] - '0', c.board[10] - '0'), c.moves);
    }
}

TEST(Pezzi, EnPassantByPlacement)
{
    // No last move is known here, so en passant is judged by the placement alone: an opposing pawn
    // beside, with both the square behind it and its starting square empty. The text ends in the
    // square captured on, so "P5546x45" is en passant and "P5546x46" a normal capture.
    const struct {
        const char* side;
        const char* board;
        std::vector<std::string> moves;  // the pawn's moves
    } cases[] = {
        {"bianco", "R11,r18,P55,p45", {"P5556", "P5546x45"}},
        {"bianco", "R11,r18,P55,p45,c47", {"P5556"}},            // d7 occupied
        {"bianco", "R11,r18,P55,c45", {"P5556"}},                 // a knight, not a pawn
        {"bianco", "R11,r18,P55,p45,c46", {"P5556", "P5546x46"}}, // d6 occupied: a normal capture
        {"bianco", "R11,r18,P55,p65", {"P5556", "P5566x65"}},
        {"bianco", "R11,r18,P55,p45,p65", {"P5556", "P5546x45", "P5566x65"}},
        {"bianco", "R11,r18,P54,p44", {"P5455"}},                 // not on rank 5
        {"bianco", "R11,r18,P55,P45", {"P5556"}},                 // own pawn beside
        {"nero", "r18,R11,p54,P44", {"P5453", "P5443x44"}},
        {"nero", "r18,R11,p54,P44,C42", {"P5453"}},  // d2 occupied
        {"nero", "r18,R11,p54,P44,C43", {"P5453", "P5443x43"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.board) + " " + c.side);
        TPosition p = Make(c.side, c.board);
        EXPECT_EQ(MovesFrom(p, c.board[9] - '0', c.board[10] - '0'), c.moves);
    }
    // The capture en passant removes the pawn beside and puts it back.
    TPosition p = Make("bianco", "R11,r18,P55,p45");
    TMove m;
    m.First(p);
    // The loop ends on the wanted text; should the moves run out first, the assertion stops the
    // test.
    while (m.ToString() != "P5546x45")
        ASSERT_TRUE(m.Next(p));
    // The captured pawn stands on d5 while the capturing one lands on d6, so undoing needs
    // CapturedSquare and could not work from ToSq.
    EXPECT_EQ(m.CapturedSquare, (TSquare{4, 5}));
    EXPECT_EQ(m.ToSq, (TSquare{4, 6}));
    p.DoChessMove(m);
    EXPECT_EQ(p.ToString(), "r18,R11,P46");
    p.UndoChessMove(m);
    EXPECT_EQ(p.ToString(), "r18,p45,R11,P55");
}

TEST(Pezzi, PromotionsInOrder)
{
    TPosition p = Make("bianco", "R11,r88,P27,c18");
    // Each target gives a queen move and then a knight move, with no other piece offered. The step
    // forward comes first, then the capture to the lower file, then the one to the higher.
    EXPECT_EQ(MovesFrom(p, 2, 7), (std::vector<std::string>{"!D2728", "!C2728", "!D2718x18", "!C2718x18"}));
    TPosition both = Make("bianco", "R11,r86,P27,c18,t38");
    EXPECT_EQ(MovesFrom(both, 2, 7), (std::vector<std::string>{"!D2728", "!C2728", "!D2718x18", "!C2718x18",
                                                              "!D2738x38", "!C2738x38"}));
    TPosition black = Make("nero", "r88,R81,p22,T11");
    EXPECT_EQ(MovesFrom(black, 2, 2), (std::vector<std::string>{"!D2221", "!C2221", "!D2211x11", "!C2211x11"}));
    // A blocked promotion square leaves only the captures.
    TPosition blocked = Make("bianco", "R81,r86,P27,c28,t18");
    EXPECT_EQ(MovesFrom(blocked, 2, 7), (std::vector<std::string>{"!D2718x18", "!C2718x18"}));
}

TEST(Pezzi, SlidersStopAtPieces)
{
    TPosition p = Make("bianco", "R81,r88,T11,P13");
    // Nothing lies west of a1; north stops below the own pawn on a3, and east stops at g1 before
    // the own king.
    EXPECT_EQ(MovesFrom(p, 1, 1), (std::vector<std::string>{"T1112", "T1121", "T1131", "T1141", "T1151",
                                                            "T1161", "T1171"}));
    TPosition q = Make("bianco", "R81,r88,T44,c46");
    const std::vector<std::string> rook = MovesFrom(q, 4, 4);
    // North ends with the capture on d6, and the squares beyond are left out. The order is that of
    // directions 1, 3, 5 and 7, nearest square first.
    EXPECT_EQ(rook, (std::vector<std::string>{"T4434", "T4424", "T4414", "T4445", "T4446x46", "T4454", "T4464",
                                              "T4474", "T4484", "T4443", "T4442", "T4441"}));
    TPosition b = Make("bianco", "R81,r88,A44,c66,P22");
    // The capture on f6 ends the north-east line, and the own pawn on b2 ends the south-west one
    // after a single square.
    EXPECT_EQ(MovesFrom(b, 4, 4), (std::vector<std::string>{"A4435", "A4426", "A4417", "A4455", "A4466x66",
                                                            "A4453", "A4462", "A4471", "A4433"}));
}

TEST(Pezzi, KingsNeverStandSideBySide)
{
    TPosition p = Make("bianco", "R43,r45");
    // The black king on d5 covers c4, d4 and e4, so the three northern directions drop out and the
    // rest keep their order: west, east, south-east, south, south-west.
    EXPECT_EQ(MoveTexts(p), (std::vector<std::string>{"R4333", "R4353", "R4352", "R4342", "R4332"}));
    TPosition q = Make("nero", "R43,r45");
    // Black has just the king, so each text has five characters, and the one at offset 4 is the
    // rank moved to.
    for (const std::string& m : MoveTexts(q))
        EXPECT_NE(m.substr(4, 1), "4") << m;  // nothing onto rank 4
}

TEST(Pezzi, CastlingPlaces)
{
    // State 1 pairs the king with the rook on file 8, state 2 with the one on file 1, both on the
    // side's own first rank. Another pairing, or another state such as 3, is refused.
    EXPECT_TRUE(CastlingPlacesOk(White, 1, {5, 1}, {8, 1}));
    EXPECT_TRUE(CastlingPlacesOk(White, 2, {5, 1}, {1, 1}));
    EXPECT_FALSE(CastlingPlacesOk(White, 1, {5, 1}, {1, 1}));
    EXPECT_FALSE(CastlingPlacesOk(White, 1, {5, 8}, {8, 8}));
    EXPECT_TRUE(CastlingPlacesOk(Black, 1, {5, 8}, {8, 8}));
    EXPECT_FALSE(CastlingPlacesOk(Black, 3, {5, 8}, {8, 8}));
    EXPECT_EQ(RelativeRank(White, 2), 2);
    // Ranks are counted from the side's own edge: rank 2 is 9 - 2 = 7 for Black, which is why a
    // black pawn there stands before promotion.
    EXPECT_EQ(RelativeRank(Black, 2), 7);
    EXPECT_TRUE(BeforePromotion(White, {1, 7}));
    EXPECT_TRUE(BeforePromotion(Black, {1, 2}));
    EXPECT_FALSE(BeforePromotion(White, {1, 2}));
}
