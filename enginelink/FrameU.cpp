// SPDX-License-Identifier: GPL-3.0-or-later
#include "FrameU.h"

#include <algorithm>
#include <array>
#include <utility>

namespace enginelink {

namespace {

// Turns a verb and its payload into wire bytes and back, with VerbNames serving both directions.
// Feed collects the header up to its line feed, ParseHeader checks it and sets FLength, and Feed
// then appends payload until that length is reached. TakeFrame hands the frame out and resets the
// state for the next one. It leaves FError alone, so a broken reader stays broken.
struct TVerbName {
    TVerb Verb;
    const char* Name;
};

constexpr std::array<TVerbName, 7> VerbNames{{
    {TVerb::Connect, "CONNECT"},
    {TVerb::Execute, "EXECUTE"},
    {TVerb::Advise, "ADVISE"},
    {TVerb::Request, "REQUEST"},
    {TVerb::Ack, "ACK"},
    {TVerb::Nack, "NACK"},
    {TVerb::Data, "DATA"},
}};

// The longest verb, a space and the seven digits of MaxPayload; a line
// that grows past this without its line feed cannot be a header.
constexpr size_t MaxHeader = 7 + 1 + 7;

}  // namespace

const char* VerbName(TVerb verb)
{
    for (const TVerbName& entry : VerbNames)
        if (entry.Verb == verb)
            return entry.Name;
    return "";
}

std::optional<TVerb> VerbNamed(std::string_view name)
{
    for (const TVerbName& entry : VerbNames)
        if (name == entry.Name)
            return entry.Verb;
    return std::nullopt;
}

// Data with the payload "abc" becomes "DATA 3", a line feed and "abc"; the length counts the
// payload alone.
std::string EncodeFrame(TVerb verb, std::string_view payload)
{
    std::string frame = VerbName(verb);
    frame += ' ';
    frame += std::to_string(payload.size());
    frame += '\n';
    frame += payload;
    return frame;
}

size_t TFrameReader::Feed(std::string_view bytes)
{
    size_t taken = 0;
    while (taken < bytes.size() && !FComplete && !Broken()) {
        if (!FHeaderDone) {
            const char byte = bytes[taken++];
            if (byte != '\n') {
                FHeader += byte;
                // Fifteen bytes still pass; the sixteenth sets FError, which ends the loop through
                // Broken().
                if (FHeader.size() > MaxHeader)
                    FError = "header too long";
                continue;
            }
            if (!ParseHeader())
                break;
            FHeaderDone = true;
            // No payload byte will follow a length of 0, so the frame is whole here; otherwise
            // "ACK 0" would wait until the peer sent something more.
            FComplete = FLength == 0;
            continue;
        }
        // With FLength 10, 4 bytes held and 20 left in the input, this takes 6 and leaves 14 to
        // the caller.
        const size_t wanted = std::min(FLength - FFrame.Payload.size(), bytes.size() - taken);
        FFrame.Payload.append(bytes.substr(taken, wanted));
        taken += wanted;
        FComplete = FFrame.Payload.size() == FLength;
    }
    return taken;
}

TFrame TFrameReader::TakeFrame()
{
    TFrame frame = std::move(FFrame);
    // A moved-from string has no guaranteed content, and Feed measures its progress by the size of
    // this payload.
    FFrame = {};
    FHeader.clear();
    FHeaderDone = false;
    FLength = 0;
    FComplete = false;
    return frame;
}

bool TFrameReader::ParseHeader()
{
    const size_t space = FHeader.find(' ');
    if (space == std::string::npos) {
        FError = "header without length";
        return false;
    }
    const std::optional<TVerb> verb = VerbNamed(std::string_view(FHeader).substr(0, space));
    if (!verb) {
        FError = "unknown verb";
        return false;
    }
    // A second space lands in this part and fails the digit test.
    const std::string_view digits = std::string_view(FHeader).substr(space + 1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        FError = "length is not a decimal number";
        return false;
    }
    // A header holds at most eleven digits, far from overflowing.
    size_t length = 0;
    // "042" runs through 0, 4 and 42, so leading zeros are accepted.
    for (char digit : digits)
        length = length * 10 + static_cast<size_t>(digit - '0');
    if (length > MaxPayload) {
        FError = "length above the cap";
        return false;
    }
    FFrame.Verb = *verb;
    FLength = length;
    return true;
}

}  // namespace enginelink
