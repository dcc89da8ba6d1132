// SPDX-License-Identifier: GPL-3.0-or-later
#include "UnansweredPipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace testcommon {

namespace {

// Long enough for any reader that does not wait, even on a loaded machine.
constexpr std::chrono::seconds GraceTime{10};

}  // namespace

UnansweredPipe::UnansweredPipe(std::string path) : FPath(std::move(path))
{
    if (::mkfifo(FPath.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo " + FPath + ": " + std::strerror(errno));
    FWatcher = std::thread([this] { Watch(); });
}

UnansweredPipe::~UnansweredPipe()
{
    Stop();
    ::unlink(FPath.c_str());
}

bool UnansweredPipe::ReaderHadToBeReleased()
{
    Stop();
    return FReleased;
}

void UnansweredPipe::Watch()
{
    std::unique_lock lock(FMutex);
    if (FStopped.wait_for(lock, GraceTime, [this] { return FStop; }))
        return;
    // Opening for writing without waiting succeeds only while a reader
    // has the pipe open.
    const int fd = ::open(FPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        FReleased = true;
        ::close(fd);
    }
}

void UnansweredPipe::Stop()
{
    {
        const std::lock_guard lock(FMutex);
        FStop = true;
    }
    FStopped.notify_all();
    if (FWatcher.joinable())
        FWatcher.join();
}

}  // namespace testcommon
