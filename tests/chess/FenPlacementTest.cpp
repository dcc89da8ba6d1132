// SPDX-License-Identifier: GPL-3.0-or-later
// The placement field of a FEN, read and written: pieces in the order of
// the text, the first fault met with where it is, no read beyond the text.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FenPlacementU.h"

using namespace chess;
using TKind = TFenPlacementFault::TKind;

namespace {

// The pieces as "Ke1 pd7 ...", spelt out here rather than with the
// letters of the unit under test.
std::string PiecesText(const std::vector<TPlacedPiece>& pieces)
{
    std::string text;
    for (const TPlacedPiece& piece : pieces) {
        // Indexed by the value of Kind, so the letters must stand in the order of the piece kinds:
        // rook, knight, bishop, queen, king, pawn.
        const char* const names = piece.Colour == White ? "RNBQKP" : "rnbqkp";
        if (!text.empty())
            text += ' ';
        text += names[piece.Kind];
        // The letter is added first, so even the far negative X used in the last test does not
        // overflow int.
        text += static_cast<char>('a' + piece.X - 1);
        text += static_cast<char>('0' + piece.Y);
    }
    return text;
}

// Must stay above the tables: objects in one source file are initialised in order, and
// GoodPlacements copies this string.
const std::string StartPosition = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR";

// A placement and the pieces it must give, in the form of PiecesText and in reading order: rank 8
// first, each rank from a to h.
struct GoodPlacement {
    const char* name;
    std::string placement;
    std::string pieces;
};

// Empty squares may be split over several digits: "1111k111" skips four files and puts the king on
// e1, just as "4k3" would.
const GoodPlacement GoodPlacements[] = {
    {"empty board", "8/8/8/8/8/8/8/8", ""},
    {"kings alone", "4k3/8/8/8/8/8/8/4K3", "ke8 Ke1"},
    {"corners", "r6R/8/8/8/8/8/8/N6n", "ra8 Rh8 Na1 nh1"},
    {"empty squares counted one by one", "11111111/8/8/8/8/8/8/1111k111", "ke1"},
    {"digits side by side", "44/8/8/8/8/8/8/3q4", "qd1"},
    {"a full rank", "8/8/8/8/8/8/8/KQRBNPkq", "Ka1 Qb1 Rc1 Bd1 Ne1 Pf1 kg1 qh1"},
    {"the starting position", StartPosition,
     "ra8 nb8 bc8 qd8 ke8 bf8 ng8 rh8 pa7 pb7 pc7 pd7 pe7 pf7 pg7 ph7 "
     "Pa2 Pb2 Pc2 Pd2 Pe2 Pf2 Pg2 Ph2 Ra1 Nb1 Bc1 Qd1 Ke1 Bf1 Ng1 Rh1"},
};

// A placement and the fault it must give. Which numbers matter depends on the kind: RankCount sets
// Count, NotAPiece sets Rank and Offset, SquareCount sets Rank and Count; the rest are 0.
struct BadPlacement {
    const char* name;
    std::string placement;
    TFenPlacementFault fault;
};

// Offset counts bytes from 0: in "8/8/8/4 4/..." three ranks with their slashes take 0 to 5, the
// digit 6, and the blank is at 7, on rank 5. A rank's length is judged at its end, so "88x"
// reports the letter, while "8/7/x7" reports the short rank before the letter is reached. The
// empty text and the closing slash also hold an empty rank, yet the number of ranks is what gets
// reported. Square counts are not capped: a thousand eights give 8000.
const BadPlacement BadPlacements[] = {
    {"nothing", "", {TKind::RankCount, 0, 1, 0}},
    {"seven ranks", "8/8/8/8/8/8/8", {TKind::RankCount, 0, 7, 0}},
    {"a slash after the last rank", "8/8/8/8/8/8/8/8/", {TKind::RankCount, 0, 9, 0}},
    {"a letter that is no piece", "8/8/8/8/8/8/8/7x", {TKind::NotAPiece, 1, 0, 15}},
    {"the program's own letter for a knight", "8/8/8/8/8/8/8/c7", {TKind::NotAPiece, 1, 0, 14}},
    {"nine empty squares as one digit", "9/8/8/8/8/8/8/8", {TKind::NotAPiece, 8, 0, 0}},
    {"zero", "8/8/08/8/8/8/8/8", {TKind::NotAPiece, 6, 0, 4}},
    {"a blank inside", "8/8/8/4 4/8/8/8/8", {TKind::NotAPiece, 5, 0, 7}},
    {"a character of two bytes", "8/8/8/8/8/8/8/\xC3\xA9" "7", {TKind::NotAPiece, 1, 0, 14}},
    {"a short rank", "8/8/8/8/8/8/8/7", {TKind::SquareCount, 1, 7, 0}},
    {"an empty rank", "8/8//8/8/8/8/8", {TKind::SquareCount, 6, 0, 0}},
    {"a piece beyond the h file", "k8/8/8/8/8/8/8/8", {TKind::SquareCount, 8, 9, 0}},
    {"a piece far beyond the h file", "8/8/8/8/8/8/8/8k7", {TKind::SquareCount, 1, 16, 0}},
    {"a rank far too long", "8/8/8/8/8/8/8/" + std::string(1000, '8'), {TKind::SquareCount, 1, 8000, 0}},
    {"the first fault counts: a short rank before a bad letter", "8/7/x7/8/8/8/8/8", {TKind::SquareCount, 7, 7, 0}},
    {"the first fault counts: a bad letter in a long rank", "88x/8/8/8/8/8/8/8", {TKind::NotAPiece, 8, 0, 2}},
};

}  // namespace

TEST(FenPlacementTest, soundPlacementsGiveTheirPiecesInTheOrderOfTheText)
{
    for (const GoodPlacement& c : GoodPlacements) {
        // Names the row in a failure message, since the rows share the same checks.
        SCOPED_TRACE(c.name);
        const TFenPlacement read = ReadFenPlacement(c.placement);
        EXPECT_FALSE(read.Fault.has_value());
        EXPECT_EQ(PiecesText(read.Pieces), c.pieces);
    }
}

TEST(FenPlacementTest, faultyPlacementsNameTheFirstFaultAndGiveNoPieces)
{
    for (const BadPlacement& c : BadPlacements) {
        SCOPED_TRACE(c.name);
        const TFenPlacement read = ReadFenPlacement(c.placement);
        // ASSERT leaves the test here, because the lines below dereference the fault and an empty
        // optional must not be read.
        ASSERT_TRUE(read.Fault.has_value());
        EXPECT_EQ(static_cast<int>(read.Fault->Kind), static_cast<int>(c.fault.Kind));
        EXPECT_EQ(read.Fault->Rank, c.fault.Rank);
        EXPECT_EQ(read.Fault->Count, c.fault.Count);
        EXPECT_EQ(read.Fault->Offset, c.fault.Offset);
        // Holds also for "k8/...", where a king was read before the rank proved too long: a caller
        // gets no partial board.
        EXPECT_TRUE(read.Pieces.empty());
    }
}

TEST(FenPlacementTest, theReaderStopsAtTheEndOfTheTextItIsGiven)
{
    // A view cut out of a longer text: what follows it is never read.
    const std::string fen = StartPosition + "x w - - 0 1";
    // The character right after the view is an "x", so a reader that ran on would report a fault
    // instead of 32 pieces.
    const TFenPlacement read = ReadFenPlacement(std::string_view(fen).substr(0, StartPosition.size()));
    EXPECT_FALSE(read.Fault.has_value());
    EXPECT_EQ(read.Pieces.size(), 32u);
}

TEST(FenPlacementTest, writingGivesTheShortestPlacementThatReadsBack)
{
    // The pieces need not come in board order: the second row lists White's king first, yet it is
    // written last. In the fourth, d4, e4 and h4 give "3Pb2Q": three empty squares, two pieces, a
    // gap of two, the queen.
    const struct {
        std::vector<TPlacedPiece> pieces;
        std::string placement;
    } cases[] = {
        {{}, "8/8/8/8/8/8/8/8"},
        {{{King, White, 5, 1}, {King, Black, 5, 8}}, "4k3/8/8/8/8/8/8/4K3"},
        {{{Rook, Black, 1, 8}, {Rook, White, 8, 8}, {Knight, White, 1, 1}, {Knight, Black, 8, 1}},
         "r6R/8/8/8/8/8/8/N6n"},
        {{{Pawn, White, 4, 4}, {Bishop, Black, 5, 4}, {Queen, White, 8, 4}}, "8/8/8/8/3Pb2Q/8/8/8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FenPlacementOf(c.pieces), c.placement);
        // The way back: reading the text and writing it again must change nothing.
        EXPECT_EQ(FenPlacementOf(ReadFenPlacement(c.placement).Pieces), c.placement);
    }
    EXPECT_EQ(FenPlacementOf(ReadFenPlacement(StartPosition).Pieces), StartPosition);
    // Of two pieces on one square the later is written.
    EXPECT_EQ(FenPlacementOf({{Pawn, White, 1, 2}, {Queen, Black, 1, 2}}), "8/8/8/8/8/8/q7/8");
}

TEST(FenPlacementTest, aPieceOffTheBoardIsRefusedNotWrittenElsewhere)
{
    // Each piece breaks one bound: file 0 and 9, rank 0 and 9, then a file so far out that
    // arithmetic on it could overflow.
    for (const TPlacedPiece& piece : {TPlacedPiece{King, White, 0, 1}, TPlacedPiece{King, White, 9, 1},
                                      TPlacedPiece{King, White, 1, 0}, TPlacedPiece{King, White, 1, 9},
                                      TPlacedPiece{King, White, -2147483647, 4}}) {
        SCOPED_TRACE(PiecesText({piece}));
        EXPECT_THROW(FenPlacementOf({piece}), std::invalid_argument);
    }
    // The six kinds have the values 0 to 5, so 6 is the first without a letter.
    EXPECT_THROW(FenLetter(static_cast<TPieceKind>(6), White), std::out_of_range);
}
