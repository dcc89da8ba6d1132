// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The workbench's own engine: an engine request and a board
// string in, an answer string out, saying whether White, to move, forces
// checkmate within two moves, with the key move, the search time and White's
// mate after every Black reply.
//
// Request: "minimax" or "alfabeta", then two yes/no flags (time, details),
// e.g. "alfabeta,y,y". Answer: a result phrase, then for "ok" the key move,
// the time in milliseconds if asked for and the pairs of Black reply and
// White mate if asked for, all separated by commas.

#include <cstdint>
#include <string>

#include "AlfaBetaU.h"
#include "StringsU.h"

namespace workbench {

// The result phrases of the answer string.
inline constexpr const char* kMateInTwo = "ok";
inline constexpr const char* kMateInOne = "il bianco matta in 1 mossa";
inline constexpr const char* kNoMateInTwo = "il bianco non matta in 2 mosse";
inline constexpr const char* kBlackMates = "il nero matta";
inline constexpr const char* kWhiteCheckmated = "scacco matto per il nero";
inline constexpr const char* kStalemate = "patta";
inline constexpr const char* kIllegalPosition = "posizione non legale (i re ci sono?)";
inline constexpr const char* kEmptyBoard = "scacchiera vuota";
inline constexpr const char* kRulesFailed = "il bianco mangia il re nero";

// Answers one request about a board string (White to move). The trace of the
// searches goes to traceList, or to the file "debug.txt" in the current
// directory when traceList is null; at trace level 0 nothing is written.
// A request without exactly three fields raises searchcore::Error "topic
// malformato", an algorithm other than "minimax" and "alfabeta" raises
// "Algoritmo sconosciuto"; answer is then left unchanged. Every failure of
// the chess rules becomes a result phrase instead.
void ProcessRequest(const std::string& request, const std::string& board, uint8_t traceLevel,
                    searchcore::TStrings* traceList, std::string& answer);

// The answer to a request as an engine program gives it: a request that
// ProcessRequest refuses gets its error text as the answer's phrase, so
// that the workbench shows it rather than waiting for ever.
std::string AnswerOrError(const std::string& request, const std::string& board);

// True exactly when text is "y".
bool IsYes(const std::string& text);

// An engine request taken apart: the algorithm and whether the time and the
// details are wanted. Raises searchcore::Error "topic malformato" for a
// request without exactly three fields and "Algoritmo sconosciuto" for an
// algorithm other than "minimax" and "alfabeta".
struct TEngineRequest {
    uint8_t Algorithm = 0;
    bool Times = false;
    bool Details = false;
};
TEngineRequest ParseEngineRequest(const std::string& request);

// For a position with Black to move: every Black reply in move order, each
// followed by White's best answer found by a search of depth - 1 plies
// (with depth 2, White's first mating move, or "nil"). Leaves replies
// unchanged when depth is below 1 or the position is not valid.
void ListReplies(uint8_t algorithm, searchcore::TAbstractDebug& trace, int32_t depth,
                 searchcore::TAbstractPosition& position, searchcore::TMovesList& replies);

}  // namespace workbench
