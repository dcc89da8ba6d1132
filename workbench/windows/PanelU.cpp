// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelU.h"

#include <QPainter>
#include <qdrawutil.h>

#include "BoardViewU.h"

namespace workbench {

// Paints two one-pixel bevels around a widget's contents; the constructor reserves margins of
// PanelFrameWidth for them.
TBevelPanel::TBevelPanel(QWidget* parent) : QWidget(parent)
{
    setContentsMargins(PanelFrameWidth, PanelFrameWidth, PanelFrameWidth, PanelFrameWidth);
}

void TBevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    qDrawShadePanel(&painter, outer, palette(), true, 1);
    // Skips the outer line and the border: a border of 3 would put the inner bevel 4 pixels in.
    const int inset = 1 + PanelBorderWidth;
    qDrawShadePanel(&painter, outer.adjusted(inset, inset, -inset, -inset), palette(), false, 1);
}

}  // namespace workbench
