// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The diagram of a board as problem columns print it: white and
// grey squares inside a black frame, black-inked pieces, all drawn as
// shapes rather than pictures, whatever graphics set the window shows.

#include <QColor>
#include <QRectF>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "FenPlacementU.h"

#include "Game.h"
#include "PositionU.h"

class QPainter;

namespace workbench {

struct TDiagramPiece {
    uint8_t Colour = chess::White;
    chess::TPieceKind Kind = chess::King;
    bool operator==(const TDiagramPiece&) const = default;
};

// What stands on each square, a8 first and h1 last, as the board document
// numbers them from 1 to 64.
using TDiagram = std::array<std::optional<TDiagramPiece>, 64>;

// The pieces of a board on their squares; those in the trays are not on
// the diagram.
TDiagram DiagramOfBoard(const TBoard& pieces);
// The pieces of a position read from text on their squares.
TDiagram DiagramOfPieces(const std::vector<chess::TPlacedPiece>& pieces);

constexpr QColor DiagramLightSquare{255, 255, 255};
constexpr QColor DiagramDarkSquare{176, 176, 176};
constexpr QColor DiagramFrame{0, 0, 0};

// The frame's share of the diagram's width on each side.
constexpr double DiagramFrameShare = 1.0 / 80;

// Draws the diagram into area, which should be square: the frame along its
// edges, the squares inside it, a8 at the top left.
void PaintDiagram(QPainter& painter, const QRectF& area, const TDiagram& diagram);

}  // namespace workbench
