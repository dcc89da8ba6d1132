// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system beep, reachable from code without a window library: the
// program installs the real beep, tests install a counter.

#include <functional>

namespace searchcore {

// Sounds the installed beep; does nothing while none is installed.
void Beep();

// Installs the beep and returns the one it replaces, so that a test can put
// it back when it is done.
std::function<void()> SetBeepHook(std::function<void()> hook);

}  // namespace searchcore
