// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineSolveU.h"

#include "Error.h"

namespace workbench {

namespace {

// Closes the conversation however the request ends.
class TLinkClosing {
public:
    explicit TLinkClosing(TEngineConversation& conversation) : FConversation(conversation) {}
    ~TLinkClosing() { FConversation.CloseLink(); }
    TLinkClosing(const TLinkClosing&) = delete;
    TLinkClosing& operator=(const TLinkClosing&) = delete;

private:
    TEngineConversation& FConversation;
};

}  // namespace

bool OpenEngineLink(TEngineConversation& conversation, const std::string& service, const TEngineSettings& settings,
                    const enginelink::TWaitLimit& limit)
{
    const std::string request = BuildRequest(settings);
    return conversation.SetLink(service, request, limit) || conversation.SetLink(service, request, limit);
}

void SendSolveRequest(TEngineConversation& conversation, const TEngineSettings& settings, const std::string& board,
                      const enginelink::TWaitLimit& limit, const std::function<void()>& boardLeaving)
{
    const TLinkClosing closing(conversation);
    if (!OpenEngineLink(conversation, settings.ServiceName, settings, limit))
        throw searchcore::Error("Connessione al server fallita");
    // The board goes on a conversation of its own, opened after the test's.
    if (!conversation.SetLink(settings.ServiceName, BuildRequest(settings), limit))
        throw searchcore::Error("Connessione al motore fallita");
    boardLeaving();
    const bool sent = conversation.ExecuteMacro(board);
    conversation.CloseLink();
    if (!sent)
        throw searchcore::Error("Errore nella trasmissione dei dati");
}

std::string AnswerServiceTaken(const std::string& ownService)
{
    return "Il servizio \"" + ownService + "\" delle risposte è occupato da un altro programma: usare il motore interno";
}

}  // namespace workbench
