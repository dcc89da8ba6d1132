// SPDX-License-Identifier: GPL-3.0-or-later
#include "SquareEditU.h"

#include "Error.h"
#include "PositionRightsU.h"
#include "Utils.h"

namespace workbench {

namespace {

// Sets or empties one square of a board whose pieces come from a fixed set of places per colour,
// where square 0 means the piece is in its tray. SetSquare asks SquarePieceProblem whether the
// piece can stand there, then takes a place chosen by SourceSlot. Both work on a copy with the
// square emptied, so a replaced piece counts as available. The caller's board is assigned only at
// the end, so an error leaves it as it was.
constexpr int NoSlotFound = -1;

std::string SquareText(uint8_t square)
{
    int32_t x = 0;
    int32_t y = 0;
    SquareToXY(square, x, y);
    return {chess::FileLetter(x), chess::RankToChar(y)};
}

// The tray place the piece comes from, or NoSlot. A place holding the kind
// comes first; then a pawn of the standard set still a pawn, promoted; then
// one promoted to another kind before.
int SourceSlot(const TBoard& board, const TSquarePiece& piece)
{
    const auto& squares = board.BoardSquares[piece.Colour];
    const auto& kinds = board.BoardKinds[piece.Colour];
    const auto& standard = StandardKinds()[piece.Colour];
    for (int slot = 0; slot < SlotCount; ++slot)
        if (squares[slot] == 0 && kinds[slot] == piece.Kind)
            return slot;
    // A king cannot come from a promoted pawn, so only a king's own place will do.
    if (piece.Kind == chess::King)
        return NoSlotFound;
    // With one queen on the board and none in the tray, a second one takes a tray pawn's place.
    // The second round reuses a place promoted earlier, which also lets a promoted pawn become a
    // pawn again.
    for (const bool stillPawn : {true, false})
        for (int slot = 0; slot < SlotCount; ++slot)
            if (squares[slot] == 0 && standard[slot] == chess::Pawn && (kinds[slot] == chess::Pawn) == stillPawn)
                return slot;
    return NoSlotFound;
}

// The board with the square emptied: its piece back in its tray.
TBoard Emptied(const TBoard& board, uint8_t square)
{
    TBoard emptied = board;
    uint8_t colour = 0;
    int slot = 0;
    // Only the square is reset: a promoted piece goes back to its tray with its promoted kind. An
    // empty square gives an unchanged copy.
    if (emptied.FindSquare(square, colour, slot))
        emptied.BoardSquares[colour][slot] = 0;
    return emptied;
}

}  // namespace

std::string SquarePieceName(const TSquarePiece& piece)
{
    // Indexed by the piece kind, so the order must follow the values of chess::TPieceKind.
    static const char* const names[6] = {"Torre", "Cavallo", "Alfiere", "Donna", "Re", "Pedone"};
    const bool feminine = piece.Kind == chess::Rook || piece.Kind == chess::Queen;
    const char* colour = piece.Colour == chess::White ? (feminine ? "bianca" : "bianco") : (feminine ? "nera" : "nero");
    return std::string(names[piece.Kind]) + " " + colour;
}

std::string SquarePieceProblem(const TBoard& board, uint8_t square, const TSquarePiece& piece)
{
    int32_t x = 0;
    int32_t y = 0;
    SquareToXY(square, x, y);
    if (piece.Kind == chess::Pawn && (y == 1 || y == 8))
        return "i pedoni non stanno sulla prima né sull'ottava traversa";
    const TBoard emptied = Emptied(board, square);
    if (SourceSlot(emptied, piece) != NoSlotFound)
        return {};
    const std::string side = piece.Colour == chess::White ? "il bianco" : "il nero";
    // With no source found, a king of this colour must stand on another square, as one in the tray
    // would have matched.
    if (piece.Kind == chess::King) {
        for (int slot = 0; slot < SlotCount; ++slot)
            if (emptied.BoardKinds[piece.Colour][slot] == chess::King)
                return side + " ha già il suo re in " + SquareText(emptied.BoardSquares[piece.Colour][slot]);
    }
    return side + " ha già sulla scacchiera tutti i suoi 16 pezzi, né resta nel suo vassoio un pedone che possa "
                  "essere stato promosso";
}

void SetSquare(TBoard& board, uint8_t square, const std::optional<TSquarePiece>& piece)
{
    if (square < 1 || square > 64)
        throw searchcore::Error("La casa " + std::to_string(square) + " non è sulla scacchiera");
    if (!piece) {
        TBoard emptied = Emptied(board, square);
        // The rights are worked out from the board before and after the edit, so the old board
        // must not be overwritten earlier.
        emptied.Rights = RightsAfterEdit(board.Rights, board, emptied);
        board = emptied;
        return;
    }
    uint8_t colour = 0;
    int standing = 0;
    // The same piece already there changes nothing, rights included. Going on could move it to
    // another place of its kind that comes earlier in the tray.
    if (board.FindSquare(square, colour, standing) && colour == piece->Colour &&
        board.BoardKinds[colour][standing] == piece->Kind)
        return;
    const std::string problem = SquarePieceProblem(board, square, *piece);
    if (!problem.empty())
        throw searchcore::Error("Non si può mettere " + SquarePieceName(*piece) + " in " + SquareText(square) + ": " +
                                problem);
    TBoard changed = Emptied(board, square);
    // This search repeats the one SquarePieceProblem has just made on the same emptied board, so
    // it cannot fail here.
    const int slot = SourceSlot(changed, *piece);
    changed.BoardSquares[piece->Colour][slot] = square;
    // This changes the kind only when a pawn's place is promoted, promoted anew or turned back.
    changed.BoardKinds[piece->Colour][slot] = piece->Kind;
    changed.Rights = RightsAfterEdit(board.Rights, board, changed);
    board = changed;
}

}  // namespace workbench
