#include "WaitU.h"

#include <QEventLoop>
#include <QTimer>

namespace enginelink {

TWaitLimit TWaitLimit::Within(int timeoutMs)
{
    return TWaitLimit{QDeadlineTimer(timeoutMs, Qt::PreciseTimer), {}};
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
            wake.start(static_cast<int>(limit.Deadline.remainingTime()));
        loop.processEvents(flags);
    }
    return true;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    return WaitUntil(done, TWaitLimit::Within(timeoutMs));
}

}  // namespace enginelink
