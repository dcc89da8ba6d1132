// SPDX-License-Identifier: GPL-3.0-or-later
// Each twin change made on a small position and checked square by square;
// continued twins build on the one before.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Twins.h"

namespace {

using chess::TPlacedPiece;
using workbench::TMirrorAxis;
using workbench::TTwin;
using workbench::TTwinChange;
using workbench::TTwinChangeKind;

// The board as a map from square ("e1") to piece ("wK", "bP").
using TBoardMap = std::map<std::string, std::string>;

// Turns the list into a map so that boards compare without regard to the order of the pieces. Two
// pieces on one square fail the test, which a plain map would hide by keeping just one.
TBoardMap BoardOf(const std::vector<TPlacedPiece>& pieces)
{
    TBoardMap board;
    for (const TPlacedPiece& piece : pieces) {
        // Files and ranks count from 1: a piece at {5, 1} gives 'a' + 4 and '0' + 1, "e1".
        const std::string square{static_cast<char>('a' + piece.X - 1), static_cast<char>('0' + piece.Y)};
        // The letter is picked by the value of the kind, so this string must stay in the order of
        // the kinds' values. The knight is S, as in the expected boards below.
        const std::string name{piece.Colour == chess::White ? 'w' : 'b', "RSBQKP"[piece.Kind]};
        EXPECT_TRUE(board.emplace(square, name).second) << "two pieces on " << square;
    }
    return board;
}

// White Ke1, Ra1, Pb2; Black Ke8, Sg8.
const std::vector<TPlacedPiece> kPieces{{chess::King, chess::White, 5, 1}, {chess::Rook, chess::White, 1, 1},
                                        {chess::Pawn, chess::White, 2, 2}, {chess::King, chess::Black, 5, 8},
                                        {chess::Knight, chess::Black, 7, 8}};

// From and To are left empty for the changes that need no squares; fields such as Degrees or Axis
// are set by the caller afterwards.
TTwinChange Change(TTwinChangeKind kind, chess::TSquare from = {}, chess::TSquare to = {})
{
    TTwinChange change;
    change.Kind = kind;
    change.From = from;
    change.To = to;
    return change;
}

// Every twin gets the name "b", even the three that stand in one list below, so these tests rest
// on the order of the twins and on Continued, not on names.
TTwin TwinOf(std::vector<TTwinChange> changes, bool continued = false)
{
    TTwin twin;
    twin.Name = "b";
    twin.Continued = continued;
    twin.Changes = std::move(changes);
    return twin;
}

// Makes a single change on the diagram above. The fault is checked with EXPECT, since ASSERT can't
// be used in a function that returns a value; after a fault the board is still compared.
TBoardMap Applied(const TTwinChange& change)
{
    const workbench::TTwinPosition position = workbench::ApplyTwin(kPieces, {}, TwinOf({change}));
    EXPECT_EQ(position.Fault, "");
    return BoardOf(position.Pieces);
}

TEST(TwinsTest, EachChangeMovesThePiecesWhereItSays)
{
    TTwinChange add = Change(TTwinChangeKind::Add, {}, {6, 7});
    add.Piece = {chess::Rook, chess::Black, 6, 7};
    TTwinChange substitute = Change(TTwinChangeKind::Substitute);
    // The square {1, 1} is not the pawn's: the pawn stands on b2 and a1 holds the rook. The
    // expected board has the knight on b2 and the rook untouched, so the piece is sought by kind
    // and colour.
    substitute.Piece = {chess::Pawn, chess::White, 1, 1};
    substitute.NewPiece = {chess::Knight, chess::White, 1, 1};
    TTwinChange rotate = Change(TTwinChangeKind::Rotate);
    // Counterclockwise, {x, y} goes to {9 - y, x}: the king from e1, {5, 1}, arrives at {8, 5},
    // h5.
    rotate.Degrees = 90;
    TTwinChange halfTurn = Change(TTwinChangeKind::Rotate);
    // A half turn takes {x, y} to {9 - x, 9 - y}, so e1 becomes d8.
    halfTurn.Degrees = 180;
    // The axis is named by what changes. Files takes e1 to d1 and Ranks takes it to e8; Diagonal
    // swaps file and rank, giving a5; AntiDiagonal swaps them and counts both from the other side,
    // giving h4.
    const auto mirror = [](TMirrorAxis axis) {
        TTwinChange change = Change(TTwinChangeKind::Mirror);
        change.Axis = axis;
        return change;
    };
    struct TCase {
        const char* Name;
        TTwinChange Change;
        TBoardMap Expected;
    };
    // Each case gives the whole board, so a piece lost, doubled or moved by mistake shows as well.
    // A move onto g8 leaves four pieces of five, and PolishType changes the colours but no square.
    const TCase cases[] = {
        {"Move a1 h1", Change(TTwinChangeKind::Move, {1, 1}, {8, 1}),
         {{"e1", "wK"}, {"h1", "wR"}, {"b2", "wP"}, {"e8", "bK"}, {"g8", "bS"}}},
        {"Move a1 g8 takes the knight", Change(TTwinChangeKind::Move, {1, 1}, {7, 8}),
         {{"e1", "wK"}, {"g8", "wR"}, {"b2", "wP"}, {"e8", "bK"}}},
        {"Remove g8", Change(TTwinChangeKind::Remove, {7, 8}), {{"e1", "wK"}, {"a1", "wR"}, {"b2", "wP"}, {"e8", "bK"}}},
        {"Add black rf7", add,
         {{"e1", "wK"}, {"a1", "wR"}, {"b2", "wP"}, {"e8", "bK"}, {"g8", "bS"}, {"f7", "bR"}}},
        {"Exchange a1 g8", Change(TTwinChangeKind::Exchange, {1, 1}, {7, 8}),
         {{"e1", "wK"}, {"g8", "wR"}, {"b2", "wP"}, {"e8", "bK"}, {"a1", "bS"}}},
        {"Substitute wP==>wS", substitute,
         {{"e1", "wK"}, {"a1", "wR"}, {"b2", "wS"}, {"e8", "bK"}, {"g8", "bS"}}},
        {"Rotate 90, counterclockwise", rotate,
         {{"h5", "wK"}, {"h1", "wR"}, {"g2", "wP"}, {"a5", "bK"}, {"a7", "bS"}}},
        {"Rotate 180", halfTurn, {{"d8", "wK"}, {"h8", "wR"}, {"g7", "wP"}, {"d1", "bK"}, {"b1", "bS"}}},
        {"Mirror a1<-->h1", mirror(TMirrorAxis::Files),
         {{"d1", "wK"}, {"h1", "wR"}, {"g2", "wP"}, {"d8", "bK"}, {"b8", "bS"}}},
        {"Mirror a1<-->a8", mirror(TMirrorAxis::Ranks),
         {{"e8", "wK"}, {"a8", "wR"}, {"b7", "wP"}, {"e1", "bK"}, {"g1", "bS"}}},
        {"Mirror a1<-->h8", mirror(TMirrorAxis::Diagonal),
         {{"a5", "wK"}, {"a1", "wR"}, {"b2", "wP"}, {"h5", "bK"}, {"h7", "bS"}}},
        {"Mirror a8<-->h1", mirror(TMirrorAxis::AntiDiagonal),
         {{"h4", "wK"}, {"h8", "wR"}, {"g7", "wP"}, {"a4", "bK"}, {"a2", "bS"}}},
        {"PolishType", Change(TTwinChangeKind::PolishType),
         {{"e1", "bK"}, {"a1", "bR"}, {"b2", "bP"}, {"e8", "wK"}, {"g8", "wS"}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Applied(c.Change), c.Expected);
    }
}

TEST(TwinsTest, AShiftMovesEveryPieceByOneStep)
{
    // Up one file and one rank, as "Shift a1 b2": Black's pieces on the
    // eighth rank would leave the board, so they are taken off first.
    std::vector<TPlacedPiece> pieces(kPieces.begin(), kPieces.begin() + 3);
    // The step is the difference of the two squares, here one file and one rank. The rook goes to
    // b2, which the pawn leaves for c3 in the same shift, so the pieces must not take each other
    // on the way.
    const auto position =
        workbench::ApplyTwin(pieces, {}, TwinOf({Change(TTwinChangeKind::Shift, {1, 1}, {2, 2})}));
    EXPECT_EQ(position.Fault, "");
    EXPECT_EQ(BoardOf(position.Pieces), (TBoardMap{{"f2", "wK"}, {"b2", "wR"}, {"c3", "wP"}}));
    // Down a rank ("Shift a2 a1") the king on e1 would leave the board: no twin.
    const auto off = workbench::ApplyTwin(kPieces, {}, TwinOf({Change(TTwinChangeKind::Shift, {1, 2}, {1, 1})}));
    // The step is one rank down. The king on e1 and the rook on a1 would both leave the board; the
    // fault names the king, which comes first in the list.
    EXPECT_EQ(off.Fault, "il pezzo in e1 esce dalla scacchiera");
}

TEST(TwinsTest, ContinuedTwinsBuildOnTheOneBefore)
{
    workbench::TStipulation helpInThree{workbench::TPlay::Help, workbench::TGoal::Mate, 3, false};
    TTwinChange stipulation = Change(TTwinChangeKind::Stipulation);
    stipulation.NewStipulation = helpInThree;
    // The rook goes a1 to a4 in the first twin and a4 to h4 in the second. The second move can
    // only be made if that twin starts from the first one's result, as the diagram has nothing on
    // a4.
    const std::vector<TTwin> twins{TwinOf({Change(TTwinChangeKind::Move, {1, 1}, {1, 4}), stipulation}),
                                   TwinOf({Change(TTwinChangeKind::Move, {1, 4}, {8, 4})}, true),
                                   TwinOf({Change(TTwinChangeKind::Remove, {7, 8})})};
    const auto positions = workbench::TwinPositions(kPieces, {}, twins);
    // One position for each twin, the diagram itself not among them; the checks below index by
    // that.
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(BoardOf(positions[0].Pieces).at("a4"), "wR");
    EXPECT_EQ(positions[0].Stipulation, helpInThree);
    // b) then c) continued: the rook goes on from a4, the stipulation stays.
    EXPECT_EQ(BoardOf(positions[1].Pieces).at("h4"), "wR");
    EXPECT_EQ(positions[1].Stipulation, helpInThree);
    // A twin not continued starts again from the diagram.
    EXPECT_EQ(BoardOf(positions[2].Pieces).at("a1"), "wR");
    // Back to the stipulation handed in with the diagram, here the default one, and not the help
    // mate of the twins before.
    EXPECT_EQ(positions[2].Stipulation, workbench::TStipulation{});
    // The third twin's own change is made all the same: the knight is gone from g8 while the rook
    // is back on a1.
    EXPECT_EQ(BoardOf(positions[2].Pieces).count("g8"), 0u);
    // A change with no piece to make it on is the twin's fault.
    EXPECT_EQ(workbench::ApplyTwin(kPieces, {}, TwinOf({Change(TTwinChangeKind::Remove, {4, 4})})).Fault,
              "nessun pezzo in d4");
}

}  // namespace
