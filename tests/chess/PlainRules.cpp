// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlainRules.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "Error.h"

namespace chesstest {

using namespace chess;

// List order is copied as it stands, because moves name their pieces by index into these lists.
TPlainBoard::TPlainBoard(const TPosition& position) : FSideToMove(position.SideToMove())
{
    for (const TPieceEntry& e : position.BlackPieces())
        FBlack.push_back(TPiece{e.Kind, e.X, e.Y});
    for (const TPieceEntry& e : position.WhitePieces())
        FWhite.push_back(TPiece{e.Kind, e.X, e.Y});
}

bool TPlainBoard::Occupied(int32_t x, int32_t y) const
{
    for (const std::vector<TPiece>* list : {&FBlack, &FWhite})
        for (const TPiece& p : *list)
            if (p.X == x && p.Y == y)
                return true;
    return false;
}

// A rook along ranks and files, a bishop along diagonals, a queen along
// both, at most eight squares away and over empty squares only; a knight a
// jump away, a king a step away, a pawn one square diagonally forward
// (towards rank 8 for White).
bool TPlainBoard::Attacks(uint8_t side, const TPiece& piece, int32_t x, int32_t y) const
{
    const int32_t dx = x - piece.X;
    const int32_t dy = y - piece.Y;
    const int32_t adx = std::abs(dx);
    const int32_t ady = std::abs(dy);
    // Exactly one difference is zero, so a piece does not attack its own square by a line: there
    // both tests come out false.
    const bool straight = (dx == 0) != (dy == 0);
    const bool diagonal = adx == ady && adx != 0;
    auto pathFree = [&] {
        const int32_t distance = std::max(adx, ady);
        // Coordinates may lie outside 1 to 8, so two squares can be nine apart; that is beyond the
        // longest slide.
        if (distance > 8)
            return false;
        // The signs give the step along the line. From (1, 1) to (1, 5) it is (0, 1), and the loop
        // looks at ranks 2, 3 and 4, leaving out both ends.
        const int32_t sx = (dx > 0) - (dx < 0);
        const int32_t sy = (dy > 0) - (dy < 0);
        for (int32_t i = 1; i < distance; ++i)
            if (Occupied(piece.X + sx * i, piece.Y + sy * i))
                return false;
        return true;
    };
    switch (piece.Kind) {
    case Rook: return straight && pathFree();
    case Bishop: return diagonal && pathFree();
    case Queen: return (straight || diagonal) && pathFree();
    case Knight: return (adx == 1 && ady == 2) || (adx == 2 && ady == 1);
    case King: return std::max(adx, ady) == 1;
    case Pawn: return dy == (side == White ? 1 : -1) && adx == 1;
    default: throw searchcore::Error("Tipo di pezzo sconosciuto");
    }
}

bool TPlainBoard::GivesCheck(uint8_t side) const
{
    // The attackers are tried in list order and the first hit ends the search, so an unknown kind
    // behind it raises nothing.
    const std::vector<TPiece>& attackers = Own(side);
    const std::vector<TPiece>& defenders = Opposing(side);
    if (defenders.empty())
        throw searchcore::Error("List index out of bounds (0)");
    const TPiece& king = defenders[0];
    for (const TPiece& piece : attackers)
        if (Attacks(side, piece, king.X, king.Y))
            return true;
    return false;
}

void TPlainBoard::Play(const TMoveFields& move)
{
    std::vector<TPiece>& own = Own(FSideToMove);
    // The captured piece leaves the other list, so the mover's index and the reference taken below
    // stay good.
    if (move.Capture)
        Opposing(FSideToMove).erase(Opposing(FSideToMove).begin() + move.CapturedIndex);
    TPiece& piece = own.at(static_cast<size_t>(move.Index));
    piece.X = move.ToSq.X;
    piece.Y = move.ToSq.Y;
    // In a castling the indexed piece is the rook, already placed above; the king is entry 0 and
    // is moved here.
    if (move.Castling)
        own[0] = TPiece{own[0].Kind, move.KingTo.X, move.KingTo.Y};
    else if (move.Promotion)
        piece.Kind = move.PromotionKind;
    FSideToMove = FSideToMove == White ? Black : White;
}

void TPlainBoard::TakeBack(const TMoveFields& move)
{
    // The side is turned back first, so that Own again means the side that made the move.
    FSideToMove = FSideToMove == White ? Black : White;
    std::vector<TPiece>& own = Own(FSideToMove);
    TPiece& piece = own.at(static_cast<size_t>(move.Index));
    piece.X = move.FromSq.X;
    piece.Y = move.FromSq.Y;
    if (move.Castling)
        own[0] = TPiece{own[0].Kind, move.KingFrom.X, move.KingFrom.Y};
    else if (move.Promotion)
        piece.Kind = Pawn;
    // Inserting at the old index puts the later entries back where they were, which keeps the
    // indices of other moves right.
    if (move.Capture)
        Opposing(FSideToMove)
            .insert(Opposing(FSideToMove).begin() + move.CapturedIndex,
                    TPiece{move.CapturedKind, move.CapturedSquare.X, move.CapturedSquare.Y});
}

bool FindLegalByPlainRules(TMove& move, const TPosition& position, int32_t startIndex, TMoveState startState)
{
    TPlainBoard board(position);
    // A second copy is kept to compare with after each candidate, so an error in taking back
    // cannot spoil later answers unnoticed.
    const TPlainBoard before = board;
    move.Index = startIndex;
    move.State = startState;
    for (;;) {
        // The place to go on from is held in the move itself, and it is left unchanged between
        // passes.
        if (!move.FindCandidate(position, move.Index, move.State))
            return false;
        // A candidate that leaves the own king attacked is skipped; the next
        // pass resumes right after it.
        board.Play(move);
        // Play has passed the turn, so SideToMove is now the opponent, and the question is whether
        // it attacks the king of the side that just moved.
        const bool illegal = board.GivesCheck(board.SideToMove());
        board.TakeBack(move);
        if (!board.SamePieces(before))
            throw std::logic_error("the plain board did not come back to where it was");
        if (!illegal)
            return true;
    }
}

}  // namespace chesstest
