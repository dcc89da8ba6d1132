// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace filetto {

namespace {

// Paints the tool bar icons in code: each public function passes Draw a lambda with its strokes,
// and Draw supplies the blank picture, the antialiased painter and the finished icon. The lambdas'
// coordinates are written for a 24 by 24 picture centred on (12, 12), with y growing downwards, so
// a change of kSide alone would not scale the drawings.
constexpr int kSide = 24;

QIcon Draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap picture(kSide, kSide);
    // A new QPixmap holds undefined pixels, so the background must be cleared before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    // The painter must let go of the picture before the icon takes it.
    painter.end();
    return QIcon(picture);
}

}  // namespace

QIcon NewGameIcon()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        // Lines at 9 and 15 cut the square from 3 to 21 into nine cells of side 6.
        for (int i = 1; i <= 2; ++i) {
            p.drawLine(QPointF(3 + 6 * i, 3), QPointF(3 + 6 * i, 21));
            p.drawLine(QPointF(3, 3 + 6 * i), QPointF(21, 3 + 6 * i));
        }
        p.setPen(QPen(QColor(200, 30, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(7.5, 7.5));
        p.drawLine(QPointF(7.5, 4.5), QPointF(4.5, 7.5));
        p.setPen(QPen(QColor(30, 70, 200), 2.0));
        p.drawEllipse(QPointF(12, 12), 2.2, 2.2);
    });
}

QIcon EngineIcon()
{
    return Draw([](QPainter& p) {
        const QPointF centre(12, 12);
        QPainterPath gear;
        constexpr int kTeeth = 8;
        for (int i = 0; i < kTeeth * 2; ++i) {
            // Even steps are tooth tips and odd ones the gaps. Each step spans 22.5 degrees around
            // its own middle, so step 0 runs from -11.25 to 11.25 degrees at radius 10.5.
            const double radius = i % 2 == 0 ? 10.5 : 7.5;
            const double from = (i - 0.5) * M_PI / kTeeth;
            const double to = (i + 0.5) * M_PI / kTeeth;
            const QPointF a = centre + radius * QPointF(qCos(from), qSin(from));
            const QPointF b = centre + radius * QPointF(qCos(to), qSin(to));
            if (i == 0)
                gear.moveTo(a);
            else
                gear.lineTo(a);
            gear.lineTo(b);
        }
        gear.closeSubpath();
        gear.addEllipse(centre, 3.5, 3.5);
        // By the odd-even rule the inner circle, enclosed by two outlines, stays an empty hole.
        gear.setFillRule(Qt::OddEvenFill);
        p.setPen(QPen(QColor(50, 50, 50), 1));
        p.setBrush(QColor(140, 140, 150));
        p.drawPath(gear);
    });
}

QIcon AboutIcon()
{
    return Draw([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 100, 200));
        p.drawEllipse(QPointF(12, 12), 10.5, 10.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 7), 1.8, 1.8);
        p.drawRoundedRect(QRectF(10.3, 10, 3.4, 9), 1, 1);
    });
}

QIcon MoveTimesIcon()
{
    return Draw([](QPainter& p) {
        p.setPen(QPen(QColor(50, 50, 50), 1.8));
        p.setBrush(QColor(255, 250, 225));
        p.drawEllipse(QPointF(12, 12), 10, 10);
        for (int hour = 0; hour < 12; hour += 3) {
            // Each hour is 30 degrees, clockwise from the top: hour 3 gives 90 degrees and a mark
            // from (19.5, 12) to (21, 12).
            const double angle = hour * M_PI / 6;
            p.drawLine(QPointF(12 + 7.5 * qSin(angle), 12 - 7.5 * qCos(angle)),
                       QPointF(12 + 9 * qSin(angle), 12 - 9 * qCos(angle)));
        }
        p.setPen(QPen(QColor(20, 20, 20), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 12), QPointF(12, 5.5));
        p.drawLine(QPointF(12, 12), QPointF(16.5, 14.5));
    });
}

}  // namespace filetto
