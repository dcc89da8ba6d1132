// SPDX-License-Identifier: GPL-3.0-or-later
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

// The engine program the name gives, or empty when there is none.
std::string EngineProgram(const std::string& name)
{
    return FindProgram(name, {QCoreApplication::applicationDirPath().toStdString()}, SearchPath(),
                       TNameCase::AsWrittenThenLower);
}

}  // namespace

bool OpenStartingEngine(TClientConversation& conversation, const std::string& name, const std::string& topic,
                        const TWaitLimit& limit)
{
    const std::string service = ServiceOfName(name);
    if (conversation.Open(service, topic, limit))
        return true;
    if (limit.Over())
        return false;
    const std::string program = EngineProgram(name);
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

std::string WhyEngineNotOpen(const TClientConversation& conversation, const std::string& name)
{
    std::string why = conversation.WhyNotOpen();
    if (EngineProgram(name).empty())
        why += "; nessun programma \"" + name + "\" da avviare";
    return why;
}

}  // namespace enginelink
