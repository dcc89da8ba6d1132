// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Connects the libraries without Qt to the running application: their beep
// sounds the system beep, and a long search lets the window repaint.

namespace ui {

// Makes searchcore::Beep() sound QApplication::beep().
void InstallBeepHook();

// Lets a list trace handle pending window events after every line.
void InstallPendingMessagesHook();

}  // namespace ui
