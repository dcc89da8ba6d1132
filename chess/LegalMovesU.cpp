#include "LegalMovesU.h"

#include "BitsU.h"
#include "PezziU.h"

namespace chess {

namespace {

// The directions of the movement rules (1 west, then clockwise) and the
// knight's jumps, in the order of the move states.
constexpr int32_t kDirectionDX[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t kDirectionDY[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
constexpr int32_t kJumpDX[9] = {0, -2, -1, 2, 1, -2, -1, 2, 1};
constexpr int32_t kJumpDY[9] = {0, 1, 2, 1, 2, -1, -2, -1, -2};

bool OnBoard(const TSquare& s)
{
    return static_cast<uint32_t>(s.X - 1) < 8u && static_cast<uint32_t>(s.Y - 1) < 8u;
}

int SquareNumber(const TSquare& s)
{
    return (s.Y - 1) * 8 + s.X - 1;
}

uint64_t SquareBit(const TSquare& s)
{
    return Bit(SquareNumber(s));
}

constexpr int32_t kNoCapture = -1;

class TLegalMoveFinder {
public:
    TLegalMoveFinder(const TPosition& position, std::vector<TMoveFields>& moves, bool firstOnly, uint64_t pieces)
        : FPosition(position),
          FMoves(moves),
          FFirstOnly(firstOnly),
          FPieces(pieces),
          FSide(position.SideToMove()),
          FOpponent(FSide == White ? Black : White),
          FOwn(FSide == White ? position.WhitePieces() : position.BlackPieces()),
          FTheirPieces(FSide == White ? position.BlackPieces() : position.WhitePieces()),
          FMine(position.ColourBits(FSide)),
          FTheirs(position.ColourBits(FOpponent)),
          FOccupied(FMine | FTheirs),
          FKing(position.GuardView())
    {
    }

    void FindAll()
    {
        FindPinnedPieces();
        for (int32_t index = 0; index < FOwn.Count(); ++index) {
            if (FFirstOnly && !FMoves.empty())
                return;
            const TPieceEntry& piece = FOwn[index];
            if ((FPieces & SquareBit(piece.Square())) == 0)
                continue;
            switch (piece.Kind) {
            case King:
            case Knight:
                StepsOrJumps(index, piece.Kind, piece.Square());
                break;
            case Rook:
                Castlings(index, piece.Square());
                [[fallthrough]];
            case Bishop:
            case Queen:
                Slides(index, piece.Kind, piece.Square());
                break;
            case Pawn:
                PawnMoves(index, piece.Square());
                break;
            }
        }
    }

private:
    // A piece of ours that alone stands between the king and an opposing
    // rook, bishop or queen on the same line may move only along that line.
    void FindPinnedPieces()
    {
        const TAttackTables& t = AttackTables();
        const uint64_t straight = FPosition.KindBits(FOpponent, Rook) | FPosition.KindBits(FOpponent, Queen);
        const uint64_t diagonal = FPosition.KindBits(FOpponent, Bishop) | FPosition.KindBits(FOpponent, Queen);
        ForEachPin(t, FKing.Guard, straight, diagonal, FMine, FTheirs, [this](int shield, uint64_t line) {
            FPinned |= Bit(shield);
            FPinLine[shield] = line;
        });
    }

    // The king's steps and the knight's jumps, in the order of their states.
    void StepsOrJumps(int32_t index, TPieceKind kind, const TSquare& from)
    {
        const int32_t* dx = kind == Knight ? kJumpDX : kDirectionDX;
        const int32_t* dy = kind == Knight ? kJumpDY : kDirectionDY;
        for (int32_t state = 1; state <= 8; ++state) {
            const TSquare to{from.X + dx[state], from.Y + dy[state]};
            if (OnBoard(to) && (FMine & SquareBit(to)) == 0)
                Offer(index, kind, from, static_cast<TMoveState>(state), to, CapturedOn(to), to);
        }
    }

    // Each direction of the kind outwards, until the board's edge, an own
    // piece, or just after taking an opposing one.
    void Slides(int32_t index, TPieceKind kind, const TSquare& from)
    {
        const int32_t step = kind == Queen ? 1 : 2;
        for (int32_t direction = kind == Bishop ? 2 : 1; direction <= 8; direction += step) {
            TSquare to = from;
            for (int32_t distance = 1;; ++distance) {
                to.X += kDirectionDX[direction];
                to.Y += kDirectionDY[direction];
                if (!OnBoard(to) || (FMine & SquareBit(to)) != 0)
                    break;
                const int32_t captured = CapturedOn(to);
                Offer(index, kind, from, static_cast<TMoveState>(direction * 256 + distance), to, captured, to);
                if (captured != kNoCapture)
                    break;
            }
        }
    }

    // The castlings come first among a rook's moves; the movement rules say
    // where they are possible. Legal when the king is not attacked where it
    // lands.
    void Castlings(int32_t index, const TSquare& from)
    {
        for (TMoveState state : {TMoveState{1}, TMoveState{2}}) {
            TSquare to;
            if (!TargetSquare(FSide, Rook, from, state, to) || !QuietMoveOk(FPosition, state, Rook, from, to))
                continue;
            const TSquare kingFrom{5, RelativeRank(FSide, 1)};
            const TSquare kingTo{state == 1 ? 7 : 3, RelativeRank(FSide, 1)};
            const uint64_t occupied =
                (FOccupied & ~SquareBit(from) & ~SquareBit(kingFrom)) | SquareBit(to) | SquareBit(kingTo);
            if (FPosition.BoardsAttack(FOpponent, SquareNumber(kingTo), occupied, 0))
                continue;
            TMoveFields& move = NewMove(index, Rook, from, state, to);
            move.Castling = true;
            move.KingFrom = kingFrom;
            move.KingTo = kingTo;
        }
    }

    // One step, two steps, taking towards file a, taking towards file h; a
    // pawn about to promote makes each of them twice, becoming a queen (the
    // kind of move alone as the state), then a knight (plus 256).
    void PawnMoves(int32_t index, const TSquare& from)
    {
        const int32_t forward = FSide == White ? 1 : -1;
        const bool promoting = BeforePromotion(FSide, from);
        for (int32_t kindOfMove = 1; kindOfMove <= 4; ++kindOfMove) {
            TSquare to{from.X, from.Y + forward};
            int32_t captured = kNoCapture;
            TSquare capturedSquare = to;
            switch (kindOfMove) {
            case 1:
                if (!OnBoard(to) || (FOccupied & SquareBit(to)) != 0)
                    continue;
                break;
            case 2:
                to.Y = from.Y + 2 * forward;
                if (from.Y != RelativeRank(FSide, 2) || (FOccupied & SquareBit(TSquare{from.X, RelativeRank(FSide, 3)})) != 0
                    || (FOccupied & SquareBit(to)) != 0)
                    continue;
                break;
            default:
                to.X = from.X + (kindOfMove == 3 ? -1 : 1);
                capturedSquare = to;
                if (!OnBoard(to))
                    continue;
                if ((FTheirs & SquareBit(to)) != 0) {
                    captured = CapturedOn(to);
                    break;
                }
                // En passant, by the placement alone: an opposing pawn beside,
                // the square behind it empty, and the square from which it
                // would have made its two steps empty too.
                capturedSquare = TSquare{to.X, from.Y};
                if (from.Y != RelativeRank(FSide, 5)
                    || (FPosition.KindBits(FOpponent, Pawn) & SquareBit(capturedSquare)) == 0
                    || (FOccupied & SquareBit(to)) != 0
                    || (FOccupied & SquareBit(TSquare{to.X, RelativeRank(FSide, 7)})) != 0)
                    continue;
                captured = CapturedOn(capturedSquare);
                break;
            }
            Offer(index, Pawn, from, static_cast<TMoveState>(kindOfMove), to, captured, capturedSquare);
            if (promoting)
                Offer(index, Pawn, from, static_cast<TMoveState>(kindOfMove + 256), to, captured, capturedSquare);
        }
    }

    // The index of the opposing piece on the square, or kNoCapture.
    int32_t CapturedOn(const TSquare& square) const
    {
        return (FTheirs & SquareBit(square)) != 0 ? FPosition.IndexAt(FTheirPieces, square) : kNoCapture;
    }

    void Offer(int32_t index, TPieceKind kind, const TSquare& from, TMoveState state, const TSquare& to,
               int32_t captured, const TSquare& capturedSquare)
    {
        if (LeavesKingAttacked(index, from, to, captured, capturedSquare))
            return;
        TMoveFields& move = NewMove(index, kind, from, state, to);
        move.Promotion = kind == Pawn && BeforePromotion(FSide, from);
        if (move.Promotion)
            move.PromotionKind = (state >> 8) == 0 ? Queen : Knight;
        if (captured != kNoCapture) {
            move.Capture = true;
            move.CapturedIndex = captured;
            move.CapturedKind = FTheirPieces[captured].Kind;
            move.CapturedSquare = capturedSquare;
        }
    }

    TMoveFields& NewMove(int32_t index, TPieceKind kind, const TSquare& from, TMoveState state, const TSquare& to)
    {
        TMoveFields& move = FMoves.emplace_back();
        move.Valid = true;
        move.State = state;
        move.Index = index;
        move.Kind = kind;
        move.FromSq = from;
        move.ToSq = to;
        return move;
    }

    // Whether the king (entry 0 of the list) stands attacked after the move.
    bool LeavesKingAttacked(int32_t index, const TSquare& from, const TSquare& to, int32_t captured,
                            const TSquare& capturedSquare) const
    {
        const bool enPassant = captured != kNoCapture && !(capturedSquare == to);
        if (index != 0 && !enPassant) {
            // Another piece: while the king is attacked it must take the
            // attacker or step in between; pinned, it must stay on its line.
            if (FKing.Attacked && (FKing.Parries & SquareBit(to)) == 0)
                return true;
            return (FPinned & SquareBit(from)) != 0 && (FPinLine[SquareNumber(from)] & SquareBit(to)) == 0;
        }
        // The king itself, or a capture en passant that empties two squares
        // of a line: the attacks worked out on the board after the move.
        const uint64_t taken = captured != kNoCapture ? SquareBit(capturedSquare) : 0;
        const uint64_t occupied = ((FOccupied & ~SquareBit(from)) | SquareBit(to)) & ~(enPassant ? taken : 0);
        const int king = index == 0 ? SquareNumber(to) : FKing.Guard;
        return FPosition.BoardsAttack(FOpponent, king, occupied, taken);
    }

    const TPosition& FPosition;
    std::vector<TMoveFields>& FMoves;
    const bool FFirstOnly;  // the moves of the first piece that has any
    const uint64_t FPieces;  // the squares of the pieces looked at
    const uint8_t FSide;
    const uint8_t FOpponent;
    const TPieceList& FOwn;
    const TPieceList& FTheirPieces;
    const uint64_t FMine;
    const uint64_t FTheirs;
    const uint64_t FOccupied;
    const TPosition::TGuardView FKing;
    uint64_t FPinned = 0;
    // For a pinned piece's square: the squares of its line it may go to.
    uint64_t FPinLine[64];
};

}  // namespace

void GenerateLegalMoves(const TPosition& position, std::vector<TMoveFields>& moves)
{
    TLegalMoveFinder(position, moves, false, ~uint64_t{0}).FindAll();
}

bool HasLegalMove(const TPosition& position, std::vector<TMoveFields>& scratch, uint64_t pieces)
{
    scratch.clear();
    TLegalMoveFinder(position, scratch, true, pieces).FindAll();
    return !scratch.empty();
}

}  // namespace chess
