// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The helpmate: both sides play together so that White mates Black with the
// last move of the stipulation, Black moving first in h#n and White first in
// h#n.5, whatever side the diagram names. Every solution is found: each
// sequence of exactly that many half-moves, legal under the rules of
// problem solving (ProblemRulesU), whose last move mates. A line that mates
// earlier is none (the mated side has no move to go on with).
//
// The search is exhaustive, so what speeds it up is knowing where no mate
// lies: a bounded table of positions (by the solver board's key, with the
// half-moves left) from which no solution was found, shared by the threads
// that take the first moves in turn; and the last White move tried only
// when it may give check. It plays on the solver's own board (SolverBoard).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PositionU.h"
#include "ProblemRulesU.h"
#include "Solution.h"
#include "Solver.h"
#include "Stipulation.h"

namespace workbench {

// One solution: every half-move from the first of the play to the mate.
using THelpLine = std::vector<chess::TMoveFields>;

struct THelpResult {
    TStipulation Stipulation;
    // In the order the moves are generated, the first move's first.
    std::vector<THelpLine> Solutions;
    // Why the position was not searched: a king is missing, the side that
    // does not move first stands in check.
    TRefusal Refusal = TRefusal::None;
    // The search was stopped before it ended: the list is incomplete.
    bool Stopped = false;
    int64_t Milliseconds = 0;
    // The positions searched.
    uint64_t Nodes = 0;
};

// The positions known to reach no mate in the half-moves left, by their
// key: a fixed number of slots, so the memory stays what it was
// given however long the search; an entry may be overwritten by another,
// which only costs the search it would have spared. Safe to share between
// threads (each slot one atomic word).
class THelpTable {
public:
    explicit THelpTable(size_t bytes);
    bool KnownDead(uint64_t key, int pliesLeft) const;
    void MarkDead(uint64_t key, int pliesLeft);
    size_t Bytes() const { return FSlotCount * sizeof(uint64_t); }

private:
    struct TFree {
        void operator()(uint64_t* slots) const { std::free(slots); }
    };
    size_t Bucket(uint64_t key, int pliesLeft) const;
    std::atomic_ref<uint64_t> Slot(size_t index) const;
    size_t FSlotCount = 0;
    size_t FBucketMask = 0;
    std::unique_ptr<uint64_t[], TFree> FSlots;
};

inline constexpr size_t kHelpTableBytes = size_t{32} << 20;

struct THelpOptions {
    unsigned Threads = 1;
    // The most the table may take; a short stipulation takes less.
    size_t TableBytes = kHelpTableBytes;
    const std::atomic<bool>* Stop = nullptr;
    // Called after each first move, from the solving threads one at a time.
    std::function<void(const TSolveProgress&)> Progress;
};

// Every solution of the helpmate (stipulation.Play must be Help, the goal
// mate) in the position under rights, which are those of the side moving
// first (an en passant field of the other side's FEN must not be passed).
THelpResult SolveHelp(const chess::TPosition& diagram, const chess::TRights& rights, const TStipulation& stipulation,
                      const THelpOptions& options = {});

// The set play of a helpmate in n (h#n): the solutions of h#(n-0.5) in the
// diagram, White moving first. The stipulation returned is that one.
THelpResult SolveHelpSetPlay(const chess::TPosition& diagram, const chess::TRights& rights,
                             const TStipulation& stipulation, const THelpOptions& options = {});

// Whether the stipulation has set play to look for: a helpmate in n moves
// with no half move (h#1's is White's mate in one).
bool HasHelpSetPlay(const TStipulation& stipulation);

// The same as the solver's call gives it (Solver.h): the lines and, when
// the options ask, the set play, on a table of at most tableBytes.
TSolution SolveHelpmate(const chess::TPosition& diagram, const chess::TRights& rights, const TStipulation& stipulation,
                        size_t tableBytes, const TSolveOptions& options);

// For each solution, whether another one plays the same Black moves (they
// differ in White's only: duals).
std::vector<bool> HelpDuals(const std::vector<std::vector<TSolutionMove>>& solutions);

// The rights a FEN gives for the side that moves first: its en passant
// field belongs to the side the FEN names, and is dropped when the other
// side moves first.
chess::TRights RightsForFirstMover(const chess::TRights& fenRights, bool fenWhiteToMove, bool whiteFirst);

}  // namespace workbench
