// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines of a search trace kept for a window to show. A full trace runs
// to hundreds of thousands of short lines, so they share one buffer instead
// of being one string object each.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace searchcore {

class TTraceLines {
public:
    void Clear();
    void Add(std::string_view line);
    size_t Count() const { return FEnds.size(); }
    // Index below Count.
    std::string_view Line(size_t index) const;
    // What the lines occupy, buffers included.
    size_t BytesHeld() const;

private:
    std::string FText;
    // Where each line ends in FText; a line starts where the one before ends.
    std::vector<uint64_t> FEnds;
};

}  // namespace searchcore
