// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Frames over one local socket, for both ends of a conversation: writes
// them, and reads them without ever holding more than the frame being read
// and one bounded chunk of what follows it.

#include <QLocalSocket>
#include <optional>
#include <string>

#include "FrameU.h"

namespace enginelink {

class TFrameChannel {
public:
    explicit TFrameChannel(QLocalSocket& socket);

    // Writes a frame; false when the socket is not connected.
    bool Send(TVerb verb, const std::string& payload = {});
    // The next whole frame among the bytes that have arrived, or none yet.
    // After a bad header Broken() is true and nothing more is read.
    std::optional<TFrame> NextFrame();
    bool Broken() const { return FReader.Broken(); }
    const std::string& Error() const { return FReader.Error(); }
    // Whether bytes wait that NextFrame has not looked at yet.
    bool HasUnreadBytes() const;
    // The bytes of the peer held here: the frame being read and the chunk
    // read after it.
    size_t HeldBytes() const { return FReader.Buffered() + FPending.size() - FPendingStart; }

private:
    QLocalSocket& FSocket;
    TFrameReader FReader;
    // Bytes read from the socket that the reader has not taken yet.
    std::string FPending;
    size_t FPendingStart = 0;
};

// How much of a peer's data the socket itself holds at most; the frame
// reader takes it from there.
inline constexpr qint64 SocketReadBuffer = 64 * 1024;

}  // namespace enginelink
