// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParseStringU.h"

#include <algorithm>

namespace searchcore {

// Splitting takes two passes: the first counts separators, which fixes the number of fields, and
// the second deals the characters out. The span form runs the vector form and copies what fits.
int CountChar(const std::string& s, char c)
{
    return static_cast<int>(std::count(s.begin(), s.end(), c));
}

std::vector<std::string> ParseString(const std::string& s, char sep)
{
    // n separators make n + 1 fields, so j stays in range and an empty text still gives one empty
    // field.
    std::vector<std::string> fields(CountChar(s, sep) + 1);
    size_t j = 0;
    for (char ch : s) {
        if (ch == sep)
            ++j;
        else
            fields[j] += ch;
    }
    return fields;
}

int ParseString(const std::string& s, char sep, std::span<std::string> fields)
{
    const int n = CountChar(s, sep) + 1;
    // An empty span asks for the count alone, without a split.
    if (fields.empty())
        return n;
    const std::vector<std::string> all = ParseString(s, sep);
    std::copy_n(all.begin(), std::min(fields.size(), all.size()), fields.begin());
    return n;
}

}  // namespace searchcore
