// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemRulesU.h"

#include <bit>

#include "BitsU.h"
#include "Error.h"
#include "LegalMovesU.h"
#include "MoveU.h"

namespace chess {

namespace {

constexpr int32_t kKingSide = 0;
constexpr int32_t kQueenSide = 1;

// The back rank of side.
int32_t BackRank(uint8_t side)
{
    return side == White ? 1 : 8;
}

bool KindOn(const TPosition& position, uint8_t side, const TSquare& square, TPieceKind kind)
{
    const TPieceList& list = side == White ? position.WhitePieces() : position.BlackPieces();
    const int32_t index = position.IndexAt(list, square);
    return index != -1 && list[index].Kind == kind;
}

// A move from or to one of the first squares of king and rooks ends the
// castlings that need the piece standing there.
void EndCastlingsThrough(TRights& rights, const TSquare& square)
{
    for (const uint8_t side : {Black, White}) {
        if (square.Y != BackRank(side))
            continue;
        if (square.X == 5)
            rights.Castling[side] = {false, false};
        else if (square.X == 8)
            rights.Castling[side][kKingSide] = false;
        else if (square.X == 1)
            rights.Castling[side][kQueenSide] = false;
    }
}

bool Allowed(const TMoveFields& move, const TRights& rights, uint8_t side)
{
    if (move.Castling)
        return rights.Castling[side][move.FromSq.X == 8 ? kKingSide : kQueenSide];
    if (IsEnPassant(move))
        return move.ToSq.X == rights.EnPassantFile;
    return true;
}

// The program's legal moves of the side to move: found all at once where
// its quick rules apply, one by one otherwise.
void GenerateProgramMoves(TPosition& position, std::vector<TMoveFields>& moves)
{
    if (position.QuickRulesApply()) {
        GenerateLegalMoves(position, moves);
        return;
    }
    TMove move;
    move.First(position);
    for (bool more = move.IsValid(); more; more = move.Next(position))
        moves.push_back(move);
}

}  // namespace

TRights RightsFromPlacement(const TPosition& position)
{
    TRights rights;
    for (const uint8_t side : {Black, White}) {
        const int32_t rank = BackRank(side);
        if (!KindOn(position, side, {5, rank}, King))
            continue;
        rights.Castling[side][kKingSide] = KindOn(position, side, {8, rank}, Rook);
        rights.Castling[side][kQueenSide] = KindOn(position, side, {1, rank}, Rook);
    }
    return rights;
}

TRights RightsFromFen(const std::string& castlingField, const std::string& enPassantField)
{
    TRights rights;
    if (castlingField != "-") {
        for (const char c : castlingField) {
            switch (c) {
            case 'K': rights.Castling[White][kKingSide] = true; break;
            case 'Q': rights.Castling[White][kQueenSide] = true; break;
            case 'k': rights.Castling[Black][kKingSide] = true; break;
            case 'q': rights.Castling[Black][kQueenSide] = true; break;
            default: throw searchcore::Error("arrocco non valido: " + castlingField);
            }
        }
    }
    if (enPassantField != "-") {
        if (enPassantField.size() != 2 || enPassantField[0] < 'a' || enPassantField[0] > 'h'
            || (enPassantField[1] != '3' && enPassantField[1] != '6'))
            throw searchcore::Error("presa en passant non valida: " + enPassantField);
        rights.EnPassantFile = enPassantField[0] - 'a' + 1;
    }
    return rights;
}

TRights RightsAfter(const TRights& rights, const TMoveFields& move)
{
    TRights after = rights;
    EndCastlingsThrough(after, move.FromSq);
    EndCastlingsThrough(after, move.ToSq);
    if (move.Castling)
        EndCastlingsThrough(after, move.KingFrom);
    const bool doubleStep = move.Kind == Pawn && !move.Castling && (move.ToSq.Y - move.FromSq.Y == 2 || move.FromSq.Y - move.ToSq.Y == 2);
    after.EnPassantFile = doubleStep ? move.ToSq.X : 0;
    return after;
}

TRights RightsAfterPass(const TRights& rights)
{
    TRights after = rights;
    after.EnPassantFile = 0;
    return after;
}

void GenerateProblemMoves(TPosition& position, const TRights& rights, std::vector<TMoveFields>& moves)
{
    thread_local std::vector<TMoveFields> programMoves;
    programMoves.clear();
    GenerateProgramMoves(position, programMoves);
    const uint8_t side = position.SideToMove();
    for (const TMoveFields& move : programMoves) {
        if (!Allowed(move, rights, side))
            continue;
        moves.push_back(move);
        // The program promotes to a queen, then to a knight: the two other
        // pieces follow the knight.
        if (move.Promotion && move.PromotionKind == Knight) {
            for (const TPieceKind kind : {Rook, Bishop}) {
                moves.push_back(move);
                moves.back().PromotionKind = kind;
            }
        }
    }
}

bool SideToMoveInCheck(TPosition& position)
{
    // The guard view the move finder works out anyway knows it.
    if (position.QuickRulesApply())
        return position.GuardView().Attacked;
    return position.GivesCheck(position.SideToMove() == White ? Black : White);
}

bool MayGiveCheck(TPosition& position, const TMoveFields& move)
{
    if (move.Castling || IsEnPassant(move) || !position.QuickRulesApply())
        return true;
    const uint8_t side = position.SideToMove();
    const uint64_t opposingKing = position.KindBits(side == White ? Black : White, King);
    if (opposingKing == 0)
        return true;
    const TAttackTables& t = AttackTables();
    const int king = std::countr_zero(opposingKing);
    const auto bit = [](const TSquare& s) { return Bit((s.Y - 1) * 8 + s.X - 1); };
    // Leaving a line through the king may uncover an attack along it.
    if ((t.lines[king] & bit(move.FromSq)) != 0)
        return true;
    const uint64_t to = bit(move.ToSq);
    switch (move.Promotion ? move.PromotionKind : move.Kind) {
    case Knight:
        return (t.knight[king] & to) != 0;
    case Pawn:
        return (t.pawnFrom[side][king] & to) != 0;
    case Rook:
        return (t.straightLines[king] & to) != 0;
    case Bishop:
        return (t.diagonalLines[king] & to) != 0;
    case Queen:
        return (t.lines[king] & to) != 0;
    default:
        // A king attacks no king.
        return false;
    }
}

bool HasProblemMove(TPosition& position, const TRights& rights)
{
    if (position.QuickRulesApply()) {
        // The program's first piece with a legal move settles it, unless its
        // only moves are castlings or captures en passant these rules refuse.
        thread_local std::vector<TMoveFields> scratch;
        scratch.clear();
        const uint8_t side = position.SideToMove();
        if (!HasLegalMove(position, scratch, position.ColourBits(side)))
            return false;
        for (const TMoveFields& move : scratch)
            if (Allowed(move, rights, side))
                return true;
    }
    std::vector<TMoveFields> moves;
    GenerateProblemMoves(position, rights, moves);
    return !moves.empty();
}

std::string UciText(const TMoveFields& move)
{
    // Written in place: readers of problem files ask for the text of every
    // legal first move of every problem.
    const TSquare& from = move.Castling ? move.KingFrom : move.FromSq;
    const TSquare& to = move.Castling ? move.KingTo : move.ToSq;
    std::string text{static_cast<char>('a' + from.X - 1), static_cast<char>('0' + from.Y),
                     static_cast<char>('a' + to.X - 1), static_cast<char>('0' + to.Y)};
    if (!move.Castling && move.Promotion)
        text += "rnbq"[move.PromotionKind];
    return text;
}

}  // namespace chess
