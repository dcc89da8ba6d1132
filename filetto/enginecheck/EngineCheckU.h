// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Asking an external filetto engine over the engine link, as the filetto
// does, and checking such an engine against the internal one on many
// positions: for the author of an engine, without any window.

#include <iosfwd>
#include <string>
#include <vector>

namespace filetto {

// How long an engine has for one position, as in a game.
inline constexpr int EngineRequestTimeoutMs = 10000;

// Every position in which a player is to move that can arise in a game
// from the empty board, X first, each once, in the order a depth-first walk
// over the cells in increasing number meets them.
std::vector<std::string> GamePositions();

// How an external answer compares with the internal one.
enum class TAnswerAgreement { Same, OtherCellOfSameValue, Different };

// The comparison of the internal answer with the engine's for the position
// and request; what differs is described in difference ("valore: ...",
// "cella: ...", "risposta non valida: ...").
TAnswerAgreement CompareAnswers(const std::string& request, const std::string& position, const std::string& internal,
                                const std::string& external, std::string& difference);

struct TFilettoCheckOptions {
    std::string Service;  // the engine's service, as the link dialog names it
    std::string Request;  // the engine request
    bool Compare = false;  // ask both engines and compare
    // The positions; every game position when empty.
    std::vector<std::string> Positions;
};

// Asks the engine about every position, printing its answer (or, with
// Compare, every difference to the internal engine and a summary). The
// exit status: 0 when every position was answered (and, with Compare, no
// value or cell is wrong), 1 otherwise, 2 for a request the internal
// engine refuses.
int RunEngineCheck(const TFilettoCheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace filetto
