// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaitU.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace enginelink {

int TWaitLimit::RemainingMs() const
{
    // Rounded up, so that a wake at the end of the time finds it over.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(Deadline - TClock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
}

bool WaitUntil(const std::function<bool()>& done, const TWaitLimit& limit)
{
    // The timer only wakes the loop at the deadline; any event of the peer
    // or of the user wakes it sooner.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    const QEventLoop::ProcessEventsFlags flags =
        limit.Stopped ? QEventLoop::WaitForMoreEvents
                      : QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents;
    QEventLoop loop;
    while (!done()) {
        if (limit.Over())
            return false;
        if (!wake.isActive())
            wake.start(limit.RemainingMs());
        loop.processEvents(flags);
    }
    return true;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    return WaitUntil(done, TWaitLimit::Within(timeoutMs));
}

}  // namespace enginelink
