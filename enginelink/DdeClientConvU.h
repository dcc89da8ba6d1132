// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The programs' conversation with an external engine over the engine link.

#include "ClientConvU.h"
#include "EngineConversationU.h"

namespace enginelink {

class TDdeClientConv : public TEngineConversation {
public:
    bool SetLink(const std::string& service, const std::string& topic, const TWaitLimit& limit) override;
    std::string WhyNotLinked() const override;
    bool ExecuteMacro(const std::string& command) override;
    // Asks for the hot link and, when the engine accepts, its first value,
    // 1 second each, neither used; then requests the item, 10 seconds. An
    // engine late with the hot link or its value is asked on a new
    // conversation, where nothing late stands before the answer.
    std::optional<std::string> RequestData(const std::string& item) override;
    std::string WhyNoData() const override;
    void CloseLink() override;

private:
    TClientConversation FConversation;
    // The service and topic of the link set, for asking again.
    std::string FService;
    std::string FTopic;
    std::string FWhyNotLinked;
    std::string FWhyNoData;
};

}  // namespace enginelink
