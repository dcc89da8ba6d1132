// SPDX-License-Identifier: GPL-3.0-or-later
#include "Hourglass.h"

#include <QApplication>

namespace ui {

Hourglass::Hourglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

Hourglass::~Hourglass()
{
    QApplication::restoreOverrideCursor();
}

}  // namespace ui
