// SPDX-License-Identifier: GPL-3.0-or-later
// The open collection without its window: its problems and their checks,
// its file and its change mark; "Verifica tutte" handing its results back
// to the caller's thread in file order, under each problem's stipulation
// and time limit, and a stop.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "CollectionDocument.h"
#include "CollectionWriters.h"
#include "Error.h"

using namespace workbench;
namespace fs = std::filesystem;

namespace {

const std::string Fixtures = COLLECTION_FIXTURES;

// Tasks handed over from the check's thread, run on the test's own when
// it asks, as a window's event queue would.
class TTaskQueue {
public:
    TCollectionDocument::THandOver HandOver()
    {
        return [this](std::function<void()> task) {
            const std::lock_guard lock(FMutex);
            FTasks.push_back(std::move(task));
            FArrived.notify_one();
        };
    }
    // Runs the tasks as they come until done says so.
    void RunUntil(const std::function<bool()>& done)
    {
        while (!done()) {
            std::unique_lock lock(FMutex);
            FArrived.wait(lock, [this] { return !FTasks.empty(); });
            std::function<void()> task = std::move(FTasks.front());
            FTasks.pop_front();
            lock.unlock();
            task();
        }
    }
    // Runs what has come so far.
    void RunWaiting()
    {
        std::unique_lock lock(FMutex);
        std::deque<std::function<void()>> tasks = std::move(FTasks);
        FTasks.clear();
        lock.unlock();
        for (const auto& task : tasks)
            task();
    }

private:
    std::mutex FMutex;
    std::condition_variable FArrived;
    std::deque<std::function<void()>> FTasks;
};

std::vector<std::string> States(const TCollectionDocument& collection)
{
    std::vector<std::string> states;
    for (std::size_t row = 0; row < collection.Count(); ++row)
        states.push_back(collection.Checked(row) ? StateName(collection.Problem(row).State) : "-");
    return states;
}

class CollectionDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "collection-doc-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
    }
    void TearDown() override { fs::remove_all(Folder); }

    // Checks the whole collection on the threads given, each problem within
    // the limit (none by default), the results taken on this thread; the
    // rows in the order they were told.
    std::vector<std::size_t> CheckAll(unsigned threads, std::chrono::milliseconds limit = {})
    {
        std::vector<std::size_t> told;
        bool finished = false;
        Collection.CheckAll(
            threads, limit, Queue.HandOver(), [&](std::size_t row) { told.push_back(row); },
            [&] { finished = true; });
        Queue.RunUntil([&] { return finished; });
        EXPECT_FALSE(Collection.Checking());
        return told;
    }

    fs::path Folder;
    TTaskQueue Queue;
    TCollectionDocument Collection;
};

}  // namespace

TEST_F(CollectionDocumentTest, CheckingAllGivesEveryProblemItsStateInFileOrderWithTheCounts)
{
    Collection.Open(Fixtures + "/problems.olv");
    EXPECT_EQ(Collection.FileName(), Fixtures + "/problems.olv");
    EXPECT_FALSE(Collection.Modified());
    ASSERT_EQ(Collection.Count(), 8U);
    EXPECT_EQ(States(Collection), std::vector<std::string>(8, "-"));

    for (const unsigned threads : {1U, 4U}) {
        EXPECT_EQ(CheckAll(threads), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7})) << threads;
        EXPECT_EQ(States(Collection),
                  (std::vector<std::string>{"corretto", "cotto", "chiave diversa", "corretto", "non supportato",
                                            "errore", "senza soluzione", "corretto"}));
        EXPECT_EQ(Collection.Done(), 8);
        // Correct, cooked, different key, no solution, timed out,
        // unsupported, error.
        EXPECT_EQ(Collection.Counts(), (std::array<int, kProblemStates>{3, 1, 1, 1, 0, 1, 1}));
        // A check changes nothing to save.
        EXPECT_FALSE(Collection.Modified());
    }
}

TEST_F(CollectionDocumentTest, EachProblemIsCheckedUnderItsStipulationAndALimitStopsOnlyTheOneOverIt)
{
    Collection.Open(Fixtures + "/stipulations.txt");
    CheckAll(3);
    using S = TProblemState;
    std::vector<TProblemState> states;
    for (const TCheckedProblem& checked : Collection.Problems())
        states.push_back(checked.State);
    EXPECT_EQ(states, (std::vector<TProblemState>{S::Correct, S::Cooked, S::Cooked, S::NoSolution, S::Correct,
                                                  S::DifferentKey, S::Correct, S::NoSolution, S::Cooked,
                                                  S::Unsupported, S::Unsupported, S::Unsupported, S::Error}));
    EXPECT_EQ(Collection.Counts(), (std::array<int, kProblemStates>{3, 3, 1, 2, 0, 3, 1}));

    // Twenty moves on a board of many pieces take far longer than the limit
    // on any machine: it is "tempo scaduto" with the time spent, and the
    // mate in one after it is checked all the same, well within the limit
    // even under the sanitizers on a loaded machine.
    const fs::path slow = Folder / "slow.txt";
    std::ofstream(slow) << "# Condizione: #20\n"
                           "Rc1,Dg4,Ad4,Cb2,Ca7,Ph4,Pf4,Pe4,Pd2,Pb5,ra5,th6,ad8,ce8,pg5,pf7,pd6,pc2,pb4\n"
                           "# Condizione: #1\n"
                           "k7/8/1K6/8/8/8/8/7R w - - 0 1\n";
    Collection.Open(slow.string());
    EXPECT_EQ(CheckAll(2, std::chrono::seconds(5)), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(Collection.Problem(0).State, S::TimedOut);
    EXPECT_EQ(Collection.Problem(0).Reason.rfind("dopo ", 0), 0U) << Collection.Problem(0).Reason;
    EXPECT_EQ(Collection.Problem(1).State, S::Correct);
    EXPECT_EQ(Collection.Counts()[static_cast<std::size_t>(S::TimedOut)], 1);
}

TEST_F(CollectionDocumentTest, AStopKeepsWhatWasCheckedAndAnOvertakenCheckHandsNothingMore)
{
    Collection.Open(Fixtures + "/problems.olv");
    std::vector<std::size_t> told;
    bool finished = false;
    Collection.CheckAll(
        1, {}, Queue.HandOver(), [&](std::size_t row) { told.push_back(row); }, [&] { finished = true; });
    Collection.RequestStop();
    Queue.RunUntil([&] { return finished; });
    EXPECT_EQ(Collection.Done(), static_cast<int>(told.size()));
    for (std::size_t row = 0; row < Collection.Count(); ++row)
        EXPECT_EQ(Collection.Checked(row), row < told.size()) << row;

    // Another collection overtakes a check: what it still hands over is
    // dropped, and the new collection has nothing checked.
    told.clear();
    finished = false;
    Collection.CheckAll(
        2, {}, Queue.HandOver(), [&](std::size_t row) { told.push_back(row); }, [&] { finished = true; });
    Collection.Open(Fixtures + "/problems.pgn");
    Queue.RunWaiting();
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(finished);
    EXPECT_EQ(Collection.Done(), 0);
    EXPECT_EQ(States(Collection), std::vector<std::string>(8, "-"));
}

TEST_F(CollectionDocumentTest, AddedBoardsAreChangesUntilSavedInAFormatThatIsRead)
{
    EXPECT_THROW(Collection.Open((Folder / "missing.pgn").string()), searchcore::Error);
    EXPECT_EQ(Collection.Count(), 0U);

    EXPECT_FALSE(Collection.Add(ProblemOfBoard("8/8/8/8/8/8/8/8 w - - 0 1", "1", "", kDirectMateInTwo)));
    EXPECT_FALSE(Collection.Modified());
    ASSERT_TRUE(Collection.Add(ProblemOfBoard("1Q6/8/8/8/8/k2K4/8/8 w - - 0 1", "5", "Rossi, Mario",
                                                *ReadStipulation("#3").Value)));
    ASSERT_TRUE(Collection.Add(ProblemOfBoard("1Q6/8/8/8/8/k2K4/8/8 w - - 0 1", "6", "", kDirectMateInTwo)));
    EXPECT_TRUE(Collection.Modified());
    EXPECT_EQ(Collection.Problem(1).Problem.Number, 2U);
    EXPECT_FALSE(Collection.SavedInItsFormat());

    // LaTeX is only written: an export, the collection keeps its changes.
    EXPECT_TRUE(Collection.Save((Folder / "raccolta.tex").string()).empty());
    EXPECT_TRUE(Collection.Modified());
    EXPECT_EQ(Collection.FileName(), "");

    const std::string pgn = (Folder / "raccolta.pgn").string();
    EXPECT_TRUE(Collection.Save(pgn).empty());
    EXPECT_FALSE(Collection.Modified());
    EXPECT_EQ(Collection.FileName(), pgn);
    EXPECT_TRUE(Collection.SavedInItsFormat());

    TCollectionDocument reopened;
    reopened.Open(pgn);
    ASSERT_EQ(reopened.Count(), 2U);
    EXPECT_EQ(reopened.Problem(0).Problem.Authors, Collection.Problem(0).Problem.Authors);
    EXPECT_EQ(StipulationTextOf(reopened.Problem(0).Problem), "#3");

    Collection.Clear();
    EXPECT_EQ(Collection.Count(), 0U);
    EXPECT_EQ(Collection.FileName(), "");
    EXPECT_FALSE(Collection.Modified());
}
