// SPDX-License-Identifier: GPL-3.0-or-later
// The engine link's frame reader on any byte stream, fed in chunks whose
// sizes the input chooses: it never holds more than one header and the cap,
// every frame it gives back is its verb's header and the payload bytes it
// took, and once broken it takes nothing more.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FrameU.h"
#include "FuzzSupport.h"

namespace {

// The longest header a reader can hold: a verb, a space, the digits.
constexpr size_t HeaderRoom = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the chunk size, the rest is the stream.
    const size_t chunk = static_cast<size_t>(data[0] % 64) + 1;
    const std::string stream = fuzz::Text(data + 1, size - 1);
    enginelink::TFrameReader reader;
    std::string consumed;
    size_t frameStart = 0;
    size_t at = 0;
    while (at < stream.size()) {
        const std::string_view piece = std::string_view(stream).substr(at, chunk);
        const size_t taken = reader.Feed(piece);
        fuzz::Require(taken <= piece.size(), "takes no more than it is given");
        fuzz::Require(reader.Buffered() <= enginelink::MaxPayload + HeaderRoom, "holds no more than the cap");
        consumed.append(piece.substr(0, taken));
        at += taken;
        if (reader.Broken()) {
            fuzz::Require(!reader.HasFrame() && reader.Feed("ACK 0\n") == 0, "a broken reader takes nothing");
            return 0;
        }
        if (reader.HasFrame()) {
            const enginelink::TFrame frame = reader.TakeFrame();
            fuzz::Require(frame.Payload.size() <= enginelink::MaxPayload, "payload within the cap");
            const std::string bytes = consumed.substr(frameStart);
            const std::string verb = std::string(enginelink::VerbName(frame.Verb)) + " ";
            fuzz::Require(bytes.compare(0, verb.size(), verb) == 0, "a frame starts with its verb");
            fuzz::Require(bytes.size() > frame.Payload.size() &&
                              bytes.compare(bytes.size() - frame.Payload.size() - 1, std::string::npos,
                                            "\n" + frame.Payload) == 0,
                          "a frame ends with its header's line feed and its payload");
            frameStart = consumed.size();
        } else {
            fuzz::Require(taken == piece.size(), "a frame in progress takes the whole chunk");
        }
    }
    return 0;
}
