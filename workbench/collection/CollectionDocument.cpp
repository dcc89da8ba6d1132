// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionDocument.h"

#include <memory>
#include <utility>

#include "Collection.h"
#include "CollectionFormats.h"

namespace workbench {

// Keeps the open collection and runs its check on a worker thread, while the problems, flags and
// counts change on the owner's thread. CheckAll gives the worker a copy of the problems; each
// result comes back through the hand-over as a task that calls TakeResult, and a last task calls
// Finish. The tasks carry the generation of their check, and Stop raises the current one once the
// worker has ended, so tasks still waiting do nothing. FChecked is kept as long as FProblems, one
// flag a row.
TCollectionDocument::~TCollectionDocument()
{
    Stop();
}

void TCollectionDocument::Open(const std::string& fileName)
{
    // The whole file is read into a local list first: if reading throws, the open collection and
    // its running check go on untouched.
    std::unique_ptr<TCollectionReader> reader = OpenCollection(fileName);
    std::vector<TCheckedProblem> problems;
    for (TProblem problem; reader->Next(problem);) {
        problems.emplace_back();
        problems.back().Problem = std::move(problem);
    }
    Stop();
    FProblems = std::move(problems);
    ForgetChecks();
    FFileName = fileName;
    FModified = false;
}

void TCollectionDocument::Clear()
{
    Stop();
    FProblems.clear();
    ForgetChecks();
    FFileName.clear();
    FModified = false;
}

bool TCollectionDocument::Add(TProblem problem)
{
    if (problem.State == TReadState::Broken)
        return false;
    // Numbered before the list grows, so a fourth problem gets Number 4 and sits in row 3, the
    // relation TakeResult relies on.
    problem.Number = FProblems.size() + 1;
    FProblems.emplace_back();
    FProblems.back().Problem = std::move(problem);
    FChecked.push_back(false);
    FModified = true;
    return true;
}

std::vector<TLeftOut> TCollectionDocument::Save(const std::string& fileName)
{
    std::vector<TProblem> problems;
    for (std::size_t i = 0; i < FProblems.size(); ++i)
        problems.push_back(ProblemToSave(FProblems[i], FChecked[i]));
    const TCollectionFormat format = SaveFormatOf(fileName);
    std::vector<TLeftOut> leftOut = SaveCollection(fileName, problems, format);
    // An export, whose format has no reader, leaves the file name and the modified flag as they
    // were.
    if (FormatInfo(format).Read != nullptr) {
        FFileName = fileName;
        FModified = false;
    }
    return leftOut;
}

bool TCollectionDocument::SavedInItsFormat() const
{
    // An empty name has no extension and so gives false, as do ".inp", which has no writer, and
    // ".tex", which has no reader.
    const TCollectionFormatInfo* opened = WritableFormatNamedBy(FFileName);
    return opened != nullptr && opened->Read != nullptr;
}

void TCollectionDocument::ForgetChecks()
{
    FChecked.assign(FProblems.size(), false);
    FCounts = {};
    FDone = 0;
}

void TCollectionDocument::CheckAll(unsigned threads, std::chrono::milliseconds limit, THandOver handOver,
                                   std::function<void(std::size_t)> checked, std::function<void()> finished)
{
    Stop();
    std::vector<TProblem> problems;
    for (const TCheckedProblem& problem : FProblems)
        problems.push_back(problem.Problem);
    ForgetChecks();
    FOnChecked = std::move(checked);
    FOnFinished = std::move(finished);
    // Cleared before the thread starts, or the stop of an earlier check would end this one at
    // once.
    FStop = false;
    TCheckOptions options;
    options.Limit = limit;
    options.Stop = &FStop;
    // The generation is raised here on the owner's thread, before the worker exists; the worker
    // only carries its number.
    FWorker = std::thread([this, threads, options, handOver = std::move(handOver), generation = ++FGeneration,
                           problems = std::move(problems)]() mutable {
        TProblemListReader reader(std::move(problems));
        CheckCollection(
            reader, threads,
            [this, &handOver, generation](const TCheckedProblem& result) {
                // The task runs later, when the result referred to may be gone, so it shares a
                // copy of its own.
                auto kept = std::make_shared<TCheckedProblem>(result);
                handOver([this, generation, kept] { TakeResult(generation, *kept); });
            },
            options);
        handOver([this, generation] { Finish(generation); });
    });
}

void TCollectionDocument::TakeResult(int generation, const TCheckedProblem& checked)
{
    if (generation != FGeneration)
        return;
    // The check hands its results on in file order, each numbered by its
    // place in the collection.
    const std::size_t row = checked.Problem.Number - 1;
    // The checked access comes first: a number outside the collection throws before any flag or
    // count changes.
    FProblems.at(row) = checked;
    FChecked[row] = true;
    ++FCounts[static_cast<std::size_t>(checked.State)];
    ++FDone;
    if (FOnChecked)
        FOnChecked(row);
}

void TCollectionDocument::Finish(int generation)
{
    if (generation != FGeneration)
        return;
    // Joined before the callback, so that Checking() is already false when finished is told.
    if (FWorker.joinable())
        FWorker.join();
    if (FOnFinished)
        FOnFinished();
}

void TCollectionDocument::Stop()
{
    // Nothing to join means no check was started or Finish has already ended it.
    if (!FWorker.joinable())
        return;
    FStop = true;
    FWorker.join();
    // The results still to be handed over belong to a check that is over.
    ++FGeneration;
}

}  // namespace workbench
