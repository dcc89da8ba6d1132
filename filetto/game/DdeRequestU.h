// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The filetto's conversation with an external engine program: opened on the
// engine's service with the engine request as topic, asked once for the item
// named by the position string, whose data is the answer string, and closed
// again.

#include <chrono>
#include <string>

#include "EngineConversationU.h"

namespace filetto {

using enginelink::TEngineConversation;

// A whole connection, the start of the engine program included, keeps
// within this time.
inline constexpr std::chrono::milliseconds ConnectionTime{10000};

// The limit of a connection begun now.
inline enginelink::TWaitLimit ConnectionLimit()
{
    return enginelink::TWaitLimit::Within(static_cast<int>(ConnectionTime.count()));
}

// Asks the engine of the service for the item on the topic and returns the
// data. Raises "Connessione al motore fallita" when the link cannot be set
// and "Errore nella ricezione dei dati" when no data comes, followed by the
// reason where the conversation knows it (no answer in time, a malformed
// frame, the engine gone); the link is
// closed on every way out once it was set.
std::string DdeRequest(TEngineConversation& conversation, const std::string& service, const std::string& topic,
                       const std::string& item);

}  // namespace filetto
