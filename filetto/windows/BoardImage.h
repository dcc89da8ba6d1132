// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game window's picture of the board: shows a bitmap that the window
// paints, reports mouse presses on it and changes of its size. Until the
// window paints for the first time it shows nothing.

#include <QImage>
#include <QWidget>

namespace filetto {

class TBoardImage : public QWidget {
    Q_OBJECT

public:
    explicit TBoardImage(QWidget* parent);

    // The bitmap to paint into, made as large as the widget now is.
    QImage& Picture();

signals:
    void MouseDown(int x, int y);
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage FPicture;
};

}  // namespace filetto
