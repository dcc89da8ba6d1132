// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sockets of the engine link's services as a test sees them from
// outside: where a service's socket lies, a socket left behind by a program
// that was killed, and a raw client that writes bytes of its own choosing
// and reads whatever comes back.

#include <QLocalSocket>
#include <string>

namespace testcommon {

// The socket file of a service in the service folder now in use.
std::string SocketOf(const std::string& service);
bool SocketExists(const std::string& service);

// Binds a socket file at the path and closes it without listening, as a
// program that was killed leaves it; false when it could not be bound.
bool LeaveStaleSocket(const std::string& path);

// A raw client of a service, connected on construction (the test fails
// when it cannot connect).
struct RawPeer {
    QLocalSocket socket;
    explicit RawPeer(const std::string& service);
    void Write(const std::string& bytes);
    // Everything that arrives until the service closes or the time is up.
    std::string ReadUntilClosed(int ms = 3000);
    // What arrives until there are count bytes or the time is up.
    std::string ReadBytes(size_t count, int ms = 3000);
};

}  // namespace testcommon
