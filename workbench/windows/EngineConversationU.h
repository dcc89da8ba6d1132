#pragma once

#include <string>

#include "WaitU.h"

namespace workbench {

// The client end of a conversation with an engine program, as the settings
// window tests it and the solve command sends a board over it: opened on a
// service and a topic, used, closed.
class TEngineConversation {
public:
    virtual ~TEngineConversation() = default;
    // Closes any open conversation, then opens one (starting the engine
    // program when its service is not there yet) within the limit; whether
    // one is open.
    virtual bool SetLink(const std::string& service, const std::string& topic,
                         const enginelink::TWaitLimit& limit) = 0;
    // Sends a command without waiting for the engine to acknowledge it;
    // false when it could not be sent.
    virtual bool ExecuteMacro(const std::string& command) = 0;
    virtual void CloseLink() = 0;
};

}  // namespace workbench
