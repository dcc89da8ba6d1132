#include "ProgramStartU.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>

#include "ClientConvU.h"
#include "ProgramLookupU.h"
#include "ServiceFolderU.h"
#include "WaitU.h"

namespace enginelink {

namespace {

// How often a started engine is asked whether its service is there.
constexpr int RetryMs = 50;

}  // namespace

bool OpenStartingEngine(TClientConversation& conversation, const std::string& name, const std::string& topic,
                        const TWaitLimit& limit)
{
    const std::string service = ServiceOfName(name);
    if (conversation.Open(service, topic, limit))
        return true;
    if (limit.Over())
        return false;
    const std::string program = FindProgram(name, {QCoreApplication::applicationDirPath().toStdString()},
                                            SearchPath(), TNameCase::AsWrittenThenLower);
    if (program.empty())
        return false;
    if (!QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(topic)}))
        return false;
    while (!limit.Over()) {
        if (conversation.Open(service, topic, limit))
            return true;
        // Waiting with the event loop running keeps the window painting.
        TWaitLimit pause = limit;
        pause.Deadline = std::min(limit.Deadline, TWaitLimit::Within(RetryMs).Deadline);
        WaitUntil([] { return false; }, pause);
    }
    return false;
}

}  // namespace enginelink
