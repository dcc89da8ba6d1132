// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositionRightsU.h"

#include "Game.h"
#include "Utils.h"

namespace workbench {

namespace {

// Works out which castling and en passant rights a position can hold, by setting stated rights
// against where the pieces stand. CastlingPossible and EnPassantPossible test a single board, and
// FittedRights uses them to strip what the placement cannot support. RightsAfterEdit and
// RightsAfterMove also compare the boards before and after a change, and both pass through
// FittedRights so that their result fits the new placement. Nothing is kept between calls.
uint8_t Opponent(uint8_t side)
{
    return side == chess::White ? chess::Black : chess::White;
}

bool KindOn(const TBoard& board, uint8_t side, chess::TPieceKind kind, int32_t x, int32_t y)
{
    int slot = 0;
    uint8_t colour = 0;
    return board.FindPieceAt(x, y, slot, colour) && colour == side && board.BoardKinds[colour][slot] == kind;
}

int32_t RookFile(int wing)
{
    return wing == KingSide ? 8 : 1;
}

// The same piece (colour and slot) stands on the square in both boards, or
// none does.
bool SamePieceOn(const TBoard& before, const TBoard& after, int32_t x, int32_t y)
{
    // Slots tell two rooks of one colour apart, so a rook replaced by its twin counts as a change.
    int slotBefore = -1;
    int slotAfter = -1;
    uint8_t colourBefore = 0;
    uint8_t colourAfter = 0;
    const bool wasTaken = before.FindPieceAt(x, y, slotBefore, colourBefore);
    const bool isTaken = after.FindPieceAt(x, y, slotAfter, colourAfter);
    return wasTaken == isTaken && (!wasTaken || (slotBefore == slotAfter && colourBefore == colourAfter));
}

// The file of a pawn of colour that has gone two squares forward from its
// first rank between the boards, or 0.
int32_t DoubleStepFile(uint8_t colour, const TBoard& before, const TBoard& after)
{
    const int32_t start = colour == chess::White ? 2 : 7;
    const int32_t end = colour == chess::White ? 4 : 5;
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Promotion changes a slot's kind, so both boards must show a pawn there.
        if (before.BoardKinds[colour][slot] != chess::Pawn || after.BoardKinds[colour][slot] != chess::Pawn)
            continue;
        const uint8_t from = before.BoardSquares[colour][slot];
        const uint8_t to = after.BoardSquares[colour][slot];
        if (from == 0 || to == 0)
            continue;
        int32_t x1 = 0;
        int32_t y1 = 0;
        int32_t x2 = 0;
        int32_t y2 = 0;
        SquareToXY(from, x1, y1);
        SquareToXY(to, x2, y2);
        if (x1 == x2 && y1 == start && y2 == end)
            return x1;
    }
    return 0;
}

}  // namespace

bool CastlingPossible(const TBoard& board, uint8_t side, int wing)
{
    const int32_t rank = HomeRank(side);
    return KindOn(board, side, chess::King, 5, rank) && KindOn(board, side, chess::Rook, RookFile(wing), rank);
}

bool EnPassantPossible(const TBoard& board, uint8_t sideToMove, int32_t file)
{
    // File 0 stands for no en passant; the test comes before any square is computed from the file.
    if (file < 1 || file > 8)
        return false;
    const uint8_t mover = Opponent(sideToMove);
    // The pawn's double step went from its first rank over the next one to
    // the one after.
    const int32_t step = mover == chess::White ? 1 : -1;
    // With White to move and file 5, mover is Black, start 7 and step -1: the pawn must stand on
    // e5 with e6 and e7 empty.
    const int32_t start = mover == chess::White ? 2 : 7;
    return KindOn(board, mover, chess::Pawn, file, start + 2 * step)
           && board.IsSquareFree(XYToSquare(file, start + step)) && board.IsSquareFree(XYToSquare(file, start));
}

TPositionRights FittedRights(const TPositionRights& rights, const TBoard& board)
{
    TPositionRights fitted = rights;
    for (const uint8_t side : {chess::Black, chess::White})
        for (const int wing : {KingSide, QueenSide})
            fitted.Castling[side][wing] = rights.Castling[side][wing] && CastlingPossible(board, side, wing);
    // The pawn looked for belongs to the side not to move, so rights.SideToMove must already be
    // the one that goes with board.
    if (!EnPassantPossible(board, rights.SideToMove, rights.EnPassantFile))
        fitted.EnPassantFile = 0;
    return fitted;
}

TPositionRights RightsOfPlacement(const TBoard& board)
{
    TPositionRights rights;
    for (const uint8_t side : {chess::Black, chess::White})
        for (const int wing : {KingSide, QueenSide})
            rights.Castling[side][wing] = CastlingPossible(board, side, wing);
    return rights;
}

TPositionRights RightsAfterEdit(const TPositionRights& rights, const TBoard& before, const TBoard& after)
{
    TPositionRights edited = FittedRights(rights, after);
    // A right comes back only when the placement turns from impossible to possible. If king and
    // rook already stood at home in before and the right was lost, moving some other piece does
    // not restore it.
    for (const uint8_t side : {chess::Black, chess::White})
        for (const int wing : {KingSide, QueenSide})
            if (!CastlingPossible(before, side, wing) && CastlingPossible(after, side, wing))
                edited.Castling[side][wing] = true;
    return edited;
}

TPositionRights RightsAfterMove(const TPositionRights& rights, uint8_t colour, const TBoard& before,
                                const TBoard& after)
{
    TPositionRights moved = rights;
    moved.SideToMove = Opponent(colour);
    for (const uint8_t side : {chess::Black, chess::White}) {
        const int32_t rank = HomeRank(side);
        for (const int wing : {KingSide, QueenSide})
            moved.Castling[side][wing] = rights.Castling[side][wing] && SamePieceOn(before, after, 5, rank)
                                         && SamePieceOn(before, after, RookFile(wing), rank);
    }
    // DoubleStepFile gives 0 for any other move, which ends an earlier en passant right after one
    // move. FittedRights then relies on the SideToMove set above.
    moved.EnPassantFile = DoubleStepFile(colour, before, after);
    return FittedRights(moved, after);
}

std::string FenRightsFields(const TPositionRights& rights)
{
    std::string castling;
    // Rows are indexed by colour, so Black must be 0 and White 1. The loop visits White first to
    // give the order KQkq.
    const char letters[2][2] = {{'k', 'q'}, {'K', 'Q'}};
    for (const uint8_t side : {chess::White, chess::Black})
        for (const int wing : {KingSide, QueenSide})
            if (rights.Castling[side][wing])
                castling += letters[side][wing];
    std::string enPassant = "-";
    // File 4 with White to move gives d6, the square a black pawn crossed from d7 to d5.
    if (rights.EnPassantFile != 0)
        enPassant = {chess::FileLetter(rights.EnPassantFile), rights.SideToMove == chess::White ? '6' : '3'};
    return std::string(rights.SideToMove == chess::White ? "w" : "b") + " " + (castling.empty() ? "-" : castling)
           + " " + enPassant;
}

}  // namespace workbench
