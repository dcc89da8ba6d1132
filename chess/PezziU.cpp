// SPDX-License-Identifier: GPL-3.0-or-later
#include "PezziU.h"

#include <algorithm>
#include <cstdlib>

#include "BitsU.h"
#include "Error.h"

namespace chess {

namespace {

// Marked noreturn, so the value-returning switches below can end their default case with this call
// and need no return after it.
[[noreturn]] void ThrowUnknownKind()
{
    throw searchcore::Error("Tipo di pezzo sconosciuto");
}

// A line state is direction * 256 + distance, so 1284 gives direction 5 here and distance 4 in
// Distance. States below 256 have direction 0: castlings, king steps, knight jumps and the plain
// pawn moves.
int32_t Direction(TMoveState state)
{
    return state >> 8;
}

int32_t Distance(TMoveState state)
{
    return state & 0xFF;
}

uint8_t Opponent(uint8_t side)
{
    return side == White ? Black : White;
}

// Pawn moves forward towards rank 8 for White, towards rank 1 otherwise.
int32_t Forward(uint8_t side)
{
    return side == White ? 1 : -1;
}

// Files and ranks run from 1 to 8, not from 0; the table lookup in PieceAttacks subtracts 1 from
// each.
bool OnBoard(const TSquare& s)
{
    return s.X >= 1 && s.X <= 8 && s.Y >= 1 && s.Y <= 8;
}

}  // namespace

void StepSquare(const TSquare& square, int32_t direction, int32_t distance, int32_t& x, int32_t& y)
{
    // The offset tables are read only for directions 1 to 8. A caller that may pass another
    // direction must set x and y beforehand or, like TargetSquare, reject it first.
    if (direction < 1 || direction > 8)
        return;
    x = square.X + kDirectionDX[direction] * distance;
    y = square.Y + kDirectionDY[direction] * distance;
}

bool PathBlocked(const TPosition& position, TMoveState state, const TSquare& square)
{
    const int32_t direction = Direction(state);
    // The answer "not blocked" also covers states that name no line, such as castlings 1 and 2, so
    // callers must sort those out before they trust it.
    if (direction < 1 || direction > 8)
        return false;  // no line, so nothing in the way
    const int32_t dx = kDirectionDX[direction];
    const int32_t dy = kDirectionDY[direction];
    const int32_t distance = Distance(state);
    // Both ends are left out: the piece itself stands at 0, and whether the target may be occupied
    // differs between quiet moves and captures. At distance 1 the loop does not run at all.
    for (int32_t i = 1; i < distance; ++i)
        if (position.IsOccupied(square.X + dx * i, square.Y + dy * i))
            return true;
    return false;
}

TMoveState NextSlideState(TMoveState state, int32_t directionStep, bool newDirection)
{
    int32_t direction = Direction(state);
    const int32_t distance = Distance(state);
    // Distances run from 1 to 8, then the direction changes: 257 is followed by 258, but 264
    // (direction 1, distance 8) moves on. When newDirection is set, the remaining distances are
    // skipped, since a line blocked or off the board at one distance stays so further out.
    if (!newDirection && (distance + 1) % 9 != 0)
        return static_cast<TMoveState>(direction * 256 + distance + 1);
    // With a step of 2 a rook starting at direction 1 visits 1, 3, 5, 7 and a bishop starting at 2
    // visits 2, 4, 6, 8; the queen steps by 1 through all eight. Passing 8 ends the sequence with
    // 0.
    direction += directionStep;
    if (direction > 8)
        return 0;
    return static_cast<TMoveState>(direction * 256 + 1);
}

TMoveState NextState(TPieceKind kind, uint8_t side, const TSquare& square, TMoveState state, bool fresh)
{
    // A sliding piece whose last state failed gives up the rest of its
    // direction.
    bool newDirection = false;
    // Steps, jumps and pawn moves are independent of each other, so a failed one rules out nothing
    // that follows; only the sliders skip ahead.
    if (!fresh) {
        switch (kind) {
        case Rook:
        case Bishop:
        case Queen:
            newDirection = true;
            break;
        case Knight:
        case King:
        case Pawn:
            break;
        default:
            throw searchcore::Error("tipo sconosciuto");
        }
    }
    switch (kind) {
    case Rook:
        // The castling states are passed one by one before newDirection is looked at, so a
        // castling that fails never costs the rook a direction.
        if (state == 0)
            return 1;  // castling on the king's side
        if (state == 1)
            return 2;  // castling on the queen's side
        if (state == 2)
            return 257;  // west, distance 1
        return NextSlideState(state, 2, newDirection);
    case Bishop:
        if (state == 0)
            return 513;  // north-west, distance 1
        return NextSlideState(state, 2, newDirection);
    case Queen:
        if (state == 0)
            return 257;
        return NextSlideState(state, 1, newDirection);
    case Knight:
    case King:
        // States 1 to 8 follow each other and 8 wraps to 0, the end.
        return static_cast<TMoveState>((state + 1) % 9);
    case Pawn:
        // Away from promotion the states are 1 to 4: one step, two steps, capture towards file 1,
        // capture towards file 8. After 4 comes 0.
        if (!BeforePromotion(side, square))
            return static_cast<TMoveState>((state + 1) % 5);
        // About to promote: each move first becoming a queen, then a knight.
        if (Direction(state) == 0)
            return static_cast<TMoveState>(state + 256);
        // Adding 256 and then dropping it again gives each move two states: 0, 256, 1, 257, 2,
        // 258, 3, 259, 4, 260, 0. State 256 has distance 0, which TargetSquare refuses, so it
        // yields no move.
        return static_cast<TMoveState>((Distance(state) + 1) % 5);
    default:
        ThrowUnknownKind();
    }
}

bool TargetSquare(uint8_t side, TPieceKind kind, const TSquare& from, TMoveState state, TSquare& to)
{
    switch (kind) {
    case Pawn: {
        const int32_t forward = Forward(side);
        // Only the low byte counts here, so both promotion states of a move, such as 3 and 259,
        // lead to the same square.
        switch (Distance(state)) {
        case 1:
            to = {from.X, from.Y + forward};
            break;
        case 2:
            to = {from.X, from.Y + 2 * forward};
            break;
        case 3:
            to = {from.X - 1, from.Y + forward};
            break;
        case 4:
            to = {from.X + 1, from.Y + forward};
            break;
        default:
            return false;
        }
        break;
    }
    case Knight:
        if (state < 1 || state > 8)
            return false;
        to = {from.X + kJumpDX[state], from.Y + kJumpDY[state]};
        break;
    case King:
        if (state < 1 || state > 8)
            return false;
        StepSquare(from, state, 1, to.X, to.Y);
        break;
    case Rook:
    case Bishop:
    case Queen:
        // A castling is the rook's move: it lands on file 6 or file 4 of its own rank. These
        // states have direction 0 and would be refused by the line branch below.
        if (state == 1) {
            to = {6, from.Y};
        } else if (state == 2) {
            to = {4, from.Y};
        } else {
            if (Direction(state) < 1 || Direction(state) > 8)
                return false;
            StepSquare(from, Direction(state), Distance(state), to.X, to.Y);
        }
        break;
    default:
        ThrowUnknownKind();
    }
    // The target may have been computed beyond the edge, so it has meaning only when the result is
    // true.
    return OnBoard(to);
}

bool CastlingPlacesOk(uint8_t side, TMoveState state, const TSquare& kingSquare, const TSquare& rookSquare)
{
    const int32_t backRank = RelativeRank(side, 1);
    if (kingSquare.X != 5 || kingSquare.Y != backRank || rookSquare.Y != backRank)
        return false;
    if (state == 1)
        return rookSquare.X == 8;
    if (state == 2)
        return rookSquare.X == 1;
    return false;
}

namespace {

// Castling, held as the rook's move: king and rook in place, the squares
// between them empty, and none of the king's three squares attacked.
bool CastlingOk(const TPosition& position, TMoveState state, const TSquare& rookSquare)
{
    const uint8_t side = position.SideToMove();
    const TPieceList* own;
    const TPieceList* opponent;
    position.SideLists(side, own, opponent);
    TPieceKind kingKind;
    TSquare kingSquare;
    // The king is taken from entry 0 of the list, the place ParseBoard gives it and IsValid
    // demands.
    position.GetPiece(*own, 0, kingKind, kingSquare);
    if (!CastlingPlacesOk(side, state, kingSquare, rookSquare))
        return false;
    // The two squares west of the h-rook, the three east of the a-rook.
    if (PathBlocked(position, state == 1 ? 259 : 1284, rookSquare))
        return false;
    const int32_t towardsRook = state == 1 ? 1 : -1;
    // The king's own square counts too, so castling out of check is refused: files 5, 6, 7 for
    // state 1 and 5, 4, 3 for state 2.
    for (int32_t step = 0; step <= 2; ++step) {
        const TSquare square{kingSquare.X + step * towardsRook, kingSquare.Y};
        if (position.AttacksSquare(Opponent(side), *opponent, square))
            return false;
    }
    return true;
}

}  // namespace

bool QuietMoveOk(const TPosition& position, TMoveState state, TPieceKind kind, const TSquare& from,
                 const TSquare& to)
{
    const uint8_t side = position.SideToMove();
    switch (kind) {
    case Knight:
    case King:
        return !position.IsOccupied(to);
    case Rook:
        // Castlings must leave here, because PathBlocked sees no line in them and would call the
        // way free.
        if (state == 1 || state == 2)
            return CastlingOk(position, state, from);
        [[fallthrough]];
    case Bishop:
    case Queen:
        return !position.IsOccupied(to) && !PathBlocked(position, state, from);
    case Pawn:
        switch (Distance(state)) {
        case 1:
            return !position.IsOccupied(to);
        case 2:
            // For Black the relative ranks 2 and 3 are 7 and 6. The square passed over is tested
            // as well, since a pawn cannot jump.
            return from.Y == RelativeRank(side, 2) && !position.IsOccupied(from.X, RelativeRank(side, 3))
                   && !position.IsOccupied(to);
        default:
            return false;
        }
    default:
        ThrowUnknownKind();
    }
}

bool CaptureOk(uint8_t side, const TPosition& position, TMoveState state, TPieceKind kind, const TSquare& from,
               const TSquare& to, int32_t& capturedIndex)
{
    const TPieceList* own;
    const TPieceList* opponent;
    position.SideLists(side, own, opponent);
    switch (kind) {
    case Knight:
    case King:
        capturedIndex = position.IndexAt(*opponent, to);
        return capturedIndex != -1;
    case Rook:
        // This return, like the one for a pawn's forward moves, leaves capturedIndex as it was; it
        // may be read only after a true result.
        if (state == 1 || state == 2)
            return false;  // castling never captures
        [[fallthrough]];
    case Bishop:
    case Queen:
        capturedIndex = position.IndexAt(*opponent, to);
        if (capturedIndex != -1 && !PathBlocked(position, state, from))
            return true;
        capturedIndex = -1;
        return false;
    case Pawn: {
        const int32_t kindOfMove = Distance(state);
        if (kindOfMove != 3 && kindOfMove != 4)
            return false;
        capturedIndex = position.IndexAt(*opponent, to);
        if (capturedIndex != -1)
            return true;
        // En passant, by placement alone: an opposing pawn beside, the target
        // empty, and the square it would have started its two steps from empty.
        if (from.Y == RelativeRank(side, 5)) {
            // The captured pawn stands beside the mover, not on the target. A White pawn on file
            // 5, rank 5 with state 3 targets file 4, rank 6; the opposing pawn must be on file 4,
            // rank 5, with file 4, rank 7 empty.
            const int32_t beside = position.IndexAt(*opponent, TSquare{to.X, from.Y});
            if (beside != -1 && !position.IsOccupied(to) && !position.IsOccupied(to.X, RelativeRank(side, 7))
                && (*opponent)[beside].Kind == Pawn) {
                capturedIndex = beside;
                return true;
            }
        }
        capturedIndex = -1;
        return false;
    }
    default:
        ThrowUnknownKind();
    }
}

int32_t LineDirection(const TSquare& from, const TSquare& to, int32_t maxDistance, uint8_t& distance)
{
    const int32_t dx = to.X - from.X;
    const int32_t dy = to.Y - from.Y;
    // The distance is written even when the result is 0, so it means something only together with
    // a direction.
    distance = static_cast<uint8_t>(std::max(std::abs(dx), std::abs(dy)));
    if (distance == 0 || distance > maxDistance)
        return 0;
    // Distance 0 is already excluded, so dx is not 0 on a diagonal and its sign alone picks the
    // direction.
    if (dy == dx)
        return dx > 0 ? 4 : 8;
    if (dx == -dy)
        return dx > 0 ? 6 : 2;
    if (dy == 0)
        return dx > 0 ? 5 : 1;
    if (dx == 0)
        return dy > 0 ? 3 : 7;
    return 0;
}

// The inverse of TargetSquare for attacks only: it ignores what stands in between, never yields a
// castling or a forward pawn move, and a rook on file 1, rank 1 aiming at file 1, rank 5 gives 3 *
// 256 + 4 = 772.
TMoveState AttackState(uint8_t side, TPieceKind kind, const TSquare& from, const TSquare& to)
{
    uint8_t distance = 0;
    switch (kind) {
    case Rook: {
        const int32_t d = LineDirection(from, to, 8, distance);
        // Odd directions are straight and even ones diagonal. No line gives 0, which is even, so
        // the bishop needs its extra test against 0 and the rook does not.
        return d % 2 == 1 ? static_cast<TMoveState>(d * 256 + distance) : 0;
    }
    case Bishop: {
        const int32_t d = LineDirection(from, to, 8, distance);
        return d != 0 && d % 2 == 0 ? static_cast<TMoveState>(d * 256 + distance) : 0;
    }
    case Queen: {
        const int32_t d = LineDirection(from, to, 8, distance);
        return d != 0 ? static_cast<TMoveState>(d * 256 + distance) : 0;
    }
    case King:
        // With a largest distance of 1, the direction is itself the king's state.
        return static_cast<TMoveState>(LineDirection(from, to, 1, distance));
    case Knight:
        for (int32_t jump = 1; jump <= 8; ++jump)
            if (from.X + kJumpDX[jump] == to.X && from.Y + kJumpDY[jump] == to.Y)
                return static_cast<TMoveState>(jump);
        return 0;
    case Pawn: {
        const int32_t forward = Forward(side);
        if (to.Y == from.Y + forward) {
            if (to.X == from.X - 1)
                return 3;
            if (to.X == from.X + 1)
                return 4;
        }
        return 0;
    }
    default:
        ThrowUnknownKind();
    }
}

bool AttackPathOk(uint8_t /*side*/, const TPosition& position, TMoveState state, TPieceKind kind,
                  const TSquare& from, const TSquare& /*to*/)
{
    switch (kind) {
    case Knight:
    case King:
        return true;
    case Pawn:
        return Distance(state) == 3 || Distance(state) == 4;
    case Rook:
        if (state <= 2)
            return false;
        [[fallthrough]];
    case Bishop:
    case Queen:
        // State 0 has no line and would pass as unblocked here, so callers must rule it out first,
        // as PieceAttacks does.
        return !PathBlocked(position, state, from);
    default:
        ThrowUnknownKind();
    }
}

namespace {

// How one square of the board lies from another: the line direction and
// distance of LineDirection (MaxDistance 8) and the knight jump of
// AttackState, worked out once for every pair of squares.
struct TRelation {
    uint8_t direction;
    uint8_t distance;
    uint8_t jump;
};

struct TRelations {
    TRelation pair[64][64];
    TRelations()
    {
        for (int f = 0; f < 64; ++f) {
            for (int t = 0; t < 64; ++t) {
                // A square's number is (rank - 1) * 8 + file - 1, so 12 is file 5, rank 2.
                // PieceAttacks must index the table the same way.
                const TSquare from{f % 8 + 1, f / 8 + 1};
                const TSquare to{t % 8 + 1, t / 8 + 1};
                TRelation& r = pair[f][t];
                r.direction = static_cast<uint8_t>(LineDirection(from, to, 8, r.distance));
                // The side passed is of no account, as the knight's branch does not read it.
                r.jump = static_cast<uint8_t>(AttackState(White, Knight, from, to));
            }
        }
    }
};

const TRelations& Relations()
{
    // Built on the first call and only read afterwards; the language makes the initialization of a
    // local static happen once, even with several threads.
    static const TRelations relations;
    return relations;
}

}  // namespace

bool PieceAttacks(uint8_t side, const TPosition& position, TPieceKind kind, const TSquare& from,
                  const TSquare& to)
{
    // Squares off the board have no place in the table and would index outside it, so they are
    // worked out directly.
    if (!OnBoard(from) || !OnBoard(to)) {
        const TMoveState state = AttackState(side, kind, from, to);
        return state != 0 && AttackPathOk(side, position, state, kind, from, to);
    }
    // The same test as AttackState and AttackPathOk, with the geometry
    // looked up instead of worked out.
    const TRelation& r = Relations().pair[(from.Y - 1) * 8 + from.X - 1][(to.Y - 1) * 8 + to.X - 1];
    switch (kind) {
    case Rook:
        return r.direction % 2 == 1 && !PathBlocked(position, static_cast<TMoveState>(r.direction * 256 + r.distance), from);
    case Bishop:
        return r.direction != 0 && r.direction % 2 == 0
               && !PathBlocked(position, static_cast<TMoveState>(r.direction * 256 + r.distance), from);
    case Queen:
        return r.direction != 0 && !PathBlocked(position, static_cast<TMoveState>(r.direction * 256 + r.distance), from);
    case King:
        return r.direction != 0 && r.distance == 1;
    case Knight:
        return r.jump != 0;
    case Pawn:
        // A pawn's attack depends on its side, which the table does not hold, so it is computed
        // here; as in AttackState, en passant plays no part.
        return to.Y == from.Y + Forward(side) && (to.X == from.X - 1 || to.X == from.X + 1);
    default:
        ThrowUnknownKind();
    }
}

}  // namespace chess
