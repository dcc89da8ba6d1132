// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The transposition table of the solver: what is proved about a position
// (White forces the goal in so many moves, or cannot in so many), found by
// its Zobrist key, shared by every thread of one solving without locks.
// Its size is fixed when it is made and never grows.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace workbench {

inline constexpr size_t kDefaultTableMegabytes = 256;
inline constexpr size_t kMostTableMegabytes = 256;

class TSolverTable {
public:
    // A table of at most megabytes (clamped to 1..kMostTableMegabytes).
    explicit TSolverTable(size_t megabytes = kDefaultTableMegabytes);

    // What is known of the position with the side to move to play for the
    // goal: it forces it in at most Proved moves (0: not known), and it
    // cannot in Refuted moves or fewer (0: nothing known).
    struct TBounds {
        int Proved = 0;
        int Refuted = 0;
    };
    TBounds Probe(uint64_t key) const;
    // Adds what a search found: forced within moves (proved) or not
    // (refuted); moves from 1 to 31.
    void Store(uint64_t key, int moves, bool proved);
    // Forgets every entry, at once.
    void Clear();

    size_t Entries() const { return FCount; }
    size_t Bytes() const { return FCount * sizeof(uint64_t); }

private:
    // One word an entry: the key's upper 48 bits, the generation, the
    // proved and the refuted moves, read and written whole through
    // std::atomic_ref, so the threads need no lock; a slot lost to another
    // key is only a search done again. The words come zeroed from calloc,
    // whose pages the system maps only once touched: a big table costs
    // what is used. Clear starts a new generation instead of writing over
    // them, so a table reused from problem to problem keeps its pages.
    struct TFree {
        void operator()(uint64_t* words) const;
    };
    std::unique_ptr<uint64_t[], TFree> FSlots;
    size_t FCount = 0;
    size_t FMask = 0;
    // Of the entries of this solving; 0 is a word never written.
    int FGeneration = 1;
};

}  // namespace workbench
