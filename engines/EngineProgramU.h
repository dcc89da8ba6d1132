// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What both engine programs share: their knobs from the environment, the
// "--help" text, and the life of the program: register the service, serve
// every conversation, end after a stretch without any.

#include <functional>
#include <optional>
#include <string>

#include "ServerU.h"

namespace engines {

// How the engine may be made to misbehave, for tests; each is read from the
// environment variable of the engine's prefix and the knob's name.
struct TEngineKnobs {
    int DelayMs = 0;                     // DELAY_MS: wait before answering
    bool RefuseAdvise = false;           // REFUSE_ADVISE: refuse every hot link
    bool Silent = false;                 // SILENT: never answer
    std::optional<std::string> Answer;   // ANSWER: answer this text instead
    std::string ReplyService = "brivana";  // REPLY_SERVICE: where answers go
    int IdleMs = 60000;                  // IDLE_MS: end after this long idle
};

TEngineKnobs ReadKnobs(const std::string& prefix);

// The knobs' part of the "--help" text.
std::string KnobsHelp(const std::string& prefix);

// Runs the engine: "--help" prints help; otherwise registers the service,
// serves until no conversation has been open and no answer has been owed
// (hasWork false) for knobs.IdleMs, and returns the exit status (1 when the
// service cannot be registered).
int RunEngine(int argc, char** argv, const std::string& service, const std::string& help,
              enginelink::TServiceHandlers handlers, const std::function<bool()>& hasWork,
              const TEngineKnobs& knobs);

}  // namespace engines
