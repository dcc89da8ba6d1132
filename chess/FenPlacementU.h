// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The placement field of a FEN (the first of its six fields: ranks 8 to 1
// separated by "/", each of eight squares given as piece letters KQRBNP,
// lower case for Black, and digits counting empty squares), read and
// written in one place for the whole program. A placement that cannot be
// read says why in a value the caller turns into its own message; the
// reader never looks outside the text it is given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PositionU.h"

namespace chess {

// One piece on a square of the board: X the file (1 for a), Y the rank.
struct TPlacedPiece {
    TPieceKind Kind = Pawn;
    uint8_t Colour = White;
    int32_t X = 1;
    int32_t Y = 1;
    bool operator==(const TPlacedPiece&) const = default;
};

// Why a placement cannot be read; the first fault met, reading the ranks
// from 8 down to 1 and each rank from a to h.
struct TFenPlacementFault {
    enum class TKind {
        RankCount,    // not eight ranks: Count tells how many
        NotAPiece,    // a character that is no piece letter nor a digit 1..8:
                      // at byte Offset of the placement, on rank Rank
        SquareCount,  // rank Rank covers Count squares instead of eight
    };
    TKind Kind = TKind::RankCount;
    int32_t Rank = 0;
    int64_t Count = 0;
    size_t Offset = 0;
    bool operator==(const TFenPlacementFault&) const = default;
};

// The pieces of a placement in the order the text gives them (a8..h8,
// a7..h1), or the fault that keeps it from being read (and no pieces).
struct TFenPlacement {
    std::vector<TPlacedPiece> Pieces;
    std::optional<TFenPlacementFault> Fault;
};

TFenPlacement ReadFenPlacement(std::string_view placement);

// The placement field of the pieces, with the fewest characters (empty
// squares counted together). Raises std::invalid_argument for a piece off
// the board; of two pieces on one square the later is written.
std::string FenPlacementOf(const std::vector<TPlacedPiece>& pieces);

// The FEN letter of a piece (std::out_of_range for a kind beyond the
// pawn), and the piece of a FEN letter (false for any other character).
char FenLetter(TPieceKind kind, uint8_t colour);
bool FenLetterToPiece(char letter, TPieceKind& kind, uint8_t& colour);

}  // namespace chess
