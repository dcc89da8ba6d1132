// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frames of the engine link: every message, both ways, is a header line
// "VERB LENGTH" ended by a line feed, then exactly LENGTH bytes of payload.
// Plain C++, so that the reader can be tested and fuzzed without sockets.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace enginelink {

// No frame may make a receiver hold more payload than this.
inline constexpr size_t MaxPayload = 1048576;

enum class TVerb { Connect, Execute, Advise, Request, Ack, Nack, Data };

const char* VerbName(TVerb verb);
// The verb of that exact (upper-case) name, or none.
std::optional<TVerb> VerbNamed(std::string_view name);

struct TFrame {
    TVerb Verb = TVerb::Nack;
    std::string Payload;
};

// The bytes of one frame on the wire.
std::string EncodeFrame(TVerb verb, std::string_view payload = {});

// Reads frames from a byte stream one at a time. It takes bytes only up to
// the end of the frame being read, so what it holds never exceeds one
// header and MaxPayload; the caller keeps the rest until the frame read is
// taken. A header that is not of the form, an unknown verb or a length above
// the cap breaks the reader for good: the connection must then be closed.
class TFrameReader {
public:
    // Takes bytes of the stream; returns how many it took. Takes nothing
    // while a whole frame waits to be taken or once the reader is broken.
    size_t Feed(std::string_view bytes);

    bool HasFrame() const { return FComplete; }
    // The frame read; only when HasFrame.
    TFrame TakeFrame();

    bool Broken() const { return !FError.empty(); }
    // Why the reader broke, for the log of a dropped peer.
    const std::string& Error() const { return FError; }
    // The bytes held for the frame being read.
    size_t Buffered() const { return FHeader.size() + FFrame.Payload.size(); }

private:
    // Parses FHeader (without its line feed); false with FError set when bad.
    bool ParseHeader();

    std::string FHeader;
    bool FHeaderDone = false;
    size_t FLength = 0;
    TFrame FFrame;
    bool FComplete = false;
    std::string FError;
};

}  // namespace enginelink
