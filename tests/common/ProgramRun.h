// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs a program of the build as a separate process, the way a script would:
// an argument list (no shell), a given standard input, and what it wrote to
// its standard output and error collected.

#include <string>
#include <vector>

namespace testcommon {

struct ProgramRun {
    // The exit code, or -1 when the program did not exit by itself.
    int status = -1;
    std::string out;
    std::string err;
};

// Waits for the program to end. Raises std::runtime_error when it cannot be
// started.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input = "");

}  // namespace testcommon
