// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Waiting for a peer without freezing the window: the event loop runs until
// the condition holds, the time is up or the user stops the wait. The limit
// itself holds no Qt, so that code without Qt can pass one along.

#include <chrono>
#include <functional>

namespace enginelink {

// How long a wait may last, and what may end it sooner. One limit can bound
// several waits in a row, so that a whole connection keeps one deadline.
struct TWaitLimit {
    using TClock = std::chrono::steady_clock;

    // A limit ending timeoutMs from now, which only the time ends.
    static TWaitLimit Within(int timeoutMs)
    {
        return TWaitLimit{TClock::now() + std::chrono::milliseconds(timeoutMs), {}};
    }

    TClock::time_point Deadline;
    // When given, the user may act during the wait (a modal dialog keeps the
    // input to itself) and true ends the wait at once. Without it, user
    // input is held back until the wait is over.
    std::function<bool()> Stopped;

    bool Over() const { return TClock::now() >= Deadline || (Stopped && Stopped()); }
    // The whole milliseconds left until the deadline, none once it passed.
    int RemainingMs() const;
};

// True when done() came true before the limit was over.
bool WaitUntil(const std::function<bool()>& done, const TWaitLimit& limit);
// True when done() came true within timeoutMs.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace enginelink
