// SPDX-License-Identifier: GPL-3.0-or-later
// The chess position, its board string, validity, DoMove/UndoMove
// and the square index that answers IsOccupied and IndexAt.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ChessTestUtil.h"
#include "Error.h"
#include "MoveU.h"
#include "PezziU.h"
#include "Utils.h"

using namespace chess;
using namespace chesstest;

namespace {

// Gives the text of the error raised while setting up a position, or an empty string when it was
// accepted. Other exception types are not caught and fail the test.
std::string ErrorOf(const std::string& side, const std::string& board)
{
    TPosition position;
    try {
        position.SetFromString(side, board);
    } catch (const searchcore::Error& e) {
        return e.what();
    }
    return "";
}

// Writes the entries in list order without sorting, so that a piece that changed its index shows
// up as a different text.
std::string ListText(const TPieceList& list)
{
    std::string text;
    for (const TPieceEntry& e : list) {
        text += PieceLetter(e.Kind, list.Colour());
        text += std::to_string(e.X) + std::to_string(e.Y) + " ";
    }
    return text;
}

// IsOccupied and IndexAt as plainly defined: by scanning the lists; and the
// position's own check of its cached facts finds nothing.
void ExpectIndexMatchesScan(const TPosition& p)
{
    // A failed ASSERT leaves this helper alone and not the calling test, so loops that must stop
    // there ask HasFatalFailure afterwards.
    ASSERT_EQ(p.CheckConsistency(), "");
    // The range goes one square beyond the board on each side, because entries with coordinates 0
    // or 9 can be in the lists and must be found too.
    for (int x = 0; x <= 9; ++x) {
        for (int y = 0; y <= 9; ++y) {
            const TSquare s{x, y};
            for (const TPieceList* list : {&p.BlackPieces(), &p.WhitePieces()}) {
                // The first entry on the square counts, hence the break: with two pieces on one
                // square the lower index is the answer.
                int32_t expected = -1;
                for (int32_t i = 0; i < list->Count(); ++i)
                    if ((*list)[i].X == x && (*list)[i].Y == y) {
                        expected = i;
                        break;
                    }
                ASSERT_EQ(p.IndexAt(*list, s), expected) << "square " << x << "," << y;
            }
            // IndexAt has been checked against the scan just above, so it may serve here as the
            // measure for IsOccupied.
            const bool occupied = p.IndexAt(p.BlackPieces(), s) != -1 || p.IndexAt(p.WhitePieces(), s) != -1;
            ASSERT_EQ(p.IsOccupied(s), occupied) << "square " << x << "," << y;
        }
    }
}

}  // namespace

TEST(Utils, LettersAndDigits)
{
    // Lower case stands for Black and upper case for White, with the same letter for the same
    // kind.
    EXPECT_EQ(PieceLetter(Rook, Black), 't');
    EXPECT_EQ(PieceLetter(Pawn, White), 'P');
    EXPECT_EQ(PieceLetter(King, White), 'R');
    EXPECT_EQ(PieceLetter(Queen, Black), 'd');
    TPieceKind kind;
    uint8_t colour;
    ASSERT_TRUE(LetterToPiece('a', kind, colour));
    EXPECT_EQ(kind, Bishop);
    EXPECT_EQ(colour, Black);
    ASSERT_TRUE(LetterToPiece('C', kind, colour));
    EXPECT_EQ(kind, Knight);
    EXPECT_EQ(colour, White);
    EXPECT_FALSE(LetterToPiece('x', kind, colour));
    // The king's letter is R, so K is refused like any unknown letter.
    EXPECT_FALSE(LetterToPiece('K', kind, colour));
    int32_t n = 0;
    // A file may be written as a letter from a to h or a digit from 1 to 8. Capital letters are
    // refused, which is why the board string below drops "PA2".
    EXPECT_TRUE(FileFromChar('a', n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(FileFromChar('h', n));
    EXPECT_EQ(n, 8);
    EXPECT_TRUE(FileFromChar('5', n));
    EXPECT_EQ(n, 5);
    EXPECT_FALSE(FileFromChar('i', n));
    EXPECT_FALSE(FileFromChar('A', n));
    EXPECT_FALSE(FileFromChar('9', n));
    EXPECT_FALSE(FileFromChar('0', n));
    EXPECT_TRUE(RankFromChar('8', n));
    EXPECT_EQ(n, 8);
    // A rank, unlike a file, has no letter form.
    EXPECT_FALSE(RankFromChar('a', n));
    EXPECT_EQ(FileToChar(3), '3');
    EXPECT_EQ(RankToChar(8), '8');
    EXPECT_THROW(PieceLetter(static_cast<TPieceKind>(6), White), searchcore::Error);
}

TEST(Position, SideTexts)
{
    // The first character decides and the rest is ignored: "bx" is White and "no" is Black. Case
    // matters, so "Bianco" is refused.
    const struct {
        const char* side;
        bool accepted;
        uint8_t sideToMove;
    } cases[] = {
        {"bianco", true, White}, {"b", true, White},   {"nero", true, Black}, {"n", true, Black},
        {"Bianco", false, 0},    {"x", false, 0},      {"", false, 0},        {"Nero", false, 0},
        {"bx", true, White},     {"no", true, Black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        TPosition p;
        EXPECT_EQ(p.ParseSide(c.side), c.accepted);
        // A refused text leaves the side at NoSide, not at one of the two colours.
        EXPECT_EQ(p.SideToMove(), c.accepted ? c.sideToMove : NoSide);
        if (c.accepted)
            EXPECT_EQ(ErrorOf(c.side, "r58,R51"), "");
        else
            EXPECT_EQ(ErrorOf(c.side, "r58,R51"), "cannot initialize position: wrong string");
    }
}

TEST(Position, BoardStringReading)
{
    // A part that is no piece is dropped and reading goes on; the string is refused when no piece
    // at all was read. In "R5,r58,T99,X11,R51x" only r58 has a known letter, a square on the board
    // and exactly three characters.
    const struct {
        const char* board;
        const char* text;  // ToString; nullptr when refused
        bool valid;
    } cases[] = {
        {"R51,r58", "r58,R51", true},
        {"Re1,re8", "r58,R51", true},
        {"re8,Re1,Ta1", "r58,R51,T11", true},
        {"T11,R51,r58", "r58,R51,T11", true},
        {"R5,r58,T99,X11,R51x", "r58", false},
        {"", nullptr, false},
        {",", nullptr, false},
        {",,", nullptr, false},
        {"r58,,R51,", "r58,R51", true},
        {"R51,R11,r58", "r58,R11,R51", false},
        {"R51,r58,T11,T11", "r58,R51,T11,T11", false},
        {"R51,r58,t11,T11", "r58,t11,R51,T11", false},
        {"R51,r58,Ri1", "r58,R51", true},
        {"R51,r58,PA2", "r58,R51", true},
        {"R51,r58,P27,c88,C61", "r58,c88,R51,P27,C61", true},
        {"r58,T81", "r58,T81", false},
        {"R51,t18", "t18,R51", false},
        {"r51,R58,t11", "r51,t11,R58", true},
        {"p18,r58,R51", "r58,p18,R51", true},
        {"R51, r58", "R51", false},
        {"R51,r58,", "r58,R51", true},
        {"R51;r58", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.board);
        TPosition p;
        // Reading and validity are separate matters: a row with a text and valid false was
        // accepted as a string but breaks a rule of the position, such as a missing king.
        if (c.text == nullptr) {
            EXPECT_EQ(ErrorOf("bianco", c.board), "cannot initialize position: wrong string");
            continue;
        }
        ASSERT_NO_THROW(p.SetFromString("bianco", c.board));
        // The text comes out with Black first, kings in front and files as digits, so it can
        // differ from the input: "Re1,re8" becomes "r58,R51".
        EXPECT_EQ(p.ToString(), c.text);
        EXPECT_EQ(p.IsValid(), c.valid);
        // The index must also be right for positions that are not valid, such as two rooks on one
        // square.
        ExpectIndexMatchesScan(p);
    }
}

TEST(Position, KingGoesInFrontAndOrderIsKept)
{
    TPosition p = Make("bianco", "T11,P22,R51,C71,r58,p27");
    // The king was read third but stands at index 0; the rook, pawn and knight keep the order in
    // which they were read. The check test and castling rely on the king being there.
    EXPECT_EQ(ListText(p.WhitePieces()), "R51 T11 P22 C71 ");
    EXPECT_EQ(ListText(p.BlackPieces()), "r58 p27 ");
    EXPECT_EQ(p.ToString(), "r58,p27,R51,T11,P22,C71");
}

TEST(Position, RefusedSideDoesNotReadTheBoard)
{
    TPosition p;
    EXPECT_THROW(p.SetFromString("x", "R51,r58"), searchcore::Error);
    // The side is judged first, so the perfectly good board string leaves no pieces behind.
    EXPECT_EQ(p.ToString(), "");
    EXPECT_EQ(p.WhitePieces().Count(), 0);
}

TEST(Position, Validity)
{
    TPosition fresh;
    EXPECT_FALSE(fresh.IsValid());
    EXPECT_EQ(fresh.ToString(), "");
    EXPECT_EQ(fresh.SideToMove(), NoSide);

    // Sixteen pieces a side on distinct squares; a seventeenth is too many.
    std::string board = "R51,r58";
    // With the king, eight pawns and the seven pieces below, each side has 16. File 5 is left out
    // of the second loop because the kings already stand there.
    for (int x = 1; x <= 8; ++x)
        board += ",P" + std::to_string(x) + "2,p" + std::to_string(x) + "7";
    for (int x : {1, 2, 3, 4, 6, 7, 8})
        board += ",T" + std::to_string(x) + "1,t" + std::to_string(x) + "8";
    EXPECT_TRUE(Make("bianco", board).IsValid());
    // The extra rook goes to an empty square on the board, so the number of pieces is the only
    // rule broken.
    EXPECT_FALSE(Make("bianco", board + ",T53").IsValid());
    EXPECT_FALSE(Make("bianco", board + ",t53").IsValid());

    EXPECT_FALSE(Make("bianco", "R51,r58,T44,t44").IsValid());  // two colours, one square
    EXPECT_FALSE(Make("bianco", "R51,r58,T44,D44").IsValid());
    EXPECT_FALSE(Make("bianco", "R51,r51").IsValid());
    EXPECT_FALSE(Make("bianco", "R51").IsValid());              // no black king
    EXPECT_FALSE(Make("bianco", "r58,T11").IsValid());          // no white king
    EXPECT_TRUE(Make("nero", "R51,r58").IsValid());

    // A side to move other than 0 or 1; a piece off the board; a bad kind.
    TPosition p = Make("bianco", "R51,r58,T11");
    // From here one fact is spoilt at a time and put right before the next, so that each refusal
    // has a single cause.
    p.SetSideToMove(NoSide);
    EXPECT_FALSE(p.IsValid());
    p.SetSideToMove(White);
    EXPECT_TRUE(p.IsValid());
    p.SetSquare(p.WhitePieces(), 1, {9, 1});
    EXPECT_FALSE(p.IsValid());
    // The rook returns to a1 before its kind is changed; otherwise the square off the board would
    // already explain the refusal.
    p.SetSquare(p.WhitePieces(), 1, {1, 1});
    p.SetKind(p.WhitePieces(), 1, static_cast<TPieceKind>(6));
    EXPECT_FALSE(p.IsValid());
    p.SetKind(p.WhitePieces(), 1, King);  // a king not at index 0
    EXPECT_FALSE(p.IsValid());
}

TEST(Position, TerminalAndWinValues)
{
    // 99 is a value the test for the end does not give here, so it shows whether value was
    // written.
    int32_t value = 99;
    TPosition mate = Make("nero", "r78,p67,p77,p87,R71,T18");
    // The rook on a8 checks along the last rank, and Black's own pawns fill the squares the king
    // could flee to.
    EXPECT_TRUE(mate.IsTerminal(value));
    EXPECT_EQ(value, 1);
    TPosition stalemate = Make("nero", "r88,D67,R76");
    value = 99;
    // The queen on f7 covers g8, g7 and h7 but not h8: Black has no move and is not in check,
    // which is worth 0.
    EXPECT_TRUE(stalemate.IsTerminal(value));
    EXPECT_EQ(value, 0);
    TPosition open = Make("bianco", "r58,R51");
    value = 99;
    EXPECT_FALSE(open.IsTerminal(value));
    // While the game goes on, value is left as the caller had it.
    EXPECT_EQ(value, 99);
    TPosition whiteMated = Make("bianco", "r88,t11,t12,R81");
    value = 99;
    EXPECT_TRUE(whiteMated.IsTerminal(value));
    // A mated White gives 1 just as a mated Black does, so the sign does not tell which colour
    // lost.
    EXPECT_EQ(value, 1);
    for (TPosition* p : {&mate, &stalemate, &open, &whiteMated}) {
        EXPECT_TRUE(p->IsWinValue(1));
        EXPECT_FALSE(p->IsWinValue(0));
        EXPECT_FALSE(p->IsWinValue(-1));
        EXPECT_FALSE(p->IsWinValue(1000));
        EXPECT_EQ(p->Evaluate(), 0);
    }
}

namespace {

// Every legal move, played and taken back, leaves the position as it was, on
// every level down to depth; returns the number of moves checked.
int CheckRestores(TPosition& p, int depth)
{
    if (depth == 0)
        return 0;
    // Text, side and move list are taken before anything is played; they are what each undo is
    // measured against.
    const std::string before = p.ToString();
    const uint8_t side = p.SideToMove();
    const std::vector<std::string> moves = MoveTexts(p);
    int checked = 0;
    TMove m;
    m.First(p);
    if (!m.IsValid())
        return 0;
    // The same move object is played, undone and then asked for its successor, so Next depends on
    // the undo having brought the position back exactly.
    do {
        p.DoChessMove(m);
        EXPECT_NE(p.SideToMove(), side);
        // One for this move plus those checked below it. The deeper call uses a move object of its
        // own, so m still describes the move to be undone.
        checked += 1 + CheckRestores(p, depth - 1);
        p.UndoChessMove(m);
        EXPECT_EQ(p.ToString(), before) << "after " << m.ToString();
        EXPECT_EQ(p.SideToMove(), side);
    } while (m.Next(p));
    // The text alone could hide a damaged index or board; generating the moves again and getting
    // the same list shows that these work as before.
    EXPECT_EQ(MoveTexts(p), moves);
    // The full scan is left to the upper levels, while the lowest level relies on the comparison
    // of texts and moves.
    if (depth > 1)
        ExpectIndexMatchesScan(p);
    return checked;
}

}  // namespace

TEST(Position, UndoRestoresEverything)
{
    const char* boards[] = {
        // Captures, promotions with and without capture, en passant, castling.
        "r58,t18,t88,p45,p67,c38,R51,T11,T81,P55,P27,P72,C33,A63",
        "r58,p47,p42,t18,R51,P55,P57,P32,T81",
        "r88,d44,c66,p35,R11,D45,T48,P46,A37,C73",
        "r51,t11,t81,p12,p42,R58,T18,T88,P45,P47,C36",
    };
    for (const char* board : boards) {
        for (const char* side : {"bianco", "nero"}) {
            SCOPED_TRACE(std::string(board) + " " + side);
            TPosition p = Make(side, board);
            // The second board goes one level deeper than the others. The comparison is of
            // pointers and holds because both come from the same array.
            EXPECT_GT(CheckRestores(p, board == boards[1] ? 3 : 2), 0);
        }
    }
}

TEST(Position, ListOrderAfterCaptureAndUndo)
{
    // The white queen takes the black knight, which sits at index 2 of four.
    TPosition p = Make("bianco", "R51,D44,r58,p17,t12,c47,a88");
    EXPECT_EQ(ListText(p.BlackPieces()), "r58 p17 t12 c47 a88 ");
    TMove m;
    m.First(p);
    while (m.ToString() != "D4447x47")
        ASSERT_TRUE(m.Next(p));
    // Indices count from the king at 0: p17 is 1, t12 is 2 and c47 is 3.
    EXPECT_EQ(m.CapturedIndex, 3);
    EXPECT_EQ(m.CapturedKind, Knight);
    p.DoChessMove(m);
    // Removing the knight moves a88 from index 4 to 3 with no gap, and the order of the rest is
    // unchanged.
    EXPECT_EQ(ListText(p.BlackPieces()), "r58 p17 t12 a88 ");
    EXPECT_EQ(ListText(p.WhitePieces()), "R51 D47 ");
    EXPECT_EQ(p.SideToMove(), Black);
    p.UndoChessMove(m);
    // The undo puts the knight back at index 3 and not at the end; moves found earlier name pieces
    // by index and would otherwise point at the wrong one.
    EXPECT_EQ(ListText(p.BlackPieces()), "r58 p17 t12 c47 a88 ");
    EXPECT_EQ(ListText(p.WhitePieces()), "R51 D44 ");
    EXPECT_EQ(p.SideToMove(), White);
    ExpectIndexMatchesScan(p);
}

TEST(Position, ListOrderAfterPromotionAndCastling)
{
    TPosition p = Make("bianco", "P27,T81,R51,r58,c18");
    EXPECT_EQ(ListText(p.WhitePieces()), "R51 P27 T81 ");
    // Kept for the end of the test, where the moves must be the same after a promotion and a
    // castling have both been undone.
    std::vector<std::string> moves = MoveTexts(p);
    TMove m;
    m.First(p);
    while (m.ToString() != "!C2718x18")
        ASSERT_TRUE(m.Next(p));
    p.DoChessMove(m);
    // The promoted piece stays at the pawn's index 1 and only its kind and square change, so the
    // rook keeps index 2.
    EXPECT_EQ(ListText(p.WhitePieces()), "R51 C18 T81 ");
    EXPECT_EQ(ListText(p.BlackPieces()), "r58 ");
    p.UndoChessMove(m);
    EXPECT_EQ(ListText(p.WhitePieces()), "R51 P27 T81 ");
    EXPECT_EQ(ListText(p.BlackPieces()), "r58 c18 ");

    m.First(p);
    while (m.ToString() != "o-o")
        ASSERT_TRUE(m.Next(p));
    p.DoChessMove(m);
    // Castling changes two entries where they stand, the king at 0 and the rook at 2; neither is
    // removed and inserted again.
    EXPECT_EQ(ListText(p.WhitePieces()), "R71 P27 T61 ");
    p.UndoChessMove(m);
    EXPECT_EQ(ListText(p.WhitePieces()), "R51 P27 T81 ");
    EXPECT_EQ(MoveTexts(p), moves);
}

TEST(Position, PieceOperations)
{
    TPosition p = Make("bianco", "R51,r58,T11");
    TPieceKind kind;
    TSquare square;
    p.GetPiece(p.WhitePieces(), 1, kind, square);
    EXPECT_EQ(kind, Rook);
    EXPECT_EQ(square, (TSquare{1, 1}));
    // The message carries the offending index, so it is compared as text and not just by type.
    try {
        p.GetPiece(p.WhitePieces(), 2, kind, square);
        FAIL() << "no error for index 2";
    } catch (const searchcore::Error& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (2)");
    }
    // For reading a piece, -1 is an error, while inserting and deleting accept it below and do
    // nothing.
    EXPECT_THROW(p.GetPiece(p.BlackPieces(), -1, kind, square), searchcore::Error);
    EXPECT_THROW(p.SetSquare(p.WhitePieces(), 5, {1, 1}), searchcore::Error);
    EXPECT_THROW(p.DeletePiece(p.WhitePieces(), 2), searchcore::Error);
    // The list has two entries, so 2 would still be a good place to insert, at the end, and 3
    // leaves a gap.
    EXPECT_THROW(p.InsertPiece(p.WhitePieces(), 3, Pawn, {1, 2}), searchcore::Error);

    p.InsertPiece(p.WhitePieces(), -1, Pawn, {2, 2});
    p.DeletePiece(p.WhitePieces(), -1);
    EXPECT_EQ(p.ToString(), "r58,R51,T11");
    p.InsertPiece(p.WhitePieces(), 1, Pawn, {2, 2});
    EXPECT_EQ(p.ToString(), "r58,R51,P22,T11");
    // Inserting at 1 pushes the rook from index 1 to 2, and the square index must follow for each
    // entry behind the new one.
    EXPECT_EQ(p.IndexAt(p.WhitePieces(), {1, 1}), 2);
    // An index equal to the count appends.
    p.InsertPiece(p.WhitePieces(), 3, Knight, {3, 3});
    EXPECT_EQ(p.ToString(), "r58,R51,P22,T11,C33");
    // Even the king at entry 0 can be deleted; the list closes up and the knight goes from 3 to 2.
    p.DeletePiece(p.WhitePieces(), 0);
    EXPECT_EQ(p.ToString(), "r58,P22,T11,C33");
    EXPECT_EQ(p.IndexAt(p.WhitePieces(), {3, 3}), 2);
    EXPECT_EQ(p.IndexAt(p.WhitePieces(), {5, 1}), -1);
    EXPECT_FALSE(p.IsOccupied({5, 1}));
    p.SetKind(p.WhitePieces(), 0, Queen);
    p.SetSquare(p.WhitePieces(), 0, {5, 1});
    EXPECT_EQ(p.ToString(), "r58,D51,T11,C33");
    // The pawn turned queen now stands where the king was, and its old square must read as empty.
    EXPECT_EQ(p.IndexAt(p.WhitePieces(), {5, 1}), 0);
    EXPECT_FALSE(p.IsOccupied({2, 2}));
    ExpectIndexMatchesScan(p);

    // A list of another position is refused by the changing operations.
    TPosition other = Make("bianco", "R51,r58");
    EXPECT_THROW(p.SetSquare(other.WhitePieces(), 0, {1, 1}), searchcore::Error);
    // Reading is allowed with a list of another position: the answer then describes that list,
    // with its own king at index 0.
    EXPECT_EQ(p.IndexAt(other.WhitePieces(), {5, 1}), 0);

    p.FreePieces();
    EXPECT_EQ(p.ToString(), "");
    // Emptying the lists must clear the index too, or the squares would still look occupied.
    EXPECT_FALSE(p.IsOccupied({5, 8}));
    ExpectIndexMatchesScan(p);
}

TEST(Position, TwoPiecesOnOneSquare)
{
    // IndexAt gives the first entry of the list on the square, also when the
    // board string put two pieces there.
    TPosition p = Make("bianco", "R51,r58,T44,C44,t44");
    EXPECT_FALSE(p.IsValid());
    EXPECT_EQ(p.IndexAt(p.WhitePieces(), {4, 4}), 1);
    EXPECT_EQ(p.IndexAt(p.BlackPieces(), {4, 4}), 1);
    EXPECT_TRUE(p.IsOccupied({4, 4}));
    ExpectIndexMatchesScan(p);
    // With the first of the two gone to d5, the second one, at index 2, must come to light on d4.
    // An index that remembers one piece a square would lose it here.
    p.SetSquare(p.WhitePieces(), 1, {4, 5});
    EXPECT_EQ(p.IndexAt(p.WhitePieces(), {4, 4}), 2);
    ExpectIndexMatchesScan(p);
    // Taking the black rook off must leave the two colours apart: Black has nothing on d4, White
    // still has its knight.
    p.DeletePiece(p.BlackPieces(), 1);
    EXPECT_EQ(p.IndexAt(p.BlackPieces(), {4, 4}), -1);
    EXPECT_EQ(p.IndexAt(p.WhitePieces(), {4, 4}), 2);
    ExpectIndexMatchesScan(p);
    // The rook comes back to the square last but has the lower index, so it is again the answer:
    // list order decides, not order of arrival.
    p.SetSquare(p.WhitePieces(), 1, {4, 4});
    EXPECT_EQ(p.IndexAt(p.WhitePieces(), {4, 4}), 1);
    ExpectIndexMatchesScan(p);
    // The moves of such a position are generated as well.
    EXPECT_FALSE(MoveTexts(p).empty());
    ExpectIndexMatchesScan(p);
}

TEST(Position, SquareIndexStaysInStepWithTheLists)
{
    // Random changes of every kind, checked against a scan after each.
    std::mt19937 random(12345);
    // The fixed seed makes each run take the same steps, so a failure at a given step can be
    // repeated.
    TPosition p = Make("bianco", "R51,r58,T11,P22,p77,c28");
    for (int step = 0; step < 3000; ++step) {
        TPieceList& list = random() % 2 ? p.WhitePieces() : p.BlackPieces();
        const int32_t count = list.Count();
        // Mostly on the board, sometimes off it (coordinates 0 and 9).
        const TSquare square{static_cast<int32_t>(random() % 10), static_cast<int32_t>(random() % 10)};
        // Both squares are drawn at each step, used or not. About one step in eight takes the one
        // that may lie off the board.
        const TSquare onBoard{static_cast<int32_t>(1 + random() % 8), static_cast<int32_t>(1 + random() % 8)};
        const TSquare target = random() % 8 == 0 ? square : onBoard;
        // Case 0 inserts, case 1 deletes, and 2 and 3 both move a piece, so about half of the
        // steps are moves.
        switch (random() % 4) {
        case 0:
            // The limit of 20 lets a list grow past the 16 pieces of a valid side, while insertion
            // may fall anywhere, the end included.
            if (count < 20)
                p.InsertPiece(list, static_cast<int32_t>(random() % (count + 1)), Pawn, target);
            break;
        case 1:
            // The last entry is never deleted, so each list keeps at least one piece and the
            // moving case always has something to work on.
            if (count > 1)
                p.DeletePiece(list, static_cast<int32_t>(random() % count));
            break;
        default:
            if (count > 0)
                p.SetSquare(list, static_cast<int32_t>(random() % count), target);
            break;
        }
        ExpectIndexMatchesScan(p);
        // The helper's failed assertion returned only to here; without this test the loop would
        // run on with a broken index and bury the first failing step.
        if (HasFatalFailure())
            FAIL() << "at step " << step << ": " << p.ToString();
    }
}

TEST(Position, CheckTestReadsEntryZero)
{
    TPosition p = Make("bianco", "R51,r58,T18");
    // The argument is the attacking side: White's rook on a8 sees along the empty rank to Black's
    // entry 0 on e8.
    EXPECT_TRUE(p.GivesCheck(White));
    EXPECT_FALSE(p.GivesCheck(Black));
    // The same line read square by square: d8 lies before the king and is attacked, f8 behind it
    // is not, as the king blocks.
    EXPECT_TRUE(p.AttacksSquare(White, p.WhitePieces(), {4, 8}));
    EXPECT_FALSE(p.AttacksSquare(White, p.WhitePieces(), {6, 8}));  // behind the king
    EXPECT_FALSE(p.AttacksSquare(White, p.WhitePieces(), {6, 7}));
    // With Black's list empty, the check test raises the list-index error.
    p.DeletePiece(p.BlackPieces(), 0);
    // There is no entry 0 to test against, and this must come out as an error and not as "no
    // check".
    EXPECT_THROW(p.GivesCheck(White), searchcore::Error);
    int32_t value = 0;
    // Black has no pieces and so no moves, which leaves the check test to tell mate from
    // stalemate, and that raises the error.
    p.SetSideToMove(Black);
    EXPECT_THROW(p.IsTerminal(value), searchcore::Error);
}

TEST(Position, KingCaptureWhenBlackStandsInCheck)
{
    // Black already in check with White to move: the king can be taken.
    TPosition p = Make("bianco", "r58,R51,T18");
    const std::vector<std::string> moves = MoveTexts(p);
    // A move is legal when the mover's own king is not left attacked, so taking the opposing king
    // appears like any other capture.
    EXPECT_NE(std::find(moves.begin(), moves.end(), "T1858x58"), moves.end());
}

TEST(Position, AttacksSquareMatchesTheScanOfTheList)
{
    // The attack test looks outwards from the square over the index; it must
    // agree with trying every entry of the list with PieceAttacks.
    std::mt19937 random(99);
    const char letters[] = "tcadrpTCADRP";
    for (int round = 0; round < 300; ++round) {
        // One black king to start with, then 1 to 20 random pieces. Squares may repeat and a side
        // may have several kings or none, so the boards need not be valid.
        std::string board = "r" + std::to_string(1 + random() % 8) + std::to_string(1 + random() % 8);
        const int pieces = 1 + static_cast<int>(random() % 20);
        for (int i = 0; i < pieces; ++i)
            board += std::string(",") + letters[random() % 12] + std::to_string(1 + random() % 8)
                     + std::to_string(1 + random() % 8);
        TPosition p = Make("bianco", board);
        SCOPED_TRACE(board);
        for (int x = 1; x <= 8; ++x) {
            for (int y = 1; y <= 8; ++y) {
                for (uint8_t side : {Black, White}) {
                    // Side and list are varied separately, so Black's pieces are also tested as
                    // attacking for White. This matters for pawns, whose direction comes from the
                    // side and not from the list.
                    for (const TPieceList* list : {&p.BlackPieces(), &p.WhitePieces()}) {
                        bool expected = false;
                        // The plain answer: one attacker in the list is enough, each tried on its
                        // own with the path over the whole position.
                        for (const TPieceEntry& e : *list)
                            expected = expected || PieceAttacks(side, p, e.Kind, e.Square(), {x, y});
                        ASSERT_EQ(p.AttacksSquare(side, *list, {x, y}), expected)
                            << "square " << x << "," << y << " side " << int(side);
                    }
                }
            }
        }
    }
}

namespace {

// The piece boards as the lists give them, when the boards may be used.
void ExpectBoardsMatchLists(TPosition& p)
{
    // When the quick rules do not apply the boards promise nothing, so there is nothing to
    // compare.
    if (!p.QuickRulesApply())
        return;
    for (uint8_t colour : {Black, White}) {
        const TPieceList& list = colour == White ? p.WhitePieces() : p.BlackPieces();
        uint64_t all = 0;
        for (TPieceKind kind : {Rook, Knight, Bishop, Queen, King, Pawn}) {
            uint64_t expected = 0;
            for (const TPieceEntry& e : list)
                if (e.Kind == kind)
                    expected |= uint64_t{1} << ((e.Y - 1) * 8 + e.X - 1);
            // Bit (y - 1) * 8 + x - 1 stands for a square: a1 is bit 0, e4 is 3 * 8 + 4 = 28 and
            // h8 is 63.
            ASSERT_EQ(p.KindBits(colour, kind), expected) << "colour " << int{colour} << " kind " << int{kind};
            all |= expected;
        }
        // The board of a colour must be exactly its six kinds put together; a piece left behind on
        // an old square would show here.
        ASSERT_EQ(p.ColourBits(colour), all) << "colour " << int{colour};
    }
}

}  // namespace

TEST(Position, PlayedMovesKeepIndexAndBoardsInStep)
{
    // Random legal moves played and taken back, captures, castlings,
    // promotions and captures en passant among them, and now and then a
    // made-up move onto an occupied square or off the board and back.
    std::mt19937 random(4242);
    for (const char* board : {"r58,t18,t88,p47,p66,R51,T11,T81,P52,P37,P45,C33", "r88,d14,a72,p24,R11,D55,P27,C63,A43"}) {
        for (const char* side : {"bianco", "nero"}) {
            TPosition p = Make(side, board);
            const std::string start = p.ToString();
            // Moves are undone last in, first out, since each undo expects the position as it was
            // right after its move.
            std::vector<TMove> played;
            for (int step = 0; step < 400; ++step) {
                std::vector<TMove> moves;
                TMove m;
                m.First(p);
                for (bool more = m.IsValid(); more; more = m.Next(p))
                    moves.push_back(m);
                // About one step in three takes a move back, and so does each step without a legal
                // move. With nothing played and nothing to play the step changes nothing.
                if (!played.empty() && (moves.empty() || random() % 3 == 0)) {
                    p.UndoChessMove(played.back());
                    played.pop_back();
                } else if (!moves.empty()) {
                    TMove move = moves[random() % moves.size()];
                    if (random() % 10 == 0) {
                        const TPieceList& theirs = p.SideToMove() == White ? p.BlackPieces() : p.WhitePieces();
                        // With Capture cleared, the piece lands on the square of the other side's
                        // entry 0 without removing it, so two pieces share a square; the other
                        // choice, (9, 1), is off the board. Both lead out of the ordinary case and
                        // back.
                        move.Capture = false;
                        move.Castling = false;
                        move.ToSq = random() % 2 ? theirs[0].Square() : TSquare{9, 1};
                    }
                    p.DoChessMove(move);
                    // The altered copy is stored, not the move as generated, because the undo must
                    // read the fields that were played.
                    played.push_back(move);
                }
                ExpectIndexMatchesScan(p);
                ExpectBoardsMatchLists(p);
                if (HasFatalFailure())
                    FAIL() << "at step " << step << ": " << p.ToString();
            }
            // Taking back what is left must lead to the very text of the start, which shows errors
            // that cancelled out in single steps or crept in slowly.
            while (!played.empty()) {
                p.UndoChessMove(played.back());
                played.pop_back();
            }
            EXPECT_EQ(p.ToString(), start);
            ExpectIndexMatchesScan(p);
            ExpectBoardsMatchLists(p);
        }
    }
}

namespace {

// The board string of the position with the piece the move takes away on
// the move's square, and the piece it captures there gone: the placement a
// plain move or a capture leaves, worked out without playing it.
std::string BoardAfterMove(const TPosition& p, const TMove& move)
{
    std::string text;
    for (uint8_t colour : {Black, White}) {
        const TPieceList& list = colour == White ? p.WhitePieces() : p.BlackPieces();
        for (int32_t i = 0; i < list.Count(); ++i) {
            // The captured piece is left out by its index, so the entries after it close up as
            // they do in a list after the capture.
            if (colour != p.SideToMove() && move.Capture && i == move.CapturedIndex)
                continue;
            // The moved piece keeps its place in the order and gets the new square. Its kind is
            // written as before and no second piece moves, so promotions and castlings must not be
            // passed in.
            const TSquare square = colour == p.SideToMove() && i == move.Index ? move.ToSq : list[i].Square();
            text += text.empty() ? "" : ",";
            text += PieceLetter(list[i].Kind, colour);
            text += FileToChar(square.X);
            text += RankToChar(square.Y);
        }
    }
    return text;
}

// Kinds are written as numbers, so an unknown kind shows in the text instead of raising an error.
std::string EntriesText(const TPieceList& list)
{
    std::string text;
    for (const TPieceEntry& e : list)
        text += std::to_string(e.Kind) + std::to_string(e.X) + std::to_string(e.Y) + " ";
    return text;
}

// One way of looking at a position, as text. The lists are the position's
// own, taken before any move was played.
struct TReader {
    const char* Name;
    // A plain function pointer, so the readers in the table are lambdas that capture nothing.
    // Position and lists come in separately, so a reader can be handed lists taken earlier.
    std::string (*Read)(TPosition& p, TPieceList& white, TPieceList& black);
};

// Goes along the ranks from a1 to h8 and leaves a space after each answer, so a difference in the
// text can be traced to its square.
std::string ForEverySquare(const std::function<std::string(const TSquare&)>& read)
{
    std::string text;
    for (int32_t y = 1; y <= 8; ++y)
        for (int32_t x = 1; x <= 8; ++x)
            text += read({x, y}) + " ";
    return text;
}

// Each row is one way to look at a position first after a move. A new way of reading should get a
// row here, since the tests below loop over the table.
const TReader kReaders[] = {
    {"ToString", [](TPosition& p, TPieceList&, TPieceList&) { return p.ToString(); }},
    {"IsValid", [](TPosition& p, TPieceList&, TPieceList&) { return std::to_string(p.IsValid()); }},
    {"IndexAt",
     [](TPosition& p, TPieceList& white, TPieceList& black) {
         // Reading through a const reference makes sure that the const access also sees the move,
         // with no changing call before it.
         const TPosition& c = p;
         return ForEverySquare([&](const TSquare& s) {
             return std::to_string(c.IndexAt(white, s)) + "/" + std::to_string(c.IndexAt(black, s));
         });
     }},
    {"IsOccupied",
     [](TPosition& p, TPieceList&, TPieceList&) {
         const TPosition& c = p;
         return ForEverySquare([&](const TSquare& s) { return std::to_string(c.IsOccupied(s)); });
     }},
    {"WhitePieces", [](TPosition& p, TPieceList&, TPieceList&) { return EntriesText(p.WhitePieces()); }},
    {"BlackPieces", [](TPosition& p, TPieceList&, TPieceList&) { return EntriesText(p.BlackPieces()); }},
    {"WhitePieces, const",
     [](TPosition& p, TPieceList&, TPieceList&) {
         // The cast picks the const form of the accessor, which would otherwise not be called on a
         // position that may be changed.
         return EntriesText(static_cast<const TPosition&>(p).WhitePieces());
     }},
    {"BlackPieces, const",
     [](TPosition& p, TPieceList&, TPieceList&) {
         return EntriesText(static_cast<const TPosition&>(p).BlackPieces());
     }},
    {"GetPiece",
     [](TPosition& p, TPieceList& white, TPieceList&) {
         std::string text;
         for (int32_t i = 0; i < white.Count(); ++i) {
             TPieceKind kind;
             TSquare square;
             p.GetPiece(white, i, kind, square);
             text += std::to_string(kind) + std::to_string(square.X) + std::to_string(square.Y) + " ";
         }
         return text;
     }},
    {"SideLists",
     [](TPosition& p, TPieceList&, TPieceList&) {
         TPieceList* own;
         TPieceList* opponent;
         // Black is asked for whoever is to move, so the first list must be Black's and the second
         // White's.
         p.SideLists(Black, own, opponent);
         return EntriesText(*own) + "| " + EntriesText(*opponent);
     }},
    {"SideLists, const",
     [](TPosition& p, TPieceList&, TPieceList&) {
         const TPieceList* own;
         const TPieceList* opponent;
         static_cast<const TPosition&>(p).SideLists(Black, own, opponent);
         return EntriesText(*own) + "| " + EntriesText(*opponent);
     }},
    {"GivesCheck",
     [](TPosition& p, TPieceList&, TPieceList&) {
         return std::to_string(p.GivesCheck(White)) + std::to_string(p.GivesCheck(Black));
     }},
    {"AttacksSquare",
     [](TPosition& p, TPieceList& white, TPieceList& black) {
         // The lists handed in are used, not fetched again: they must be up to date although they
         // were taken before the move.
         return ForEverySquare([&](const TSquare& s) {
             return std::to_string(p.AttacksSquare(White, white, s)) + std::to_string(p.AttacksSquare(Black, black, s));
         });
     }},
    {"ColourBits",
     [](TPosition& p, TPieceList&, TPieceList&) {
         return std::to_string(p.ColourBits(White)) + " " + std::to_string(p.ColourBits(Black));
     }},
    {"KindBits",
     [](TPosition& p, TPieceList&, TPieceList&) {
         std::string text;
         for (uint8_t colour : {White, Black})
             for (TPieceKind kind : {Rook, Knight, Bishop, Queen, King, Pawn})
                 text += std::to_string(p.KindBits(colour, kind)) + " ";
         return text;
     }},
    {"IndexOn",
     [](TPosition& p, TPieceList&, TPieceList&) {
         return ForEverySquare([&](const TSquare& s) {
             // Squares are numbered 0 to 63 here, a1 first and along the ranks, the same numbering
             // as the bits of the boards.
             const int square = (s.Y - 1) * 8 + s.X - 1;
             return std::to_string(p.IndexOn(White, square)) + "/" + std::to_string(p.IndexOn(Black, square));
         });
     }},
    {"BoardsAttack",
     [](TPosition& p, TPieceList&, TPieceList&) {
         // Every square of the board counted as empty but for the kings'.
         return ForEverySquare([&](const TSquare& s) {
             const int square = (s.Y - 1) * 8 + s.X - 1;
             return std::to_string(p.BoardsAttack(White, square, 0, 0)) + std::to_string(p.BoardsAttack(Black, square, 0, 0));
         });
     }},
    {"GuardView",
     [](TPosition& p, TPieceList&, TPieceList&) {
         // The three parts of the view are compared as numbers, so a single differing bit is
         // enough to fail.
         const TPosition::TGuardView& view = p.GuardView();
         return std::to_string(view.Guard) + " " + std::to_string(view.Attacked) + " " + std::to_string(view.Lines);
     }},
    {"QuickMoveSeen", [](TPosition& p, TPieceList&, TPieceList&) { return std::to_string(p.QuickMoveSeen()); }},
    {"the legal moves",
     [](TPosition& p, TPieceList&, TPieceList&) {
         std::string text;
         for (const std::string& move : MoveTexts(p))
             text += move + " ";
         return text;
     }},
    {"IsTerminal",
     [](TPosition& p, TPieceList&, TPieceList&) {
         int32_t value = -1;
         return std::to_string(p.IsTerminal(value)) + std::to_string(value);
     }},
    {"a reply played",
     [](TPosition& p, TPieceList&, TPieceList&) {
         TMove reply;
         // This reader changes the position. The callers build a new one for each reading, so
         // nothing carries over to the next.
         reply.First(p);
         p.DoChessMove(reply);
         return p.ToString();
     }},
    {"the lists' ends, the end first",
     [](TPosition&, TPieceList& white, TPieceList& black) {
         // The end is asked for before the beginning, so that end itself is the first look at the
         // list after the move.
         const auto whiteEnd = white.end();
         const auto blackEnd = black.end();
         return std::to_string(whiteEnd - white.begin()) + " " + std::to_string(blackEnd - black.begin());
     }},
    {"the first entries",
     [](TPosition&, TPieceList& white, TPieceList& black) {
         // Here begin comes first, and only the first entry of each list is read.
         const TSquare w = white.begin()->Square();
         const TSquare b = black.begin()->Square();
         return std::to_string(w.X) + std::to_string(w.Y) + std::to_string(b.X) + std::to_string(b.Y);
     }},
    {"Entries",
     [](TPosition&, TPieceList& white, TPieceList& black) {
         std::string text;
         for (const TPieceList* list : {&white, &black})
             for (const TPieceEntry& e : list->Entries())
                 text += std::to_string(e.Kind) + std::to_string(e.X) + std::to_string(e.Y) + " ";
         return text;
     }},
    {"the pieces taken off",
     [](TPosition& p, TPieceList&, TPieceList&) {
         // The pieces are cleared before anything is read, so a move still to be carried over to
         // the lists must not turn up again among the new pieces.
         p.FreePieces();
         p.ParseBoard("R11,r88");
         return p.ToString();
     }},
    {"a piece set on another square",
     [](TPosition& p, TPieceList& white, TPieceList&) {
         // White's last piece to h4, where a move may have put another.
         p.SetSquare(white, white.Count() - 1, {8, 4});
         return p.ToString();
     }},
};

// Read through the position's lists as they are now.
std::string ReadNow(const TReader& reader, TPosition& p)
{
    // Fetches the lists at the time of reading, in contrast to the first check below, which hands
    // in lists taken before the move.
    return reader.Read(p, p.WhitePieces(), p.BlackPieces());
}

// The first empty square from a1 on, other than the one left out.
TSquare FirstEmptySquare(const TPosition& p, const TSquare& leftOut)
{
    TSquare square{1, 1};
    // Runs along the ranks from a1 without a bound of its own, so the position must have an empty
    // square besides the one left out.
    while (p.IsOccupied(square) || square == leftOut)
        square = square.X == 8 ? TSquare{1, square.Y + 1} : TSquare{square.X + 1, square.Y};
    return square;
}

}  // namespace

TEST(Position, EveryReaderSeesTheMoveJustPlayed)
{
    // Black keeps a knight free to move, so that most of White's moves leave
    // a placement known not to end the game, and the other way round; both
    // sides can take pieces.
    const char* board = "r58,t18,t88,p47,p66,p54,c21,R51,T11,T81,P52,P37,P45,C33,A63";
    for (const char* side : {"bianco", "nero"}) {
        const std::string after = side[0] == 'b' ? "nero" : "bianco";
        // Kept unplayed, as BoardAfterMove needs the lists and the side to move as they were
        // before the move.
        const TPosition start = Make(side, board);
        // The plain moves and the captures on the square moved to.
        std::vector<TMove> moves;
        int captures = 0;
        {
            TPosition p = Make(side, board);
            TMove m;
            m.First(p);
            for (bool more = m.IsValid(); more; more = m.Next(p)) {
                // Castling moves two pieces, a promotion changes the kind, and en passant captures
                // beside the target. With these left out, BoardAfterMove gives the right placement
                // for the rest.
                if (m.Castling || m.Promotion || (m.Capture && !(m.CapturedSquare == m.ToSq)))
                    continue;
                moves.push_back(m);
                captures += m.Capture;
            }
        }
        // Without enough moves and captures the loops below would pass while testing little, so a
        // change of the board string has to keep both counts up.
        ASSERT_GT(moves.size(), 10u);
        ASSERT_GE(captures, 2);
        for (const TReader& reader : kReaders) {
            for (const TMove& move : moves) {
                SCOPED_TRACE(std::string(reader.Name) + " after " + move.ToString() + ", " + side + " to move");
                const std::string boardAfter = BoardAfterMove(start, move);
                // Looked at first thing, through lists taken before the move.
                {
                    TPosition p = Make(side, board);
                    // The references are taken before the move and read after it, with no other
                    // call on the position in between that could bring them up to date.
                    TPieceList& white = p.WhitePieces();
                    TPieceList& black = p.BlackPieces();
                    p.DoChessMove(move);
                    TPosition expected = Make(after, boardAfter);
                    // The expected position is built from its text and had no move played on it,
                    // so it serves as the measure for what the reader should see.
                    EXPECT_EQ(reader.Read(p, white, black), ReadNow(reader, expected));
                }
                // Then the same step on both: the position the move was
                // played on, and the reference set up as the move leaves it.
                const auto expectSameAfter = [&](const std::function<void(TPosition&)>& step) {
                    // Both positions are new for each step, because the steps and some readers
                    // change them.
                    TPosition p = Make(side, board);
                    p.DoChessMove(move);
                    TPosition expected = Make(after, boardAfter);
                    step(p);
                    step(expected);
                    EXPECT_EQ(ReadNow(reader, p), ReadNow(reader, expected));
                };
                // A reply played straight away.
                TPosition placed = Make(after, boardAfter);
                TMove reply;
                // The reply is found on the reference, so the position under test is not read
                // before the reply is played on it.
                reply.First(placed);
                expectSameAfter([&](TPosition& q) { q.DoChessMove(reply); });
                // Taken back as if it had come from another square: the
                // piece goes there from the move's square.
                TMove elsewhere = move;
                // The altered starting square makes this undo differ from a return to the old
                // position: an undo that merely dropped the last move would leave the piece on its
                // real origin.
                elsewhere.FromSq = FirstEmptySquare(placed, move.FromSq);
                expectSameAfter([&](TPosition& q) { q.UndoChessMove(elsewhere); });
                // Taken back from the same squares as the other kind of
                // move: a capture as a plain move, a plain move as taking
                // Black's king or White's.
                TMove other = move;
                // The flag is turned round and the rest describes a king at index 0 on the target
                // square. After a plain move the undo thus adds a piece; after a capture it brings
                // none back.
                other.Capture = !move.Capture;
                other.CapturedIndex = 0;
                other.CapturedKind = King;
                other.CapturedSquare = move.ToSq;
                expectSameAfter([&](TPosition& q) { q.UndoChessMove(other); });
                // Taken back after the end-of-game test, as in a search.
                {
                    TPosition p = Make(side, board);
                    p.DoChessMove(move);
                    int32_t value = 0;
                    // The answer does not matter; the call is there because it looks at the
                    // position between move and undo, which is a different path from undoing at
                    // once.
                    p.IsTerminal(value);
                    p.UndoChessMove(move);
                    TPosition expected = Make(side, board);
                    EXPECT_EQ(ReadNow(reader, p), ReadNow(reader, expected));
                }
            }
        }
    }
}

TEST(Position, CopiesReadTheirOwnMoves)
{
    // A move is read through lists taken before it was played, in a copy
    // made by construction and in one made by assignment; the original
    // stays as it was.
    const char* board = "r58,p47,c21,R51,T11,P52,C33";
    const TPosition start = Make("bianco", board);
    // The move is found on a position of its own, which is gone before the copies are made, so it
    // must hold all it needs.
    TMove move;
    {
        TPosition p = Make("bianco", board);
        move.First(p);
    }
    ASSERT_TRUE(move.IsValid());
    const std::string after = BoardAfterMove(start, move);
    TPosition constructed(start);
    // The target of the assignment starts with another side to move and other pieces, all of which
    // the assignment has to replace.
    TPosition assigned = Make("nero", "r88,R11");
    assigned = start;
    for (TPosition* copy : {&constructed, &assigned}) {
        // The reference belongs to the copy and is taken before the move; were it still tied to
        // the original's data, the moved piece would not show through it.
        const TPieceList& white = copy->WhitePieces();
        copy->DoChessMove(move);
        // A plain move keeps the index, so the same entry must now give the square moved to.
        EXPECT_EQ(white[move.Index].Square(), move.ToSq);
        EXPECT_EQ(copy->ToString(), Make("nero", after).ToString());
        copy->UndoChessMove(move);
        EXPECT_EQ(copy->ToString(), start.ToString());
    }
    // Moves were played on both copies by now; shared data between a copy and the original would
    // show as a changed text here.
    EXPECT_EQ(start.ToString(), Make("bianco", board).ToString());
}
