// SPDX-License-Identifier: GPL-3.0-or-later
#include "DdeRequestU.h"

#include "Error.h"

namespace filetto {

std::string DdeRequest(TEngineConversation& conversation, const std::string& service, const std::string& topic,
                       const std::string& item)
{
    if (!conversation.SetLink(service, topic, ConnectionLimit()))
        throw searchcore::Error("Connessione al motore fallita");
    struct CloseOnExit {
        TEngineConversation& conversation;
        ~CloseOnExit() { conversation.CloseLink(); }
    } closeOnExit{conversation};
    std::optional<std::string> data = conversation.RequestData(item);
    if (!data) {
        const std::string why = conversation.WhyNoData();
        throw searchcore::Error(why.empty() ? "Errore nella ricezione dei dati" : "Errore nella ricezione dei dati: " + why);
    }
    return *data;
}

}  // namespace filetto
