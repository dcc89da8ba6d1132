// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "Error.h"
#include "ExportTextU.h"
#include "PublishedKeys.h"
#include "SolutionTextU.h"
#include "SolutionTreeU.h"
#include "Solver.h"

namespace workbench {

namespace {

TProblemState StateOfSolution(const TProblem& problem, const TSolution& solution)
{
    if (solution.Keys.empty() && solution.MatesInOne.empty())
        return TProblemState::NoSolution;
    if (solution.Cooked())
        return TProblemState::Cooked;
    const std::string& found =
        solution.Keys.empty() ? solution.MatesInOne.front().Uci : solution.Keys.front().Move.Uci;
    // A key that is no move of the diagram says nothing about the one found.
    for (const TPublishedKey& key : problem.PublishedKeys)
        if (!key.Move.empty() && key.Move != found)
            return TProblemState::DifferentKey;
    return TProblemState::Correct;
}

// What the file gets wrong about its published keys, for the report.
std::string KeyFaults(const TProblem& problem)
{
    std::string faults;
    for (const TPublishedKey& key : problem.PublishedKeys)
        if (key.Move.empty())
            faults += (faults.empty() ? "chiave pubblicata illeggibile: " : "; ") + KeyFault(key.Text, problem);
    return faults;
}

std::string JoinedMoves(const std::vector<std::string>& moves)
{
    std::string text;
    for (const std::string& move : moves)
        text += (text.empty() ? "" : " ") + move;
    return text.empty() ? "-" : text;
}

std::vector<std::string> PublishedMoves(const TProblem& problem)
{
    std::vector<std::string> moves;
    for (const TPublishedKey& key : problem.PublishedKeys)
        moves.push_back(key.Move.empty() ? key.Text : key.Move);
    return moves;
}

// The stop of one problem's solving: raised when the whole check stops or
// when the problem's own time is up, which stops no other problem.
class TProblemStop {
public:
    TProblemStop(const std::atomic<bool>* outer, std::chrono::milliseconds limit)
        : FOuter(outer), FDeadline(std::chrono::steady_clock::now() + limit)
    {
        if (limit.count() > 0 || outer != nullptr)
            FWatch = std::thread([this, limited = limit.count() > 0] { Watch(limited); });
    }
    ~TProblemStop()
    {
        {
            const std::lock_guard lock(FMutex);
            FDone = true;
        }
        FChanged.notify_all();
        if (FWatch.joinable())
            FWatch.join();
    }
    TProblemStop(const TProblemStop&) = delete;
    TProblemStop& operator=(const TProblemStop&) = delete;

    const std::atomic<bool>* Flag() const { return &FStop; }
    bool TimedOut() const { return FTimedOut; }

private:
    void Watch(bool limited)
    {
        // The outer flag has no way to wake this thread: it is looked at
        // often enough for a stop to feel at once.
        constexpr auto kLook = std::chrono::milliseconds(20);
        std::unique_lock lock(FMutex);
        while (!FDone) {
            const auto now = std::chrono::steady_clock::now();
            if (limited && now >= FDeadline) {
                FTimedOut = true;
                FStop = true;
                return;
            }
            if (FOuter != nullptr && FOuter->load()) {
                FStop = true;
                return;
            }
            FChanged.wait_until(lock, limited ? std::min(now + kLook, FDeadline) : now + kLook);
        }
    }

    const std::atomic<bool>* FOuter;
    std::chrono::steady_clock::time_point FDeadline;
    std::atomic<bool> FStop{false};
    std::atomic<bool> FTimedOut{false};
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FDone = false;
    std::thread FWatch;
};

// "1,5 s": seconds with one decimal, as Italian writes them.
std::string SecondsText(int64_t milliseconds)
{
    std::string text = std::to_string(milliseconds / 1000) + "," + std::to_string(milliseconds % 1000 / 100);
    return text + " s";
}

}  // namespace

const char* StateName(TProblemState state)
{
    switch (state) {
    case TProblemState::Correct:
        return "corretto";
    case TProblemState::Cooked:
        return "cotto";
    case TProblemState::DifferentKey:
        return "chiave diversa";
    case TProblemState::NoSolution:
        return "senza soluzione";
    case TProblemState::TimedOut:
        return "tempo scaduto";
    case TProblemState::Unsupported:
        return "non supportato";
    case TProblemState::Error:
        break;
    }
    return "errore";
}

TCheckedProblem CheckProblem(TProblem problem, const TCheckOptions& options)
{
    TCheckedProblem checked;
    checked.Problem = std::move(problem);
    const TProblem& p = checked.Problem;
    if (p.State != TReadState::Supported) {
        checked.State = p.State == TReadState::Broken ? TProblemState::Error : TProblemState::Unsupported;
        checked.Reason = p.Reason + (p.ReasonLine != 0 ? " (riga " + std::to_string(p.ReasonLine) + ")" : "");
        return checked;
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        const TProblemPosition diagram = PositionOf(p);
        const TProblemStop stop(options.Stop, options.Limit);
        TSolveOptions solve;
        solve.Stop = stop.Flag();
        checked.Solution = Solve(diagram.Position, diagram.Rights, *p.Stipulation, solve);
        if (stop.TimedOut()) {
            const auto spent = std::chrono::steady_clock::now() - start;
            checked.State = TProblemState::TimedOut;
            checked.Reason = "dopo " +
                             SecondsText(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
            return checked;
        }
    } catch (const searchcore::Error& error) {
        checked.State = TProblemState::Error;
        checked.Reason = error.what();
        return checked;
    }
    // White mated or stalemated in the diagram has no first move at all:
    // nothing achieves the stipulation.
    const TRefusal refusal = checked.Solution.Refusal;
    if (refusal == TRefusal::WhiteMated || refusal == TRefusal::WhiteStalemated) {
        checked.State = TProblemState::NoSolution;
        return checked;
    }
    if (checked.Solution.Refused()) {
        checked.State = TProblemState::Error;
        checked.Reason = RefusalText(checked.Solution.Refusal);
        return checked;
    }
    checked.State = StateOfSolution(p, checked.Solution);
    checked.Reason = KeyFaults(p);
    return checked;
}

std::vector<std::string> FoundKeys(const TCheckedProblem& checked)
{
    std::vector<std::string> keys;
    for (const TAttack& key : checked.Solution.Keys)
        keys.push_back(key.Move.Uci);
    for (const TSolutionMove& mate : checked.Solution.MatesInOne)
        keys.push_back(mate.Uci);
    return keys;
}

TProblem ProblemToSave(const TCheckedProblem& checked, bool done)
{
    TProblem problem = checked.Problem;
    if (done && problem.PublishedKeys.empty())
        for (const std::string& key : FoundKeys(checked))
            problem.PublishedKeys.push_back({key, key});
    if (done && problem.Solution.empty() && !checked.Solution.Keys.empty())
        problem.Solution = SolverSolutionText(checked.Solution);
    return problem;
}

std::string SolverMoveText(const TSolutionMove& move)
{
    std::string text = AlgebraicMove(EngineTextOfMove(move.Fields));
    for (char& c : text) {
        switch (c) {
        case 'R': c = 'K'; break;
        case 'D': c = 'Q'; break;
        case 'T': c = 'R'; break;
        case 'A': c = 'B'; break;
        case 'C': c = 'S'; break;
        case 'x': c = '*'; break;
        default: break;
        }
    }
    return text;
}

namespace {

// "2.Qb3 #": White's move number n, with the mark of the last move.
std::string SolverWhiteMove(int number, const TSolutionMove& move, bool ends)
{
    return std::to_string(number) + "." + SolverMoveText(move) + (ends ? " #" : "");
}

// The attack's line and the lines of the play below it, indented by depth.
void AddSolverLines(const TAttack& attack, int number, bool key, const std::string& indent,
                    const std::function<void(const std::string&)>& line)
{
    std::string head = indent + SolverWhiteMove(number, attack.Move, !key && attack.Ends()) + (attack.Check ? " +" : "");
    if (key)
        head += " !";
    if (!attack.Threats.empty()) {
        head += " threat:";
        for (const TSolutionMove& threat : attack.Threats)
            head += " " + SolverWhiteMove(number + 1, threat, attack.ThreatLength == 1);
    } else if (key && !attack.Check) {
        head += " zugzwang.";
    }
    line(head);
    for (const TDefence& defence : attack.Defences) {
        if (defence.NonDefence)
            continue;
        std::string text = indent + "    " + std::to_string(number) + "..." + SolverMoveText(defence.Move)
                           + (defence.Mate ? " #" : "");
        const bool allEnd = std::all_of(defence.Continuations.begin(), defence.Continuations.end(),
                                        [](const TAttack& next) { return next.Ends(); });
        if (allEnd)
            for (const TAttack& next : defence.Continuations)
                text += " " + SolverWhiteMove(number + 1, next.Move, true);
        line(text);
        if (!allEnd)
            for (const TAttack& next : defence.Continuations)
                AddSolverLines(next, number + 1, false, indent + "        ", line);
    }
}

}  // namespace

std::string SolverSolutionText(const TSolution& solution)
{
    std::string text;
    const std::function<void(const std::string&)> line = [&text](const std::string& words) {
        text += (text.empty() ? "" : "\n") + words;
    };
    for (const TAttack& key : solution.Keys)
        AddSolverLines(key, 1, true, "", line);
    for (const TTry& attempt : solution.Tries) {
        std::string refutations;
        for (const TSolutionMove& refutation : attempt.Refutations)
            refutations += " 1..." + SolverMoveText(refutation) + " !";
        line("1." + SolverMoveText(attempt.Move) + (attempt.Check ? " +" : "") + " ?" + refutations);
    }
    return text;
}

std::string CheckedProblemJson(const TCheckedProblem& checked)
{
    const TProblem& p = checked.Problem;
    nlohmann::ordered_json object =
        nlohmann::ordered_json::parse(SolutionJson(BoardStringOf(p.Pieces), checked.Solution));
    object["problem"] = p.Number;
    object["state"] = StateName(checked.State);
    object["published_keys"] = PublishedMoves(p);
    object["authors"] = p.Authors;
    object["source"] = p.Source;
    object["date"] = p.Date;
    object["stipulation"] = StipulationTextOf(p);
    if (!checked.Reason.empty())
        object["reason"] = checked.Reason;
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string VerdictText(const TCheckedProblem& checked)
{
    const TSolution& solution = checked.Solution;
    if (solution.Refused())
        return RefusalText(solution.Refusal);
    if (SolvingTime(checked) < 0 || checked.State == TProblemState::TimedOut)
        return {};
    const size_t found = solution.Keys.size() + solution.MatesInOne.size();
    if (found == 0)
        return "nessuna soluzione";
    return StipulationName(solution.Stipulation) + ": " + std::to_string(found) + (found == 1 ? " chiave" : " chiavi");
}

int64_t SolvingTime(const TCheckedProblem& checked)
{
    const bool solved = checked.Problem.State == TReadState::Supported && checked.State != TProblemState::Error;
    return solved ? checked.Solution.Milliseconds : -1;
}

std::string CheckedProblemLine(const TCheckedProblem& checked)
{
    std::string line = std::to_string(checked.Problem.Number) + " " + StateName(checked.State) + " chiavi: " +
                       JoinedMoves(FoundKeys(checked)) + " pubblicate: " + JoinedMoves(PublishedMoves(checked.Problem));
    if (!checked.Reason.empty())
        line += " (" + checked.Reason + ")";
    return line;
}

void CheckCollection(TCollectionReader& reader, unsigned threads,
                     const std::function<void(const TCheckedProblem&)>& done, const TCheckOptions& options,
                     TCollectionPart part)
{
    const std::atomic<bool>* stop = options.Stop;
    threads = std::max(1u, threads);
    const size_t readAhead = 4 * static_cast<size_t>(threads);
    std::mutex mutex;
    std::condition_variable changed;
    // The problems taken, by their place among those taken, from 0.
    std::deque<std::pair<size_t, TProblem>> waiting;
    std::map<size_t, TCheckedProblem> finished;
    bool allRead = false;
    size_t read = 0;
    size_t analysing = 0;
    const auto stopped = [&] { return stop != nullptr && stop->load(); };

    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            std::unique_lock lock(mutex);
            while (true) {
                changed.wait(lock, [&] { return !waiting.empty() || allRead; });
                if (waiting.empty())
                    return;
                auto [place, problem] = std::move(waiting.front());
                waiting.pop_front();
                ++analysing;
                lock.unlock();
                TCheckedProblem checked = CheckProblem(std::move(problem), options);
                lock.lock();
                --analysing;
                // A problem stopped halfway by the check's stop has no result.
                if (!checked.Solution.Stopped || checked.State == TProblemState::TimedOut)
                    finished.emplace(place, std::move(checked));
                changed.notify_all();
            }
        });
    }

    // The calling thread reads ahead of the workers and hands on the
    // results in file order.
    size_t next = 0;
    std::unique_lock lock(mutex);
    while (true) {
        while (!finished.empty() && finished.begin()->first == next) {
            TCheckedProblem checked = std::move(finished.begin()->second);
            finished.erase(finished.begin());
            ++next;
            lock.unlock();
            done(checked);
            lock.lock();
        }
        if (stopped() && !allRead) {
            allRead = true;
            waiting.clear();
            changed.notify_all();
        }
        if (allRead) {
            if (!waiting.empty() || analysing > 0) {
                changed.wait(lock);
                continue;
            }
            if (finished.empty())
                break;
            // Problems left unanalysed after a stop leave gaps in the order.
            next = finished.begin()->first;
            continue;
        }
        if (read - next >= readAhead) {
            changed.wait(lock);
            continue;
        }
        lock.unlock();
        TProblem problem;
        const bool more = reader.Next(problem);
        lock.lock();
        if (more) {
            if (part.Takes(problem.Number))
                waiting.emplace_back(read++, std::move(problem));
        } else {
            allRead = true;
        }
        changed.notify_all();
    }
    lock.unlock();
    for (std::thread& worker : workers)
        worker.join();
}

}  // namespace workbench
