#pragma once

// The filetto's side of a conversation with an external engine program:
// opened on the engine's service with the engine request as topic, asked
// once for the item named by the position string, whose data is the answer
// string, and closed again.

#include <chrono>
#include <optional>
#include <string>

namespace filetto {

// A whole connection, the start of the engine program included, keeps
// within this time.
inline constexpr std::chrono::seconds ConnectionTime{10};

// When a connection begun now must be over.
inline std::chrono::steady_clock::time_point ConnectionDeadline()
{
    return std::chrono::steady_clock::now() + ConnectionTime;
}

class TEngineConversation {
public:
    virtual ~TEngineConversation() = default;

    // Closes the conversation that is open, if any, then opens one with the
    // service on the topic by the deadline; true when a conversation is
    // open afterwards.
    virtual bool SetLink(const std::string& service, const std::string& topic,
                         std::chrono::steady_clock::time_point deadline) = 0;
    // The data of the item, or nothing when the engine gave none in time.
    virtual std::optional<std::string> RequestData(const std::string& item) = 0;
    virtual void CloseLink() = 0;
};

// Asks the engine of the service for the item on the topic and returns the
// data. Raises "Connessione al motore fallita" when the link cannot be set
// and "Errore nella ricezione dei dati" when no data comes; the link is
// closed on every way out once it was set.
std::string DdeRequest(TEngineConversation& conversation, const std::string& service, const std::string& topic,
                       const std::string& item);

}  // namespace filetto
