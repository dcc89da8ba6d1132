#pragma once

// Waiting for a peer without freezing the window: the event loop runs, user
// input held back, until the condition holds or the time is up.

#include <functional>

namespace enginelink {

// True when done() came true within timeoutMs.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace enginelink
