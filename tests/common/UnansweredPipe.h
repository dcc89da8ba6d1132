// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A named pipe that nobody writes to: a program that opens it for reading
// the ordinary way waits for a writer for ever. So that a test of such a
// program ends either way, the pipe answers once after a grace time by
// opening itself for writing and closing again, which lets a waiting reader
// go on with an empty read; the test then sees that the reader had waited.

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testcommon {

class UnansweredPipe {
public:
    // Makes the pipe; raises std::runtime_error when it cannot.
    explicit UnansweredPipe(std::string path);
    // Removes the pipe.
    ~UnansweredPipe();
    UnansweredPipe(const UnansweredPipe&) = delete;
    UnansweredPipe& operator=(const UnansweredPipe&) = delete;

    const std::string& Path() const { return FPath; }
    // Call once the reader has returned: true when it had to be released
    // because it was still waiting after the grace time.
    bool ReaderHadToBeReleased();

private:
    void Watch();
    void Stop();

    std::string FPath;
    std::mutex FMutex;
    std::condition_variable FStopped;
    bool FStop = false;
    bool FReleased = false;
    std::thread FWatcher;
};

}  // namespace testcommon
