// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineSource.h"

#include <algorithm>
#include <cstring>

namespace workbench {

namespace {

// Walks the text one sequence at a time: the lead byte tells how many continuation bytes must
// follow and the least code that length may carry. An empty text is valid.
bool ValidUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t follow = 0;
        unsigned least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            follow = 1;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            follow = 2;
            least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            follow = 3;
            least = 0x10000;
        } else {
            return false;
        }
        // A sequence cut short by the end of the text fails here, before the loop below could read
        // past it.
        if (i + follow >= text.size())
            return false;
        // The shift leaves only the lead byte's code bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // followers. C3 A8 gives 3, then (3 << 6) | 0x28 = 0xE8.
        unsigned code = c & (0x3F >> follow);
        for (size_t k = 1; k <= follow; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and codes beyond Unicode are no UTF-8.
        if (code < least || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += follow + 1;
    }
    return true;
}

}  // namespace

std::string ToUtf8(const std::string& text)
{
    if (ValidUtf8(text))
        return text;
    std::string utf8;
    utf8.reserve(text.size() * 2);
    // A Latin-1 byte is its own Unicode code, so none needs more than two bytes, which is what the
    // reserve above counts on: 0xE8 becomes C3 A8.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// Called once the block is used up, since it overwrites it. A short last read still counts through
// gcount; the failed stream then ends the next call at the test above the read.
bool TLineSource::Refill()
{
    if (!FIn)
        return false;
    FIn.read(FBlock.data(), static_cast<std::streamsize>(FBlock.size()));
    FAt = 0;
    FEnd = static_cast<size_t>(FIn.gcount());
    return FEnd > 0;
}

// Gathers a line that may span several blocks, until a newline or the end of the file. A last line
// without a newline is still returned, and a newline at the very end yields no extra empty line.
bool TLineSource::Next(std::string& line)
{
    line.clear();
    FCut = false;
    FBinary = false;
    bool any = false;
    while (true) {
        if (FAt == FEnd && !Refill())
            break;
        any = true;
        const char* start = FBlock.data() + FAt;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', FEnd - FAt));
        const size_t length = newline != nullptr ? static_cast<size_t>(newline - start) : FEnd - FAt;
        const size_t room = MaxLineLength - line.size();
        if (length > room)
            FCut = true;
        line.append(start, std::min(length, room));
        // The whole stretch is passed over even when only part of it was kept, so the tail of a
        // cut line never comes out as a line of its own.
        FAt += length;
        FBytesRead += length;
        if (newline != nullptr) {
            ++FAt;
            ++FBytesRead;
            break;
        }
    }
    if (!any)
        return false;
    ++FNumber;
    // A byte order mark says the file is UTF-8; it is no part of the text.
    if (FNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
        line.erase(0, 3);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    FBinary = line.find('\0') != std::string::npos;
    // Converted only when it is not UTF-8 already, as most lines are.
    if (!ValidUtf8(line))
        line = ToUtf8(line);
    return true;
}

}  // namespace workbench
