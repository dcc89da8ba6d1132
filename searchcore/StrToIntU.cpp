// SPDX-License-Identifier: GPL-3.0-or-later
#include "StrToIntU.h"

#include <cctype>
#include <limits>

#include "Error.h"

namespace searchcore {

namespace {

// Reads a 32-bit integer in one pass from left to right: blanks, sign, base mark, then digits,
// which DigitValue converts or rejects with -1. The value grows in 64 bits and is held against the
// limit after each digit, so a number too large ends in the same Error as a wrong character.
int DigitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // Also lets the -1 of an unknown character through unchanged.
    return v < base ? v : -1;
}

}  // namespace

int32_t StrToInt(const std::string& text)
{
    const auto fail = [&text]() { return Error("'" + text + "' non è un valore intero valido"); };

    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    }
    // No digit is left: "", "-" and "$" all end here.
    if (i == text.size())
        throw fail();

    // Decimal values must fit the signed range; hexadecimal ones fill the
    // 32 bits and are read as two's complement, so "$FFFFFFFF" is -1.
    const int64_t limit = base == 16 ? int64_t{std::numeric_limits<uint32_t>::max()}
                                     : int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
    int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0)
            throw fail();
        magnitude = magnitude * base + d;
        // Testing at each step keeps the product small: at most 4294967295 * 16 + 15, far inside
        // int64_t, however long the text.
        if (magnitude > limit)
            throw fail();
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Going through uint32_t reduces the value modulo 2^32: "$80000000" gives -2147483648, and
    // "-$FFFFFFFF" gives 1.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace searchcore
