// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

namespace workbench {

namespace {

// The word of an entry: the key's upper 48 bits, the generation (6 bits),
// the fewest moves proved and the most refuted (5 bits each; 0: none).
constexpr uint64_t kKeyMask = ~uint64_t{0xffff};
constexpr int kGenerations = 64;

uint64_t Packed(uint64_t key, int generation, int proved, int refuted)
{
    return (key & kKeyMask) | (static_cast<uint64_t>(generation) << 10) | (static_cast<uint64_t>(proved) << 5)
           | static_cast<uint64_t>(refuted);
}

int GenerationOf(uint64_t word)
{
    return static_cast<int>((word >> 10) & 0x3f);
}

int ProvedOf(uint64_t word)
{
    return static_cast<int>((word >> 5) & 0x1f);
}

int RefutedOf(uint64_t word)
{
    return static_cast<int>(word & 0x1f);
}

uint64_t Load(uint64_t& word)
{
    return std::atomic_ref<uint64_t>(word).load(std::memory_order_relaxed);
}

}  // namespace

TSolverTable::TSolverTable(size_t megabytes)
{
    const size_t bytes = std::clamp<size_t>(megabytes, 1, kMostTableMegabytes) << 20;
    // A power of two of slots, so that a key finds its pair by a mask.
    FCount = std::bit_floor(bytes / sizeof(uint64_t));
    FMask = (FCount - 1) & ~size_t{1};
    FSlots.reset(static_cast<uint64_t*>(std::calloc(FCount, sizeof(uint64_t))));
    if (!FSlots)
        throw std::bad_alloc();
}

void TSolverTable::TFree::operator()(uint64_t* words) const
{
    std::free(words);
}

void TSolverTable::Clear()
{
    // A new generation makes every entry of the old ones stale at once;
    // the words are written over only when the generations come round.
    if (++FGeneration == kGenerations) {
        std::memset(FSlots.get(), 0, FCount * sizeof(uint64_t));
        FGeneration = 1;
    }
}

TSolverTable::TBounds TSolverTable::Probe(uint64_t key) const
{
    // Two slots a key: the lower bits choose the pair.
    const size_t pair = static_cast<size_t>(key) & FMask;
    for (size_t i = pair; i < pair + 2; ++i) {
        const uint64_t word = Load(FSlots[i]);
        if ((word & kKeyMask) == (key & kKeyMask) && GenerationOf(word) == FGeneration)
            return {ProvedOf(word), RefutedOf(word)};
    }
    return {};
}

void TSolverTable::Store(uint64_t key, int moves, bool proved)
{
    const size_t pair = static_cast<size_t>(key) & FMask;
    // The slot of the key if it has one, else a stale one, else the one
    // holding less work.
    size_t chosen = pair;
    int provedBefore = 0, refutedBefore = 0;
    int leastWork = 1 << 20;
    for (size_t i = pair; i < pair + 2; ++i) {
        const uint64_t word = Load(FSlots[i]);
        const bool current = GenerationOf(word) == FGeneration;
        if (current && (word & kKeyMask) == (key & kKeyMask)) {
            chosen = i;
            provedBefore = ProvedOf(word);
            refutedBefore = RefutedOf(word);
            break;
        }
        const int work = current ? std::max(ProvedOf(word), RefutedOf(word)) : -1;
        if (work < leastWork) {
            leastWork = work;
            chosen = i;
        }
    }
    if (proved)
        provedBefore = provedBefore == 0 ? moves : std::min(provedBefore, moves);
    else
        refutedBefore = std::max(refutedBefore, moves);
    std::atomic_ref<uint64_t>(FSlots[chosen])
        .store(Packed(key, FGeneration, provedBefore, refutedBefore), std::memory_order_relaxed);
}

}  // namespace workbench
