// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace searchcore {

// A list of text lines that someone else owns, such as the items of a list
// box: the trace appends to it without knowing what shows it.
class TStrings {
public:
    virtual ~TStrings() = default;
    virtual void Clear() = 0;
    virtual void Add(const std::string& line) = 0;
};

}  // namespace searchcore
