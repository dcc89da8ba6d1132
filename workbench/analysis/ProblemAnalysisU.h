// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole two-mover: every key, the threat of each, the variations with
// their duals, the tries with their refutations, the set play and the mates
// in one, under the rules of chess as problem solvers apply them (see
// ProblemRulesU). Worked out on the chess rules directly, beside the
// engine's one answer, whose verdict it carries.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "PositionU.h"
#include "ProblemRulesU.h"

namespace workbench {

// A move of the analysis: its text as chess programs exchange moves
// ("e7e8r", "e1g1") and what is needed to play it on a position.
struct TAnalysisMove {
    std::string Uci;
    chess::TMoveFields Fields;
};

// A Black move and all of White's mates in one after it.
struct TVariation {
    TAnalysisMove Defence;
    std::vector<TAnalysisMove> Mates;
    // Answered by a mate the key threatens: no defence at all, and so
    // none of its mates a dual.
    bool NonDefence = false;
    bool Dual() const { return Mates.size() > 1 && !NonDefence; }
};

struct TKey {
    TAnalysisMove Move;
    bool Check = false;
    // White's mates were Black to pass; empty for a waiting move (and for a
    // key that gives check).
    std::vector<TAnalysisMove> Threats;
    // Every Black reply, in the order the moves are generated.
    std::vector<TVariation> Variations;
};

struct TAnalysisTry {
    TAnalysisMove Move;
    bool Check = false;
    // The Black replies that escape mate in one.
    std::vector<TAnalysisMove> Refutations;
};

struct TAnalysis {
    // The engine's result phrase for the position.
    std::string Verdict;
    // Why the position was not analysed, empty when it was: a diagram no
    // game can reach (the side not to move in check), or one the engine
    // refuses, with its verdict.
    std::string Refusal;
    std::vector<TAnalysisMove> MatesInOne;
    std::vector<TKey> Keys;
    std::vector<TAnalysisTry> Tries;
    // Black moving first in the diagram: the moves White mates after.
    std::vector<TVariation> SetPlay;
    // The analysis was stopped before it ended: the lists are incomplete.
    bool Stopped = false;
    int64_t Milliseconds = 0;

    bool Cooked() const { return Keys.size() > 1; }
    bool Refused() const { return !Refusal.empty(); }
};

// The verdicts after which nothing is analysed: the engine refuses the
// position. White checkmated or stalemated in the diagram is analysed: no
// move of White's can be a key.
bool IsRefusedVerdict(const std::string& verdict);

// The refusal of a diagram with Black in check and White to move.
inline constexpr const char* kBlackInCheck = "posizione illegale: il nero è sotto scacco e tocca al bianco";

// The most refutations a try may have that the analysis allows.
inline constexpr int kMostRefutations = 99;

// Analyses the position with White to move (the side to move of position is
// not looked at) under rights; a try has from 1 to tryLimit refutations.
// When stop becomes true the analysis ends early, marked Stopped. A
// position the engine refuses, or one with Black in check, is refused.
TAnalysis AnalyseProblem(const chess::TPosition& position, const chess::TRights& rights, int tryLimit,
                         const std::atomic<bool>* stop = nullptr);

// The same for a board string, under rights when given; without, castling
// from the placement and no en passant in the diagram, as a board string
// states no rights. A board the engine refuses gets its verdict.
TAnalysis AnalyseBoard(const std::string& board, int tryLimit, const std::atomic<bool>* stop = nullptr,
                       const chess::TRights* rights = nullptr);

// Whether the lists say something other than the engine's verdict, as the
// rules of the analysis differ from the engine's (promotions to rook and
// bishop, en passant and castling by what is known).
bool DiffersFromEngine(const TAnalysis& analysis);

}  // namespace workbench
