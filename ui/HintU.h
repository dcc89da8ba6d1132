// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A control's hint in two parts split by "|": the short part before it is
// the tool tip, the long part after it is what the status bar shows while
// the mouse is over the control. A hint without "|" is both.

#include <QString>

class QAction;
class QWidget;

namespace ui {

QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);

void SetHint(QWidget& control, const QString& hint);
void SetHint(QAction& action, const QString& hint);

}  // namespace ui
