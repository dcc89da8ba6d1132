// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solver's own board: bitboards of each colour and kind, a square
// table, the rights of the problem rules and a Zobrist key kept up to date
// by every move and its take-back. It plays the rules of chess/
// (ProblemRulesU: promotion to any piece, en passant only right after the
// double step or by the diagram's rights, castling by its rights), a test
// checks it against them move for move, and it costs a fraction of the
// program's position in the millions of nodes of a long problem.

#include <array>
#include <cstdint>

#include "PositionU.h"
#include "ProblemRulesU.h"

namespace workbench {

// A move of the solver's board: squares 0..63 (a1, b1, ... h8).
struct TBoardMove {
    uint8_t From = 0;
    uint8_t To = 0;
    // The piece a pawn becomes (chess::TPieceKind), or kNoPromotion.
    uint8_t Promotion = 0;
    uint8_t Flags = 0;

    static constexpr uint8_t kNoPromotion = 0xff;
    static constexpr uint8_t kCapture = 1, kEnPassant = 2, kCastling = 4, kDoubleStep = 8;
    bool Capture() const { return (Flags & kCapture) != 0; }
};

// The most moves a position of the problem rules can have, with room.
inline constexpr int kMostBoardMoves = 256;

struct TBoardMoves {
    std::array<TBoardMove, kMostBoardMoves> Moves;
    int Count = 0;
    const TBoardMove* begin() const { return Moves.data(); }
    const TBoardMove* end() const { return Moves.data() + Count; }
};

class TSolverBoard {
public:
    // The position as it stands, with its side to move, under rights.
    void Load(const chess::TPosition& position, const chess::TRights& rights);

    // What a move changes, to take it back.
    struct TUndo {
        TBoardMove Move;
        uint8_t Captured = 0;  // kind + 1, or 0
        uint8_t Castling = 0;
        uint8_t EnPassantFile = 0;
        uint64_t Key = 0;
    };
    void Play(const TBoardMove& move, TUndo& undo);
    void TakeBack(const TUndo& undo);

    // The legal moves of the side to move.
    void Moves(TBoardMoves& moves) const;
    // The legal moves that may give check (MayGiveCheck), sooner than all.
    void Checks(TBoardMoves& moves) const;
    // Whether the side to move has a legal move, sooner than listing them.
    bool HasMove() const;
    bool InCheck() const { return Attacked(KingSquare(FSide), static_cast<uint8_t>(1 - FSide)); }
    // What tells at once whether a move gives check: the squares from
    // which each kind attacks the opposing king, and the own men whose
    // leaving may open a line onto it.
    struct TCheckInfo {
        std::array<uint64_t, 6> Squares{};
        uint64_t Discoverers = 0;
    };
    TCheckInfo CheckInfo() const;
    // The move may give check: false only when it certainly does not.
    bool MayGiveCheck(const TBoardMove& move) const { return MayGiveCheck(move, CheckInfo()); }
    bool MayGiveCheck(const TBoardMove& move, const TCheckInfo& info) const;

    uint8_t Side() const { return FSide; }
    // The key of everything that decides what follows: pieces, side to
    // move, rights.
    uint64_t Key() const;

private:
    int KingSquare(uint8_t colour) const;
    bool Attacked(int square, uint8_t by) const;
    uint64_t AttacksOf(uint8_t colour, int kind, int square, uint64_t occupied) const;
    // Pseudo-legal moves into moves; the own king may be left attacked.
    void Candidates(TBoardMoves& moves) const;
    // By playing it on a copy, for the rare moves the quick rules leave open.
    bool Legal(const TBoardMove& move) const;
    // The own men that stand alone between the own king and an opposing
    // rook, bishop or queen.
    uint64_t Pinned() const;
    // What decides whether a move leaves the own king attacked.
    struct TLegality {
        int King = 0;
        uint64_t Pinned = 0;
        uint64_t Checkers = 0;
        // With a single check: the checker and the squares between.
        uint64_t Parries = 0;
    };
    TLegality Legality() const;
    bool Legal(const TBoardMove& move, const TLegality& legality) const;
    bool Attacked(int square, uint8_t by, uint64_t occupied) const;
    uint64_t Attackers(int square, uint8_t by) const;
    void Put(uint8_t colour, int kind, int square);
    void Remove(uint8_t colour, int kind, int square);

    std::array<std::array<uint64_t, 6>, 2> FPieces{};
    std::array<uint64_t, 2> FColours{};
    // Per square: colour * 8 + kind + 1, or 0 when empty.
    std::array<uint8_t, 64> FSquares{};
    uint8_t FSide = chess::White;
    // Bits: White king side, White queen side, Black king side, Black queen side.
    uint8_t FCastling = 0;
    uint8_t FEnPassantFile = 0;  // 1..8, or 0
    uint64_t FPieceKey = 0;
};

}  // namespace workbench
