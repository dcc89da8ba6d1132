// SPDX-License-Identifier: GPL-3.0-or-later
#include "MoveU.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "Utils.h"

namespace chess {

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer should see every move object's own life: no reuse.
constexpr bool kReuseMoves = false;
#else
constexpr bool kReuseMoves = true;
#endif

// The freed move objects of a thread, linked through their first bytes.
struct TFreeMove {
    TFreeMove* next;
};
thread_local TFreeMove* freeMoves = nullptr;
thread_local bool freeMovesGone = false;

// Gives the kept objects back to the heap when the thread ends; objects freed
// after that go straight back too.
struct TFreeMovesOwner {
    ~TFreeMovesOwner()
    {
        freeMovesGone = true;
        while (freeMoves) {
            TFreeMove* block = freeMoves;
            freeMoves = block->next;
            ::operator delete(block);
        }
    }
};
thread_local TFreeMovesOwner freeMovesOwner;

}  // namespace

void* TMove::operator new(std::size_t size)
{
    if (kReuseMoves && size == sizeof(TMove) && freeMoves) {
        TFreeMove* block = freeMoves;
        freeMoves = block->next;
        return block;
    }
    if (kReuseMoves)
        (void)&freeMovesOwner;  // the owner comes to life with the first object
    return ::operator new(size);
}

void TMove::operator delete(void* block, std::size_t size) noexcept
{
    if (kReuseMoves && size == sizeof(TMove) && !freeMovesGone) {
        freeMoves = new (block) TFreeMove{freeMoves};
        return;
    }
    ::operator delete(block);
}

void TMove::First(searchcore::TAbstractPosition& position)
{
    TPosition& chessPosition = static_cast<TPosition&>(position);
    if (const std::vector<TMoveFields>* legal = chessPosition.LegalMoves()) {
        if (legal->empty())
            Clear();
        else
            TakeListed(*legal, 0);
        return;
    }
    if (!FindLegal(chessPosition, 0, 0))
        Clear();
}

bool TMove::Next(searchcore::TAbstractPosition& position)
{
    TPosition& chessPosition = static_cast<TPosition&>(position);
    // Usually the move was taken from the list the position keeps for its
    // placement as it stands, and the next one follows it there.
    const std::vector<TMoveFields>* legal = chessPosition.KeptLegalMoves();
    if (legal != nullptr && FListPlace < legal->size() && AtPlace((*legal)[FListPlace])) {
        if (FListPlace + 1 == legal->size())
            return false;
        TakeListed(*legal, FListPlace + 1);
        return true;
    }
    return NextFoundElsewhere(chessPosition);
}

bool TMove::NextFoundElsewhere(TPosition& position)
{
    const std::vector<TMoveFields>* legal = position.KeptLegalMoves();
    if (legal == nullptr)
        legal = position.LegalMoves();
    if (legal != nullptr) {
        // The move resumed from is found by its place in the enumeration
        // (piece index and state) anywhere in the list: the legal move after
        // it is the next one of the list.
        const size_t place = static_cast<size_t>(
            std::find_if(legal->begin(), legal->end(), [this](const TMoveFields& m) { return AtPlace(m); })
            - legal->begin());
        if (place < legal->size()) {
            if (place + 1 == legal->size())
                return false;
            TakeListed(*legal, place + 1);
            return true;
        }
        // Not a legal move of the position: only the plain rules know where
        // to resume.
    }
    return FindLegal(position, Index, State);
}

void TMove::TakeListed(const std::vector<TMoveFields>& legal, size_t place)
{
    // As a move found by the rules: the fields every move has are taken in
    // one piece, those that go with a flag only when the flag is set.
    static_assert(std::is_trivially_copyable_v<TMoveFields>);
    const TMoveFields& m = legal[place];
    std::memcpy(static_cast<void*>(static_cast<TMoveFields*>(this)), &m, offsetof(TMoveFields, KingFrom));
    if (m.Castling) {
        KingFrom = m.KingFrom;
        KingTo = m.KingTo;
    }
    if (m.Promotion)
        PromotionKind = m.PromotionKind;
    if (m.Capture) {
        CapturedIndex = m.CapturedIndex;
        CapturedKind = m.CapturedKind;
        CapturedSquare = m.CapturedSquare;
    }
    FListPlace = place;
}

void TMove::Assign(const searchcore::TAbstractMove& other)
{
    *this = static_cast<const TMove&>(other);
}

std::string TMove::ToString() const
{
    if (!Valid)
        return "nil";
    if (Castling)
        return FromSq.X == 8 ? "o-o" : "o-o-o";
    std::string text;
    text.reserve(9);
    if (Promotion) {
        text += '!';
        text += PieceLetter(PromotionKind, White);
    } else {
        text += PieceLetter(Kind, White);
    }
    for (int32_t n : {FromSq.X, FromSq.Y, ToSq.X, ToSq.Y})
        text += std::to_string(n);
    if (Capture) {
        text += 'x';
        text += std::to_string(CapturedSquare.X);
        text += std::to_string(CapturedSquare.Y);
    }
    return text;
}

bool TMove::FindCandidate(const TPosition& position, int32_t startIndex, TMoveState startState)
{
    const uint8_t side = position.SideToMove();
    const TPieceList* own;
    const TPieceList* opponent;
    position.SideLists(side, own, opponent);

    TMoveState state = startState;
    TPieceKind kind = Rook;
    TSquare from;
    TSquare to;
    int32_t capturedIndex = -1;
    int32_t i = startIndex;
    bool found = false;
    for (; i < own->Count(); ++i) {
        capturedIndex = -1;
        position.GetPiece(*own, i, kind, from);
        state = NextState(kind, side, from, state, true);
        while (state != 0) {
            if (TargetSquare(side, kind, from, state, to)
                && (QuietMoveOk(position, state, kind, from, to)
                    || CaptureOk(side, position, state, kind, from, to, capturedIndex))) {
                found = true;
                break;
            }
            state = NextState(kind, side, from, state, false);
        }
        if (found)
            break;
        // The piece is used up: the next one starts its own sequence from 0.
    }
    if (!found)
        return false;

    Valid = true;
    State = state;
    Index = i;
    Kind = kind;
    FromSq = from;
    ToSq = to;
    Castling = kind == Rook && (state == 1 || state == 2);
    if (Castling) {
        KingFrom = {5, RelativeRank(side, 1)};
        KingTo = {state == 1 ? 7 : 3, RelativeRank(side, 1)};
    }
    Promotion = kind == Pawn && BeforePromotion(side, from);
    if (Promotion)
        PromotionKind = (state >> 8) == 0 ? Queen : Knight;
    Capture = capturedIndex != -1;
    if (Capture) {
        CapturedIndex = capturedIndex;
        position.GetPiece(*opponent, capturedIndex, CapturedKind, CapturedSquare);
    }
    return true;
}

bool TMove::FindLegal(TPosition& position, int32_t startIndex, TMoveState startState)
{
    Index = startIndex;
    State = startState;
    for (;;) {
        if (!FindCandidate(position, Index, State))
            return false;
        // A candidate that leaves the own king attacked is skipped; the next
        // pass resumes right after it.
        if (!LeavesKingAttackedWhenPlayed(position))
            return true;
    }
}

bool TMove::LeavesKingAttackedWhenPlayed(TPosition& position)
{
    position.DoChessMove(*this);
    bool illegal;
    try {
        illegal = position.GivesCheck(position.SideToMove());
    } catch (...) {
        position.UndoChessMove(*this);
        throw;
    }
    position.UndoChessMove(*this);
    return illegal;
}

}  // namespace chess
