// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <iostream>

#include "Settings.h"

namespace ui {

namespace {

QMargins MarginsOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// Where the places of the other windows are kept among the settings.
const QString PlacementKey = "Finestre";

// Watches its window: gives the kept place back at the first showing and
// keeps the place at every hiding and when the program ends.
class TPlacementKeeper : public QObject {
public:
    TPlacementKeeper(QWidget& window, const QString& name) : QObject(&window), FWindow(window), FName(name)
    {
        window.installEventFilter(this);
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            if (FWindow.isVisible())
                Keep();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &FWindow && event->type() == QEvent::Show && !FRestored) {
            FRestored = true;
            Restore();
        } else if (watched == &FWindow && event->type() == QEvent::Hide && FRestored) {
            Keep();
        }
        return false;
    }

private:
    void Keep()
    {
        try {
            SaveWindowPlace(FWindow, PlacementKey, FName);
        } catch (const std::exception& e) {
            // The place is a convenience: the window works on without it.
            std::cerr << "place of the window " << FName.toStdString() << " not kept: " << e.what() << '\n';
        }
    }

    void Restore()
    {
        try {
            RestoreWindowPlace(FWindow, PlacementKey, FName);
        } catch (const std::exception& e) {
            std::cerr << "place of the window " << FName.toStdString() << " not read: " << e.what() << '\n';
        }
    }

    QWidget& FWindow;
    QString FName;
    bool FRestored = false;
};

}  // namespace

void KeepPlacement(QWidget& window, const QString& name)
{
    new TPlacementKeeper(window, name);
}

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

QRect FrameBeside(QSize frameSize, int minimumWidth, const QRect& mainFrame, const QRect& workArea)
{
    QRect frame(QPoint(mainFrame.right() + 1, mainFrame.top()), frameSize.boundedTo(workArea.size()));
    const int roomRight = workArea.right() - mainFrame.right();
    const int roomLeft = mainFrame.left() - workArea.left();
    const bool left = roomRight < frame.width() && (roomLeft >= frame.width() || roomLeft > roomRight);
    const int room = left ? roomLeft : roomRight;
    if (room < frame.width())
        frame.setWidth(std::max(room, std::min(minimumWidth, frame.width())));
    if (left)
        frame.moveRight(mainFrame.left() - 1);
    return FrameOnWorkArea(frame, workArea);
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

void SaveWindowPlace(const QWidget& window, const QString& key, const QString& name)
{
    Settings settings;
    settings.WriteString(key, name, QString::fromLatin1(window.saveGeometry().toBase64()));
    settings.Flush();
}

bool RestoreWindowPlace(QWidget& window, const QString& key, const QString& name)
{
    const QByteArray saved = QByteArray::fromBase64(Settings().ReadString(key, name).toLatin1());
    return !saved.isEmpty() && window.restoreGeometry(saved);
}

QRect PlaceBeside(QWidget& window, const QWidget& mainWindow)
{
    const QMargins margins = FrameMargins(window, mainWindow);
    // A window not shown yet may still be smaller than its layout lets it
    // be, with the fonts and margins of its style not yet taken.
    window.ensurePolished();
    const QSize smallest = window.minimumSizeHint().grownBy(margins);
    const QSize size = window.size().grownBy(margins).expandedTo(smallest);
    const QRect frame = FrameBeside(size, smallest.width(), mainWindow.frameGeometry(),
                                    mainWindow.screen()->availableGeometry());
    window.setGeometry(frame.marginsRemoved(margins));
    return frame;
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
