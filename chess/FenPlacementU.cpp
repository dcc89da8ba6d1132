// SPDX-License-Identifier: GPL-3.0-or-later
#include "FenPlacementU.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace chess {

namespace {

// In the order of the kinds (rook, knight, bishop, queen, king, pawn),
// Black's then White's.
constexpr std::string_view FenLetters = "rnbqkpRNBQKP";

constexpr int32_t BoardSide = 8;

}  // namespace

char FenLetter(TPieceKind kind, uint8_t colour)
{
    if (kind > Pawn)
        throw std::out_of_range("no piece kind " + std::to_string(kind));
    // A White knight is 1 + 6 = 7, the "N"; any colour other than White gives the lower-case
    // letter.
    return FenLetters[kind + 6 * (colour == White)];
}

// The inverse of FenLetter: "Q" stands at 9, so 9 % 6 = 3 is the queen and 9 / 6 = 1 is White. On
// false, kind and colour keep their old values.
bool FenLetterToPiece(char letter, TPieceKind& kind, uint8_t& colour)
{
    const size_t at = FenLetters.find(letter);
    if (at == std::string_view::npos)
        return false;
    kind = static_cast<TPieceKind>(at % 6);
    colour = static_cast<uint8_t>(at / 6);
    return true;
}

TFenPlacement ReadFenPlacement(std::string_view placement)
{
    using TKind = TFenPlacementFault::TKind;
    TFenPlacement read;
    // Drops the pieces gathered so far, so a result with a fault never carries half a board.
    const auto fail = [&read](TFenPlacementFault fault) {
        read.Pieces.clear();
        read.Fault = fault;
        return read;
    };
    // Counted before any character is judged, so a wrong number of ranks is reported ahead of
    // other faults, and y below stays within 8 to 1.
    const int64_t ranks = static_cast<int64_t>(std::count(placement.begin(), placement.end(), '/')) + 1;
    if (ranks != BoardSide)
        return fail({TKind::RankCount, 0, ranks, 0});
    int32_t y = BoardSide;
    // Counted wide, so that no rank of any length overflows the count:
    // a rank too long is reported with the squares it names.
    int64_t squares = 0;
    // Runs one place past the end so that the last rank, which no slash closes, gets the same
    // length check; the end is tested first, before the text is indexed.
    for (size_t at = 0; at <= placement.size(); ++at) {
        if (at == placement.size() || placement[at] == '/') {
            if (squares != BoardSide)
                return fail({TKind::SquareCount, y, squares, 0});
            --y;
            squares = 0;
            continue;
        }
        const char c = placement[at];
        TPlacedPiece piece;
        if (c >= '1' && c <= '8') {
            squares += c - '0';
        } else if (FenLetterToPiece(c, piece.Kind, piece.Colour)) {
            ++squares;
            // Past the eighth square pieces are counted but not kept: "8p" yields a count of 9 and
            // no piece with X = 9.
            if (squares <= BoardSide) {
                piece.X = static_cast<int32_t>(squares);
                piece.Y = y;
                read.Pieces.push_back(piece);
            }
        } else {
            return fail({TKind::NotAPiece, y, 0, at});
        }
    }
    return read;
}

std::string FenPlacementOf(const std::vector<TPlacedPiece>& pieces)
{
    char board[BoardSide][BoardSide] = {};
    for (const TPlacedPiece& piece : pieces) {
        // Must come before the board is indexed, as X and Y are used there unchecked.
        if (piece.X < 1 || piece.X > BoardSide || piece.Y < 1 || piece.Y > BoardSide)
            throw std::invalid_argument("a piece off the board has no place in a FEN");
        board[piece.Y - 1][piece.X - 1] = FenLetter(piece.Kind, piece.Colour);
    }
    std::string placement;
    for (int32_t y = BoardSide; y >= 1; --y) {
        int empty = 0;
        for (int32_t x = 1; x <= BoardSide; ++x) {
            const char letter = board[y - 1][x - 1];
            if (letter == 0) {
                ++empty;
                continue;
            }
            if (empty > 0)
                placement += static_cast<char>('0' + empty);
            empty = 0;
            placement += letter;
        }
        // Writes the empty squares after the last piece, or a whole empty rank as 8. A lone black
        // king on file e gives "4k", then the 3 here; the count never exceeds 8, so one digit is
        // enough.
        if (empty > 0)
            placement += static_cast<char>('0' + empty);
        if (y > 1)
            placement += '/';
    }
    return placement;
}

}  // namespace chess
