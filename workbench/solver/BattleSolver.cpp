// SPDX-License-Identifier: GPL-3.0-or-later
#include "BattleSolver.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "BattleSearch.h"

namespace workbench {

namespace {

using chess::TMoveFields;

TSolutionMove SolutionMove(const TMoveFields& move)
{
    return {chess::UciText(move), move};
}

bool Contains(const std::vector<TSolutionMove>& moves, const std::string& uci)
{
    return std::any_of(moves.begin(), moves.end(), [&uci](const TSolutionMove& m) { return m.Uci == uci; });
}

// Builds the play below proved moves on one search, played forward and
// back as the tree grows.
class TTreeBuilder {
public:
    TTreeBuilder(TBattleSearch& search, TPlay play, TSolverTable& table, const std::atomic<bool>* stop)
        : FSearch(search), FPlay(play), FTable(table), FStop(stop)
    {
    }

    // White has just played move, Black to move; it forces the goal within
    // budget moves (itself the first).
    TAttack Attack(const TMoveFields& move, bool check, int budget)
    {
        TAttack attack{SolutionMove(move), check, FSearch.MoveForcedLength(budget), false, {}, 0, {}};
        attack.Short = attack.Length < budget;
        if (attack.Length == 0)
            return attack;  // stopped meanwhile
        if (!check && attack.Length > 1)
            AddThreats(attack);
        std::vector<TMoveFields> defences;
        FSearch.Moves(defences);
        // A reflexmate's Black must mate when it can: only those moves are left.
        const bool mustMate = FPlay == TPlay::Reflex && FSearch.BlackCanMate();
        for (const TMoveFields& defence : defences) {
            const bool mates = FPlay != TPlay::Direct && FSearch.BlackMoveMates(defence);
            if (mates) {
                attack.Defences.push_back({SolutionMove(defence), true, false, false, {}});
                continue;
            }
            if (mustMate)
                continue;
            FSearch.Play(defence);
            attack.Defences.push_back(Defence(defence, attack.Length - 1));
            FSearch.TakeBack();
            TDefence& last = attack.Defences.back();
            last.NonDefence = std::any_of(last.Continuations.begin(), last.Continuations.end(),
                                             [&attack](const TAttack& c) { return Contains(attack.Threats, c.Move.Uci); });
        }
        return attack;
    }

    // Black has just played move, White to move, and forces the goal within
    // budget: every White move that forces it in the fewest.
    TDefence Defence(const TMoveFields& move, int budget)
    {
        TDefence defence{SolutionMove(move), false, false, false, {}};
        const int length = FSearch.ForcedLength(budget);
        if (length == 0)
            return defence;
        defence.Short = length < budget;
        defence.Continuations = Continuations(length);
        return defence;
    }

    // White to move, forcing in length: every move that does.
    std::vector<TAttack> Continuations(int length)
    {
        std::vector<TAttack> continuations;
        std::vector<TMoveFields> attacks;
        FSearch.Moves(attacks);
        for (const TMoveFields& attack : attacks) {
            FSearch.Play(attack);
            if (FSearch.WhiteMoveForces(length))
                continuations.push_back(Attack(attack, FSearch.InCheck(), length));
            FSearch.TakeBack();
        }
        return continuations;
    }

private:
    // What White forces after a Black pass, the shortest within the moves
    // the attack has left.
    void AddThreats(TAttack& attack)
    {
        chess::TPosition passed = FSearch.Position();
        passed.SetSideToMove(chess::White);
        TBattleSearch search(passed, chess::RightsAfterPass(FSearch.Rights()), FPlay, FTable, FStop);
        const int length = search.ForcedLength(attack.Length - 1);
        if (length == 0)
            return;
        attack.ThreatLength = length;
        std::vector<TMoveFields> attacks;
        search.Moves(attacks);
        for (const TMoveFields& move : attacks) {
            search.Play(move);
            if (search.WhiteMoveForces(length))
                attack.Threats.push_back(SolutionMove(move));
            search.TakeBack();
        }
    }

    TBattleSearch& FSearch;
    TPlay FPlay;
    TSolverTable& FTable;
    const std::atomic<bool>* FStop;
};

// What a first move of White turned out to be.
struct TFirstMove {
    enum TKind { Nothing, IsMateInOne, IsKey, IsTry } Kind = Nothing;
    TAttack Key;
    TTry Try;
};

class TBattleSolving {
public:
    TBattleSolving(const chess::TPosition& position, const chess::TRights& rights, const TStipulation& stipulation,
                   TSolverTable& table, const TSolveOptions& options)
        : FPosition(position), FRights(rights), FStipulation(stipulation), FTable(table), FOptions(options),
          FTryLimit(std::clamp(options.TryLimit, 1, kMostTryRefutations)), FStart(std::chrono::steady_clock::now())
    {
        FPosition.SetSideToMove(chess::White);
    }

    TSolution Run()
    {
        TSolution solution;
        solution.Stipulation = FStipulation;
        TBattleSearch root(FPosition, FRights, FStipulation.Play, FTable, FOptions.Stop);
        // A reflexmate in which White can mate at once is lost already.
        if (FStipulation.Play != TPlay::Reflex || !root.WhiteCanMate())
            root.Moves(FFirstMoves);
        // Set play, when White is not in check: Black moves first.
        FBlackFirst = FPosition;
        FBlackFirst.SetSideToMove(chess::Black);
        if (!FPosition.GivesCheck(chess::Black)) {
            TBattleSearch blackFirst(FBlackFirst, chess::RightsAfterPass(FRights), FStipulation.Play, FTable,
                                     FOptions.Stop);
            blackFirst.Moves(FSetMoves);
            FMustMate = FStipulation.Play == TPlay::Reflex && blackFirst.BlackCanMate();
        }
        RunThreads();
        for (TFirstMove& result : FResults) {
            switch (result.Kind) {
            case TFirstMove::IsMateInOne:
                solution.MatesInOne.push_back(result.Key.Move);
                break;
            case TFirstMove::IsKey:
                solution.Keys.push_back(std::move(result.Key));
                break;
            case TFirstMove::IsTry:
                solution.Tries.push_back(std::move(result.Try));
                break;
            case TFirstMove::Nothing:
                break;
            }
        }
        for (std::optional<TDefence>& defence : FSetPlay)
            if (defence)
                solution.SetPlay.push_back(std::move(*defence));
        solution.Stopped = Stopped();
        solution.Nodes = FNodes + root.Nodes();
        solution.Milliseconds = Elapsed();
        return solution;
    }

private:
    bool Stopped() const { return FOptions.Stop != nullptr && FOptions.Stop->load(); }

    int64_t Elapsed() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FStart)
            .count();
    }

    // The tasks: the first moves, then the Black moves of the set play.
    size_t Tasks() const { return FFirstMoves.size() + FSetMoves.size(); }

    void RunThreads()
    {
        FResults.assign(FFirstMoves.size(), {});
        FSetPlay.assign(FSetMoves.size(), std::nullopt);
        unsigned threads = FOptions.Threads == 0 ? std::max(1u, std::thread::hardware_concurrency()) : FOptions.Threads;
        threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, Tasks())));
        if (threads == 1) {
            Work();
            return;
        }
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < threads; ++i)
            workers.emplace_back([this] { Work(); });
        for (std::thread& worker : workers)
            worker.join();
    }

    // One thread: takes the next task not yet taken until none is left.
    void Work()
    {
        TBattleSearch search(FPosition, FRights, FStipulation.Play, FTable, FOptions.Stop);
        TBattleSearch blackFirst(FBlackFirst, chess::RightsAfterPass(FRights), FStipulation.Play, FTable,
                                 FOptions.Stop);
        uint64_t reported = 0;
        for (size_t i = FNext++; i < Tasks() && !Stopped(); i = FNext++) {
            const bool first = i < FFirstMoves.size();
            TFirstMove result;
            std::optional<TDefence> defence;
            if (first)
                result = Judge(search, FFirstMoves[i]);
            else
                defence = SetPlayOf(blackFirst, FSetMoves[i - FFirstMoves.size()]);
            const std::lock_guard lock(FMutex);
            if (!Stopped()) {
                if (first)
                    FResults[i] = std::move(result);
                else
                    FSetPlay[i - FFirstMoves.size()] = std::move(defence);
            }
            const uint64_t nodes = search.Nodes() + blackFirst.Nodes();
            FNodes += nodes - reported;
            reported = nodes;
            if (first) {
                ++FDone;
                if (FOptions.Progress)
                    FOptions.Progress({FDone, static_cast<int>(FFirstMoves.size()), FNodes, Elapsed()});
            }
        }
    }

    // Whether the Black reply, just played, refutes a White move that was
    // the first of moves.
    bool Refutes(TBattleSearch& search, int moves) const
    {
        return moves == 1 || !search.WhiteForces(moves - 1);
    }

    TFirstMove Judge(TBattleSearch& search, const TMoveFields& move)
    {
        const int moves = FStipulation.Moves;
        const TPlay play = FStipulation.Play;
        TFirstMove result;
        search.Play(move);
        const bool check = search.InCheck();
        std::vector<TMoveFields> defences;
        search.Moves(defences);
        if (defences.empty()) {
            // Mate or stalemate: the play of a selfmate is over, of a
            // direct mate a mate in one (a key of #1).
            if (play == TPlay::Direct && check) {
                if (moves == 1) {
                    result.Kind = TFirstMove::IsKey;
                    result.Key = TAttack{SolutionMove(move), true, 1, false, {}, 0, {}};
                } else {
                    result.Kind = TFirstMove::IsMateInOne;
                    result.Key.Move = SolutionMove(move);
                }
            }
            search.TakeBack();
            return result;
        }
        TTreeBuilder builder(search, play, FTable, FOptions.Stop);
        if (search.WhiteMoveForces(moves)) {
            result.Kind = TFirstMove::IsKey;
            result.Key = builder.Attack(move, check, moves);
            search.TakeBack();
            return result;
        }
        // Not a key: the replies that refute it, in generation order, counted
        // up to one more than a try may have.
        TTry attempt{SolutionMove(move), check, {}};
        size_t refuting = 0;
        for (const TMoveFields& defence : defences) {
            if (play == TPlay::Self && search.BlackMoveMates(defence))
                continue;
            search.Play(defence);
            const bool refutes = Refutes(search, moves);
            search.TakeBack();
            if (refutes) {
                attempt.Refutations.push_back(SolutionMove(defence));
                if (++refuting > static_cast<size_t>(FTryLimit))
                    break;
            }
        }
        search.TakeBack();
        if (refuting >= 1 && refuting <= static_cast<size_t>(FTryLimit)) {
            result.Kind = TFirstMove::IsTry;
            result.Try = std::move(attempt);
        }
        return result;
    }

    // A Black move of the set play, Black to move in search: its line when
    // White forces the goal after it (or it mates in a selfmate).
    std::optional<TDefence> SetPlayOf(TBattleSearch& search, const TMoveFields& move)
    {
        if (FStipulation.Play != TPlay::Direct && search.BlackMoveMates(move))
            return TDefence{SolutionMove(move), true, false, false, {}};
        if (FMustMate || FStipulation.Moves == 1)
            return std::nullopt;
        TTreeBuilder builder(search, FStipulation.Play, FTable, FOptions.Stop);
        search.Play(move);
        TDefence defence = builder.Defence(move, FStipulation.Moves - 1);
        search.TakeBack();
        if (defence.Continuations.empty())
            return std::nullopt;
        return defence;
    }

    chess::TPosition FPosition;
    chess::TRights FRights;
    TStipulation FStipulation;
    TSolverTable& FTable;
    const TSolveOptions& FOptions;
    int FTryLimit;
    std::chrono::steady_clock::time_point FStart;

    std::vector<TMoveFields> FFirstMoves;
    std::vector<TFirstMove> FResults;
    chess::TPosition FBlackFirst;
    std::vector<TMoveFields> FSetMoves;
    bool FMustMate = false;  // a reflexmate's Black, moving first, must mate
    std::vector<std::optional<TDefence>> FSetPlay;
    std::atomic<size_t> FNext{0};
    std::mutex FMutex;
    int FDone = 0;
    uint64_t FNodes = 0;
};

}  // namespace

TSolution SolveBattle(const chess::TPosition& position, const chess::TRights& rights, const TStipulation& stipulation,
                      TSolverTable& table, const TSolveOptions& options)
{
    return TBattleSolving(position, rights, stipulation, table, options).Run();
}

}  // namespace workbench
