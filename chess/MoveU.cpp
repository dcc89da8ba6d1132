#include "MoveU.h"

#include <new>

#include "BitsU.h"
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

// The directions of the movement rules (1 west, then clockwise) and the
// knight's jumps, in the order of the move states.
constexpr int32_t kDirectionDX[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t kDirectionDY[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t kJumpDX[9] = {0, -2, -1, 2, 1, -2, -1, 2, 1};
constexpr int32_t kJumpDY[9] = {0, 1, 2, 1, 2, -1, -2, -1, -2};

bool OnBoard(int32_t x, int32_t y)
{
    return static_cast<uint32_t>(x - 1) < 8u && static_cast<uint32_t>(y - 1) < 8u;
}

uint64_t SquareBit(int32_t x, int32_t y)
{
    return uint64_t{1} << ((y - 1) * 8 + x - 1);
}

enum class TQuickAnswer { Found, None, Unknown };

// The next candidate move of one piece after the state start, worked out on
// the piece boards: the same state and target as the state sequence of
// NextState, TargetSquare, QuietMoveOk and CaptureOk would give. Unknown for
// what it leaves to that sequence: a start state that the
// sequence would not itself produce for the kind. Candidates whose target
// lies outside targets are passed over (castlings and captures en passant
// are never passed over).
TQuickAnswer QuickNextMove(const TPosition& position, uint8_t side, TPieceKind kind, const TSquare& from,
                           TMoveState start, uint64_t targets, TMoveState& state, TSquare& to)
{
    const uint64_t own = position.ColourBits(side);
    const uint64_t occupied = own | position.ColourBits(side == White ? Black : White);
    switch (kind) {
    case Pawn: {
        // The four kinds of pawn move in turn: one step, two steps, taking
        // towards file a, towards file h. About to promote, each possible
        // move comes twice: becoming a queen (the kind of move alone as the
        // state), then a knight (plus 256).
        const bool promoting = BeforePromotion(side, from);
        int32_t kindOfMove = start & 0xFF;
        bool knightNext = false;
        if (kindOfMove > 4 || (start >> 8) > (promoting ? 1 : 0))
            return TQuickAnswer::Unknown;
        if (promoting && start != 0 && (start >> 8) == 0) {
            knightNext = true;  // the queen was the last: the knight follows
        } else {
            ++kindOfMove;
        }
        const int32_t forward = side == White ? 1 : -1;
        const uint64_t opposing = occupied & ~own;
        for (; kindOfMove <= 4; ++kindOfMove, knightNext = false) {
            int32_t x = from.X;
            int32_t y = from.Y + forward;
            bool possible = false;
            switch (kindOfMove) {
            case 1:
                possible = OnBoard(x, y) && (occupied & SquareBit(x, y)) == 0 && (targets & SquareBit(x, y)) != 0;
                break;
            case 2:
                y = from.Y + 2 * forward;
                possible = OnBoard(x, y) && from.Y == RelativeRank(side, 2)
                           && (occupied & SquareBit(x, RelativeRank(side, 3))) == 0
                           && (occupied & SquareBit(x, y)) == 0 && (targets & SquareBit(x, y)) != 0;
                break;
            default:
                x = from.X + (kindOfMove == 3 ? -1 : 1);
                if (!OnBoard(x, y))
                    break;
                if ((opposing & SquareBit(x, y)) != 0) {
                    possible = (targets & SquareBit(x, y)) != 0;
                } else if (from.Y == RelativeRank(side, 5) && (opposing & SquareBit(x, from.Y)) != 0
                           && (occupied & SquareBit(x, y)) == 0
                           && (occupied & SquareBit(x, RelativeRank(side, 7))) == 0) {
                    // En passant, by placement alone; never passed over, as
                    // the piece it takes is not on its target.
                    const TPieceList& theirs = side == White ? position.BlackPieces() : position.WhitePieces();
                    possible = theirs[position.IndexAt(theirs, TSquare{x, from.Y})].Kind == Pawn;
                }
                break;
            }
            if (!possible)
                continue;
            state = static_cast<TMoveState>(kindOfMove + (knightNext ? 256 : 0));
            to = {x, y};
            return TQuickAnswer::Found;
        }
        return TQuickAnswer::None;
    }
    case Knight:
    case King: {
        // The eight jumps or steps, each a move unless it leaves the board
        // or lands on an own piece.
        if (start > 8)
            return TQuickAnswer::Unknown;
        const int32_t* dx = kind == Knight ? kJumpDX : kDirectionDX;
        const int32_t* dy = kind == Knight ? kJumpDY : kDirectionDY;
        for (int32_t s = start + 1; s <= 8; ++s) {
            const int32_t x = from.X + dx[s];
            const int32_t y = from.Y + dy[s];
            if (OnBoard(x, y) && (own & SquareBit(x, y)) == 0 && (targets & SquareBit(x, y)) != 0) {
                state = static_cast<TMoveState>(s);
                to = {x, y};
                return TQuickAnswer::Found;
            }
        }
        return TQuickAnswer::None;
    }
    case Rook:
    case Bishop:
    case Queen: {
        // A rook castles first (state 1 on the king's side, 2 on the queen's).
        if (kind == Rook && start <= 1) {
            for (TMoveState castling = static_cast<TMoveState>(start + 1); castling <= 2; ++castling) {
                if (TargetSquare(side, kind, from, castling, to) && QuietMoveOk(position, castling, kind, from, to)) {
                    state = castling;
                    return TQuickAnswer::Found;
                }
            }
            start = 2;
        }
        // Then the lines of the kind, each direction outwards until the
        // board's edge, an own piece, or just after an opposing one.
        const int32_t step = kind == Queen ? 1 : 2;
        const int32_t firstDirection = kind == Bishop ? 2 : 1;
        int32_t direction = firstDirection;
        int32_t distance = 1;
        if (!(kind == Rook && start == 2) && start != 0) {
            direction = start >> 8;
            const int32_t last = start & 0xFF;
            if (direction < firstDirection || direction > 8 || (direction - firstDirection) % step != 0
                || last < 1 || last > 8)
                return TQuickAnswer::Unknown;
            distance = last + 1;
            if (distance == 9) {
                direction += step;
                distance = 1;
            }
        }
        const TAttackTables& tables = AttackTables();
        const int fromSquare = (from.Y - 1) * 8 + from.X - 1;
        for (; direction <= 8; direction += step, distance = 1) {
            const int32_t dx = kDirectionDX[direction];
            const int32_t dy = kDirectionDY[direction];
            int32_t x = from.X + dx * distance;
            int32_t y = from.Y + dy * distance;
            // The squares before the first one to try must be empty.
            if (distance > 1 && OnBoard(x, y)
                && (Between(tables, direction, fromSquare, (y - 1) * 8 + x - 1) & occupied) != 0)
                continue;
            for (; OnBoard(x, y); ++distance, x += dx, y += dy) {
                const uint64_t bit = SquareBit(x, y);
                if ((own & bit) != 0)
                    break;
                if ((targets & bit) != 0) {
                    state = static_cast<TMoveState>(direction * 256 + distance);
                    to = {x, y};
                    return TQuickAnswer::Found;
                }
                if ((occupied & bit) != 0)
                    break;
            }
        }
        return TQuickAnswer::None;
    }
    default:
        return TQuickAnswer::Unknown;
    }
}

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
    if (!FindLegal(static_cast<TPosition&>(position), 0, 0))
        Clear();
}

bool TMove::Next(searchcore::TAbstractPosition& position)
{
    return FindLegal(static_cast<TPosition&>(position), Index, State);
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
    return Candidate(position, startIndex, startState, position.QuickBoardsReady(), ~uint64_t{0});
}

bool TMove::FindCandidateByRules(const TPosition& position, int32_t startIndex, TMoveState startState)
{
    return Candidate(position, startIndex, startState, false, ~uint64_t{0});
}

bool TMove::FindLegal(TPosition& position, int32_t startIndex, TMoveState startState)
{
    return Legal(position, startIndex, startState, position.QuickRulesApply());
}

bool TMove::FindLegalByPlaying(TPosition& position, int32_t startIndex, TMoveState startState)
{
    return Legal(position, startIndex, startState, false);
}

bool TMove::Candidate(const TPosition& position, int32_t startIndex, TMoveState startState, bool quick,
                      uint64_t targets)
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
    quick = quick && startIndex >= 0;
    for (; i < own->Count(); ++i) {
        capturedIndex = -1;
        position.GetPiece(*own, i, kind, from);
        if (quick) {
            const TQuickAnswer answer =
                QuickNextMove(position, side, kind, from, state, i == 0 ? ~uint64_t{0} : targets, state, to);
            if (answer == TQuickAnswer::Found) {
                if (!(kind == Rook && (state == 1 || state == 2)))
                    capturedIndex = position.IndexAt(*opponent, to);
                if (capturedIndex == -1 && kind == Pawn && to.X != from.X)
                    capturedIndex = position.IndexAt(*opponent, TSquare{to.X, from.Y});  // en passant
                found = true;
                break;
            }
            if (answer == TQuickAnswer::None) {
                state = 0;
                continue;
            }
        }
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

bool TMove::Legal(TPosition& position, int32_t startIndex, TMoveState startState, bool quick)
{
    Index = startIndex;
    State = startState;
    TPosition::TGuardView view;
    uint64_t targets = ~uint64_t{0};
    if (quick) {
        const TPieceList& own = position.SideToMove() == White ? position.WhitePieces() : position.BlackPieces();
        // Without pieces the plain way says what it says (an error or none).
        quick = !own.Empty();
    }
    if (quick) {
        view = position.GuardView();
        // The guard attacked: the other pieces' candidates that cannot parry
        // are illegal, and need not be found one by one.
        if (view.Attacked)
            targets = view.Parries;
    }
    for (;;) {
        if (!Candidate(position, Index, State, quick, targets)) {
            if (targets != ~uint64_t{0})
                TakeLastCandidate(position);
            return false;
        }
        // A candidate that leaves the own king attacked is skipped; the next
        // pass resumes right after it. A castling is always played.
        const bool illegal = quick && !Castling ? position.LeavesGuardAttacked(*this, view)
                                                : LeavesKingAttackedWhenPlayed(position);
        if (!illegal)
            return true;
    }
}

void TMove::TakeLastCandidate(const TPosition& position)
{
    const TPieceList& own = position.SideToMove() == White ? position.WhitePieces() : position.BlackPieces();
    // From the last piece back to the place reached, the first piece with a
    // candidate gives its last one.
    for (int32_t i = own.Count() - 1; i >= Index; --i) {
        TMove probe = *this;
        TMoveState state = i == Index ? State : 0;
        bool any = false;
        while (probe.Candidate(position, i, state, true, ~uint64_t{0}) && probe.Index == i) {
            any = true;
            *this = probe;
            state = probe.State;
        }
        if (any)
            return;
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
