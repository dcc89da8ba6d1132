// SPDX-License-Identifier: GPL-3.0-or-later
#include "LegalMovesU.h"

#include <span>

#include "BitsU.h"
#include "PezziU.h"

namespace chess {

namespace {

int SquareNumber(const TSquare& s)
{
    return (s.Y - 1) * 8 + s.X - 1;
}

TSquare SquareAt(int square)
{
    return {(square & 7) + 1, (square >> 3) + 1};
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
          FOwn((FSide == White ? position.WhitePieces() : position.BlackPieces()).Entries()),
          FTheirPieces((FSide == White ? position.BlackPieces() : position.WhitePieces()).Entries()),
          FMine(position.ColourBits(FSide)),
          FTheirs(position.ColourBits(FOpponent)),
          FOccupied(FMine | FTheirs),
          FKing(position.GuardView()),
          FTables(AttackTables())
    {
        FPiece.Valid = true;
    }

    void FindAll()
    {
        FindPinnedPieces();
        for (int32_t index = 0; index < static_cast<int32_t>(FOwn.size()); ++index) {
            if (FFirstOnly && !FMoves.empty())
                return;
            const TPieceEntry& piece = FOwn[static_cast<size_t>(index)];
            const int from = SquareNumber(piece.Square());
            if ((FPieces & Bit(from)) == 0)
                continue;
            FPiece.Index = index;
            FPiece.Kind = piece.Kind;
            FPiece.FromSq = piece.Square();
            FAllowed = Allowed(index, from);
            // Tested, not switched on: the kinds follow each other in no
            // order an indirect jump would guess well.
            if (piece.Kind == Pawn) {
                PawnMoves(from);
            } else if (piece.Kind == King || piece.Kind == Knight) {
                StepsOrJumps(piece.Kind == King ? FTables.step : FTables.jump, from);
            } else {
                // Only a rook in its corner, with the guard on its home
                // square, can castle.
                if (piece.Kind == Rook && FKing.Guard == HomeSquare(4) && (from == HomeSquare(0) || from == HomeSquare(7)))
                    Castlings(piece.Square());
                // Rooks along the straight lines, bishops along the
                // diagonals, queens along both.
                Slides(from, piece.Kind == Bishop ? 2 : 1, piece.Kind == Queen ? 1 : 2);
            }
        }
    }

private:
    // A piece of ours that alone stands between the king and an opposing
    // rook, bishop or queen on the same line may move only along that line.
    void FindPinnedPieces()
    {
        const uint64_t straight = FPosition.KindBits(FOpponent, Rook) | FPosition.KindBits(FOpponent, Queen);
        const uint64_t diagonal = FPosition.KindBits(FOpponent, Bishop) | FPosition.KindBits(FOpponent, Queen);
        ForEachPin(FTables, FKing.Guard, straight, diagonal, FMine, FTheirs, [this](int shield, uint64_t line) {
            FPinned |= Bit(shield);
            FPinLine[shield] = line;
        });
    }

    // The squares a piece other than the guard may go to without leaving
    // the guard attacked: while the guard is attacked, those that take the
    // attacker or step in between; pinned, those of its line. The guard
    // itself is tested square by square.
    uint64_t Allowed(int32_t index, int from) const
    {
        if (index == 0)
            return ~uint64_t{0};
        uint64_t allowed = FKing.Attacked ? FKing.Parries : ~uint64_t{0};
        if ((FPinned & Bit(from)) != 0)
            allowed &= FPinLine[from];
        return allowed;
    }

    // The king's steps and the knight's jumps, in the order of their states.
    void StepsOrJumps(const int8_t (&targets)[9][64], int from)
    {
        for (int32_t state = 1; state <= 8; ++state) {
            const int to = targets[state][from];
            if (to >= 0 && (FMine & Bit(to)) == 0)
                Offer(static_cast<TMoveState>(state), to, CapturedOn(to), to);
        }
    }

    // Each direction outwards, until the board's edge, an own piece, or just
    // after taking an opposing one; a direction with no allowed square is
    // passed over whole.
    void Slides(int from, int32_t firstDirection, int32_t directionStep)
    {
        static constexpr int kDelta[9] = {0, -1, 7, 8, 9, 1, -7, -8, -9};
        for (int32_t direction = firstDirection; direction <= 8; direction += directionStep) {
            if ((FTables.ray[direction][from] & FAllowed) == 0)
                continue;
            const int steps = FTables.stepsToEdge[direction][from];
            int to = from;
            for (int32_t distance = 1; distance <= steps; ++distance) {
                to += kDelta[direction];
                if ((FMine & Bit(to)) != 0)
                    break;
                const int32_t captured = CapturedOn(to);
                Offer(static_cast<TMoveState>(direction * 256 + distance), to, captured, to);
                if (captured != kNoCapture)
                    break;
            }
        }
    }

    // The square of the file (0 a .. 7 h) on the side's back rank.
    int HomeSquare(int file) const { return FSide == White ? file : 56 + file; }

    // The castlings come first among a rook's moves; the movement rules say
    // where they are possible. Legal when the king is not attacked where it
    // lands.
    void Castlings(const TSquare& from)
    {
        for (TMoveState state : {TMoveState{1}, TMoveState{2}}) {
            TSquare to;
            if (!TargetSquare(FSide, Rook, from, state, to) || !QuietMoveOk(FPosition, state, Rook, from, to))
                continue;
            const TSquare kingFrom{5, RelativeRank(FSide, 1)};
            const TSquare kingTo{state == 1 ? 7 : 3, RelativeRank(FSide, 1)};
            const uint64_t occupied = (FOccupied & ~Bit(SquareNumber(from)) & ~Bit(SquareNumber(kingFrom)))
                                      | Bit(SquareNumber(to)) | Bit(SquareNumber(kingTo));
            if (FPosition.BoardsAttack(FOpponent, SquareNumber(kingTo), occupied, 0))
                continue;
            TMoveFields& move = FMoves.emplace_back(FPiece);
            move.State = state;
            move.ToSq = to;
            move.Castling = true;
            move.KingFrom = kingFrom;
            move.KingTo = kingTo;
        }
    }

    // One step, two steps, taking towards file a, taking towards file h; a
    // pawn about to promote makes each of them twice, becoming a queen (the
    // kind of move alone as the state), then a knight (plus 256).
    void PawnMoves(int from)
    {
        const int forward = FSide == White ? 8 : -8;
        const int rank = (from >> 3) + 1;
        const int ahead = from + forward;
        if (ahead < 0 || ahead > 63)
            return;  // no move of a pawn leaves the board's last rank
        FPiece.Promotion = rank == RelativeRank(FSide, 7);
        // One step, then two from the starting rank over an empty square.
        if ((FOccupied & Bit(ahead)) == 0) {
            OfferPawn(1, ahead, kNoCapture, ahead);
            if (rank == RelativeRank(FSide, 2) && (FOccupied & Bit(ahead + forward)) == 0)
                OfferPawn(2, ahead + forward, kNoCapture, ahead + forward);
        }
        for (int32_t kindOfMove = 3; kindOfMove <= 4; ++kindOfMove) {
            const int to = FTables.step[kindOfMove == 3 ? 1 : 5][ahead];  // west or east of ahead
            if (to < 0)
                continue;
            if ((FTheirs & Bit(to)) != 0) {
                OfferPawn(kindOfMove, to, CapturedOn(to), to);
                continue;
            }
            // En passant, by the placement alone: an opposing pawn beside,
            // the square behind it empty, and the square from which it would
            // have made its two steps empty too.
            const int beside = to - forward;
            if (rank != RelativeRank(FSide, 5) || (FPosition.KindBits(FOpponent, Pawn) & Bit(beside)) == 0
                || (FOccupied & Bit(to)) != 0 || (FOccupied & Bit(to + forward)) != 0)
                continue;
            OfferPawn(kindOfMove, to, CapturedOn(beside), beside);
        }
        FPiece.Promotion = false;
    }

    void OfferPawn(int32_t kindOfMove, int to, int32_t captured, int capturedSquare)
    {
        Offer(static_cast<TMoveState>(kindOfMove), to, captured, capturedSquare);
        if (FPiece.Promotion)
            Offer(static_cast<TMoveState>(kindOfMove + 256), to, captured, capturedSquare);
    }

    // The index of the opposing piece on the square, or kNoCapture.
    int32_t CapturedOn(int square) const
    {
        return (FTheirs & Bit(square)) != 0 ? FPosition.IndexOn(FOpponent, square) : kNoCapture;
    }

    void Offer(TMoveState state, int to, int32_t captured, int capturedSquare)
    {
        // Only a capture en passant takes on another square than it goes to.
        if (FPiece.Index == 0 || capturedSquare != to) {
            if (GuardAttackedAfter(to, captured, capturedSquare))
                return;
        } else if ((FAllowed & Bit(to)) == 0) {
            return;
        }
        TMoveFields& move = FMoves.emplace_back(FPiece);
        move.State = state;
        move.ToSq = SquareAt(to);
        if (move.Promotion)
            move.PromotionKind = (state >> 8) == 0 ? Queen : Knight;
        if (captured != kNoCapture) {
            move.Capture = true;
            move.CapturedIndex = captured;
            move.CapturedKind = FTheirPieces[static_cast<size_t>(captured)].Kind;
            move.CapturedSquare = SquareAt(capturedSquare);
        }
    }

    // The guard moving, or a capture en passant that empties two squares of
    // a line: the attacks worked out on the board after the move.
    bool GuardAttackedAfter(int to, int32_t captured, int capturedSquare) const
    {
        const int from = SquareNumber(FPiece.FromSq);
        const bool enPassant = captured != kNoCapture && capturedSquare != to;
        const uint64_t taken = captured != kNoCapture ? Bit(capturedSquare) : 0;
        const uint64_t occupied = ((FOccupied & ~Bit(from)) | Bit(to)) & ~(enPassant ? taken : 0);
        const int guard = FPiece.Index == 0 ? to : FKing.Guard;
        return FPosition.BoardsAttack(FOpponent, guard, occupied, taken);
    }

    const TPosition& FPosition;
    std::vector<TMoveFields>& FMoves;
    const bool FFirstOnly;  // the moves of the first piece that has any
    const uint64_t FPieces;  // the squares of the pieces looked at
    const uint8_t FSide;
    const uint8_t FOpponent;
    const std::span<const TPieceEntry> FOwn;
    const std::span<const TPieceEntry> FTheirPieces;
    const uint64_t FMine;
    const uint64_t FTheirs;
    const uint64_t FOccupied;
    const TPosition::TGuardView& FKing;
    const TAttackTables& FTables;
    uint64_t FPinned = 0;
    // For a pinned piece's square: the squares of its line it may go to.
    uint64_t FPinLine[64];
    // The piece whose moves are being found: the fields all its moves share.
    TMoveFields FPiece;
    // Where it may go without leaving the guard attacked (see Allowed).
    uint64_t FAllowed = 0;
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
