#pragma once

// The workbench's conversation with an external engine over the engine
// link.

#include "ClientConvU.h"
#include "EngineConversationU.h"

namespace workbench {

class TDdeClientConv : public TEngineConversation {
public:
    // Starts the engine program when its service is not there yet, under the
    // hourglass.
    bool SetLink(const std::string& service, const std::string& topic, const enginelink::TWaitLimit& limit) override;
    bool ExecuteMacro(const std::string& command) override;
    void CloseLink() override;

private:
    enginelink::TClientConversation FConversation;
};

}  // namespace workbench
