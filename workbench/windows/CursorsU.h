// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own mouse cursors, kept as resources under their names:
// "CURSOR1", the pointer of the main window, and "CURSORB", the pointer
// that carries a piece while it is dragged to a place that takes it.

#include <QCursor>
#include <QString>

namespace workbench {

// The cursor of that name from the program's resources, or the standard
// arrow when the resources hold none; scaled with its hot spot, so that a
// cursor carrying a piece grows with the pieces.
QCursor ResourceCursor(const QString& name, int scalePercent = 100);

}  // namespace workbench
