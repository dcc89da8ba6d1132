// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameChannelU.h"

namespace enginelink {

// Carries frames over a local socket. Send writes one encoded frame, while NextFrame moves bytes
// from the socket into FPending a chunk at a time and feeds them to FReader until a frame is whole
// or the bytes run out. Bytes behind that frame stay in FPending from FPendingStart on, so the
// next call starts there before it reads the socket again.
TFrameChannel::TFrameChannel(QLocalSocket& socket) : FSocket(socket)
{
    FSocket.setReadBufferSize(SocketReadBuffer);
}

bool TFrameChannel::Send(TVerb verb, const std::string& payload)
{
    if (FSocket.state() != QLocalSocket::ConnectedState)
        return false;
    const std::string frame = EncodeFrame(verb, payload);
    if (FSocket.write(frame.data(), static_cast<qint64>(frame.size())) != static_cast<qint64>(frame.size()))
        return false;
    FSocket.flush();
    return true;
}

std::optional<TFrame> TFrameChannel::NextFrame()
{
    while (!FReader.HasFrame() && !FReader.Broken()) {
        if (FPendingStart == FPending.size()) {
            if (!FSocket.isOpen() || FSocket.bytesAvailable() <= 0)
                break;
            FPending.resize(static_cast<size_t>(SocketReadBuffer));
            const qint64 read = FSocket.read(FPending.data(), SocketReadBuffer);
            // read gives -1 on failure, which cast to size_t would be a huge size.
            FPending.resize(read > 0 ? static_cast<size_t>(read) : 0);
            FPendingStart = 0;
            if (FPending.empty())
                break;
        }
        FPendingStart += FReader.Feed(std::string_view(FPending).substr(FPendingStart));
    }
    if (!FReader.HasFrame())
        return std::nullopt;
    return FReader.TakeFrame();
}

bool TFrameChannel::HasUnreadBytes() const
{
    return FPendingStart < FPending.size() || (FSocket.isOpen() && FSocket.bytesAvailable() > 0);
}

}  // namespace enginelink
