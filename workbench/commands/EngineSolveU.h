// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solve request to an external engine over the engine link: the board is
// executed on a conversation whose topic is the engine request, and the
// answer comes later on the workbench's own answer service.

#include <functional>
#include <string>

#include "EngineConversationU.h"
#include "EngineOptionsU.h"

namespace workbench {

using enginelink::TEngineConversation;

// Opens a conversation with the engine of the service on the request of the
// settings, trying twice; both attempts together keep within the limit.
// Whether it opened.
bool OpenEngineLink(TEngineConversation& conversation, const std::string& service, const TEngineSettings& settings,
                    const enginelink::TWaitLimit& limit);

// Sends the board to the external engine of the settings. The link is first
// tested ("Connessione al server fallita" when it cannot be opened), then
// opened again for the board ("Connessione al motore fallita"); boardLeaving
// is called just before the board is sent, as the answer may come at once
// after it; a board that cannot be sent raises "Errore nella trasmissione
// dei dati". The whole connection keeps within the limit, and the
// conversation is closed on every way out.
void SendSolveRequest(TEngineConversation& conversation, const TEngineSettings& settings, const std::string& board,
                      const enginelink::TWaitLimit& limit, const std::function<void()>& boardLeaving);

// The error of a solve, or of a connection test, when another program holds
// the service the answers come to.
std::string AnswerServiceTaken(const std::string& ownService);

}  // namespace workbench
