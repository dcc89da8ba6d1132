// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace workbench {

// Writes the contents into a temporary file in the target's folder and
// renames it over the target only once it is complete, so that a failed save
// never destroys the previous file. A target that is a symbolic link is
// written through it, as editors do: the file it leads to is replaced and
// the link stays. A failure raises searchcore::Error with the file name and
// the system's message, and leaves no temporary behind.
//
// The temporary is named after the file and the writing process
// (TemporaryNameFor); a save removes the temporaries of earlier saves of the
// same file whose process has ended (killed halfway, they would stay for
// ever).
void WriteFileReplacing(const std::string& fileName, std::string_view contents);

// The temporary of a save of the file name (no folder) by the process:
// ".NAME.PID.XXXXXX~", the X's made unique when it is created.
std::string TemporaryNameFor(const std::string& name, long pid);

}  // namespace workbench
