#include "ProgramStartU.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

#include "ClientConvU.h"
#include "ServiceFolderU.h"
#include "WaitU.h"

namespace enginelink {

namespace {

bool IsProgramFile(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

// How often a started engine is asked whether its service is there.
constexpr int RetryMs = 50;

}  // namespace

std::string FindEngineProgram(const std::string& name, const std::string& programFolder)
{
    if (name.empty())
        return {};
    const QString written = QString::fromStdString(name);
    const QFileInfo given(written);
    const QString lower = given.fileName().toLower();
    if (name.find('/') != std::string::npos) {
        for (const QString& path : {written, given.dir().filePath(lower)})
            if (IsProgramFile(path))
                return path.toStdString();
        return {};
    }
    for (const QString& file : {written, lower}) {
        const QString beside = QString::fromStdString(programFolder) + "/" + file;
        if (IsProgramFile(beside))
            return beside.toStdString();
    }
    for (const QString& file : {written, lower}) {
        const QString found = QStandardPaths::findExecutable(file);
        if (!found.isEmpty())
            return found.toStdString();
    }
    return {};
}

bool OpenStartingEngine(TClientConversation& conversation, const std::string& name, const std::string& topic,
                        const TWaitLimit& limit)
{
    const std::string service = ServiceOfName(name);
    if (conversation.Open(service, topic, limit))
        return true;
    if (limit.Over())
        return false;
    const std::string program = FindEngineProgram(name, QCoreApplication::applicationDirPath().toStdString());
    if (program.empty())
        return false;
    if (!QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(topic)}))
        return false;
    while (!limit.Over()) {
        if (conversation.Open(service, topic, limit))
            return true;
        // Waiting with the event loop running keeps the window painting.
        TWaitLimit pause = limit;
        pause.Deadline = std::min(limit.Deadline, QDeadlineTimer(RetryMs, Qt::PreciseTimer));
        WaitUntil([] { return false; }, pause);
    }
    return false;
}

}  // namespace enginelink
