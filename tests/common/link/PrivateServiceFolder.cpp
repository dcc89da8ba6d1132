// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateServiceFolder.h"

namespace testcommon {

PrivateServiceFolder::PrivateServiceFolder()
    : FSaved(qgetenv("XDG_RUNTIME_DIR")), FWasSet(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
{
    qputenv("XDG_RUNTIME_DIR", FFolder.path().toLocal8Bit());
}

PrivateServiceFolder::~PrivateServiceFolder()
{
    if (FWasSet)
        qputenv("XDG_RUNTIME_DIR", FSaved);
    else
        qunsetenv("XDG_RUNTIME_DIR");
}

}  // namespace testcommon
