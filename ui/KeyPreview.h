// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lets a window see the key presses meant for any of its widgets before
// those widgets do, so that its hot keys work wherever the focus is.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

class KeyPreview : public QObject {
    Q_OBJECT

public:
    // The handler returns true for a key it consumed; the focused widget
    // then never sees it.
    using Handler = std::function<bool(const QKeyEvent& key)>;

    KeyPreview(QWidget& window, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& FWindow;
    Handler FHandler;
};

}  // namespace ui
