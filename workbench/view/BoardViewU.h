// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of the board view: where the chessboard picture, the pieces
// and the tray places lie, which mouse point means which square or tray
// place, how small the window may get, and the rules of dragging a piece.
// The window only forwards mouse points here and draws what comes back.
//
// Every computation is done in 64 bits: the numbers of a graphics set come
// from files and settings and may be anything a 32-bit integer holds.

#include <cstdint>
#include <optional>
#include <vector>

#include "GfxSetU.h"
#include "ProblemDocumentU.h"

namespace workbench {

// The tray and board panels: a lowered outer bevel, a border of this width
// and a raised inner bevel, one pixel each, around their image.
constexpr int PanelBorderWidth = 2;
constexpr int PanelFrameWidth = 1 + PanelBorderWidth + 1;
// The right-hand panel with the problem's header and the solution.
constexpr int RightPanelWidth = 167;

// A tray place that holds no piece, or a point on no place.
constexpr int NoSlot = -1;

struct TPoint {
    int64_t X = 0;
    int64_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Where the chessboard picture lies in the board image, and which way
// round the board is seen: flipped, Black's side is at the bottom (h1 in
// the top left corner). Every square drawn or hit goes by it.
struct TBoardPlace {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Width = 0;
    int64_t Height = 0;
    bool Flipped = false;
    bool operator==(const TBoardPlace&) const = default;
};

// The picture centred in the image; halves are truncated toward zero, so a
// picture larger than the image overhangs it on both sides.
TBoardPlace CentreBoard(int64_t imageWidth, int64_t imageHeight, int64_t boardWidth, int64_t boardHeight);

// Top left corner of the piece drawn on square 1 (a8) .. 64 (h1).
TPoint BoardPiecePosition(const TGfxSet& gfx, const TBoardPlace& board, int square);

// A rectangle of the board image.
struct TRect {
    int64_t Left = 0;
    int64_t Top = 0;
    int64_t Width = 0;
    int64_t Height = 0;
    bool operator==(const TRect&) const = default;
};

// The square's area in the board image.
TRect SquareRect(const TGfxSet& gfx, const TBoardPlace& board, int square);

// The chessboard picture prints the files' letters above and below the
// grid and the ranks' numbers beside it. A flipped board shows them
// reversed: each piece of the border beside a file or a rank is copied
// from the picture's piece of the file or rank opposite, 1 from 8, a from
// h. Source and target are in the board image; none for a board not
// flipped.
struct TStripCopy {
    TRect Source;
    TRect Target;
    bool operator==(const TStripCopy&) const = default;
};
std::vector<TStripCopy> FlippedCoordinateStrips(const TGfxSet& gfx, const TBoardPlace& board);

// The squares a move left and reached, from the position before it to the
// one after: the square a piece of the side that moved left and the one
// it reached (the king's, for castling). None when no such pair is found
// (the same position, or one set up anew).
struct TMoveSquares {
    uint8_t From = 0;
    uint8_t To = 0;
    bool operator==(const TMoveSquares&) const = default;
};
std::optional<TMoveSquares> MoveBetween(const TBoard& before, const TBoard& after);
// Top left corner of tray place 0..15: places 0..7 form the first row.
TPoint TrayPiecePosition(const TGfxSet& gfx, int slot);

// The square 1..64 under a point of the board image, or 0. The right and
// bottom edge of the grid belong to no square.
uint8_t SquareAt(const TGfxSet& gfx, const TBoardPlace& board, int64_t x, int64_t y);

// The slot of colour's off-board piece whose tray place is under a point of
// that colour's tray image; NoSlot on no place or on an empty place.
int TraySlotAt(const TBoard& pieces, const TGfxSet& gfx, uint8_t colour, int64_t x, int64_t y);

// Sizes the window keeps to. The tray panels' minimum width shows the eight
// places of a row whole, whatever the size of the pieces; their height two
// rows of pieces.
int64_t TrayPanelMinWidth(const TGfxSet& gfx);
int64_t TrayPanelHeight(const TGfxSet& gfx);
// The tray's eight places centred across a tray image of that width, as
// the board is centred in its image: how far right of the image's left
// edge the row begins. Tray points given to the functions here are counted
// from there. Never left of the image's edge.
int64_t TrayPlacesLeft(const TGfxSet& gfx, int64_t imageWidth);
// The board image may shrink to the chessboard picture, up to 320 × 300.
int64_t BoardImgMinWidth(int64_t pictureWidth);
int64_t BoardImgMinHeight(int64_t pictureHeight);
// The wider of trays and board, beside the right-hand panel.
int64_t WindowMinWidth(int64_t trayPanelMinWidth, int64_t boardImgMinWidth);

struct TExtent {
    int64_t Width = 0;
    int64_t Height = 0;
    bool operator==(const TExtent&) const = default;
};

// The window's size after the column of trays and board changed: the
// window grows or shrinks by what the column's view lacks or has to spare,
// so that the whole column shows, within room (the work area less the
// window's frame). Where room is too small the column scrolls in its view,
// and the scroll bar then takes its width (or height) across the view too.
// window and view are the sizes now, column the size the column needs.
TExtent WindowSizeForColumn(TExtent window, TExtent view, TExtent column, TExtent room, int64_t scrollBar);

// The scales the board and the trays are drawn at, in the order of the
// zoom choices "1:2", "1:1", "2:1".
enum class TZoom { Half, Normal, Double };
constexpr int ZoomCount = 3;

// A length of the set's pictures at the zoom; half a pixel is dropped, and
// a doubled length stays within 32 bits.
int32_t ZoomedLength(int32_t length, TZoom zoom);

// The set as the board view draws it at the zoom: every length of the
// pieces and the chessboard scaled, files and colours as they are. Every
// place, square and tray slot above is computed from it, so that drawing,
// hit-testing and dragging follow the zoom alike.
TGfxSet ZoomedGfx(const TGfxSet& gfx, TZoom zoom);

// The three images a drag can begin in and end on.
enum class TDragImage { BlackTray, WhiteTray, Board };

// The colour whose pieces a tray holds.
uint8_t TrayColour(TDragImage tray);

// A drag: the image it began in and the point where it began, in that
// image's coordinates.
struct TDrag {
    TDragImage Source = TDragImage::Board;
    int64_t StartX = 0;
    int64_t StartY = 0;
};

struct TPieceRef {
    uint8_t Colour = 0;
    int Slot = 0;
};

// The piece under the drag's starting point, if any; a drag that does not
// start on a piece is cancelled.
std::optional<TPieceRef> PieceAtDragStart(const TBoard& pieces, const TGfxSet& gfx, const TBoardPlace& board, const TDrag& drag);

// The top left corner of the piece's picture where it stands, in the
// coordinates of its image (a tray's counted from its first place, as a
// drag's points are): the cursor that carries it keeps the point where it
// was taken under the pointer.
TPoint PieceCorner(const TBoard& pieces, const TGfxSet& gfx, const TBoardPlace& board, const TPieceRef& piece);

// Whether the board takes a piece at a point: a free square, whatever the
// source.
bool BoardAcceptsDrop(const TBoard& pieces, const TGfxSet& gfx, const TBoardPlace& board, int64_t x, int64_t y);

// Puts the dragged piece on the square under the point. Raises
// searchcore::Error "Non hai selezionato nessun pezzo" when the tray place
// the drag began on is empty, and "Hai pisciato fuori" when the board point
// it began on holds no piece or the drop point is no free square; the
// document is then unchanged.
void DropOnBoard(TProblemDocument& problem, const TGfxSet& gfx, const TBoardPlace& board, const TDrag& drag, int64_t x, int64_t y);

// Whether a tray takes the drag: only a piece from the board, and only into
// its own colour's tray.
bool TrayAcceptsDrop(const TBoard& pieces, const TGfxSet& gfx, const TBoardPlace& board, TDragImage tray, const TDrag& drag);

// Puts the piece the drag began on back into its own place of its tray,
// wherever on the tray it was dropped. False when the starting point holds
// no piece of the board any more.
bool DropOnTray(TProblemDocument& problem, const TGfxSet& gfx, const TBoardPlace& board, TDragImage tray, const TDrag& drag);

}  // namespace workbench
