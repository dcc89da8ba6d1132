// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "BoardViewU.h"
#include "Error.h"
#include "Game.h"
#include "PositionTextU.h"

namespace {

using namespace workbench;

// Squares of 10 × 10 pixels behind a frame of 5, pieces of 20 × 20.
TGfxSet SmallSet()
{
    TGfxSet gfx;
    gfx.Valid = true;
    gfx.PieceWidth = 20;
    gfx.PieceHeight = 20;
    gfx.SquareWidth = 10;
    gfx.SquareHeight = 10;
    gfx.ChessboardLeftBorder = 5;
    gfx.ChessboardTopBorder = 5;
    return gfx;
}

// The chessboard picture (90 × 90) placed at (3, 7): the grid starts at (8, 12).
const TBoardPlace Board{3, 7, 90, 90};
constexpr int64_t X0 = 8;
constexpr int64_t Y0 = 12;

// The middle of square 1..64 and of tray place 0..15.
int64_t SquareX(int square)
{
    return X0 + ((square - 1) % 8) * 10 + 5;
}
int64_t SquareY(int square)
{
    return Y0 + ((square - 1) / 8) * 10 + 5;
}
int64_t TrayX(int slot)
{
    return 4 + (slot % 8) * 22 + 10;
}
int64_t TrayY(int slot)
{
    return slot < 8 ? 14 : 36;
}

class BoardViewTest : public testing::Test {
protected:
    const TGfxSet Gfx = SmallSet();
    TProblemDocument Problem;
};

struct PointCase {
    int64_t x;
    int64_t y;
    int square;
};

TEST_F(BoardViewTest, SquareAtMapsTheGridAndNothingElse)
{
    const PointCase cases[] = {
        {X0, Y0, 1},                  // a8, its top left pixel
        {X0 + 9, Y0 + 9, 1},          // a8, its bottom right pixel
        {X0 + 10, Y0, 2},             // b8
        {X0 + 79, Y0, 8},             // h8, the grid's last column
        {X0, Y0 + 79, 57},            // a1
        {X0 + 79, Y0 + 79, 64},       // h1
        {X0 + 34, Y0 + 47, 4 + 8 * 4},  // d4
        {X0 - 1, Y0, 0},              // the frame on the left
        {X0, Y0 - 1, 0},              // the frame on top
        {X0 + 80, Y0, 0},             // the right edge of the grid
        {X0, Y0 + 80, 0},             // the bottom edge of the grid
        {X0 + 80, Y0 + 80, 0},
        {-1000, -1000, 0},
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(SquareAt(Gfx, Board, c.x, c.y), c.square) << "at " << c.x << "," << c.y;
}

TEST_F(BoardViewTest, SquareAtStopsWherePictureEndsBeforeTheGrid)
{
    // A picture with no frame on the right: its right edge, mirrored by the
    // left border, cuts the last column after x = 3 + 85 - 5 = 83.
    const TBoardPlace narrow{3, 7, 85, 85};
    EXPECT_EQ(SquareAt(Gfx, narrow, 83, Y0), 8);
    EXPECT_EQ(SquareAt(Gfx, narrow, 84, Y0), 0);
    EXPECT_EQ(SquareAt(Gfx, narrow, X0, 87), 57);
    EXPECT_EQ(SquareAt(Gfx, narrow, X0, 88), 0);
}

TEST_F(BoardViewTest, PiecesAreDrawnOnTheirSquareAndTrayPlace)
{
    EXPECT_EQ(BoardPiecePosition(Gfx, Board, 1), (TPoint{X0, Y0}));
    EXPECT_EQ(BoardPiecePosition(Gfx, Board, 64), (TPoint{X0 + 70, Y0 + 70}));
    EXPECT_EQ(TrayPiecePosition(Gfx, 0), (TPoint{4, 4}));
    EXPECT_EQ(TrayPiecePosition(Gfx, 7), (TPoint{4 + 7 * 22, 4}));
    EXPECT_EQ(TrayPiecePosition(Gfx, 8), (TPoint{4, 26}));
    EXPECT_EQ(TrayPiecePosition(Gfx, 15), (TPoint{4 + 7 * 22, 26}));
}

TEST_F(BoardViewTest, TraySlotAtFindsOffBoardPiecesOnly)
{
    const PointCase cases[] = {
        {3, 3, 0},               // one pixel before the first piece
        {2, 3, NoSlot},
        {3, 2, NoSlot},
        {24, 3, 0},              // the first gap pixel still belongs to place 0
        {25, 3, 1},
        {3 + 7 * 22, 3, 7},
        {8 * 22 - 1, 3, 7},
        {8 * 22, 3, NoSlot},     // past the eighth place
        {3, 3 + 22, 8},
        {3 + 7 * 22, 3 + 22, 15},
        {3, 2 * 22 + 3, NoSlot},  // below the second row
    };
    for (const PointCase& c : cases)
        EXPECT_EQ(TraySlotAt(Problem.Board(), Gfx, chess::White, c.x, c.y), c.square) << "at " << c.x << "," << c.y;

    Problem.PutPiece(chess::White, 15, 64);
    EXPECT_EQ(TraySlotAt(Problem.Board(), Gfx, chess::White, TrayX(15), TrayY(15)), NoSlot);
    EXPECT_EQ(TraySlotAt(Problem.Board(), Gfx, chess::Black, TrayX(15), TrayY(15)), 15);
}

TEST_F(BoardViewTest, NumbersOfAnyRangeGiveNoPlaceInsteadOfOverflowing)
{
    TGfxSet huge = Gfx;
    huge.PieceWidth = INT32_MAX;
    huge.PieceHeight = INT32_MAX;
    huge.SquareWidth = INT32_MAX;
    huge.SquareHeight = INT32_MAX;
    huge.ChessboardLeftBorder = INT32_MAX;
    EXPECT_EQ(TraySlotAt(Problem.Board(), huge, chess::Black, 100, 100), 0);
    EXPECT_EQ(SquareAt(huge, Board, 100, 100), 0);
    EXPECT_GT(BoardPiecePosition(huge, Board, 64).X, int64_t{INT32_MAX});

    TGfxSet negative = Gfx;
    negative.PieceWidth = -2;  // places of no width
    negative.PieceHeight = -5;
    negative.SquareWidth = -10;
    EXPECT_EQ(TraySlotAt(Problem.Board(), negative, chess::Black, 3, 3), NoSlot);
    EXPECT_EQ(SquareAt(negative, Board, X0, Y0), 0);
}

TEST_F(BoardViewTest, SizesFollowThePictures)
{
    EXPECT_EQ(TrayPanelHeight(Gfx), 2 * 20 + 2 * 2 + 14);
    // At its minimum width a tray panel holds the eighth place of a row
    // whole, with the margin after it, inside its frame: small pieces and
    // large ones alike.
    for (const int32_t pieceWidth : {20, 40, 60, 100}) {
        TGfxSet gfx = Gfx;
        gfx.PieceWidth = pieceWidth;
        const int64_t imageWidth = TrayPanelMinWidth(gfx) - 2 * PanelFrameWidth;
        const int64_t eighthRight = TrayPiecePosition(gfx, 7).X + pieceWidth;
        EXPECT_EQ(imageWidth - eighthRight, TrayPiecePosition(gfx, 0).X) << pieceWidth;
        EXPECT_EQ(TraySlotAt(Problem.Board(), gfx, chess::Black, eighthRight - pieceWidth / 2, 5), 7) << pieceWidth;
    }
    EXPECT_EQ(BoardImgMinWidth(200), 200);
    EXPECT_EQ(BoardImgMinWidth(528), 320);
    EXPECT_EQ(BoardImgMinHeight(200), 200);
    EXPECT_EQ(BoardImgMinHeight(528), 300);
    EXPECT_EQ(WindowMinWidth(172, 200), 200 + 167 + 16);
    EXPECT_EQ(WindowMinWidth(510, 200), 510 + 167 + 16);
}

TEST_F(BoardViewTest, BoardIsCentredWithHalvesTruncatedTowardZero)
{
    EXPECT_EQ(CentreBoard(101, 90, 90, 90), (TBoardPlace{5, 0, 90, 90}));
    // A picture larger than the image overhangs: -5 / 2 is -2, not -3.
    EXPECT_EQ(CentreBoard(100, 100, 105, 107), (TBoardPlace{-2, -3, 105, 107}));
}

TEST_F(BoardViewTest, TrayRowIsCentredInAWiderImage)
{
    // Pieces of 20: the row is 4 + 8 × 22 - 2 + 4 = 182 pixels wide.
    const struct {
        int64_t imageWidth;
        int64_t left;
    } cases[] = {{182, 0}, {183, 0}, {184, 1}, {300, 59}, {100, 0}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TrayPlacesLeft(Gfx, c.imageWidth), c.left) << c.imageWidth;
}

TEST(WindowSizeForColumnTest, TheWindowFollowsTheColumnWithinTheRoom)
{
    // A window of 535 × 633 whose view of the column is 350 × 500; scroll
    // bars 16 wide.
    const TExtent window{535, 633};
    const TExtent view{350, 500};
    const struct {
        const char* what;
        TExtent column;
        TExtent room;
        TExtent expected;
    } cases[] = {
        {"the column as large as its view", {350, 500}, {1278, 999}, {535, 633}},
        {"a larger column grows the window", {520, 740}, {1278, 999}, {705, 873}},
        {"a smaller column shrinks it", {200, 300}, {1278, 999}, {385, 433}},
        // Up and down the column scrolls; its bar widens the view by 16.
        {"taller than the room", {700, 1200}, {1278, 999}, {901, 999}},
        // Across it scrolls; its bar makes the view 16 taller.
        {"wider than the room", {700, 520}, {800, 999}, {800, 669}},
        // The bar across then makes it scroll up and down too.
        {"wider, and then taller, than the room", {700, 520}, {800, 660}, {800, 660}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowSizeForColumn(window, view, c.column, c.room, 16), c.expected) << c.what;
    // From the grown window back to the column of the start.
    EXPECT_EQ(WindowSizeForColumn({705, 873}, {520, 740}, view, {1278, 999}, 16), window);
}

TEST_F(BoardViewTest, PieceGoesFromTrayToFreeSquareAndItsPlaceEmpties)
{
    const TDrag fromTray{TDragImage::WhiteTray, TrayX(12), TrayY(12)};  // the white king
    ASSERT_TRUE(PieceAtDragStart(Problem.Board(), Gfx, Board, fromTray));
    ASSERT_TRUE(BoardAcceptsDrop(Problem.Board(), Gfx, Board, SquareX(61), SquareY(61)));
    DropOnBoard(Problem, Gfx, Board, fromTray, SquareX(61), SquareY(61));
    EXPECT_EQ(Problem.Board().BoardToString(), "R51");
    EXPECT_FALSE(PieceAtDragStart(Problem.Board(), Gfx, Board, fromTray));
    EXPECT_EQ(TraySlotAt(Problem.Board(), Gfx, chess::White, TrayX(12), TrayY(12)), NoSlot);
}

TEST_F(BoardViewTest, PieceGoesFromSquareToSquare)
{
    Problem.PutPiece(chess::White, 12, 61);
    const TDrag fromE1{TDragImage::Board, SquareX(61), SquareY(61)};
    DropOnBoard(Problem, Gfx, Board, fromE1, SquareX(53), SquareY(53));
    EXPECT_EQ(Problem.Board().BoardToString(), "R52");
}

TEST_F(BoardViewTest, OccupiedSquaresAndPointsOffTheGridTakeNothing)
{
    Problem.PutPiece(chess::Black, 4, 5);    // black king e8
    Problem.PutPiece(chess::White, 12, 61);  // white king e1
    EXPECT_FALSE(BoardAcceptsDrop(Problem.Board(), Gfx, Board, SquareX(5), SquareY(5)));
    EXPECT_FALSE(BoardAcceptsDrop(Problem.Board(), Gfx, Board, SquareX(61), SquareY(61)));  // its own square
    EXPECT_FALSE(BoardAcceptsDrop(Problem.Board(), Gfx, Board, X0 + 80, Y0));
    EXPECT_TRUE(BoardAcceptsDrop(Problem.Board(), Gfx, Board, SquareX(62), SquareY(62)));
}

TEST_F(BoardViewTest, DragsThatStartOnNoPieceAreCancelled)
{
    Problem.PutPiece(chess::White, 12, 61);
    EXPECT_FALSE(PieceAtDragStart(Problem.Board(), Gfx, Board, {TDragImage::Board, SquareX(60), SquareY(60)}));  // empty square
    EXPECT_FALSE(PieceAtDragStart(Problem.Board(), Gfx, Board, {TDragImage::Board, 0, 0}));                      // the frame
    EXPECT_FALSE(PieceAtDragStart(Problem.Board(), Gfx, Board, {TDragImage::WhiteTray, TrayX(12), TrayY(12)}));  // its empty place
    EXPECT_FALSE(PieceAtDragStart(Problem.Board(), Gfx, Board, {TDragImage::BlackTray, 200, 5}));                // beyond the places
    const auto piece = PieceAtDragStart(Problem.Board(), Gfx, Board, {TDragImage::Board, SquareX(61), SquareY(61)});
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->Colour, chess::White);
    EXPECT_EQ(piece->Slot, 12);
}

TEST_F(BoardViewTest, DropsOfPiecesThatAreGoneRaiseTheirMessages)
{
    Problem.PutPiece(chess::White, 12, 61);
    struct Case {
        TDrag drag;
        int64_t x;
        int64_t y;
        std::string message;
    };
    const Case cases[] = {
        {{TDragImage::WhiteTray, TrayX(12), TrayY(12)}, SquareX(1), SquareY(1), "Non hai selezionato nessun pezzo"},
        {{TDragImage::Board, SquareX(60), SquareY(60)}, SquareX(1), SquareY(1), "Hai pisciato fuori"},
        {{TDragImage::BlackTray, TrayX(4), TrayY(4)}, SquareX(61), SquareY(61), "Hai pisciato fuori"},
        {{TDragImage::BlackTray, TrayX(4), TrayY(4)}, X0 + 80, Y0, "Hai pisciato fuori"},
    };
    for (const Case& c : cases) {
        try {
            DropOnBoard(Problem, Gfx, Board, c.drag, c.x, c.y);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const searchcore::Error& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(Problem.Board().BoardToString(), "R51");
    }
}

TEST_F(BoardViewTest, APieceGoesBackOnlyIntoItsOwnTray)
{
    Problem.PutPiece(chess::White, 12, 61);
    Problem.PutPiece(chess::Black, 4, 5);
    const TDrag whiteKing{TDragImage::Board, SquareX(61), SquareY(61)};
    const TDrag blackKing{TDragImage::Board, SquareX(5), SquareY(5)};
    const TDrag fromTray{TDragImage::WhiteTray, TrayX(0), TrayY(0)};

    EXPECT_TRUE(TrayAcceptsDrop(Problem.Board(), Gfx, Board, TDragImage::WhiteTray, whiteKing));
    EXPECT_FALSE(TrayAcceptsDrop(Problem.Board(), Gfx, Board, TDragImage::BlackTray, whiteKing));
    EXPECT_TRUE(TrayAcceptsDrop(Problem.Board(), Gfx, Board, TDragImage::BlackTray, blackKing));
    EXPECT_FALSE(TrayAcceptsDrop(Problem.Board(), Gfx, Board, TDragImage::WhiteTray, fromTray));  // trays only take from the board
    EXPECT_FALSE(TrayAcceptsDrop(Problem.Board(), Gfx, Board, TDragImage::WhiteTray, {TDragImage::Board, SquareX(62), SquareY(62)}));

    EXPECT_FALSE(DropOnTray(Problem, Gfx, Board, TDragImage::BlackTray, whiteKing));
    EXPECT_EQ(Problem.Board().BoardToString(), "r58,R51");
    EXPECT_TRUE(DropOnTray(Problem, Gfx, Board, TDragImage::WhiteTray, whiteKing));
    EXPECT_EQ(Problem.Board().BoardToString(), "r58");
    EXPECT_EQ(TraySlotAt(Problem.Board(), Gfx, chess::White, TrayX(12), TrayY(12)), 12);
}

}  // namespace

TEST_F(BoardViewTest, ZoomScalesEveryLengthOfTheSetAndNothingElse)
{
    TGfxSet gfx = SmallSet();
    gfx.ChessboardLeftBorder = 15;
    gfx.PiecesFile = "pezzi.bmp";
    gfx.PiecesTransparentColor = 0xFF00FF;
    const TGfxSet half = ZoomedGfx(gfx, TZoom::Half);
    EXPECT_EQ(half.PieceWidth, 10);
    EXPECT_EQ(half.SquareHeight, 5);
    EXPECT_EQ(half.ChessboardLeftBorder, 7);
    EXPECT_EQ(half.PiecesFile, gfx.PiecesFile);
    EXPECT_EQ(half.PiecesTransparentColor, gfx.PiecesTransparentColor);
    EXPECT_EQ(ZoomedGfx(gfx, TZoom::Normal), gfx);
    const TGfxSet doubled = ZoomedGfx(gfx, TZoom::Double);
    EXPECT_EQ(doubled.PieceHeight, 40);
    EXPECT_EQ(doubled.ChessboardTopBorder, 10);
    EXPECT_EQ(ZoomedLength(INT32_MAX, TZoom::Double), INT32_MAX);
    EXPECT_EQ(ZoomedLength(INT32_MIN, TZoom::Double), INT32_MIN);

    // At twice the size the grid starts at (6 + 30, 14 + 10) with squares
    // of 20 pixels.
    const TBoardPlace board{6, 14, 220, 180};
    for (int square : {1, 8, 28, 57, 64}) {
        const int64_t x = 36 + ((square - 1) % 8) * 20 + 19;
        const int64_t y = 24 + ((square - 1) / 8) * 20;
        EXPECT_EQ(SquareAt(doubled, board, x, y), square);
        EXPECT_EQ(SquareAt(doubled, board, x + 1, y), square % 8 == 0 ? 0 : square + 1);
    }
}

namespace {

TEST_F(BoardViewTest, AFlippedBoardTurnsSquaresAndCoordinatesRound)
{
    TBoardPlace flipped = Board;
    flipped.Flipped = true;
    // h1 stands where a8 stood, and every point means the square opposite.
    for (int square = 1; square <= 64; ++square) {
        EXPECT_EQ(BoardPiecePosition(Gfx, flipped, square), BoardPiecePosition(Gfx, Board, 65 - square));
        EXPECT_EQ(SquareAt(Gfx, flipped, SquareX(square), SquareY(square)), 65 - square);
    }
    EXPECT_EQ(SquareRect(Gfx, flipped, XYToSquare(8, 1)), (TRect{X0, Y0, 10, 10}));

    // A drag on the flipped board lands on the square under the point.
    Problem.PutPiece(chess::White, 0, XYToSquare(1, 1));
    DropOnBoard(Problem, Gfx, flipped, {TDragImage::Board, SquareX(8), SquareY(8)}, SquareX(1), SquareY(1));
    EXPECT_EQ(Problem.Board().BoardSquares[chess::White][0], XYToSquare(8, 1));

    // The letters above and below the grid and the numbers beside it are
    // taken from the file and rank opposite; none move on a board seen
    // from White's side.
    EXPECT_TRUE(FlippedCoordinateStrips(Gfx, Board).empty());
    const std::vector<TStripCopy> strips = FlippedCoordinateStrips(Gfx, flipped);
    ASSERT_EQ(strips.size(), 32u);
    const TStripCopy fileAboveA{{X0, 7, 10, 5}, {X0 + 70, 7, 10, 5}};
    const TStripCopy fileBelowH{{X0 + 70, Y0 + 80, 10, 5}, {X0, Y0 + 80, 10, 5}};
    const TStripCopy rankLeftOf8{{3, Y0, 5, 10}, {3, Y0 + 70, 5, 10}};
    const TStripCopy rankRightOf1{{X0 + 80, Y0 + 70, 5, 10}, {X0 + 80, Y0, 5, 10}};
    for (const TStripCopy& strip : {fileAboveA, fileBelowH, rankLeftOf8, rankRightOf1})
        EXPECT_NE(std::find(strips.begin(), strips.end(), strip), strips.end());
}

TEST(MoveBetweenTest, TheSquaresTheMoverLeftAndReached)
{
    const auto move = [](const char* before, const char* after) {
        TBoard a;
        TBoard b;
        ImportPositionText(a, before);
        ImportPositionText(b, after);
        return MoveBetween(a, b);
    };
    const auto squares = [](const char* from, const char* to) {
        return TMoveSquares{XYToSquare(from[0] - 'a' + 1, from[1] - '0'), XYToSquare(to[0] - 'a' + 1, to[1] - '0')};
    };
    // A plain move, a capture (by either side), a promotion, en passant and
    // castling, where the king's squares are the move's.
    EXPECT_EQ(move("4k3/8/8/8/8/8/8/4K2Q", "4k3/8/8/7Q/8/8/8/4K3"), squares("h1", "h5"));
    EXPECT_EQ(move("4k3/8/8/7r/8/8/8/4K2Q", "4k3/8/8/7Q/8/8/8/4K3"), squares("h1", "h5"));
    EXPECT_EQ(move("4k3/8/8/7r/8/8/8/4K2Q", "4k3/8/8/8/8/8/8/4K2r"), squares("h5", "h1"));
    EXPECT_EQ(move("4k3/P7/8/8/8/8/8/4K3", "N3k3/8/8/8/8/8/8/4K3"), squares("a7", "a8"));
    EXPECT_EQ(move("4k3/8/8/3pP3/8/8/8/4K3", "4k3/8/3P4/8/8/8/8/4K3"), squares("e5", "d6"));
    EXPECT_EQ(move("4k3/8/8/8/8/8/8/4K2R", "4k3/8/8/8/8/8/8/5RK1"), squares("e1", "g1"));
    EXPECT_EQ(move("r3k3/8/8/8/8/8/8/4K3", "2kr4/8/8/8/8/8/8/4K3"), squares("e8", "c8"));
    EXPECT_EQ(move("4k3/8/8/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3"), std::nullopt);
}

}  // namespace
