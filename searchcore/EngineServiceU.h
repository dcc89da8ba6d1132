// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The service of an external engine as both programs' settings keep it: the
// list of services remembered in the service field, and the service name of
// an engine program the user picks as a file.

#include <cstddef>
#include <string>
#include <vector>

namespace searchcore {

// Puts name at the head of the remembered names (moving it there when it is
// already listed, letter case counting) and keeps at most maxCount of them,
// newest first.
void RememberService(std::vector<std::string>& names, const std::string& name, size_t maxCount);

// The service name for an engine program chosen as a file: its name without
// extension, with its folder (and final separator) in front unless that
// folder is exactly the program's own folder, given with its final
// separator. Both paths use "/" between folders.
std::string ServiceNameFromProgramFile(const std::string& filePath, const std::string& programFolder);

}  // namespace searchcore
