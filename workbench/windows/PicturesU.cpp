// SPDX-License-Identifier: GPL-3.0-or-later
#include "PicturesU.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

namespace workbench {

namespace {

// Drawn on a 16 x 16 grid and rendered at twice that for sharp edges on
// screens that scale.
constexpr int GridSize = 16;
// With 16 grid units this gives a pixmap of 32 x 32 device pixels, which the icon still treats as
// 16 x 16 logical ones.
constexpr int Scale = 2;

// One palette for all the pictures keeps them in one style. Outline serves both as the pen of
// every picture and as the fill of Black's triangles.
const QColor Outline(48, 48, 48);
const QColor Paper(252, 252, 246);
const QColor LightSquare(240, 217, 181);
const QColor DarkSquare(150, 100, 60);
const QColor Folder(232, 190, 80);
const QColor Disk(60, 100, 170);
const QColor Arrow(40, 140, 60);
const QColor Info(50, 110, 200);
const QColor Metal(150, 150, 160);

// Runs paint on a transparent pixmap with a painter already set to grid units and a dark pen one
// unit wide. Each picture gets a painter of its own, so a drawing function may leave pen, brush or
// font changed.
QIcon Draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(GridSize * Scale, GridSize * Scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps grid units to device pixels. An edge at 1.5 drawn with the pen of width 1 covers 1 to
    // 2, that is device pixels 2 to 4, which keeps it sharp; hence the many halves in the
    // coordinates below.
    painter.scale(Scale, Scale);
    painter.setPen(QPen(Outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    paint(painter);
    painter.end();
    // Set only after painting: a ratio set before would make the painter scale by 2 once more, and
    // the pictures would come out twice too large.
    pixmap.setDevicePixelRatio(Scale);
    return QIcon(pixmap);
}

// A sheet of text with its lines, the right side left free for an arrow.
void TextSheet(QPainter& p)
{
    p.setBrush(Paper);
    p.drawRect(QRectF(1.5, 1.5, 9, 13));
    // Gives lines at 4.5, 7, 9.5 and 12, inside the sheet, which ends at 14.5.
    for (double y = 4.5; y < 13; y += 2.5)
        p.drawLine(QPointF(3.5, y), QPointF(8.5, y));
}

// A thick arrow pointing right whose shaft begins at x.
void RightArrow(QPainter& p, double x, double y)
{
    QPolygonF arrow;
    arrow << QPointF(x, y - 1.5) << QPointF(x + 3, y - 1.5) << QPointF(x + 3, y - 4) << QPointF(x + 6.5, y)
          << QPointF(x + 3, y + 4) << QPointF(x + 3, y + 1.5) << QPointF(x, y + 1.5);
    p.setBrush(Arrow);
    p.drawPolygon(arrow);
}

// Points right, 6 units wide from left and centred on height 8, so that several in a row line up.
void Triangle(QPainter& p, double left, const QColor& fill)
{
    QPolygonF triangle;
    triangle << QPointF(left, 3.5) << QPointF(left + 6, 8) << QPointF(left, 12.5);
    p.setBrush(fill);
    p.drawPolygon(triangle);
}

void EmptyBoard(QPainter& p)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Four squares of 3.25 make up the 13 units of the frame: the last column runs from
            // 11.25 to 14.5.
            const QRectF square(1.5 + column * 3.25, 1.5 + row * 3.25, 3.25, 3.25);
            p.fillRect(square, (row + column) % 2 == 0 ? LightSquare : DarkSquare);
        }
    }
    // The frame comes last and without a brush, so that it lies over the squares' edges and does
    // not hide the squares.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
}

// A folder whose darker back is drawn first, so that the lighter, slanted front covers its lower
// part.
void OpenBoard(QPainter& p)
{
    p.setBrush(Folder.darker(115));
    p.drawPolygon(QPolygonF() << QPointF(1.5, 3.5) << QPointF(5.5, 3.5) << QPointF(7, 5) << QPointF(13.5, 5)
                              << QPointF(13.5, 13.5) << QPointF(1.5, 13.5));
    p.setBrush(Folder);
    p.drawPolygon(QPolygonF() << QPointF(3.5, 7.5) << QPointF(15, 7.5) << QPointF(13.5, 13.5)
                              << QPointF(1.5, 13.5));
}

// A diskette with its upper right corner cut, a paper label above and a metal part below.
void SaveBoard(QPainter& p)
{
    p.setBrush(Disk);
    p.drawPolygon(QPolygonF() << QPointF(1.5, 1.5) << QPointF(12.5, 1.5) << QPointF(14.5, 3.5)
                              << QPointF(14.5, 14.5) << QPointF(1.5, 14.5));
    p.setBrush(Paper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(Metal);
    p.drawRect(QRectF(4, 9.5, 8, 5));
}

void ImportText(QPainter& p)
{
    // TextSheet draws at fixed coordinates, so the grid itself is moved: the sheet then spans 5.5
    // to 14.5. The arrow needs the unmoved grid again, to run from 0.5 to 7 and end on the sheet.
    p.save();
    p.translate(4, 0);
    TextSheet(p);
    p.restore();
    RightArrow(p, 0.5, 8);
}

void ExportText(QPainter& p)
{
    TextSheet(p);
    // The arrow runs from 8.5 to 15 and so crosses the sheet's right edge at 10.5.
    RightArrow(p, 8.5, 8);
}

void Print(QPainter& p)
{
    // The order makes the paper seem to pass through: the body covers the foot of the upper sheet,
    // and the lower sheet covers the body.
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(Metal);
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.fillRect(QRectF(11.5, 8, 1.5, 1.5), Arrow);
}

// A palette: the pictures of the board come from the chosen set.
void GfxSet(QPainter& p)
{
    QPainterPath palette;
    palette.addEllipse(QRectF(1.5, 2.5, 13, 11));
    QPainterPath thumbHole;
    thumbHole.addEllipse(QRectF(8.5, 8.5, 3, 3));
    p.setBrush(LightSquare);
    // Cutting the hole out of the path leaves it transparent and gives it an outline.
    p.drawPath(palette.subtracted(thumbHole));
    const QColor paints[] = {QColor(200, 40, 40), Disk, Arrow, DarkSquare};
    const QPointF spots[] = {{4.5, 6}, {7.5, 4.8}, {10.8, 5.8}, {4.8, 9.8}};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(paints[i]);
        p.drawEllipse(spots[i], 1.4, 1.4);
    }
}

// A cog: the engine that solves.
void Engine(QPainter& p)
{
    const QPointF centre(8, 8);
    QPainterPath cog;
    constexpr int Teeth = 8;
    // Each turn adds 45 degrees. A tooth reaches from 4 to 7 units off the centre, so its inner
    // end lies within the wheel of radius 5 and the union has no gaps or inner outlines.
    for (int i = 0; i < Teeth; ++i) {
        QTransform turn;
        turn.translate(centre.x(), centre.y());
        turn.rotate(360.0 * i / Teeth);
        QPainterPath tooth;
        tooth.addRect(QRectF(-1.5, -7, 3, 3));
        cog = cog.united(turn.map(tooth));
    }
    QPainterPath wheel;
    wheel.addEllipse(centre, 5, 5);
    cog = cog.united(wheel);
    QPainterPath axle;
    axle.addEllipse(centre, 2, 2);
    p.setBrush(Metal);
    p.drawPath(cog.subtracted(axle));
}

void About(QPainter& p)
{
    p.setBrush(Info);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font("DejaVu Sans");
    font.setBold(true);
    // Counted in grid units, as the painter is scaled: 11 becomes 22 device pixels.
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, "?");
}

void StepStart(QPainter& p)
{
    p.setBrush(Outline);
    p.drawRect(QRectF(3, 3.5, 1.5, 9));
    QPolygonF back;
    // The tip is at the left, against the bar: back to the start, where the other steps point
    // right.
    back << QPointF(12.5, 3.5) << QPointF(5.5, 8) << QPointF(12.5, 12.5);
    p.setBrush(Paper);
    p.drawPolygon(back);
}

// White's key move.
void StepKeyMove(QPainter& p)
{
    Triangle(p, 5, Paper);
}

// White's key move, then Black's reply.
void StepReply(QPainter& p)
{
    Triangle(p, 2, Paper);
    Triangle(p, 8, Outline);
}

// White's key move, Black's reply, White's mate.
void StepMate(QPainter& p)
{
    // The triangles start 4.5 apart but are 6 wide, so each covers the tip of the one before, and
    // the last ends at 16, the edge of the grid.
    Triangle(p, 1, Paper);
    Triangle(p, 5.5, Outline);
    Triangle(p, 10, Paper);
}

}  // namespace

// Paints a new icon at every call, which needs a running QGuiApplication because of the pixmap. A
// value outside the enumeration gives a null icon.
QIcon ActionPicture(TActionPicture picture)
{
    switch (picture) {
    case TActionPicture::EmptyBoard:
        return Draw(EmptyBoard);
    case TActionPicture::OpenBoard:
        return Draw(OpenBoard);
    case TActionPicture::SaveBoard:
        return Draw(SaveBoard);
    case TActionPicture::ImportText:
        return Draw(ImportText);
    case TActionPicture::ExportText:
        return Draw(ExportText);
    case TActionPicture::Print:
        return Draw(Print);
    case TActionPicture::GfxSet:
        return Draw(GfxSet);
    case TActionPicture::Engine:
        return Draw(Engine);
    case TActionPicture::About:
        return Draw(About);
    }
    return {};
}

// Each further step adds a triangle to the row; a step not listed here gives a null icon.
QIcon StepPicture(TStep step)
{
    switch (step) {
    case TStep::NoMove:
        return Draw(StepStart);
    case TStep::KeyMove:
        return Draw(StepKeyMove);
    case TStep::BlackReply:
        return Draw(StepReply);
    case TStep::WhiteMate:
        return Draw(StepMate);
    }
    return {};
}

}  // namespace workbench
