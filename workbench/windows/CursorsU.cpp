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

QCursor ResourceCursor(const QString& name, int scalePercent)
{
    [[maybe_unused]] static const bool registered = InitCursorResources();
    const QPixmap picture(":/cursors/" + name);
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    const QSize size = picture.size() * scalePercent / 100;
    // Both cursors point with their top left pixel, which stays their hot
    // spot at every scale.
    constexpr int HotSpotX = 0;
    constexpr int HotSpotY = 0;
    return QCursor(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                   HotSpotX * scalePercent / 100, HotSpotY * scalePercent / 100);
}

}  // namespace workbench
