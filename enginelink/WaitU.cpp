#include "WaitU.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace enginelink {

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    // The timer only wakes the loop at the deadline; any event of the peer
    // wakes it sooner.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QEventLoop loop;
    while (!done()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        if (!wake.isActive())
            wake.start(static_cast<int>(left));
        loop.processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

}  // namespace enginelink
