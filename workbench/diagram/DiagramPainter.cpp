// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagramPainter.h"

#include <QPainter>

#include "ChessSymbols.h"

namespace workbench {

// Gathers pieces into an array of 64 squares and paints that array. The two builders accept a
// board document or a list of placed pieces, so PaintDiagram needs to know neither source. All
// three count from a8 at index 0, row by row, to h1 at 63.
TDiagram DiagramOfBoard(const TBoard& pieces)
{
    TDiagram diagram;
    for (uint8_t colour : {chess::Black, chess::White})
        for (int slot = 0; slot < SlotCount; ++slot) {
            const uint8_t square = pieces.BoardSquares[colour][slot];
            const uint8_t kind = pieces.BoardKinds[colour][slot];
            // The limit on the kind keeps the cast within the enumeration, and DrawChessSymbol
            // later uses the kind as an index into its six symbols.
            if (square >= 1 && square <= 64 && kind <= chess::Pawn)
                diagram[square - 1] = TDiagramPiece{colour, static_cast<chess::TPieceKind>(kind)};
        }
    return diagram;
}

TDiagram DiagramOfPieces(const std::vector<chess::TPlacedPiece>& pieces)
{
    TDiagram diagram;
    // X and Y must lie from 1 to 8, as the index is not checked. X 1, Y 8 gives 0 and X 8, Y 1
    // gives 63.
    for (const chess::TPlacedPiece& piece : pieces)
        diagram[static_cast<size_t>((8 - piece.Y) * 8 + piece.X - 1)] = TDiagramPiece{piece.Colour, piece.Kind};
    return diagram;
}

void PaintDiagram(QPainter& painter, const QRectF& area, const TDiagram& diagram)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal frame = area.width() * DiagramFrameShare;
    // The whole area is blackened first and the squares then cover its inside, leaving the frame.
    // An area 400 wide gets a frame of 5 and squares of 48.75.
    painter.fillRect(area, DiagramFrame);
    const QRectF board = area.adjusted(frame, frame, -frame, -frame);
    const qreal side = board.width() / 8;
    const QFont font = ChessSymbolFont();
    for (int index = 0; index < 64; ++index) {
        const int row = index / 8;
        const int column = index % 8;
        const QRectF square(board.left() + column * side, board.top() + row * side, side, side);
        // a8 and h1 are light squares.
        painter.fillRect(square, (row + column) % 2 == 0 ? DiagramLightSquare : DiagramDarkSquare);
        if (diagram[index])
            DrawChessSymbol(painter, font, square, diagram[index]->Colour, diagram[index]->Kind);
    }
    painter.restore();
}

}  // namespace workbench
