// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An image of the main window (a tray or the board): shows a picture that
// the window paints into and reports the left mouse button going down,
// moving and coming up on it, so that the window can drag pieces with plain
// mouse events. While the button is down the image keeps the mouse, so the
// moves and the release of a drag arrive here wherever the pointer goes;
// their points are given in global coordinates for that reason.

#include <QImage>
#include <QWidget>

namespace workbench {

class TImage : public QWidget {
    Q_OBJECT

public:
    explicit TImage(QWidget* parent);

    // The picture shown, from the image's top left corner; whatever it does
    // not cover stays the panel's colour.
    QImage Picture;

signals:
    // Where the button went down, in the image's own coordinates.
    void MouseDown(QPoint point);
    void MouseMove(QPoint globalPoint);
    void MouseUp(QPoint globalPoint);
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace workbench
