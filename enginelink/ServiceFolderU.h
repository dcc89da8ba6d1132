// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the services of the engine link live: one socket file per service
// in a folder that only the user's own programs may use.

#include <string>

namespace enginelink {

// The folder of the services: "$XDG_RUNTIME_DIR/dde" when that variable is
// set, else "<temp>/dde-<user id>".
std::string ServiceFolder();

// Creates the folder (mode 0700) when it is missing and checks that it
// belongs to this user and is closed to group and others. Returns an empty
// text when it may be used, else the reason, naming the folder.
std::string PrepareServiceFolder(const std::string& folder);

// The socket file of a service: its name in lower case, as service names
// are matched without regard to case, with ".dde" after it.
std::string ServiceSocketPath(const std::string& folder, const std::string& service);

// The service a configured name connects to: the name without any folder in
// front and without its extension; the folder serves only to start the
// engine program.
std::string ServiceOfName(const std::string& name);

// False for names that cannot be the file name of a socket: empty, or
// holding a path separator or a NUL after ServiceOfName took the folder away.
bool IsServiceName(const std::string& service);

}  // namespace enginelink
