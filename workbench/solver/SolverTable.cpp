// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <new>

namespace workbench {

namespace {

constexpr uint64_t kKeyMask = ~uint64_t{0xffff};

uint64_t Packed(uint64_t key, int proved, int refuted)
{
    return (key & kKeyMask) | (static_cast<uint64_t>(proved) << 8) | static_cast<uint64_t>(refuted);
}

int ProvedOf(uint64_t word)
{
    return static_cast<int>((word >> 8) & 0xff);
}

int RefutedOf(uint64_t word)
{
    return static_cast<int>(word & 0xff);
}

}  // namespace

TSolverTable::TSolverTable(size_t megabytes)
{
    const size_t bytes = std::clamp<size_t>(megabytes, 1, kMostTableMegabytes) << 20;
    // A power of two of slots, so that a key finds its pair by a mask.
    FCount = std::bit_floor(bytes / sizeof(uint64_t));
    FMask = (FCount - 1) & ~size_t{1};
    Clear();
}

void TSolverTable::TFree::operator()(uint64_t* words) const
{
    std::free(words);
}

void TSolverTable::Clear()
{
    // Fresh zeroed pages rather than writing zeros over every word.
    FSlots.reset();
    FSlots.reset(static_cast<uint64_t*>(std::calloc(FCount, sizeof(uint64_t))));
    if (!FSlots)
        throw std::bad_alloc();
}

TSolverTable::TBounds TSolverTable::Probe(uint64_t key) const
{
    // Two slots a key: the lower bits choose the pair.
    const size_t pair = static_cast<size_t>(key) & FMask;
    for (size_t i = pair; i < pair + 2; ++i) {
        const uint64_t word = std::atomic_ref<uint64_t>(FSlots[i]).load(std::memory_order_relaxed);
        if (word != 0 && (word & kKeyMask) == (key & kKeyMask))
            return {ProvedOf(word), RefutedOf(word)};
    }
    return {};
}

void TSolverTable::Store(uint64_t key, int moves, bool proved)
{
    const size_t pair = static_cast<size_t>(key) & FMask;
    // The slot of the key if it has one, else the one holding less work.
    size_t chosen = pair;
    int proved0 = 0, refuted0 = 0;
    bool same = false;
    int leastWork = 1 << 20;
    for (size_t i = pair; i < pair + 2; ++i) {
        const uint64_t word = std::atomic_ref<uint64_t>(FSlots[i]).load(std::memory_order_relaxed);
        if (word != 0 && (word & kKeyMask) == (key & kKeyMask)) {
            chosen = i;
            proved0 = ProvedOf(word);
            refuted0 = RefutedOf(word);
            same = true;
            break;
        }
        const int work = word == 0 ? -1 : std::max(ProvedOf(word), RefutedOf(word));
        if (work < leastWork) {
            leastWork = work;
            chosen = i;
        }
    }
    if (!same)
        proved0 = refuted0 = 0;
    if (proved)
        proved0 = proved0 == 0 ? moves : std::min(proved0, moves);
    else
        refuted0 = std::max(refuted0, moves);
    std::atomic_ref<uint64_t>(FSlots[chosen]).store(Packed(key, proved0, refuted0), std::memory_order_relaxed);
}

}  // namespace workbench
