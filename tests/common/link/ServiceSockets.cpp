// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServiceSockets.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <cstdio>

#include "ServiceFolderU.h"

namespace testcommon {

std::string SocketOf(const std::string& service)
{
    return enginelink::ServiceSocketPath(enginelink::ServiceFolder(), service);
}

bool SocketExists(const std::string& service)
{
    return QFile::exists(QString::fromStdString(SocketOf(service)));
}

bool LeaveStaleSocket(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

RawPeer::RawPeer(const std::string& service)
{
    socket.connectToServer(QString::fromStdString(SocketOf(service)));
    QVERIFY(socket.waitForConnected(2000));
}

void RawPeer::Write(const std::string& bytes)
{
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket.flush();
}

std::string RawPeer::ReadUntilClosed(int ms)
{
    QElapsedTimer timer;
    timer.start();
    std::string all;
    while (socket.state() == QLocalSocket::ConnectedState && timer.elapsed() < ms) {
        QTest::qWait(10);
        all += socket.readAll().toStdString();
    }
    if (socket.isOpen())
        all += socket.readAll().toStdString();
    return all;
}

std::string RawPeer::ReadBytes(size_t count, int ms)
{
    std::string all;
    QElapsedTimer timer;
    timer.start();
    while (all.size() < count && timer.elapsed() < ms) {
        QTest::qWait(10);
        all += socket.readAll().toStdString();
    }
    return all;
}

}  // namespace testcommon
