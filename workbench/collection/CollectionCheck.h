// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checking the problems of a collection: each supported mate in two
// analysed in full and given a state at a glance, on as many threads as
// asked, the problems read one at a time while the threads analyse.

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "Collection.h"
#include "ProblemAnalysisU.h"

namespace workbench {

enum class TProblemState { Correct, Cooked, DifferentKey, NoSolution, Unsupported, Error };
inline constexpr int kProblemStates = 6;

// "corretto", "cotto", "chiave diversa", "senza soluzione", "non
// supportato", "errore".
const char* StateName(TProblemState state);

struct TCheckedProblem {
    TProblem Problem;
    TProblemState State = TProblemState::Error;
    TAnalysis Analysis;  // empty lists unless the problem was analysed
    // Why "non supportato" or "errore"; for the other states what the file
    // gets wrong about its published keys, if anything.
    std::string Reason;
};

// The state of a problem once read: analysed when supported. A supported
// mate in two is "senza soluzione" when White mates neither in two nor in
// one, "cotto" with more than one key or a mate in one, otherwise "chiave
// diversa" when a published key is given and is not the one key found (or
// is no legal move), otherwise "corretto". A position the analysis
// refuses (Black in check, or a verdict of the engine that refuses it) is
// an "errore" with the refusal.
TCheckedProblem CheckProblem(TProblem problem, const std::atomic<bool>* stop = nullptr);

// The problem as a collection saves it: with its published keys and
// solution or, when the file gave none and the problem has been checked,
// the keys and the solution found.
TProblem ProblemToSave(const TCheckedProblem& checked, bool done);

// A move in the problem solvers' notation: long algebraic with the English
// piece letters, S the knight, "*" a capture ("Sd4*b3", "b7-b8=Q").
std::string SolverMoveText(const TAnalysisMove& move);

// The analysis as a published solution in the problem solvers' notation,
// as the problem database writes it and reads keys from: each key marked
// "!" with its threat ("threat:") or "zugzwang.", its variations, then the
// tries marked "?" with their refutations.
std::string SolverSolutionText(const TAnalysis& analysis);

// The analysis object of the JSON of the analysis with the problem's
// fields added: "problem" (its place in the file), "state",
// "published_keys", "authors", "source", "date", "stipulation", and
// "reason" for "non supportato" and "errore".
std::string CheckedProblemJson(const TCheckedProblem& checked);

// The line of the plain report: number, state, keys found, published keys.
std::string CheckedProblemLine(const TCheckedProblem& checked);

// Checks every problem the reader gives on threads threads, handing each
// result to done in file order, on the calling thread. Stops early when
// stop becomes true (the results handed on are those of the problems
// analysed to the end). Memory stays bounded: at most a few problems a
// thread are read ahead.
void CheckCollection(TCollectionReader& reader, unsigned threads,
                     const std::function<void(const TCheckedProblem&)>& done,
                     const std::atomic<bool>* stop = nullptr);

}  // namespace workbench
