// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The collection the workbench has open: its problems in file order, each
// with its check once "Verifica tutte" has reached it, the file it was read
// from or last saved to, and whether it changed since. The check runs
// beside the caller on every core; its results come back to the caller's
// own thread through the hand-over it is given, in file order, and a check
// stopped or overtaken by another, or by another collection, hands nothing
// more. The window "Raccolta" shows it.

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CollectionCheck.h"
#include "CollectionWriters.h"

namespace workbench {

class TCollectionDocument {
public:
    // Runs a task on the owner's thread, later: how the check's results
    // come back from the thread it runs on.
    using THandOver = std::function<void(std::function<void()> task)>;

    TCollectionDocument() = default;
    // A check still running is stopped.
    ~TCollectionDocument();
    TCollectionDocument(const TCollectionDocument&) = delete;
    TCollectionDocument& operator=(const TCollectionDocument&) = delete;

    std::size_t Count() const { return FProblems.size(); }
    const TCheckedProblem& Problem(std::size_t row) const { return FProblems.at(row); }
    // Whether the check of this run has reached the problem.
    bool Checked(std::size_t row) const { return FChecked.at(row); }
    // The problems with their checks and the state each was given.
    const std::vector<TCheckedProblem>& Problems() const { return FProblems; }

    // Empty for a new collection.
    const std::string& FileName() const { return FFileName; }
    bool Modified() const { return FModified; }

    // Another collection: the problems of the file, none checked, and the
    // file becomes the collection's; raises searchcore::Error for what is
    // no collection, and then nothing changes.
    void Open(const std::string& fileName);
    // An empty collection without a file.
    void Clear();
    // Adds a problem at the end, numbered after the last; false, with
    // nothing added, for one that could not be read (its Reason says why).
    bool Add(TProblem problem);
    // Writes the problems in the format the file's name gives, with the
    // keys found where a problem has none published. A format that is also
    // read makes the file the collection's, with nothing left to save; one
    // only written (LaTeX) is an export. Returns the problems left out.
    std::vector<TLeftOut> Save(const std::string& fileName);
    // Whether the file is the collection's in a format it is saved in,
    // which a save is offered first.
    bool SavedInItsFormat() const;

    // The counts of each state, and of the problems checked, in this check.
    const std::array<int, kProblemStates>& Counts() const { return FCounts; }
    int Done() const { return FDone; }

    // "Verifica tutte": forgets the checks made, then checks every problem
    // under its stipulation on threads threads, each given at most limit
    // (zero for no limit; one over it is "tempo scaduto" and the others go
    // on); each result is handed over, kept, and told to checked with its
    // row; finished is told once the check has ended, completed or stopped.
    void CheckAll(unsigned threads, std::chrono::milliseconds limit, THandOver handOver,
                  std::function<void(std::size_t row)> checked, std::function<void()> finished);
    bool Checking() const { return FWorker.joinable(); }
    // Asks a running check to stop; it keeps the problems checked so far
    // and still ends with finished.
    void RequestStop() { FStop = true; }
    // Stops a running check at once: nothing more is handed over or told.
    void Stop();

private:
    void TakeResult(int generation, const TCheckedProblem& checked);
    void Finish(int generation);
    void ForgetChecks();

    std::vector<TCheckedProblem> FProblems;
    std::vector<bool> FChecked;
    std::array<int, kProblemStates> FCounts{};
    int FDone = 0;
    std::string FFileName;
    bool FModified = false;

    std::function<void(std::size_t)> FOnChecked;
    std::function<void()> FOnFinished;
    std::thread FWorker;
    std::atomic<bool> FStop{false};
    // Counts the checks started: a result of one that another, or another
    // collection, overtook is not taken.
    int FGeneration = 0;
};

}  // namespace workbench
