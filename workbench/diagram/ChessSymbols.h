// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pieces of a printed diagram, drawn from the chess symbols of a font
// as filled outlines: a white piece is the white symbol with its body
// filled white, a black piece the same shape solid black with the symbol's
// inner lines white. Being outlines, they stay sharp at any size.

#include <QFont>
#include <QRectF>
#include <cstdint>

class QPainter;

namespace workbench {

// DejaVu Sans, which holds the chess symbols, at a size large enough for
// smooth outlines; the pieces are scaled from it to their box.
QFont ChessSymbolFont();

// Draws the piece of colour (chess::Black, chess::White) and kind
// (chess::TPieceKind) centred in box. Every piece shares the king's scale,
// so a pawn stays smaller than a king; the king fills 86% of the box.
void DrawChessSymbol(QPainter& painter, const QFont& font, const QRectF& box, uint8_t colour, int kind);

}  // namespace workbench
