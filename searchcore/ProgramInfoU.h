// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every program of the project answers to --version and --help, so
// that a user, a packager and help2man get the same from each.

#include <optional>
#include <string>

namespace searchcore {

// The project's version, as the build states it.
std::string ProjectVersion();

// The text of --version: the program's name and version, the copyright
// and the licence.
std::string VersionText(const std::string& program);

// Looks at the program's first argument: "--help" prints help, "--version"
// the version text, both on standard output, and the program ends with 0;
// any other argument that starts with "--" is an unknown option, said on
// standard error, and the program ends with 2. None when the program goes
// on (no argument, or one that is not an option).
std::optional<int> AnswerStandardOption(int argc, char** argv, const std::string& program, const std::string& help);

}  // namespace searchcore
