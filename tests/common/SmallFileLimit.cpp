// SPDX-License-Identifier: GPL-3.0-or-later
#include "SmallFileLimit.h"

#include <csignal>

namespace testcommon {

SmallFileLimit::SmallFileLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{bytes, FOld.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
}

SmallFileLimit::~SmallFileLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &FOld);
    std::signal(SIGXFSZ, FOldHandler);
}

}  // namespace testcommon
