// SPDX-License-Identifier: GPL-3.0-or-later
#include "TraceLinesU.h"

namespace searchcore {

void TTraceLines::Clear()
{
    // The buffers are given back: a trace of a deep search must not hold
    // its memory for the rest of the run.
    std::string().swap(FText);
    std::vector<uint64_t>().swap(FEnds);
}

void TTraceLines::Add(std::string_view line)
{
    FText.append(line);
    FEnds.push_back(FText.size());
}

std::string_view TTraceLines::Line(size_t index) const
{
    const uint64_t start = index == 0 ? 0 : FEnds[index - 1];
    return std::string_view(FText).substr(start, FEnds[index] - start);
}

size_t TTraceLines::BytesHeld() const
{
    return FText.capacity() + FEnds.capacity() * sizeof(uint64_t);
}

}  // namespace searchcore
