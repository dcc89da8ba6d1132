// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The recent files kept in the settings, read and written whole each time
// so that two windows never keep lists of their own.

#include <QString>

#include "RecentFilesU.h"

namespace workbench {

TRecentFiles ReadRecentFiles();
// A file just opened or saved goes first in the list.
void RememberRecentFile(TRecentKind kind, const QString& fileName);
// A file that is no longer there leaves the list.
void ForgetRecentFile(const QString& fileName);

}  // namespace workbench
