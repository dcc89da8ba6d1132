// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardViewU.h"

#include <algorithm>
#include <climits>

#include "Error.h"
#include "Game.h"

namespace workbench {

namespace {

// Pieces in a tray stand this far from the image's edges and this far apart.
constexpr int64_t TrayMargin = 4;
constexpr int64_t TrayGap = 2;
// Hit-testing counts each place from one pixel before its piece to one pixel
// after it, so the gaps between places are shared out between neighbours.
constexpr int64_t TrayHitMargin = 3;

constexpr int64_t TrayPlaceWidth(const TGfxSet& gfx)
{
    return int64_t{gfx.PieceWidth} + TrayGap;
}

constexpr int64_t TrayPlaceHeight(const TGfxSet& gfx)
{
    return int64_t{gfx.PieceHeight} + TrayGap;
}

// The row of eight places with the margins at both ends.
int64_t TrayRowWidth(const TGfxSet& gfx)
{
    return TrayMargin + 8 * TrayPlaceWidth(gfx) - TrayGap + TrayMargin;
}

TPoint GridOrigin(const TGfxSet& gfx, const TBoardPlace& board)
{
    return {board.Left + gfx.ChessboardLeftBorder, board.Top + gfx.ChessboardTopBorder};
}

}  // namespace

int32_t ZoomedLength(int32_t length, TZoom zoom)
{
    switch (zoom) {
    case TZoom::Half:
        return length / 2;
    case TZoom::Double:
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{length} * 2, INT32_MIN, INT32_MAX));
    case TZoom::Normal:
        break;
    }
    return length;
}

TGfxSet ZoomedGfx(const TGfxSet& gfx, TZoom zoom)
{
    TGfxSet zoomed = gfx;
    for (int32_t TGfxSet::*length :
         {&TGfxSet::PiecesLeftBorder, &TGfxSet::PiecesTopBorder, &TGfxSet::PieceWidth, &TGfxSet::PieceHeight,
          &TGfxSet::PiecesHSeparation, &TGfxSet::PiecesVSeparation, &TGfxSet::SquareWidth, &TGfxSet::SquareHeight,
          &TGfxSet::ChessboardLeftBorder, &TGfxSet::ChessboardTopBorder, &TGfxSet::ChessboardHSeparation,
          &TGfxSet::ChessboardVSeparation})
        zoomed.*length = ZoomedLength(gfx.*length, zoom);
    return zoomed;
}

TBoardPlace CentreBoard(int64_t imageWidth, int64_t imageHeight, int64_t boardWidth, int64_t boardHeight)
{
    return {(imageWidth - boardWidth) / 2, (imageHeight - boardHeight) / 2, boardWidth, boardHeight};
}

TPoint BoardPiecePosition(const TGfxSet& gfx, const TBoardPlace& board, int square)
{
    const TPoint origin = GridOrigin(gfx, board);
    if (board.Flipped)
        square = 65 - square;
    return {origin.X + ((square - 1) % 8) * int64_t{gfx.SquareWidth},
            origin.Y + ((square - 1) / 8) * int64_t{gfx.SquareHeight}};
}

TPoint TrayPiecePosition(const TGfxSet& gfx, int slot)
{
    const int64_t column = slot % 8;
    const int64_t y = slot < 8 ? TrayMargin : gfx.PieceHeight + TrayMargin + TrayGap;
    return {TrayMargin + column * TrayPlaceWidth(gfx), y};
}

uint8_t SquareAt(const TGfxSet& gfx, const TBoardPlace& board, int64_t x, int64_t y)
{
    const TPoint origin = GridOrigin(gfx, board);
    const bool onGrid = origin.X <= x && x < origin.X + 8 * int64_t{gfx.SquareWidth} && origin.Y <= y &&
                        y < origin.Y + 8 * int64_t{gfx.SquareHeight};
    // A picture with a narrower frame on the right than on the left cuts
    // the grid short: points beyond the picture's mirrored border are off.
    const bool onPicture = x <= board.Left + board.Width - gfx.ChessboardLeftBorder &&
                           y <= board.Top + board.Height - gfx.ChessboardTopBorder;
    if (!onGrid || !onPicture)
        return 0;
    const auto cell =
        static_cast<uint8_t>((x - origin.X) / gfx.SquareWidth + 8 * ((y - origin.Y) / gfx.SquareHeight) + 1);
    return board.Flipped ? static_cast<uint8_t>(65 - cell) : cell;
}

TRect SquareRect(const TGfxSet& gfx, const TBoardPlace& board, int square)
{
    const TPoint at = BoardPiecePosition(gfx, board, square);
    return {at.X, at.Y, gfx.SquareWidth, gfx.SquareHeight};
}

std::vector<TStripCopy> FlippedCoordinateStrips(const TGfxSet& gfx, const TBoardPlace& board)
{
    std::vector<TStripCopy> copies;
    if (!board.Flipped)
        return copies;
    const TPoint origin = GridOrigin(gfx, board);
    const int64_t width = gfx.SquareWidth;
    const int64_t height = gfx.SquareHeight;
    const int64_t gridRight = origin.X + 8 * width;
    const int64_t gridBottom = origin.Y + 8 * height;
    const int64_t below = board.Top + board.Height - gridBottom;
    const int64_t right = board.Left + board.Width - gridRight;
    for (int64_t i = 0; i < 8; ++i) {
        const int64_t x = origin.X + i * width;
        const int64_t opposite = origin.X + (7 - i) * width;
        const int64_t above = origin.Y - board.Top;
        copies.push_back({{x, board.Top, width, above}, {opposite, board.Top, width, above}});
        copies.push_back({{x, gridBottom, width, below}, {opposite, gridBottom, width, below}});
        const int64_t y = origin.Y + i * height;
        const int64_t oppositeY = origin.Y + (7 - i) * height;
        const int64_t left = origin.X - board.Left;
        copies.push_back({{board.Left, y, left, height}, {board.Left, oppositeY, left, height}});
        copies.push_back({{gridRight, y, right, height}, {gridRight, oppositeY, right, height}});
    }
    return copies;
}

std::optional<TMoveSquares> MoveBetween(const TBoard& before, const TBoard& after)
{
    // The piece (colour and kind) on each square before and after.
    const auto occupant = [](const TBoard& board, uint8_t square) {
        uint8_t colour = 0;
        int slot = 0;
        if (!board.FindSquare(square, colour, slot))
            return -1;
        return colour * 6 + board.BoardKinds[colour][slot];
    };
    for (const uint8_t colour : {chess::White, chess::Black}) {
        // Square 0 is no square: none found yet.
        uint8_t from = 0;
        uint8_t to = 0;
        bool kingMoved = false;
        for (uint8_t square = 1; square <= 64; ++square) {
            const int was = occupant(before, square);
            const int is = occupant(after, square);
            if (was == is)
                continue;
            const bool left = was >= 0 && was / 6 == colour;
            const bool reached = is >= 0 && is / 6 == colour;
            // Castling moves the king and a rook: the king's squares are
            // the move's.
            const bool king = (left && was % 6 == chess::King) || (reached && is % 6 == chess::King);
            if (kingMoved && !king)
                continue;
            if (king && !kingMoved) {
                kingMoved = true;
                from = 0;
                to = 0;
            }
            if (left && from == 0)
                from = square;
            if (reached && to == 0)
                to = square;
        }
        if (from != 0 && to != 0)
            return TMoveSquares{from, to};
    }
    return std::nullopt;
}

int TraySlotAt(const TBoard& pieces, const TGfxSet& gfx, uint8_t colour, int64_t x, int64_t y)
{
    const int64_t placeWidth = TrayPlaceWidth(gfx);
    const int64_t placeHeight = TrayPlaceHeight(gfx);
    if (x < TrayHitMargin || x >= 8 * placeWidth || y < TrayHitMargin || y >= 2 * placeHeight + TrayHitMargin)
        return NoSlot;
    int slot = static_cast<int>((x - TrayHitMargin) / placeWidth);
    if ((y - TrayHitMargin) / placeHeight == 1)
        slot += 8;
    if (pieces.BoardSquares[colour][slot] != 0)
        return NoSlot;
    return slot;
}

int64_t TrayPanelMinWidth(const TGfxSet& gfx)
{
    return TrayRowWidth(gfx) + 2 * PanelFrameWidth;
}

int64_t TrayPlacesLeft(const TGfxSet& gfx, int64_t imageWidth)
{
    return std::max<int64_t>(0, (imageWidth - TrayRowWidth(gfx)) / 2);
}

int64_t TrayPanelHeight(const TGfxSet& gfx)
{
    return 2 * int64_t{gfx.PieceHeight} + 2 * PanelBorderWidth + 14;
}

int64_t BoardImgMinWidth(int64_t pictureWidth)
{
    return std::min<int64_t>(320, pictureWidth);
}

int64_t BoardImgMinHeight(int64_t pictureHeight)
{
    return std::min<int64_t>(300, pictureHeight);
}

int64_t WindowMinWidth(int64_t trayPanelMinWidth, int64_t boardImgMinWidth)
{
    return std::max(trayPanelMinWidth, boardImgMinWidth) + RightPanelWidth + 16;
}

uint8_t TrayColour(TDragImage tray)
{
    return tray == TDragImage::WhiteTray ? chess::White : chess::Black;
}

TExtent WindowSizeForColumn(TExtent window, TExtent view, TExtent column, TExtent room, int64_t scrollBar)
{
    // The largest view the room allows; where the column is larger one way,
    // that way's scroll bar takes room across it, which may make it scroll
    // the other way too.
    const TExtent largest{view.Width + room.Width - window.Width, view.Height + room.Height - window.Height};
    TExtent wanted = column;
    const bool upAndDown = wanted.Height > largest.Height;
    if (upAndDown)
        wanted.Width += scrollBar;
    if (wanted.Width > largest.Width) {
        wanted.Height += scrollBar;
        if (!upAndDown && wanted.Height > largest.Height)
            wanted.Width += scrollBar;
    }
    return {std::min(window.Width + wanted.Width - view.Width, room.Width),
            std::min(window.Height + wanted.Height - view.Height, room.Height)};
}

std::optional<TPieceRef> PieceAtDragStart(const TBoard& pieces, const TGfxSet& gfx, const TBoardPlace& board, const TDrag& drag)
{
    if (drag.Source == TDragImage::Board) {
        TPieceRef piece;
        if (!pieces.FindSquare(SquareAt(gfx, board, drag.StartX, drag.StartY), piece.Colour, piece.Slot))
            return std::nullopt;
        return piece;
    }
    const uint8_t colour = TrayColour(drag.Source);
    const int slot = TraySlotAt(pieces, gfx, colour, drag.StartX, drag.StartY);
    if (slot == NoSlot)
        return std::nullopt;
    return TPieceRef{colour, slot};
}

TPoint PieceCorner(const TBoard& pieces, const TGfxSet& gfx, const TBoardPlace& board, const TPieceRef& piece)
{
    const uint8_t square = pieces.BoardSquares[piece.Colour][piece.Slot];
    return square == 0 ? TrayPiecePosition(gfx, piece.Slot) : BoardPiecePosition(gfx, board, square);
}

bool BoardAcceptsDrop(const TBoard& pieces, const TGfxSet& gfx, const TBoardPlace& board, int64_t x, int64_t y)
{
    const uint8_t square = SquareAt(gfx, board, x, y);
    return square != 0 && pieces.IsSquareFree(square);
}

void DropOnBoard(TProblemDocument& problem, const TGfxSet& gfx, const TBoardPlace& board, const TDrag& drag, int64_t x, int64_t y)
{
    const std::optional<TPieceRef> piece = PieceAtDragStart(problem.Board(), gfx, board, drag);
    if (!piece)
        throw searchcore::Error(drag.Source == TDragImage::Board ? "Hai pisciato fuori"
                                                                 : "Non hai selezionato nessun pezzo");
    if (!BoardAcceptsDrop(problem.Board(), gfx, board, x, y))
        throw searchcore::Error("Hai pisciato fuori");
    problem.PutPiece(piece->Colour, piece->Slot, SquareAt(gfx, board, x, y));
}

bool TrayAcceptsDrop(const TBoard& pieces, const TGfxSet& gfx, const TBoardPlace& board, TDragImage tray, const TDrag& drag)
{
    if (drag.Source != TDragImage::Board || tray == TDragImage::Board)
        return false;
    const std::optional<TPieceRef> piece = PieceAtDragStart(pieces, gfx, board, drag);
    return piece && piece->Colour == TrayColour(tray);
}

bool DropOnTray(TProblemDocument& problem, const TGfxSet& gfx, const TBoardPlace& board, TDragImage tray, const TDrag& drag)
{
    if (!TrayAcceptsDrop(problem.Board(), gfx, board, tray, drag))
        return false;
    const TPieceRef piece = *PieceAtDragStart(problem.Board(), gfx, board, drag);
    problem.PutPiece(piece.Colour, piece.Slot, 0);
    return true;
}

}  // namespace workbench
