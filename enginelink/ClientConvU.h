// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The client end of a conversation with a service of the engine link: open
// on a service and a topic, execute commands, advise and request items,
// close. Every wait has its time-out and keeps the window painting.

#include <memory>
#include <optional>
#include <string>

#include "FrameU.h"
#include "WaitU.h"

class QLocalSocket;

namespace enginelink {

class TFrameChannel;

// How long the service has to accept a conversation or a command.
inline constexpr int AckTimeoutMs = 5000;

class TClientConversation {
public:
    TClientConversation();
    ~TClientConversation();
    TClientConversation(const TClientConversation&) = delete;
    TClientConversation& operator=(const TClientConversation&) = delete;

    // Closes any open conversation, then opens one with the service (a bare
    // service name) on the topic; false when the service is not there or
    // refuses the topic. Starts no program. The connection and the
    // acknowledgement together keep within the limit, by default
    // AckTimeoutMs.
    bool Open(const std::string& service, const std::string& topic);
    bool Open(const std::string& service, const std::string& topic, const TWaitLimit& limit);
    // Why the last Open failed, in words for the user ("nessun servizio "X"
    // attivo"); empty after an Open that succeeded.
    const std::string& WhyNotOpen() const { return FWhyNotOpen; }
    bool IsOpen() const;
    // Sends a command. With waitForAck, true only when the service accepted
    // it; without, true once it is written.
    bool Execute(const std::string& command, bool waitForAck);
    // Asks for a hot link on the item; true when the service accepted it.
    bool Advise(const std::string& item, int timeoutMs);
    // The item's value, or none when the service refused it, broke the
    // conversation or gave nothing within the time-out (the conversation is
    // then closed).
    std::optional<std::string> Request(const std::string& item, int timeoutMs);
    // Why the last Request gave no value, in words for the user ("il motore
    // non ha risposto in tempo"); empty after one that gave it.
    const std::string& WhyNoValue() const { return FWhyNoValue; }
    void Close();

private:
    // The next frame from the service within the limit; none closes the
    // conversation, with the reason in FWhyNoFrame.
    std::optional<TFrame> Receive(const TWaitLimit& limit);
    // Sends a frame and waits for ACK or NACK; true for ACK.
    bool Acknowledged(TVerb verb, const std::string& payload, const TWaitLimit& limit);

    std::unique_ptr<QLocalSocket> FSocket;
    std::unique_ptr<TFrameChannel> FChannel;
    std::string FWhyNotOpen;
    std::string FWhyNoFrame;
    std::string FWhyNoValue;
};

}  // namespace enginelink
