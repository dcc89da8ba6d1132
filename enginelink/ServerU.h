// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The server end of the engine link: a registered service that accepts
// conversations, matches their topic and hands each command and item
// request to the program, answering the frames of one conversation in
// order.

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ServiceClaimU.h"

class QLocalServer;

namespace enginelink {

// What a server gives all its peers together, so that no peer can make it
// hold without bound: the conversations served at once (when all places are
// taken, the peer idle for longest makes room for a new one), the bytes
// their unfinished frames hold together (the peer whose bytes go beyond is
// dropped), and the time a peer may send nothing while the server owes it
// nothing: before CONNECT, between frames or inside an unfinished frame.
inline constexpr int MaxConversations = 32;
inline constexpr size_t MaxHeldBytes = 4 * 1024 * 1024;
inline constexpr int IdleTimeoutMs = 3000;

// Gives the value of a requested item (none for NACK); may be called later,
// after the request handler has returned. Frames of the conversation that
// come meanwhile wait for it.
using TReply = std::function<void(std::optional<std::string> value)>;

// What the program does with a conversation. A missing handler refuses.
struct TServiceHandlers {
    // Whether a conversation on the topic is accepted.
    std::function<bool(const std::string& topic)> AcceptTopic;
    // A command executed on the topic; true accepts it.
    std::function<bool(const std::string& topic, const std::string& command)> Execute;
    // A hot link asked on an item; true accepts it.
    std::function<bool(const std::string& topic, const std::string& item)> Advise;
    // An item requested on the topic; answer through reply.
    std::function<void(const std::string& topic, const std::string& item, TReply reply)> Request;
    // A conversation came or went: for programs that end when idle.
    std::function<void()> Activity;
};

class TServerConversation;

class TServer : public QObject {
    Q_OBJECT

public:
    explicit TServer(TServiceHandlers handlers, QObject* parent = nullptr);
    ~TServer() override;

    // Registers the service in the user's service folder and holds it
    // until the server is destroyed. False, with the reason in Error(),
    // when the folder is not safe, another server holds the name or answers
    // on it, or the socket cannot be made. A stale socket file left by a
    // program that ended is replaced.
    bool Listen(const std::string& service);
    const std::string& Error() const { return FError; }
    // The conversations open now.
    int ConversationCount() const { return static_cast<int>(FConversations.size()); }

private:
    void AcceptConnections();
    // Ends the conversation idle for longest to make room; false when every
    // conversation is waiting for an answer of this program.
    bool DropLongestIdle();

    TServiceHandlers FHandlers;
    QLocalServer* FServer;
    TServiceClaim FClaim;
    std::string FError;
    std::vector<TServerConversation*> FConversations;
    // The bytes of unfinished frames all conversations hold together.
    size_t FHeldBytes = 0;
};

}  // namespace enginelink
