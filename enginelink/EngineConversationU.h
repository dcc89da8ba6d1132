// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A program's side of a conversation with an engine program, as both
// programs use it: opened on the engine's service with the engine request as
// topic (the engine program started when its service is not there yet),
// used for a command or an item, closed. Without Qt, so that the code that
// runs a conversation can be tested with a scripted one.

#include <cstdint>
#include <optional>
#include <string>

#include "WaitU.h"

namespace enginelink {

// Which engine answers for the program.
enum TEngineMode : uint8_t {
    InternalEngine = 0,
    ExternalEngine = 1,
};

class TEngineConversation {
public:
    virtual ~TEngineConversation() = default;

    // Closes the conversation that is open, if any, then opens one with the
    // service on the topic within the limit, starting the engine program
    // when its service is not there yet; true when a conversation is open
    // afterwards.
    virtual bool SetLink(const std::string& service, const std::string& topic, const TWaitLimit& limit) = 0;
    // Why the last SetLink failed, in words for the user; empty when the
    // conversation cannot tell.
    virtual std::string WhyNotLinked() const { return {}; }
    // Sends a command without waiting for the engine to acknowledge it;
    // false when it could not be sent.
    virtual bool ExecuteMacro(const std::string& command) = 0;
    // The data of the item, or nothing when the engine gave none in time.
    virtual std::optional<std::string> RequestData(const std::string& item) = 0;
    // Why the last RequestData gave nothing, in words for the user; empty
    // when the conversation cannot tell.
    virtual std::string WhyNoData() const { return {}; }
    virtual void CloseLink() = 0;
};

}  // namespace enginelink
