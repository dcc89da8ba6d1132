// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The published keys of a problem: found in the solution text as problem
// databases and solvers write it, and read as moves of the diagram, White
// to move. Problem texts write moves in many ways: long algebraic
// ("Sd4-b3", "Sd4*b3") and short ("Nxb3", "Sb3"), captures as "*", "x" or
// ":", promotions as "=Q", "/Q" or "Q", castling with O or 0, en passant
// marked "ep." or "e.p.", checks and annotations after the move. A key is
// matched against the legal moves of the diagram by its piece, its squares
// and its promotion, so that every one of these spellings gives one move.

#include <string>
#include <vector>

#include "PositionU.h"
#include "ProblemRulesU.h"
#include "Problem.h"

namespace workbench {

// A legal first move of White in the diagram, under the rules of problem
// solving (promotion to any piece).
struct TFirstMove {
    chess::TPieceKind Kind = chess::Pawn;  // King for a castling
    chess::TSquare From;                   // a castling: the king's squares
    chess::TSquare To;
    char Promotion = 0;  // q, r, b, n
    bool Castling = false;
    std::string Uci;  // as chess programs exchange moves
};

// The rights the file states: a FEN's castling field (castling from the
// placement where it gives none) and its en passant square (none where it
// gives none).
chess::TRights RightsOf(const TProblem& problem, const chess::TPosition& position);

// The problem's diagram as a position, with the rights the file states:
// made once for each problem checked, and asked of thereafter.
struct TProblemPosition {
    chess::TPosition Position;
    chess::TRights Rights;
};
// The problem's pieces must be a position the board document takes.
TProblemPosition PositionOf(const TProblem& problem);

// White's legal moves in the diagram under those rights. The problem's
// pieces must be a position the board document takes, both kings present.
std::vector<TFirstMove> FirstMoves(const TProblem& problem);

// The legal moves of the side to move of position under rights, as the
// texts of moves are matched against them.
std::vector<TFirstMove> LegalMovesOf(chess::TPosition& position, const chess::TRights& rights);

// The move the text writes, as chess programs exchange moves (e2e4, e7e8r,
// e1g1 for castling), or empty when no legal move fits it or more than one
// does.
std::string ReadMoveText(const std::string& text, const std::vector<TFirstMove>& moves);

// Why the text of a published key is no legal first move of the diagram:
// a capture en passant ("gxf6 e.p.") that would be one were the right to
// take en passant given, which only the history of a retro problem gives,
// or no move at all. In Italian.
std::string KeyFault(const std::string& text, const TProblem& problem);

// The move, given as chess programs exchange moves, in standard algebraic
// notation as games write it: "Nxb3", "Rhe1", "exd6", "b8=R", "O-O", with
// "+" for a check and "#" for a mate. Empty when it is no legal first move
// of the diagram.
std::string SanOfMove(const TProblem& problem, const std::string& uci);

// The keys of a solution text: every White first move ("1.Sc5-d7 !",
// "1.Qd5", "1. Nxb3!") that is not marked a try ("?", "??"). Black's first
// moves ("1...Be1-c3", "1. ... Kb1", "1…Kb1") and the moves after them are
// left out, and so is
// what stands in brackets or braces (theme marks, remarks). Each key once,
// in the order of the text.
std::vector<std::string> KeyTextsOfSolution(const std::string& solution);

}  // namespace workbench
