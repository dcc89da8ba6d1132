// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stipulation.h"

#include <cctype>

namespace workbench {

namespace {

// The text without spaces and tabs and in lower case: "S# 2" and "s#2"
// are one stipulation. Other control characters stay, so that a text that
// holds them reads as no stipulation, as the readers of files take it.
std::string Compact(std::string_view text)
{
    std::string compact;
    // Each char goes through unsigned char because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII text can be where char is signed.
    for (const char c : text)
        if (c != ' ' && c != '\t')
            compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return compact;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// An empty Value is what marks the refusal; the reason is moved into the result beside it.
TStipulationRead Refused(std::string reason)
{
    return {std::nullopt, std::move(reason)};
}

// The number of moves: digits, for a helpmate or help-stalemate ".5" after
// them; nothing else.
bool ReadMoves(std::string_view digits, bool halfAllowed, TStipulation& stipulation)
{
    // With size above 2 a digit must precede the suffix, so a bare ".5" keeps its dot and fails
    // the digit test below. "2.5" sets HalfMove and leaves "2".
    if (halfAllowed && digits.size() > 2 && digits.substr(digits.size() - 2) == ".5") {
        stipulation.HalfMove = true;
        digits.remove_suffix(2);
    }
    // Three digits at most keep the sum far from overflow (999 at the most), yet let a number such
    // as 21 through, so that the caller can refuse it by its range and name it.
    if (digits.empty() || digits.size() > 3)
        return false;
    int moves = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        moves = moves * 10 + (c - '0');
    }
    stipulation.Moves = moves;
    return true;
}

}  // namespace

int TStipulation::Plies() const
{
    // In direct play the last move is White's and has no reply, hence one ply fewer than two a
    // move: 5 for #3. The other kinds end on the second side's move, and a half move adds one ply
    // in front: 2 * 2 + 1 = 5 for h#2.5.
    switch (Play) {
    case TPlay::Direct:
        return 2 * Moves - 1;
    case TPlay::Self:
    case TPlay::Reflex:
    case TPlay::Help:
        break;
    }
    return 2 * Moves + (HalfMove ? 1 : 0);
}

TStipulationRead ReadStipulation(std::string_view text)
{
    // The local string must outlive rest, which is only a view into it. The refusals quote text
    // instead, so the reader sees what was written and not the lower-case form.
    const std::string compact = Compact(text);
    if (compact.empty())
        return Refused("manca la condizione del problema");
    // Only the bare sign is a study; "=3" goes on and is read as a stalemate in three.
    if (compact == "+" || compact == "=")
        return Refused("lo studio " + Quoted(text) + " non è un problema da risolvere in un numero di mosse");
    // This must come before the test for "s", which would otherwise take "ser-h#3" for a selfmate
    // and give a less fitting reason.
    if (compact.starts_with("ser-") || compact.starts_with("ser"))
        return Refused("la serie " + Quoted(text) + " non è una condizione ortodossa risolta dal programma");

    TStipulation stipulation;
    std::string_view rest = compact;
    if (rest.starts_with("s")) {
        stipulation.Play = TPlay::Self;
        rest.remove_prefix(1);
    } else if (rest.starts_with("r")) {
        stipulation.Play = TPlay::Reflex;
        rest.remove_prefix(1);
    } else if (rest.starts_with("h")) {
        stipulation.Play = TPlay::Help;
        rest.remove_prefix(1);
    }
    if (rest.starts_with("#")) {
        stipulation.Goal = TGoal::Mate;
    } else if (rest.starts_with("=")) {
        stipulation.Goal = TGoal::Stalemate;
    } else {
        return Refused("la condizione " + Quoted(text) + " non è un matto né uno stallo in un numero di mosse");
    }
    rest.remove_prefix(1);
    // The rest must be the number alone: "#=" fails here on its "=", and "s#2.5" on its dot, since
    // only help play may have a half move.
    if (!ReadMoves(rest, stipulation.Play == TPlay::Help, stipulation))
        return Refused("il numero di mosse della condizione " + Quoted(text) + " non si legge");
    // The half move does not count in the range: h#0.5 is refused because its Moves is 0, while
    // h#20.5 passes with 20.
    if (stipulation.Moves < kFewestMoves || stipulation.Moves > kMostMoves)
        return Refused("la condizione " + Quoted(text) + " chiede " + std::to_string(stipulation.Moves)
                       + " mosse: il programma risolve da " + std::to_string(kFewestMoves) + " a "
                       + std::to_string(kMostMoves) + " mosse");
    return {stipulation, {}};
}

std::string StipulationText(const TStipulation& stipulation)
{
    std::string text;
    switch (stipulation.Play) {
    case TPlay::Direct:
        break;
    case TPlay::Self:
        text = "s";
        break;
    case TPlay::Reflex:
        text = "r";
        break;
    case TPlay::Help:
        text = "h";
        break;
    }
    // Prefix, goal and number come in the order ReadStipulation takes them, so a stipulation it
    // has read gives a text that reads back as the same value.
    text += stipulation.Goal == TGoal::Mate ? "#" : "=";
    text += std::to_string(stipulation.Moves);
    if (stipulation.HalfMove)
        text += ".5";
    return text;
}

std::string StipulationName(const TStipulation& stipulation)
{
    std::string name;
    const bool mate = stipulation.Goal == TGoal::Mate;
    switch (stipulation.Play) {
    case TPlay::Direct:
        name = mate ? "Matto" : "Stallo";
        break;
    case TPlay::Self:
        name = mate ? "Automatto" : "Autostallo";
        break;
    case TPlay::Reflex:
        name = mate ? "Matto riflesso" : "Stallo riflesso";
        break;
    case TPlay::Help:
        name = mate ? "Aiutomatto" : "Aiutostallo";
        break;
    }
    name += " in " + std::to_string(stipulation.Moves);
    // Italian writes the half with a comma, and the plural holds even for "1,5 mosse"; only a
    // whole 1 takes the singular below.
    if (stipulation.HalfMove)
        return name + ",5 mosse";
    return name + (stipulation.Moves == 1 ? " mossa" : " mosse");
}

}  // namespace workbench
