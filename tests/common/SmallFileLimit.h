// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// While it lives, no file of the process may grow past a few bytes: every
// write beyond them fails as on a full disk (the signal the limit would
// raise is ignored meanwhile). Puts the old limit back when it goes.

#include <sys/resource.h>

namespace testcommon {

class SmallFileLimit {
public:
    explicit SmallFileLimit(rlim_t bytes = 4);
    ~SmallFileLimit();
    SmallFileLimit(const SmallFileLimit&) = delete;
    SmallFileLimit& operator=(const SmallFileLimit&) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

}  // namespace testcommon
