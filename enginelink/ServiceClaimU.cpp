// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServiceClaimU.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>

namespace enginelink {

namespace {

// The socket files a signal removes, in storage that the handler may read
// without taking a lock or allocating: a slot holds a path while its flag
// is set.
constexpr size_t SignalSlots = 8;
constexpr size_t SocketPathRoom = 4096;
struct TSignalSlot {
    std::atomic<bool> Used{false};
    char Path[SocketPathRoom] = {};
};
std::array<TSignalSlot, SignalSlots> SignalSocketFiles;
std::mutex SlotsMutex;

constexpr std::array<int, 3> EndingSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveSocketsAndEnd(int signal)
{
    for (TSignalSlot& slot : SignalSocketFiles)
        if (slot.Used.load())
            ::unlink(slot.Path);
    // Ends as the signal would have ended the program, status included.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Installs the handler once, for the signals whose default would end the
// program; a signal the program (or whoever started it, as nohup does)
// chose to ignore or handle stays as it is.
void InstallSignalHandlers()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (int signal : EndingSignals) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
                continue;
            struct sigaction ours {};
            ours.sa_handler = RemoveSocketsAndEnd;
            sigemptyset(&ours.sa_mask);
            ::sigaction(signal, &ours, nullptr);
        }
    });
}

}  // namespace

TServiceClaim::~TServiceClaim()
{
    Release();
}

bool TServiceClaim::Claim(const std::string& socketPath, std::string& why)
{
    why.clear();
    Release();
    const std::string lockPath = socketPath + ".lock";
    // Close-on-exec: an engine program this one starts must not inherit the
    // claim and keep the name after this program has ended.
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        why = "cannot open " + lockPath + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK)
            why = "cannot lock " + lockPath + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    // The lock file stays when the claim ends: removing it would let two
    // programs lock two different files of the same name.
    FLock = fd;
    FSocketPath = socketPath;
    RemoveSocketOnSignal();
    return true;
}

void TServiceClaim::Release()
{
    if (FLock < 0)
        return;
    ForgetSocket();
    ::close(FLock);
    FLock = -1;
}

void TServiceClaim::RemoveSocketOnSignal()
{
    if (FSocketPath.size() >= SocketPathRoom)
        return;
    InstallSignalHandlers();
    const std::lock_guard<std::mutex> guard(SlotsMutex);
    for (size_t i = 0; i < SignalSlots; ++i) {
        TSignalSlot& slot = SignalSocketFiles[i];
        if (slot.Used.load())
            continue;
        std::memcpy(slot.Path, FSocketPath.c_str(), FSocketPath.size() + 1);
        slot.Used.store(true);
        FSignalSlot = static_cast<int>(i);
        return;
    }
}

void TServiceClaim::ForgetSocket()
{
    if (FSignalSlot < 0)
        return;
    const std::lock_guard<std::mutex> guard(SlotsMutex);
    SignalSocketFiles[static_cast<size_t>(FSignalSlot)].Used.store(false);
    FSignalSlot = -1;
}

}  // namespace enginelink
