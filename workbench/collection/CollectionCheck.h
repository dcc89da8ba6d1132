// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checking the problems of a collection: each problem whose stipulation
// the solver solves is solved and given a state at a glance, on as many
// threads as asked, the problems read one at a time while the threads
// solve, each within a time limit of its own.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Collection.h"
#include "FenPlacementU.h"
#include "Solution.h"

namespace workbench {

enum class TProblemState { Correct, Cooked, DifferentKey, NoSolution, TimedOut, Unsupported, Error };
inline constexpr int kProblemStates = 7;

// "corretto", "cotto", "chiave diversa", "senza soluzione", "tempo
// scaduto", "non supportato", "errore": the words shown and sent.
const char* StateName(TProblemState state);

// One position of a twinned problem: the diagram (named "a" when it is a
// problem of its own) or a twin, with its own solution and state.
struct TCheckedTwin {
    std::string Name;
    std::string Changes;  // as the file writes them; empty for the diagram
    std::vector<chess::TPlacedPiece> Pieces;
    TSolution Solution;
    TProblemState State = TProblemState::Error;
    std::string Reason;
    size_t Intended = 0;  // a helpmate's solutions the composer intends
};

struct TCheckedProblem {
    TProblem Problem;
    TProblemState State = TProblemState::Error;
    // Empty lists unless the problem was solved; of a twinned problem the
    // first position's.
    TSolution Solution;
    // Why "tempo scaduto" (the time spent), "non supportato" or "errore";
    // for the other states what the file gets wrong about its published
    // keys, if anything.
    std::string Reason;
    // A helpmate's solutions the composer intends (IntendedSolutions).
    size_t Intended = 0;
    // Every position of a twinned problem, in order; none otherwise.
    std::vector<TCheckedTwin> Twins;
};

// What a problem may take unless the user says otherwise, in seconds.
inline constexpr int kDefaultLimitSeconds = 60;

struct TCheckOptions {
    // The most time a problem may take; zero for none. A problem that takes
    // longer is "tempo scaduto", and the check goes on.
    std::chrono::milliseconds Limit{0};
    // The check of the whole collection ends early once this becomes true.
    const std::atomic<bool>* Stop = nullptr;
};

// The state of a problem once read, under one rule for every stipulation
// the solver solves: "senza soluzione" when no first move achieves it,
// "cotto" when more than one does (keys and mates in one together),
// otherwise "chiave diversa" when a published key is given and is not the
// one found (or is no legal move), otherwise "corretto". A position the
// solver refuses (Black in check with White to move, a king missing) is an
// "errore" with the refusal. A helpmate is judged by its whole solutions
// (HelpState). A twinned problem is each of its positions solved and
// judged, the diagram too unless the twins are named from a; its state is
// the first of theirs that is not "corretto".
TCheckedProblem CheckProblem(TProblem problem, const TCheckOptions& options = {});

// A helpmate's state: "senza soluzione" with none, "cotto" with more than
// intended, "chiave diversa" with fewer or with solutions other than the
// published lines (compared as whole lines; nullopt: a published line that
// is no legal play), otherwise "corretto".
TProblemState HelpState(const TSolution& solution, size_t intended,
                        const std::optional<std::vector<std::vector<std::string>>>& published);

// The problem as a collection saves it: with its published keys and
// solution or, when the file gave none and the problem has been checked,
// the keys and the solution found.
TProblem ProblemToSave(const TCheckedProblem& checked, bool done);

// A move in the problem solvers' notation: long algebraic with the English
// piece letters, S the knight, "*" a capture ("Sd4*b3", "b7-b8=Q").
std::string SolverMoveText(const TSolutionMove& move);

// The solution as a published solution in the problem solvers' notation,
// as the problem database writes it and reads keys from: each key marked
// "!" with its threat ("threat:") or "zugzwang.", its defences with White's
// continuations down to the last move, each level indented further, then
// the tries marked "?" with their refutations.
std::string SolverSolutionText(const TSolution& solution);

// The solution's object (SolutionJson) with the problem's fields added:
// "problem" (its place in the file), "state", "published_keys",
// "authors", "source", "date", "stipulation" (as the problem column writes
// it), and "reason" where the state has one.
std::string CheckedProblemJson(const TCheckedProblem& checked);

// What the solving found, in a few words: the solver's reason for a
// position it refuses, "nessuna soluzione", or the stipulation's name with
// the count of first moves that achieve it ("Matto in 3 mosse: 1 chiave");
// empty for a problem not solved.
std::string VerdictText(const TCheckedProblem& checked);
// The time the solving took, in milliseconds; -1 for a problem not solved.
int64_t SolvingTime(const TCheckedProblem& checked);

// The line of the plain report: number, state, keys found, published keys.
std::string CheckedProblemLine(const TCheckedProblem& checked);

// The White first moves that achieve the stipulation: the keys, then the
// mates in one, as chess programs exchange moves.
std::vector<std::string> FoundKeys(const TCheckedProblem& checked);

// Which problems of a collection a check takes: those whose place in the
// file (counted from 1) leaves Part over when divided by Parts, Part from
// 0 to Parts - 1, so that Parts checks on as many machines share a
// collection out between them.
struct TCollectionPart {
    size_t Part = 0;
    size_t Parts = 1;
    bool Takes(size_t number) const { return number % Parts == Part; }
};

// Checks every problem of the part the reader gives on threads threads,
// handing each result to done in file order, on the calling thread. Stops
// early when the options' stop becomes true (the results handed on are
// those of the problems checked to the end). Memory stays bounded: at most
// a few problems a thread are read ahead.
void CheckCollection(TCollectionReader& reader, unsigned threads,
                     const std::function<void(const TCheckedProblem&)>& done, const TCheckOptions& options = {},
                     TCollectionPart part = {});

}  // namespace workbench
