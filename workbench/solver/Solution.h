// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solution of a problem as data: the tree of the play that the solver
// proves, from the keys down to the last move, with the tries and the set
// play beside it. The texts (problem column, JSON) and the windows are
// renderings of this tree; nothing here knows how it is shown.

#include <cstdint>
#include <string>
#include <vector>

#include "PositionU.h"
#include "Stipulation.h"

namespace workbench {

// A move of the solution: its text as chess programs exchange moves
// ("e7e8r", "e1g1") and what is needed to play it on a position.
struct TSolutionMove {
    std::string Uci;
    chess::TMoveFields Fields;
};

struct TDefence;

// A move of the side that plays for the goal (White in every battle
// play): a key, a try, a continuation, the last move of a line.
struct TAttack {
    TSolutionMove Move;
    bool Check = false;
    // The moves to the goal it forces, itself included: 1 for a mate in one
    // (direct) or for White's last move of a selfmate.
    int Length = 0;
    // It forces the goal sooner than the moves left ask (a short solution
    // for a key, a short line below it).
    bool Short = false;
    // White's first moves of the threat: what White would force were Black
    // to pass, the shortest only, forcing in ThreatLength moves. Empty for a
    // waiting move ("blocco"), for a move that gives check and for the last
    // move of a line.
    std::vector<TSolutionMove> Threats;
    int ThreatLength = 0;
    // Every Black reply in the order the moves are generated; empty where
    // the line ends with this move (Black mated, or every reply mates in a
    // selfmate has them all, each marked Mate).
    std::vector<TDefence> Defences;

    // The line ends with this move: Black has no reply left to it.
    bool Ends() const { return Defences.empty(); }
};

// A Black reply and White's continuations after it.
struct TDefence {
    TSolutionMove Move;
    // It gives the mate that the selfmate asks for: the play ends here.
    bool Mate = false;
    // White's forced line after it is the threat's own: no defence at all,
    // and so no continuation of it a dual.
    bool NonDefence = false;
    // White forces the goal after it sooner than the moves left.
    bool Short = false;
    // Every White move that forces the goal in the fewest moves left after
    // this reply, in generation order; empty when Mate.
    std::vector<TAttack> Continuations;

    // More than one way for White to go on where it matters.
    bool Dual() const { return Continuations.size() > 1 && !NonDefence; }
};

// A White first move that fails, with the Black replies that refute it.
struct TTry {
    TSolutionMove Move;
    bool Check = false;
    std::vector<TSolutionMove> Refutations;
};

// Why the solver refuses a position: then nothing is analysed.
enum class TRefusal {
    None,
    // A king missing, or a king too many.
    NoKing,
    TooManyPieces,
    // The side that is not to move stands in check.
    SideNotToMoveInCheck,
    // In a helpmate whose Black moves first, White stands in check.
    WhiteInCheckBlackToMove,
    // White, to move, has no legal move.
    WhiteMated,
    WhiteStalemated,
};

// The refusal in Italian, as every layer shows it; empty for None.
std::string RefusalText(TRefusal refusal);

struct TSolution {
    TStipulation Stipulation;
    TRefusal Refusal = TRefusal::None;
    // White's first moves that reach the goal at once, listed apart: a
    // mate in one of a direct mate (the goal in one move, a cook of any
    // longer problem); for a selfmate a first move after which every Black
    // reply mates is a key of length 1 instead.
    std::vector<TSolutionMove> MatesInOne;
    // Every White first move that forces the goal within the moves asked,
    // in generation order.
    std::vector<TAttack> Keys;
    // White's first moves refuted by at least one and at most the try limit
    // of Black replies, in generation order.
    std::vector<TTry> Tries;
    // With White not in check, Black moving first in the diagram: each
    // Black move after which White forces the goal in the moves asked less
    // one. A Black move after which there is nothing left to force (it
    // mates in a selfmate) is marked Mate.
    std::vector<TDefence> SetPlay;
    // A helpmate's solutions, the play both sides share: each one every
    // half-move from the first of the play (Black's in h#n, White's in
    // h#n.5) to the mate, in generation order. And its set play when it
    // was asked for: the lines of the play half a move shorter, White's
    // move first.
    std::vector<std::vector<TSolutionMove>> HelpLines;
    std::vector<std::vector<TSolutionMove>> HelpSetPlay;
    // The solving was stopped before it ended: the lists are incomplete.
    bool Stopped = false;
    int64_t Milliseconds = 0;
    // The positions searched.
    uint64_t Nodes = 0;

    bool Refused() const { return Refusal != TRefusal::None; }
    // More than one way to solve: keys and mates in one together.
    bool Cooked() const { return Keys.size() + MatesInOne.size() > 1; }
};

}  // namespace workbench
