// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a problem asks: who plays (the kind of play), what must happen at
// the end (the goal) and within how many moves. Read in one place from the
// forms that files and people write ("#3", "# 3", "s#2", "r#2", "h#2",
// "h#2.5", upper case too), shown in Italian, asked by every layer instead
// of a text.

#include <optional>
#include <string>
#include <string_view>

namespace workbench {

// Direct: White plays to give mate, Black defends. Self: White plays to
// be mated by Black, Black defends. Reflex: a selfmate in which whichever
// side can mate in one must. Help: both sides play together for White's
// mate of Black, Black moving first (White first with a half move).
enum class TPlay { Direct, Self, Reflex, Help };

// The goals of orthodox problems; only mate is solved.
enum class TGoal { Mate, Stalemate };

struct TStipulation {
    TPlay Play = TPlay::Direct;
    TGoal Goal = TGoal::Mate;
    // The moves asked for, from kFewestMoves to kMostMoves; a helpmate may
    // add a half move (h#2.5: White's move first, then two moves each).
    int Moves = 2;
    bool HalfMove = false;

    friend bool operator==(const TStipulation&, const TStipulation&) = default;

    // The plies of the play, from the first move to the last: 3 for #2
    // (White, Black, White), 4 for s#2 and h#2, 5 for h#2.5.
    int Plies() const;
    // Whether White plays the first move of the play (all but h#n).
    bool WhiteFirst() const { return Play != TPlay::Help || HalfMove; }
};

inline constexpr int kFewestMoves = 1;
inline constexpr int kMostMoves = 20;

// The mate in two: what a new board and a .kvb file ask.
inline constexpr TStipulation kDirectMateInTwo{};

// A text read as a stipulation: its value, or why it cannot be one
// (in Italian, naming the text), as problem files and people write them.
// Forms of other genres (series "ser-h#3", studies "+" and "=", "#=",
// fairy goals) are no orthodox stipulation of this program: Value is empty
// and Reason says which form it is.
struct TStipulationRead {
    std::optional<TStipulation> Value;
    std::string Reason;
};
TStipulationRead ReadStipulation(std::string_view text);

// The stipulation as problem columns write it: "#3", "s#2", "r#2", "h#2",
// "h#2.5", "=3" (a stalemate), "h=2".
std::string StipulationText(const TStipulation& stipulation);

// In Italian, as the windows show it: "Matto in 3 mosse", "Automatto in 2
// mosse", "Matto riflesso in 2 mosse", "Aiutomatto in 2,5 mosse", "Matto
// in 1 mossa", "Stallo in 3 mosse".
std::string StipulationName(const TStipulation& stipulation);

}  // namespace workbench
