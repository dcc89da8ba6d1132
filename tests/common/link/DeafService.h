// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A service of the engine link that is registered but never answers: its
// socket listens, so connecting succeeds, but no connection is ever
// accepted, and a client waits for an acknowledgement that never comes.

#include <string>

namespace testcommon {

class DeafService {
public:
    // Listens on the socket of the service in the current service folder;
    // aborts the test program when it cannot.
    explicit DeafService(const std::string& service);
    // Closes the socket and removes its file.
    ~DeafService();
    DeafService(const DeafService&) = delete;
    DeafService& operator=(const DeafService&) = delete;

private:
    std::string FPath;
    int FSocket;
};

}  // namespace testcommon
