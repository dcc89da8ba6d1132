// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "AnalysisTextU.h"
#include "Error.h"
#include "PublishedKeys.h"

namespace workbench {

namespace {

TProblemState StateOfAnalysis(const TProblem& problem, const TAnalysis& analysis)
{
    if (analysis.Keys.empty() && analysis.MatesInOne.empty())
        return TProblemState::NoSolution;
    if (analysis.Keys.size() > 1 || !analysis.MatesInOne.empty())
        return TProblemState::Cooked;
    // A key that is no move of the diagram says nothing about the one found.
    for (const TPublishedKey& key : problem.PublishedKeys)
        if (!key.Move.empty() && key.Move != analysis.Keys.front().Move.Uci)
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
    case TProblemState::Unsupported:
        return "non supportato";
    case TProblemState::Error:
        break;
    }
    return "errore";
}

TCheckedProblem CheckProblem(TProblem problem, const std::atomic<bool>* stop)
{
    TCheckedProblem checked;
    checked.Problem = std::move(problem);
    const TProblem& p = checked.Problem;
    if (p.State != TReadState::Supported) {
        checked.State = p.State == TReadState::Broken ? TProblemState::Error : TProblemState::Unsupported;
        checked.Reason = p.Reason + (p.ReasonLine != 0 ? " (riga " + std::to_string(p.ReasonLine) + ")" : "");
        return checked;
    }
    try {
        chess::TPosition position;
        position.SetFromString("b", BoardStringOf(p.Pieces));
        checked.Analysis = AnalyseProblem(position, RightsOf(p, position), 1, stop);
    } catch (const searchcore::Error& error) {
        checked.State = TProblemState::Error;
        checked.Reason = error.what();
        return checked;
    }
    if (checked.Analysis.Refused()) {
        checked.State = TProblemState::Error;
        checked.Reason = checked.Analysis.Refusal;
        return checked;
    }
    checked.State = StateOfAnalysis(p, checked.Analysis);
    checked.Reason = KeyFaults(p);
    return checked;
}

std::vector<std::string> FoundKeys(const TCheckedProblem& checked)
{
    std::vector<std::string> keys;
    for (const TKey& key : checked.Analysis.Keys)
        keys.push_back(key.Move.Uci);
    return keys;
}

TProblem ProblemToSave(const TCheckedProblem& checked, bool done)
{
    TProblem problem = checked.Problem;
    if (done && problem.PublishedKeys.empty())
        for (const TKey& key : checked.Analysis.Keys)
            problem.PublishedKeys.push_back({key.Move.Uci, key.Move.Uci});
    if (done && problem.Solution.empty() && !checked.Analysis.Keys.empty())
        problem.Solution = SolverSolutionText(checked.Analysis);
    return problem;
}

std::string SolverMoveText(const TAnalysisMove& move)
{
    std::string text = AnalysisMoveText(move);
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

std::string SolverMates(const std::vector<TAnalysisMove>& mates)
{
    std::string text;
    for (const TAnalysisMove& mate : mates)
        text += (text.empty() ? "2." : " 2.") + SolverMoveText(mate) + " #";
    return text;
}

}  // namespace

std::string SolverSolutionText(const TAnalysis& analysis)
{
    std::string text;
    const auto line = [&text](const std::string& words) { text += (text.empty() ? "" : "\n") + words; };
    for (const TKey& key : analysis.Keys) {
        const std::string move = "1." + SolverMoveText(key.Move) + (key.Check ? " +" : "");
        line(move + (key.Threats.empty() ? key.Check ? " !" : " ! zugzwang." : " ! threat: " + SolverMates(key.Threats)));
        for (const TVariation& variation : key.Variations)
            if (!variation.NonDefence)
                line("    1..." + SolverMoveText(variation.Defence) + " " + SolverMates(variation.Mates));
    }
    for (const TAnalysisTry& attempt : analysis.Tries) {
        std::string refutations;
        for (const TAnalysisMove& refutation : attempt.Refutations)
            refutations += " 1..." + SolverMoveText(refutation) + " !";
        line("1." + SolverMoveText(attempt.Move) + (attempt.Check ? " +" : "") + " ?" + refutations);
    }
    return text;
}

std::string CheckedProblemJson(const TCheckedProblem& checked)
{
    const TProblem& p = checked.Problem;
    nlohmann::ordered_json object = nlohmann::ordered_json::parse(AnalysisJson(BoardStringOf(p.Pieces), checked.Analysis));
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

std::string CheckedProblemLine(const TCheckedProblem& checked)
{
    std::string line = std::to_string(checked.Problem.Number) + " " + StateName(checked.State) + " chiavi: " +
                       JoinedMoves(FoundKeys(checked)) + " pubblicate: " + JoinedMoves(PublishedMoves(checked.Problem));
    if (!checked.Reason.empty())
        line += " (" + checked.Reason + ")";
    return line;
}

void CheckCollection(TCollectionReader& reader, unsigned threads,
                     const std::function<void(const TCheckedProblem&)>& done, const std::atomic<bool>* stop)
{
    threads = std::max(1u, threads);
    const size_t readAhead = 4 * static_cast<size_t>(threads);
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<TProblem> waiting;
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
                TProblem problem = std::move(waiting.front());
                waiting.pop_front();
                ++analysing;
                lock.unlock();
                TCheckedProblem checked = CheckProblem(std::move(problem), stop);
                lock.lock();
                --analysing;
                const size_t number = checked.Problem.Number;
                // A problem stopped halfway has no result.
                if (!checked.Analysis.Stopped)
                    finished.emplace(number, std::move(checked));
                changed.notify_all();
            }
        });
    }

    // The calling thread reads ahead of the workers and hands on the
    // results in file order.
    size_t next = 1;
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
        if (read - (next - 1) >= readAhead) {
            changed.wait(lock);
            continue;
        }
        lock.unlock();
        TProblem problem;
        const bool more = reader.Next(problem);
        lock.lock();
        if (more) {
            waiting.push_back(std::move(problem));
            ++read;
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
