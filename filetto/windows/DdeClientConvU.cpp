#include "DdeClientConvU.h"

#include "Hourglass.h"
#include "ProgramStartU.h"
#include "ServiceFolderU.h"

namespace filetto {

namespace {

constexpr int HotLinkTimeoutMs = 1000;
constexpr int RequestTimeoutMs = 10000;

}  // namespace

bool TDdeClientConv::SetLink(const std::string& service, const std::string& topic,
                             std::chrono::steady_clock::time_point deadline)
{
    const ui::Hourglass hourglass;
    FService = service;
    FTopic = topic;
    return enginelink::OpenStartingEngine(FConversation, service, topic,
                                          enginelink::TWaitLimit{QDeadlineTimer(deadline, Qt::PreciseTimer), {}});
}

std::optional<std::string> TDdeClientConv::RequestData(const std::string& item)
{
    if (FConversation.Advise(item, HotLinkTimeoutMs))
        FConversation.Request(item, HotLinkTimeoutMs);
    // A wait that timed out closed the conversation: its late answer would
    // be taken for the next one's.
    if (!FConversation.IsOpen() && !FConversation.Open(enginelink::ServiceOfName(FService), FTopic))
        return std::nullopt;
    return FConversation.Request(item, RequestTimeoutMs);
}

void TDdeClientConv::CloseLink()
{
    FConversation.Close();
}

}  // namespace filetto
