// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImageU.h"

#include <QMouseEvent>
#include <QPainter>

namespace workbench {

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    // A click on the board or a tray takes the keyboard from the edits, so
    // that copy and paste then mean the position.
    setFocusPolicy(Qt::ClickFocus);
}

void TImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

void TImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit MouseDown(event->position().toPoint());
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        emit MouseMove(event->globalPosition().toPoint());
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit MouseUp(event->globalPosition().toPoint());
}

void TImage::resizeEvent(QResizeEvent*)
{
    emit Resized();
}

}  // namespace workbench
