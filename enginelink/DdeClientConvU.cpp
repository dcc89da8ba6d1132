// SPDX-License-Identifier: GPL-3.0-or-later
#include "DdeClientConvU.h"

#include "ProgramStartU.h"
#include "ServiceFolderU.h"

namespace enginelink {

namespace {

constexpr int HotLinkTimeoutMs = 1000;
constexpr int RequestTimeoutMs = 10000;

}  // namespace

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic, const TWaitLimit& limit)
{
    // Kept even when linking fails, as RequestData reopens with them. FService holds the name as
    // given, so ServiceOfName is applied there.
    FService = service;
    FTopic = topic;
    const bool linked = OpenStartingEngine(FConversation, service, topic, limit);
    // Copied because a reopening in RequestData replaces the conversation's own reason.
    FWhyNotLinked = linked ? std::string() : WhyEngineNotOpen(FConversation, service);
    return linked;
}

std::string TDdeClientConv::WhyNotLinked() const
{
    return FWhyNotLinked;
}

bool TDdeClientConv::ExecuteMacro(const std::string& command)
{
    return FConversation.Execute(command, false);
}

// With every wait used up the call takes about 17 seconds: 1 for the hot link, 1 for its value, 5
// to reopen and 10 for the item.
std::optional<std::string> TDdeClientConv::RequestData(const std::string& item)
{
    // A refusal leaves the conversation open and the item is then requested on it; a closed one is
    // opened anew, without starting the engine program.
    if (FConversation.Advise(item, HotLinkTimeoutMs))
        FConversation.Request(item, HotLinkTimeoutMs);
    // A wait that timed out closed the conversation: its late answer would
    // be taken for the next one's.
    if (!FConversation.IsOpen() && !FConversation.Open(ServiceOfName(FService), FTopic)) {
        FWhyNoData = FConversation.WhyNotOpen();
        return std::nullopt;
    }
    std::optional<std::string> data = FConversation.Request(item, RequestTimeoutMs);
    FWhyNoData = data ? std::string() : FConversation.WhyNoValue();
    return data;
}

std::string TDdeClientConv::WhyNoData() const
{
    return FWhyNoData;
}

void TDdeClientConv::CloseLink()
{
    FConversation.Close();
}

}  // namespace enginelink
