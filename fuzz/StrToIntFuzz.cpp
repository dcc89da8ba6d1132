// SPDX-License-Identifier: GPL-3.0-or-later
// The integer reader and the field splitter. StrToInt takes exactly the
// texts of its rule (blanks, a sign, decimal digits or "$" and hexadecimal
// digits) whose value fits, and refuses everything else with its one
// message; ParseString's fields joined again give back the text. Input: the
// separator byte, then the text.

#include <array>
#include <limits>
#include <optional>

#include "Error.h"
#include "FuzzSupport.h"
#include "ParseStringU.h"
#include "StrToIntU.h"

namespace {

// The rule, written out independently: the value, or none when the text is
// refused.
std::optional<int32_t> Expected(const std::string& text)
{
    size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return std::nullopt;
    const bool negative = text[i] == '-';
    if (text[i] == '-' || text[i] == '+')
        ++i;
    const bool hex = i < text.size() && text[i] == '$';
    if (hex)
        ++i;
    const std::string digits = text.substr(i);
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.find_first_not_of(allowed) != std::string::npos)
        return std::nullopt;
    const size_t first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
    if (significant.size() > (hex ? 8u : 10u))
        return std::nullopt;
    const int64_t magnitude = std::stoll(significant, nullptr, hex ? 16 : 10);
    if (hex)  // all 32 bits, read as two's complement
        return static_cast<int32_t>(static_cast<uint32_t>(negative ? -magnitude : magnitude));
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

void CheckStrToInt(const std::string& text)
{
    const std::optional<int32_t> expected = Expected(text);
    try {
        const int32_t value = searchcore::StrToInt(text);
        fuzz::Require(expected.has_value(), "StrToInt takes only texts of its rule");
        fuzz::Require(value == *expected, "StrToInt gives the value the text writes");
    } catch (const searchcore::Error& e) {
        fuzz::Require(!expected.has_value(), "StrToInt takes every text of its rule that fits");
        // The message is a C string: a text with a NUL byte shows up to it.
        const std::string message = "'" + text + "' non è un valore intero valido";
        fuzz::Require(std::string(e.what()) == message.c_str(), "StrToInt refuses with its message");
    }
}

void CheckParseString(const std::string& text, char separator)
{
    const std::vector<std::string> fields = searchcore::ParseString(text, separator);
    fuzz::Require(static_cast<int>(fields.size()) == searchcore::CountChar(text, separator) + 1,
                  "one field more than separators");
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i)
        joined += (i == 0 ? "" : std::string(1, separator)) + fields[i];
    fuzz::Require(joined == text, "the fields joined give back the text");

    std::array<std::string, 3> slots{"a", "b", "c"};
    const int count = searchcore::ParseString(text, separator, slots);
    fuzz::Require(count == static_cast<int>(fields.size()), "both forms count the same fields");
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string untouched(1, static_cast<char>('a' + i));
        fuzz::Require(slots[i] == (i < fields.size() ? fields[i] : untouched), "slots past the fields keep their text");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz::Text(data, size);
    CheckStrToInt(text);
    if (!text.empty())
        CheckParseString(text.substr(1), text[0]);
    return 0;
}
