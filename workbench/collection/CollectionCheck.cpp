// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "Error.h"
#include "ExportTextU.h"
#include "HelpSolver.h"
#include "PublishedKeys.h"
#include "PublishedLines.h"
#include "SolutionTextU.h"
#include "SolutionTreeU.h"
#include "Solver.h"

namespace workbench {

namespace {

TProblemState StateOfSolution(const std::vector<TPublishedKey>& publishedKeys, const TSolution& solution)
{
    if (solution.Keys.empty() && solution.MatesInOne.empty())
        return TProblemState::NoSolution;
    if (solution.Cooked())
        return TProblemState::Cooked;
    const std::string& found =
        solution.Keys.empty() ? solution.MatesInOne.front().Uci : solution.Keys.front().Move.Uci;
    // A key that is no move of the diagram says nothing about the one found.
    for (const TPublishedKey& key : publishedKeys)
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

// The first mover's rights for a helpmate from the diagram's.
chess::TRights HelpRights(const TProblem& problem, const chess::TRights& rights, const TStipulation& stipulation)
{
    return RightsForFirstMover(rights, !problem.BlackToMove, stipulation.WhiteFirst());
}

// The published helpmate lines of a part of the solution, played out, and
// how many lines it has; nullopt when one of them cannot be played (it is
// then none of the solutions found).
std::optional<std::vector<std::vector<std::string>>> PublishedHelpLines(const std::string& part,
                                                                        const chess::TPosition& position,
                                                                        const chess::TRights& rights,
                                                                        const TStipulation& stipulation,
                                                                        size_t& written)
{
    chess::TPosition first = position;
    first.SetSideToMove(stipulation.WhiteFirst() ? chess::White : chess::Black);
    std::vector<std::vector<std::string>> lines;
    const std::vector<std::string> texts = HelpLineTexts(part);
    written = texts.size();
    for (const std::string& text : texts) {
        std::optional<std::vector<std::string>> line = ReadHelpLine(text, first, rights);
        if (!line)
            return std::nullopt;
        lines.push_back(std::move(*line));
    }
    return lines;
}

// The keys a part of the solution publishes, as moves of the position.
std::vector<TPublishedKey> PublishedKeysOf(const std::string& part, chess::TPosition position,
                                           const chess::TRights& rights)
{
    std::vector<TPublishedKey> keys;
    position.SetSideToMove(chess::White);
    const std::vector<TFirstMove> moves = LegalMovesOf(position, rights);
    for (const std::string& text : KeyTextsOfSolution(part))
        keys.push_back({text, ReadMoveText(text, moves)});
    return keys;
}

// One position solved and judged: the diagram or a twin.
struct TPositionCheck {
    TSolution Solution;
    TProblemState State = TProblemState::Error;
    std::string Reason;
    size_t Intended = 0;
};

TPositionCheck CheckPosition(const TProblem& problem, const TProblemPosition& diagram, const TStipulation& stipulation,
                             const std::string& solutionPart, const std::vector<TPublishedKey>* publishedKeys,
                             bool untwinned, const std::atomic<bool>* stop)
{
    TPositionCheck check;
    const bool help = stipulation.Play == TPlay::Help;
    const chess::TRights rights = help ? HelpRights(problem, diagram.Rights, stipulation) : diagram.Rights;
    const TSupport support = SolverSupport(stipulation);
    if (!support.Solved) {
        check.State = TProblemState::Unsupported;
        check.Reason = "condizione \"" + StipulationText(stipulation) + "\": " + support.Reason;
        return check;
    }
    TSolveOptions solve;
    solve.Stop = stop;
    check.Solution = Solve(diagram.Position, rights, stipulation, solve);
    // White mated or stalemated in the diagram has no first move at all:
    // nothing achieves the stipulation.
    const TRefusal refusal = check.Solution.Refusal;
    if (refusal == TRefusal::WhiteMated || refusal == TRefusal::WhiteStalemated) {
        check.State = TProblemState::NoSolution;
        return check;
    }
    if (check.Solution.Refused()) {
        check.Reason = RefusalText(check.Solution.Refusal);
        return check;
    }
    if (help) {
        size_t written = 0;
        const auto published = PublishedHelpLines(solutionPart, diagram.Position, rights, stipulation, written);
        check.Intended = untwinned ? IntendedSolutions(problem, written) : std::max<size_t>(written, 1);
        check.State = HelpState(check.Solution, check.Intended, published);
    } else {
        check.State = StateOfSolution(publishedKeys != nullptr ? *publishedKeys
                                                               : PublishedKeysOf(solutionPart, diagram.Position, rights),
                                      check.Solution);
    }
    return check;
}

TProblemPosition PositionOfPieces(const TProblem& problem, const std::vector<chess::TPlacedPiece>& pieces)
{
    TProblem twin = problem;
    twin.Pieces = pieces;
    return PositionOf(twin);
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
        const TProblemStop stop(options.Stop, options.Limit);
        std::vector<TCheckedTwin> positions;
        const bool zero = FromZeroPosition(p.Twins);
        if (!zero) {
            TCheckedTwin diagram;
            diagram.Name = p.Twins.empty() ? "" : "a";
            diagram.Pieces = p.Pieces;
            positions.push_back(std::move(diagram));
        }
        const std::vector<TTwinPosition> twins = TwinPositions(p.Pieces, *p.Stipulation, p.Twins);
        for (size_t i = 0; i < twins.size(); ++i) {
            TCheckedTwin twin;
            twin.Name = TwinName(p.Twins, i);
            twin.Changes = p.Twins[i].Text;
            twin.Pieces = twins[i].Pieces;
            twin.Solution.Stipulation = twins[i].Stipulation;
            if (!twins[i].Fault.empty()) {
                twin.Reason = "gemello " + twin.Name + "): " + twins[i].Fault;
            } else {
                try {
                    const TProblemPosition position = PositionOfPieces(p, twin.Pieces);
                    TPositionCheck check = CheckPosition(p, position, twins[i].Stipulation,
                                                         SolutionPartOf(p.Solution, twin.Name), nullptr, false,
                                                         stop.Flag());
                    twin.Solution = std::move(check.Solution);
                    twin.State = check.State;
                    twin.Reason = check.Reason;
                    twin.Intended = check.Intended;
                } catch (const searchcore::Error& error) {
                    twin.Reason = "gemello " + twin.Name + "): " + error.what();
                }
            }
            positions.push_back(std::move(twin));
        }
        if (!zero) {
            TCheckedTwin& diagram = positions.front();
            TPositionCheck check = CheckPosition(p, PositionOf(p), *p.Stipulation, SolutionPartOf(p.Solution, "a"),
                                                 p.Twins.empty() ? &p.PublishedKeys : nullptr, p.Twins.empty(),
                                                 stop.Flag());
            diagram.Solution = std::move(check.Solution);
            diagram.State = check.State;
            diagram.Reason = check.Reason;
            diagram.Intended = check.Intended;
        }
        if (stop.TimedOut()) {
            const auto spent = std::chrono::steady_clock::now() - start;
            checked.State = TProblemState::TimedOut;
            checked.Reason = "dopo " +
                             SecondsText(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
            return checked;
        }
        // The problem is as good as its worst position: the first that is
        // not correct gives its state.
        const TCheckedTwin* shown = &positions.front();
        for (const TCheckedTwin& position : positions) {
            if (position.State != TProblemState::Correct) {
                shown = &position;
                break;
            }
        }
        checked.State = shown->State;
        checked.Reason = shown->Reason;
        if (!p.Twins.empty() && shown->State != TProblemState::Correct && !shown->Name.empty())
            checked.Reason = checked.Reason.empty() ? "gemello " + shown->Name + ")" : checked.Reason;
        // What the file gets wrong about its keys goes with any state; a
        // helpmate's first moves are no keys.
        if (p.Twins.empty() && checked.Reason.empty() && p.Stipulation->Play != TPlay::Help)
            checked.Reason = KeyFaults(p);
        checked.Solution = positions.front().Solution;
        checked.Intended = positions.front().Intended;
        if (!p.Twins.empty())
            checked.Twins = std::move(positions);
    } catch (const searchcore::Error& error) {
        checked.State = TProblemState::Error;
        checked.Reason = error.what();
        return checked;
    }
    return checked;
}

TProblemState HelpState(const TSolution& solution, size_t intended,
                        const std::optional<std::vector<std::vector<std::string>>>& published)
{
    const size_t found = solution.HelpLines.size();
    if (found == 0)
        return TProblemState::NoSolution;
    if (found > intended)
        return TProblemState::Cooked;
    if (found < intended)
        return TProblemState::DifferentKey;
    if (!published)
        return TProblemState::DifferentKey;
    if (published->empty())
        return TProblemState::Correct;
    std::set<std::vector<std::string>> foundLines;
    for (const std::vector<TSolutionMove>& line : solution.HelpLines) {
        std::vector<std::string> moves;
        for (const TSolutionMove& move : line)
            moves.push_back(move.Uci);
        foundLines.insert(std::move(moves));
    }
    const std::set<std::vector<std::string>> publishedLines(published->begin(), published->end());
    return foundLines == publishedLines ? TProblemState::Correct : TProblemState::DifferentKey;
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
    // A helpmate's first moves are no keys.
    const bool help = checked.Solution.Stipulation.Play == TPlay::Help;
    if (done && !help && problem.PublishedKeys.empty())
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
    if (checked.Intended > 0)
        object["intended"] = checked.Intended;
    if (!checked.Twins.empty()) {
        nlohmann::ordered_json twins = nlohmann::ordered_json::array();
        for (const TCheckedTwin& twin : checked.Twins) {
            const std::string fen = chess::FenPlacementOf(twin.Pieces);
            nlohmann::ordered_json entry = {{"name", twin.Name}, {"changes", twin.Changes}, {"fen", fen}};
            const nlohmann::ordered_json solution = nlohmann::ordered_json::parse(SolutionJson(fen, twin.Solution));
            for (const auto& [key, value] : solution.items())
                if (key != "board")
                    entry[key] = value;
            entry["state"] = StateName(twin.State);
            if (!twin.Reason.empty())
                entry["reason"] = twin.Reason;
            if (twin.Intended > 0)
                entry["intended"] = twin.Intended;
            twins.push_back(std::move(entry));
        }
        object["twins"] = std::move(twins);
    }
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string VerdictText(const TCheckedProblem& checked)
{
    const TSolution& solution = checked.Solution;
    if (solution.Refused())
        return RefusalText(solution.Refusal);
    if (SolvingTime(checked) < 0 || checked.State == TProblemState::TimedOut)
        return {};
    if (solution.Stipulation.Play == TPlay::Help) {
        const size_t lines = solution.HelpLines.size();
        if (lines == 0)
            return "nessuna soluzione";
        return StipulationName(solution.Stipulation) + ": " + std::to_string(lines)
               + (lines == 1 ? " soluzione" : " soluzioni");
    }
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

namespace {

// What was found of one position: "chiavi: e2e4 pubblicate: e2e4", or a
// helpmate's "soluzioni: 3 intese: 2".
std::string FoundText(const TSolution& solution, const std::vector<std::string>& keys,
                      const std::vector<std::string>& published, size_t intended)
{
    if (solution.Stipulation.Play == TPlay::Help)
        return "soluzioni: " + std::to_string(solution.HelpLines.size()) + " intese: " + std::to_string(intended);
    return "chiavi: " + JoinedMoves(keys) + " pubblicate: " + JoinedMoves(published);
}

}  // namespace

std::string CheckedProblemLine(const TCheckedProblem& checked)
{
    std::string line = std::to_string(checked.Problem.Number) + " " + StateName(checked.State) + " "
                       + FoundText(checked.Solution, FoundKeys(checked), PublishedMoves(checked.Problem),
                                   checked.Intended);
    if (!checked.Reason.empty())
        line += " (" + checked.Reason + ")";
    // Each position of twins after it: "b) corretto chiavi: ...".
    for (const TCheckedTwin& twin : checked.Twins) {
        TCheckedProblem alone;
        alone.Solution = twin.Solution;
        line += "; " + twin.Name + ") " + StateName(twin.State) + " "
                + FoundText(twin.Solution, FoundKeys(alone), {}, twin.Intended);
    }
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
