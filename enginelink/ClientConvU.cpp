#include "ClientConvU.h"

#include <QLocalSocket>

#include "FrameChannelU.h"
#include "ServiceFolderU.h"
#include "WaitU.h"

namespace enginelink {

TClientConversation::TClientConversation() = default;

TClientConversation::~TClientConversation()
{
    Close();
}

bool TClientConversation::Open(const std::string& service, const std::string& topic)
{
    Close();
    if (!IsServiceName(service))
        return false;
    FSocket = std::make_unique<QLocalSocket>();
    FChannel = std::make_unique<TFrameChannel>(*FSocket);
    FSocket->connectToServer(QString::fromStdString(ServiceSocketPath(ServiceFolder(), service)));
    if (!FSocket->waitForConnected(AckTimeoutMs)) {
        Close();
        return false;
    }
    if (!Acknowledged(TVerb::Connect, topic, AckTimeoutMs)) {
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
        return Acknowledged(TVerb::Execute, command, AckTimeoutMs);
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
    return IsOpen() && Acknowledged(TVerb::Advise, item, timeoutMs);
}

std::optional<std::string> TClientConversation::Request(const std::string& item, int timeoutMs)
{
    if (!IsOpen() || !FChannel->Send(TVerb::Request, item))
        return std::nullopt;
    std::optional<TFrame> answer = Receive(timeoutMs);
    if (!answer || answer->Verb != TVerb::Data)
        return std::nullopt;
    return std::move(answer->Payload);
}

void TClientConversation::Close()
{
    if (FSocket != nullptr) {
        FSocket->abort();
        FChannel.reset();
        FSocket.reset();
    }
}

std::optional<TFrame> TClientConversation::Receive(int timeoutMs)
{
    std::optional<TFrame> frame;
    const auto arrivedOrLost = [&] {
        frame = FChannel->NextFrame();
        return frame.has_value() || FChannel->Broken() ||
               (FSocket->state() != QLocalSocket::ConnectedState && !FChannel->HasUnreadBytes());
    };
    if (!WaitUntil(arrivedOrLost, timeoutMs) || !frame)
        Close();
    return frame;
}

bool TClientConversation::Acknowledged(TVerb verb, const std::string& payload, int timeoutMs)
{
    if (!FChannel->Send(verb, payload))
        return false;
    const std::optional<TFrame> answer = Receive(timeoutMs);
    return answer && answer->Verb == TVerb::Ack;
}

}  // namespace enginelink
