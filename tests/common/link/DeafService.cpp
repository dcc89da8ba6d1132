// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeafService.h"

#include <QtGlobal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ServiceFolderU.h"

namespace testcommon {

DeafService::DeafService(const std::string& service)
    : FPath(enginelink::ServiceSocketPath(enginelink::ServiceFolder(), service)),
      FSocket(socket(AF_UNIX, SOCK_STREAM, 0))
{
    if (!enginelink::PrepareServiceFolder(enginelink::ServiceFolder()).empty())
        qFatal("the service folder cannot be used");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (FSocket < 0 || FPath.size() >= sizeof(address.sun_path))
        qFatal("cannot make a socket for %s", FPath.c_str());
    std::memcpy(address.sun_path, FPath.c_str(), FPath.size() + 1);
    unlink(FPath.c_str());
    // A long queue: every client is let in by the system and left waiting.
    if (bind(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(FSocket, 64) != 0)
        qFatal("cannot listen on %s", FPath.c_str());
}

DeafService::~DeafService()
{
    close(FSocket);
    unlink(FPath.c_str());
}

}  // namespace testcommon
