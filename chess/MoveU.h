// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chess move: everything DoMove and UndoMove need to play
// a move and take it back exactly, and at the same time the iterator over the
// legal moves of a position, resuming from the move it holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "AlfaBetaU.h"
#include "PezziU.h"
#include "PositionU.h"

namespace chess {

class TMove : public searchcore::TAbstractMove, public TMoveFields {
public:
    TMove() { Clear(); }

    // The searches ask for a move object at every node: freed ones are kept
    // for reuse (one list a thread) instead of going back to the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // --- TAbstractMove, in slot order ---
    void Clear() override { Valid = false; }
    bool IsValid() const override { return Valid; }
    // The first legal move of the side to move; cleared when there is none.
    void First(searchcore::TAbstractPosition& position) override;
    // The next legal move after this one; false when none is left.
    bool Next(searchcore::TAbstractPosition& position) override;
    void Assign(const searchcore::TAbstractMove& other) override;
    // "nil", "o-o", "o-o-o", or e.g. "P5254", "D4148x48", "!C5768x68".
    std::string ToString() const override;

    // The next legal move of the side to move at or after the given place in
    // the enumeration (piece index, move state), by the plain rules: each
    // candidate played, tested with GivesCheck and taken back. First and
    // Next walk the position's list of legal moves instead where the
    // position has one, and come here where it has none.
    bool FindLegal(TPosition& position, int32_t startIndex, TMoveState startState);
    // The next candidate move (legal or leaving the own king attacked) at or
    // after the given place, by the state sequence of the movement rules;
    // the object is unchanged when there is none.
    bool FindCandidate(const TPosition& position, int32_t startIndex, TMoveState startState);

private:
    // The same place in the enumeration (piece index and move state).
    bool AtPlace(const TMoveFields& m) const { return m.Index == Index && m.State == State; }
    // Next for a move not taken from the list kept for the position as it
    // stands, or not at the place it was taken from.
    [[gnu::noinline]] bool NextFoundElsewhere(TPosition& position);
    // Takes the move at place of the position's list of legal moves.
    void TakeListed(const std::vector<TMoveFields>& legal, size_t place);
    // Plays the move, asks whether the own king is attacked, takes it back.
    bool LeavesKingAttackedWhenPlayed(TPosition& position);

    // Where the move was taken from the position's list: where Next looks
    // first for the move it resumes from.
    size_t FListPlace = 0;
};

}  // namespace chess
