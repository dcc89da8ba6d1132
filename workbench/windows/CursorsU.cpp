// SPDX-License-Identifier: GPL-3.0-or-later
#include "CursorsU.h"

#include <QPixmap>

// The resources live in a static library: the linker keeps them only when
// something registers them by name, once.
static bool InitCursorResources()
{
    Q_INIT_RESOURCE(cursors);
    return true;
}

namespace workbench {

QCursor ResourceCursor(const QString& name)
{
    [[maybe_unused]] static const bool registered = InitCursorResources();
    const QPixmap picture(":/cursors/" + name);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    // The cursor points with its top left pixel.
    return QCursor(picture, 0, 0);
}

}  // namespace workbench
