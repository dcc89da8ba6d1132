// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClientConvU.h"

#include <QLocalSocket>

#include "FrameChannelU.h"
#include "ServiceFolderU.h"
#include "WaitU.h"

namespace enginelink {

namespace {

std::string Quoted(const std::string& service)
{
    return "\"" + service + "\"";
}

std::string NoService(const std::string& service)
{
    return "nessun servizio " + Quoted(service) + " attivo";
}

std::string NoAnswer(const std::string& service)
{
    return "il servizio " + Quoted(service) + " non ha risposto";
}

// Why the socket did not connect: no socket at all, or one nobody listens
// on (left by an engine program that ended without removing it).
std::string WhyNotConnected(const QLocalSocket& socket, const std::string& service)
{
    switch (socket.error()) {
    case QLocalSocket::ConnectionRefusedError:
        return "il servizio " + Quoted(service) + " non è in funzione";
    case QLocalSocket::SocketTimeoutError:
        return NoAnswer(service);
    default:
        return NoService(service);
    }
}

}  // namespace

TClientConversation::TClientConversation() = default;

TClientConversation::~TClientConversation()
{
    Close();
}

bool TClientConversation::Open(const std::string& service, const std::string& topic)
{
    return Open(service, topic, TWaitLimit::Within(AckTimeoutMs));
}

// The two waits share one limit: with 5000 ms, a connection that settles after 3000 ms leaves 2000
// ms for the answer to CONNECT. On every failure FWhyNotOpen is set and no socket is left behind.
bool TClientConversation::Open(const std::string& service, const std::string& topic, const TWaitLimit& limit)
{
    Close();
    FWhyNotOpen.clear();
    // Checked before the name becomes part of a socket path.
    if (!IsServiceName(service)) {
        FWhyNotOpen = NoService(service);
        return false;
    }
    FSocket = std::make_unique<QLocalSocket>();
    // The channel keeps a reference to the socket, so the socket must exist first and outlive it.
    FChannel = std::make_unique<TFrameChannel>(*FSocket);
    FSocket->connectToServer(QString::fromStdString(ServiceSocketPath(ServiceFolder(), service)));
    // A service whose queue of connections is full keeps the socket
    // connecting until it makes room.
    const bool settled = WaitUntil([this] { return FSocket->state() != QLocalSocket::ConnectingState; }, limit);
    if (!settled) {
        FWhyNotOpen = NoAnswer(service);
        Close();
        return false;
    }
    if (FSocket->state() != QLocalSocket::ConnectedState) {
        // The reason comes from the socket's error, so it must be taken before Close destroys the
        // socket.
        FWhyNotOpen = WhyNotConnected(*FSocket, service);
        Close();
        return false;
    }
    // Stays empty when CONNECT cannot be sent or no frame comes; both are reported as no answer. A
    // frame other than ACK counts as a refusal of the topic.
    std::optional<TFrame> answer;
    if (FChannel->Send(TVerb::Connect, topic))
        answer = Receive(limit);
    if (!answer || answer->Verb != TVerb::Ack) {
        FWhyNotOpen = answer ? "il servizio " + Quoted(service) + " ha rifiutato l'argomento" : NoAnswer(service);
        Close();
        return false;
    }
    return true;
}

bool TClientConversation::IsOpen() const
{
    return FSocket != nullptr && FSocket->state() == QLocalSocket::ConnectedState;
}

bool TClientConversation::Execute(const std::string& command, bool waitForAck)
{
    if (!IsOpen())
        return false;
    if (waitForAck)
        return Acknowledged(TVerb::Execute, command, TWaitLimit::Within(AckTimeoutMs));
    if (!FChannel->Send(TVerb::Execute, command))
        return false;
    // The frame must be out before a close that may follow at once.
    while (FSocket->bytesToWrite() > 0)
        if (!FSocket->waitForBytesWritten(AckTimeoutMs))
            return false;
    return true;
}

bool TClientConversation::Advise(const std::string& item, int timeoutMs)
{
    return IsOpen() && Acknowledged(TVerb::Advise, item, TWaitLimit::Within(timeoutMs));
}

std::optional<std::string> TClientConversation::Request(const std::string& item, int timeoutMs)
{
    FWhyNoValue.clear();
    if (!IsOpen()) {
        FWhyNoValue = "il collegamento con il motore non è aperto";
        return std::nullopt;
    }
    if (!FChannel->Send(TVerb::Request, item)) {
        FWhyNoValue = "il motore ha chiuso il collegamento";
        return std::nullopt;
    }
    std::optional<TFrame> answer = Receive(TWaitLimit::Within(timeoutMs));
    if (!answer) {
        FWhyNoValue = FWhyNoFrame;
        return std::nullopt;
    }
    // A refusal or an unexpected verb leaves the conversation open, unlike a missing frame, after
    // which Receive has closed it.
    if (answer->Verb != TVerb::Data) {
        FWhyNoValue = answer->Verb == TVerb::Nack ? std::string("il motore ha rifiutato la richiesta")
                                                  : std::string("il motore ha risposto ") + VerbName(answer->Verb) +
                                                        " invece dei dati";
        return std::nullopt;
    }
    return std::move(answer->Payload);
}

// The abort discards bytes not yet written, which is why Execute drains them when it does not wait
// for an answer. The channel goes before the socket it refers to. A second call finds no socket
// and does nothing, so Open may close again after Receive has.
void TClientConversation::Close()
{
    if (FSocket != nullptr) {
        FSocket->abort();
        FChannel.reset();
        FSocket.reset();
    }
}

std::optional<TFrame> TClientConversation::Receive(const TWaitLimit& limit)
{
    std::optional<TFrame> frame;
    // Stores what it finds in frame. It reads before testing for loss, so an answer that came just
    // before the service disconnected is still delivered; while unread bytes remain, a
    // disconnected socket does not end the wait.
    const auto arrivedOrLost = [&] {
        frame = FChannel->NextFrame();
        return frame.has_value() || FChannel->Broken() ||
               (FSocket->state() != QLocalSocket::ConnectedState && !FChannel->HasUnreadBytes());
    };
    // The wait can also succeed because the connection was lost, so the frame is tested as well.
    if (!WaitUntil(arrivedOrLost, limit) || !frame) {
        // A malformed message is tested first because it can leave the socket connected and would
        // then pass for a time-out. The text is chosen before Close destroys both objects tested
        // here.
        FWhyNoFrame = FChannel->Broken()                                  ? "il motore ha mandato un messaggio malformato"
                      : FSocket->state() != QLocalSocket::ConnectedState ? "il motore ha chiuso il collegamento"
                                                                         : "il motore non ha risposto in tempo";
        Close();
    }
    return frame;
}

// After a NACK the conversation is still open, after a missing answer it is closed; RequestData in
// TDdeClientConv tells the two apart with IsOpen.
bool TClientConversation::Acknowledged(TVerb verb, const std::string& payload, const TWaitLimit& limit)
{
    if (!FChannel->Send(verb, payload))
        return false;
    const std::optional<TFrame> answer = Receive(limit);
    return answer && answer->Verb == TVerb::Ack;
}

}  // namespace enginelink
