// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The claim of a service name, held for the life of its server: a lock on a
// file beside the socket ("<socket>.lock"), so that of two programs that
// register one name at the same moment exactly one holds it; and the
// removal of the socket file when the program is ended by a signal.

#include <string>

namespace enginelink {

class TServiceClaim {
public:
    TServiceClaim() = default;
    ~TServiceClaim();
    TServiceClaim(const TServiceClaim&) = delete;
    TServiceClaim& operator=(const TServiceClaim&) = delete;

    // Takes the lock of the socket's name without waiting; false when
    // another program holds it, with the system's reason in why when the
    // lock file could not be used at all (empty when it is merely taken).
    // While the claim is held, SIGINT, SIGTERM and SIGHUP remove the socket
    // file before they end the program (a signal the program ignores stays
    // ignored).
    bool Claim(const std::string& socketPath, std::string& why);
    // Drops the claim; the socket file must be gone already, as only the
    // holder may remove it.
    void Release();

private:
    void RemoveSocketOnSignal();
    void ForgetSocket();

    int FLock = -1;
    std::string FSocketPath;
    int FSignalSlot = -1;
};

}  // namespace enginelink
