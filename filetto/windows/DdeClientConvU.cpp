#include "DdeClientConvU.h"

#include "Hourglass.h"
#include "ProgramStartU.h"

namespace filetto {

namespace {

constexpr int HotLinkTimeoutMs = 1000;
constexpr int RequestTimeoutMs = 10000;

}  // namespace

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic)
{
    const ui::Hourglass hourglass;
    return enginelink::OpenStartingEngine(FConversation, service, topic);
}

std::optional<std::string> TDdeClientConv::RequestData(const std::string& item)
{
    if (FConversation.Advise(item, HotLinkTimeoutMs))
        FConversation.Request(item, HotLinkTimeoutMs);
    return FConversation.Request(item, RequestTimeoutMs);
}

void TDdeClientConv::CloseLink()
{
    FConversation.Close();
}

}  // namespace filetto
