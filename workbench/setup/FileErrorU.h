// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace workbench {

// The wording of a file that cannot be opened, with the system's reason.
inline std::string CannotOpenFileMessage(const std::string& fileName, const std::string& reason)
{
    return "Cannot open file \"" + fileName + "\". " + reason;
}

}  // namespace workbench
