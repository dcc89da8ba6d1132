// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Counts the system beeps while it lives, in place of the real beep, and puts
// back the beep it replaced when it goes.

#include <functional>

namespace testcommon {

class BeepCounter {
public:
    BeepCounter();
    ~BeepCounter();
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    // The beeps since it was made or last reset.
    int Count() const { return FCount; }
    void Reset() { FCount = 0; }

private:
    int FCount = 0;
    std::function<void()> FPrevious;
};

}  // namespace testcommon
