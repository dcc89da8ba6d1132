// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opening a conversation as the programs do: when the service is not there
// yet, its engine program is started and given time to register.

#include <string>

#include "WaitU.h"

namespace enginelink {

class TClientConversation;

// How long a whole connection may take: the first attempt, the start of the
// engine program and its registration together.
inline constexpr int StartTimeoutMs = 10000;

// Closes the conversation, then opens it on the service that name gives
// (without folder and extension) and topic. When that fails and the name is
// not empty, starts the engine program detached (the file the name gives
// beside this program or along PATH, as written or in lower case), with the
// topic as its one argument and no shell, and tries to connect again until
// the service answers. Everything keeps within the limit. Whether the
// conversation is open.
bool OpenStartingEngine(TClientConversation& conversation, const std::string& name, const std::string& topic,
                        const TWaitLimit& limit = TWaitLimit::Within(StartTimeoutMs));

// Why OpenStartingEngine failed, in words for the user: why the
// conversation did not open and, when no program of that name was there to
// start, that too.
std::string WhyEngineNotOpen(const TClientConversation& conversation, const std::string& name);

}  // namespace enginelink
