// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChessSymbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>

#include "PositionU.h"

namespace workbench {

namespace {

// Rook, knight, bishop, queen, king, pawn: the order of chess::TPieceKind.
const char16_t WhiteSymbols[6] = {u'\u2656', u'\u2658', u'\u2657', u'\u2655', u'\u2654', u'\u2659'};

// The king's share of its box.
constexpr qreal KingFill = 0.86;

QPainterPath GlyphPath(const QFont& font, char16_t symbol)
{
    QPainterPath path;
    path.addText(0, 0, font, QString(QChar(symbol)));
    // Glyph outlines overlap; only the winding rule fills them as drawn.
    path.setFillRule(Qt::WindingFill);
    return path;
}

// The area a glyph covers: its outline with every hole filled.
QPainterPath Silhouette(const QPainterPath& glyph)
{
    QPainterPath silhouette;
    for (const QPolygonF& contour : glyph.toSubpathPolygons()) {
        QPainterPath part;
        part.addPolygon(contour);
        part.closeSubpath();
        silhouette = silhouette.united(part);
    }
    return silhouette;
}

// The lines a white symbol draws inside its outline: a black piece shows
// them white on its solid body.
QPainterPath InnerLines(const QPainterPath& glyph, const QPainterPath& silhouette, qreal outlineWidth)
{
    QPainterPathStroker stroker;
    stroker.setWidth(2 * outlineWidth);
    return glyph.intersected(silhouette.subtracted(stroker.createStroke(silhouette)));
}

}  // namespace

QFont ChessSymbolFont()
{
    QFont font("DejaVu Sans");
    font.setPixelSize(100);
    return font;
}

void DrawChessSymbol(QPainter& painter, const QFont& font, const QRectF& box, uint8_t colour, int kind)
{
    const QPainterPath glyph = GlyphPath(font, WhiteSymbols[kind]);
    const QPainterPath body = Silhouette(glyph);
    const QRectF kingBox = GlyphPath(font, WhiteSymbols[chess::King]).boundingRect();
    const qreal scale = std::min(box.width(), box.height()) * KingFill / std::max(kingBox.width(), kingBox.height());

    painter.save();
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-body.boundingRect().center());
    if (colour == chess::Black) {
        painter.fillPath(body, Qt::black);
        painter.fillPath(InnerLines(glyph, body, font.pixelSize() / 20.0), Qt::white);
    } else {
        painter.fillPath(body, Qt::white);
        painter.fillPath(glyph, Qt::black);
    }
    painter.restore();
}

}  // namespace workbench
