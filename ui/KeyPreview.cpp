// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

KeyPreview::KeyPreview(QWidget& window, Handler handler)
    : QObject(&window), FWindow(window), FHandler(std::move(handler))
{
    // Key presses go to the focused widget first; only the application sees
    // them before it does.
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != &FWindow)
        return false;
    return FHandler(*static_cast<QKeyEvent*>(event));
}

}  // namespace ui
