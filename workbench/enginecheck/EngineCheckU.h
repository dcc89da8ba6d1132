// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Solving through an external mate-in-two engine over the engine link, as
// the workbench does, and checking such an engine against the internal one
// on many boards: for the author of an engine, without any window.

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace workbench {

// How long an engine has for one board.
inline constexpr int EngineAnswerTimeoutMs = 10000;

// The differences between the internal engine's answer and an external
// one's to the same request, one line each ("frase", "mossa chiave",
// replies and mates only one of them gives); empty when they agree. Times
// are not compared.
std::vector<std::string> AnswerDifferences(const std::string& internal, const std::string& external,
                                           bool askTime);

// The boards checked when none are given: the shipped benchmark problems.
std::vector<std::string> DefaultCheckBoards();

struct TEngineCheckOptions {
    std::string Service;       // the engine's service, as the settings name it
    std::string Request;       // the engine request
    std::string ReplyService;  // the workbench's service, where answers come
    bool Compare = false;      // solve with both engines and compare
    std::vector<std::string> Boards;
};

// Solves every board through the engine, printing its answer (or, with
// Compare, every difference to the internal engine and a summary). The
// exit status: 0 when every board was answered (and, with Compare, all
// agree), 1 otherwise, 2 when the reply service is held by another program.
int RunEngineCheck(const TEngineCheckOptions& options, std::ostream& out, std::ostream& err);

}  // namespace workbench
