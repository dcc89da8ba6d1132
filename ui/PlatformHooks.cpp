// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlatformHooks.h"

#include <QApplication>
#include <QElapsedTimer>

#include "BeepU.h"
#include "DebugU.h"

namespace ui {

namespace {

// A traced search can write hundreds of thousands of lines; handling the
// window's events after each one would take longer than the search itself.
// A few dozen times a second keeps the list repainting and the window alive.
constexpr qint64 kPendingMessagesIntervalMs = 30;

}  // namespace

void InstallBeepHook()
{
    searchcore::SetBeepHook([] { QApplication::beep(); });
}

void InstallPendingMessagesHook()
{
    searchcore::SetPendingMessagesHook([sinceLastTime = QElapsedTimer()]() mutable {
        if (sinceLastTime.isValid() && !sinceLastTime.hasExpired(kPendingMessagesIntervalMs))
            return;
        QCoreApplication::processEvents();
        sinceLastTime.start();
    });
}

}  // namespace ui
