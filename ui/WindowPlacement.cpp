// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

QMargins MarginsOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

}  // namespace

QRect ClientAreaInFrame(QRect frame, const QMargins& margins, const QRect& workArea)
{
    // Top to bottom the whole frame; across, its top left corner, where the
    // title bar begins: a window may stand partly beyond the right edge.
    frame.setHeight(std::min(frame.height(), workArea.height()));
    frame.moveBottom(std::min(frame.bottom(), workArea.bottom()));
    frame.moveTop(std::max(frame.top(), workArea.top()));
    frame.moveLeft(std::clamp(frame.left(), workArea.left(), workArea.right()));
    return frame.marginsRemoved(margins);
}

QRect FrameOnWorkArea(QRect frame, const QRect& workArea)
{
    // Back over the right and bottom edges first, then over the left and
    // top ones, so that a frame as large as the work area keeps its title
    // bar and its left edge on it.
    frame.setSize(frame.size().boundedTo(workArea.size()));
    frame.moveRight(std::min(frame.right(), workArea.right()));
    frame.moveBottom(std::min(frame.bottom(), workArea.bottom()));
    frame.moveLeft(std::max(frame.left(), workArea.left()));
    frame.moveTop(std::max(frame.top(), workArea.top()));
    return frame;
}

QMargins FrameMargins(const QWidget& window, const QWidget& framedWindow)
{
    const QMargins own = MarginsOf(window);
    return own.isNull() ? MarginsOf(framedWindow) : own;
}

QRect PlaceFrame(QWidget& window, const QRect& frame, const QWidget& framedWindow)
{
    const QRect workArea = framedWindow.screen()->availableGeometry();
    const QMargins margins = FrameMargins(window, framedWindow);
    const QRect client = ClientAreaInFrame(frame, margins, workArea);
    window.setGeometry(client);
    return client.marginsAdded(margins);
}

QRect FitFrame(QWidget& window, const QRect& frame, const QWidget& framedWindow)
{
    const QRect placed = FrameOnWorkArea(frame, framedWindow.screen()->availableGeometry());
    window.setGeometry(placed.marginsRemoved(FrameMargins(window, framedWindow)));
    return placed;
}

QRect PlaceFrameAt(QWidget& window, QPoint frameTopLeft, const QWidget& framedWindow)
{
    return PlaceFrame(window, QRect(frameTopLeft, window.size().grownBy(FrameMargins(window, framedWindow))),
                      framedWindow);
}

int TitleBarWidth(const QWidget& window)
{
    // The icon, minimise, maximise and close, and the ends of the bar.
    constexpr int Buttons = 5;
    QFont font = window.font();
    font.setBold(true);
    const int buttonSize = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + Buttons * buttonSize;
}

}  // namespace ui
