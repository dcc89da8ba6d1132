// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServerU.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "FrameChannelU.h"
#include "ServiceFolderU.h"

namespace enginelink {

// One conversation a client opened: its topic once CONNECT came, and the
// frames it sends, handled one at a time. The client has IdleTimeoutMs for
// each whole frame, counted from the connection, from the frame before or
// from the server's answer; while the server owes it an answer, no time
// runs.
class TServerConversation : public QObject {
public:
    // ended is called once, when the conversation ends; heldTotal counts
    // the bytes that all conversations of the server hold.
    TServerConversation(QLocalSocket* socket, const TServiceHandlers& handlers,
                        std::function<void(TServerConversation*)> ended, size_t& heldTotal, QObject* parent)
        : QObject(parent), FSocket(socket), FChannel(*socket), FHandlers(handlers), FEndedCallback(std::move(ended)),
          FHeldTotal(heldTotal)
    {
        FSocket->setParent(this);
        connect(FSocket, &QLocalSocket::readyRead, this, &TServerConversation::Pump);
        connect(FSocket, &QLocalSocket::disconnected, this, &TServerConversation::Pump);
        // A peer that sends nothing, or never ends its frame, holds a place
        // for nothing.
        FIdle.setSingleShot(true);
        FIdle.setInterval(IdleTimeoutMs);
        connect(&FIdle, &QTimer::timeout, this, [this] { Drop("it sent nothing whole for too long"); });
        RestartIdleClock();
    }

    // Whether the client waits for an answer of the program, which may take
    // its time; such a conversation is not idle.
    bool Busy() const { return FAwaitingReply; }
    // Since when the client owes the next frame.
    std::chrono::steady_clock::time_point IdleSince() const { return FIdleSince; }

    void Drop(const char* why)
    {
        if (FEnded)
            return;
        qWarning("engine link: dropping a client: %s", why);
        End();
    }

    // Handles every whole frame that has come, in order, unless a request
    // is still being answered; ends the conversation when the client has
    // gone and nothing is left to handle.
    void Pump()
    {
        while (!FAwaitingReply && !FEnded) {
            std::optional<TFrame> frame = FChannel.NextFrame();
            if (FChannel.Broken()) {
                qWarning("engine link: dropping a client: %s", FChannel.Error().c_str());
                End();
                return;
            }
            if (!frame)
                break;
            Handle(*frame);
            if (!FAwaitingReply)
                RestartIdleClock();
        }
        if (!FEnded && !HoldWithinLimit()) {
            qWarning("engine link: dropping a client: the clients hold too much unfinished data");
            End();
            return;
        }
        // A reply still owed to a client that has gone can reach nobody.
        if (!FEnded && FSocket->state() != QLocalSocket::ConnectedState && !FChannel.HasUnreadBytes())
            End();
    }

private:
    void Handle(const TFrame& frame)
    {
        if (!FOpen) {
            // CONNECT must come first; a refused topic ends the conversation.
            const bool accepted = frame.Verb == TVerb::Connect && FHandlers.AcceptTopic &&
                                  FHandlers.AcceptTopic(frame.Payload);
            if (frame.Verb == TVerb::Connect)
                FChannel.Send(accepted ? TVerb::Ack : TVerb::Nack);
            if (!accepted) {
                End();
                return;
            }
            FOpen = true;
            FTopic = frame.Payload;
            return;
        }
        switch (frame.Verb) {
        case TVerb::Execute:
            Answer(FHandlers.Execute && FHandlers.Execute(FTopic, frame.Payload));
            return;
        case TVerb::Advise:
            Answer(FHandlers.Advise && FHandlers.Advise(FTopic, frame.Payload));
            return;
        case TVerb::Request:
            AnswerRequest(frame.Payload);
            return;
        default:
            // Only a server sends these; a client that does is broken.
            qWarning("engine link: dropping a client that sent %s", VerbName(frame.Verb));
            End();
            return;
        }
    }

    void Answer(bool accepted) { FChannel.Send(accepted ? TVerb::Ack : TVerb::Nack); }

    void AnswerRequest(const std::string& item)
    {
        if (!FHandlers.Request) {
            Answer(false);
            return;
        }
        FAwaitingReply = true;
        FIdle.stop();
        FInRequestHandler = true;
        QPointer<TServerConversation> self(this);
        FHandlers.Request(FTopic, item, [self](std::optional<std::string> value) {
            if (self.isNull() || !self->FAwaitingReply)
                return;
            if (value)
                self->FChannel.Send(TVerb::Data, *value);
            else
                self->FChannel.Send(TVerb::Nack);
            self->FAwaitingReply = false;
            self->RestartIdleClock();
            // A reply given later goes on with the frames that waited for it.
            if (!self->FInRequestHandler)
                QTimer::singleShot(0, self.data(), &TServerConversation::Pump);
        });
        if (!self.isNull())
            FInRequestHandler = false;
    }

    // Counts what this conversation holds now into the server's total;
    // false when the total goes beyond MaxHeldBytes.
    bool HoldWithinLimit()
    {
        FHeldTotal -= FHeld;
        FHeld = FChannel.HeldBytes();
        FHeldTotal += FHeld;
        return FHeldTotal <= MaxHeldBytes;
    }

    void RestartIdleClock()
    {
        FIdleSince = std::chrono::steady_clock::now();
        FIdle.start();
    }

    void End()
    {
        FIdle.stop();
        FHeldTotal -= FHeld;
        FHeld = 0;
        FEnded = true;
        FSocket->abort();
        deleteLater();
        FEndedCallback(this);
    }

    QLocalSocket* FSocket;
    TFrameChannel FChannel;
    const TServiceHandlers& FHandlers;
    std::function<void(TServerConversation*)> FEndedCallback;
    size_t& FHeldTotal;
    QTimer FIdle;
    std::chrono::steady_clock::time_point FIdleSince;
    size_t FHeld = 0;
    bool FOpen = false;
    bool FAwaitingReply = false;
    bool FInRequestHandler = false;
    bool FEnded = false;
    std::string FTopic;
};

TServer::TServer(TServiceHandlers handlers, QObject* parent)
    : QObject(parent), FHandlers(std::move(handlers)), FServer(new QLocalServer(this))
{
    connect(FServer, &QLocalServer::newConnection, this, &TServer::AcceptConnections);
}

TServer::~TServer()
{
    // The socket file goes before the claim: a server that claims the name
    // next must not have its new socket removed by this one's close.
    FServer->close();
    FClaim.Release();
}

bool TServer::Listen(const std::string& service)
{
    FError.clear();
    if (!IsServiceName(service)) {
        FError = "'" + service + "' is not a service name";
        return false;
    }
    const std::string folder = ServiceFolder();
    FError = PrepareServiceFolder(folder);
    if (!FError.empty())
        return false;
    const std::string socketPath = ServiceSocketPath(folder, service);
    const std::string taken = "the service " + service + " is already registered by another program";
    if (!FClaim.Claim(socketPath, FError)) {
        if (FError.empty())
            FError = taken;
        return false;
    }
    // A peer that listens without claiming the name (an engine of another
    // author) still keeps it while it answers.
    const QString path = QString::fromStdString(socketPath);
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(1000)) {
        FClaim.Release();
        FError = taken;
        return false;
    }
    // Nothing answers there: whatever socket file is left is stale.
    QLocalServer::removeServer(path);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(path)) {
        FClaim.Release();
        FError = "cannot register the service " + service + ": " + FServer->errorString().toStdString();
        return false;
    }
    return true;
}

void TServer::AcceptConnections()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        if (ConversationCount() >= MaxConversations && !DropLongestIdle()) {
            qWarning("engine link: refusing a client: %d conversations wait for an answer", ConversationCount());
            socket->abort();
            delete socket;
            continue;
        }
        auto* conversation = new TServerConversation(
            socket, FHandlers,
            [this](TServerConversation* ended) {
                std::erase(FConversations, ended);
                if (FHandlers.Activity)
                    FHandlers.Activity();
            },
            FHeldBytes, this);
        FConversations.push_back(conversation);
        if (FHandlers.Activity)
            FHandlers.Activity();
        // Frames may have come with the connection.
        conversation->Pump();
    }
}

bool TServer::DropLongestIdle()
{
    TServerConversation* longest = nullptr;
    for (TServerConversation* conversation : FConversations)
        if (!conversation->Busy() && (longest == nullptr || conversation->IdleSince() < longest->IdleSince()))
            longest = conversation;
    if (longest == nullptr)
        return false;
    longest->Drop("every place is taken and it is the one idle for longest");
    return true;
}

}  // namespace enginelink
