#pragma once

// The chess move: everything DoMove and UndoMove need to play
// a move and take it back exactly, and at the same time the iterator over the
// legal moves of a position, resuming from the move it holds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "AlfaBetaU.h"
#include "PezziU.h"
#include "PositionU.h"

namespace chess {

class TMove : public searchcore::TAbstractMove {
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
    // the enumeration (piece index, move state).
    bool FindLegal(TPosition& position, int32_t startIndex, TMoveState startState);
    // The next candidate move (legal or leaving the own king attacked) at or
    // after the given place; the object is unchanged when there is none.
    bool FindCandidate(const TPosition& position, int32_t startIndex, TMoveState startState);

    // The same two answers worked out the plain way: the state sequence of
    // the movement rules for every candidate, and each candidate played,
    // tested with GivesCheck and taken back. FindLegal and FindCandidate
    // take shortcuts on the piece boards where the position allows them;
    // these are the reference the shortcuts are tested against.
    bool FindLegalByPlaying(TPosition& position, int32_t startIndex, TMoveState startState);
    bool FindCandidateByRules(const TPosition& position, int32_t startIndex, TMoveState startState);

    TMoveState State = 0;
    bool Valid = false;
    TPieceKind Kind = Rook;  // Rook for a castling
    int32_t Index = 0;       // the moving piece in the list of the side to move
    TSquare FromSq;
    TSquare ToSq;
    bool Castling = false;  // held as the rook's move
    TSquare KingFrom;
    TSquare KingTo;
    bool Promotion = false;
    TPieceKind PromotionKind = Rook;
    bool Capture = false;
    int32_t CapturedIndex = 0;  // in the opponent's list at the time of the move
    TPieceKind CapturedKind = Rook;
    TSquare CapturedSquare;  // differs from ToSq only en passant

private:
    // quick: the boards may be used; targets: on them, the candidates of
    // pieces other than entry 0 that land elsewhere are passed over.
    bool Candidate(const TPosition& position, int32_t startIndex, TMoveState startState, bool quick,
                   uint64_t targets);
    bool Legal(TPosition& position, int32_t startIndex, TMoveState startState, bool quick);
    // After candidates were passed over: the move becomes the last candidate
    // after the place it holds, as if each had been found and rejected.
    void TakeLastCandidate(const TPosition& position);
    // Plays the move, asks whether the own king is attacked, takes it back.
    bool LeavesKingAttackedWhenPlayed(TPosition& position);
};

}  // namespace chess
