// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace workbench {

// Writes the contents into a temporary file in the target's folder and
// renames it over the target only once it is complete, so that a failed save
// never destroys the previous file. A failure raises searchcore::Error with
// the file name and the system's message, and leaves no temporary behind.
void WriteFileReplacing(const std::string& fileName, std::string_view contents);

}  // namespace workbench
