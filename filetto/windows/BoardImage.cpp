// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardImage.h"

#include <QMouseEvent>
#include <QPainter>

namespace filetto {

namespace {

// The marks' point sizes are meant for a screen of 96 dots per inch.
constexpr int kDotsPerMetre = 3780;

}  // namespace

TBoardImage::TBoardImage(QWidget* parent) : QWidget(parent) {}

QImage& TBoardImage::Picture()
{
    // Painted in the widget's coordinates, stored at the screen's own
    // resolution so that the marks stay sharp on a high-density screen.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (FPicture.size() != pixels || FPicture.devicePixelRatio() != ratio) {
        FPicture = QImage(pixels, QImage::Format_RGB32);
        FPicture.setDevicePixelRatio(ratio);
        FPicture.setDotsPerMeterX(kDotsPerMetre);
        FPicture.setDotsPerMeterY(kDotsPerMetre);
    }
    return FPicture;
}

void TBoardImage::paintEvent(QPaintEvent*)
{
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), FPicture);
}

void TBoardImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
}

void TBoardImage::resizeEvent(QResizeEvent*)
{
    emit Resized();
}

}  // namespace filetto
