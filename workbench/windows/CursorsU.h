// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own mouse cursors, kept as resources under their names:
// "CURSOR1", the pointer of the main window. A piece dragged is carried by
// a pointer drawn from its own picture, not by a cursor of these.

#include <QCursor>
#include <QString>

namespace workbench {

// The cursor of that name from the program's resources, or the standard
// arrow when the resources hold none.
QCursor ResourceCursor(const QString& name);

}  // namespace workbench
