// SPDX-License-Identifier: GPL-3.0-or-later
#include "BattleSearch.h"

#include <algorithm>
#include <array>
#include <utility>

namespace workbench {

namespace {

using chess::TMoveFields;

// The deepest line: twenty moves each side, a pass and a margin.
constexpr size_t kMostPlies = 48;

// The kind of play in the key of the table, so that one table may serve
// problems of several kinds one after the other.
constexpr std::array<uint64_t, 4> kPlayKeys = {0, 0x5be0cd19137e2179ull, 0x1f83d9abfb41bd6bull,
                                               0x9b05688c2b3e6c1full};

// Whether the side to move of a position mates in one, by its key, in a
// small table of each thread's own: the question is asked at every leaf,
// its answer holds for every problem, and a table that stays in the cache
// answers sooner than the shared one. A word holds the key's upper 63 bits
// and the answer.
constexpr size_t kMateCacheSize = size_t{1} << 15;
thread_local std::array<uint64_t, kMateCacheSize> tMateCache{};

bool Same(const TBoardMove& a, const TBoardMove& b)
{
    return a.From == b.From && a.To == b.To && a.Promotion == b.Promotion;
}

}  // namespace

TBattleSearch::TBattleSearch(const chess::TPosition& position, const chess::TRights& rights, TPlay play,
                             TSolverTable& table, const std::atomic<bool>* stop)
    : FPosition(position), FRights(rights), FPlay(play), FTable(table), FStop(stop), FKillers(kMostPlies)
{
    FUndo.reserve(kMostPlies);
}

// --- The program's position, for the tree ----------------------------------------

void TBattleSearch::Play(const TMoveFields& move)
{
    FUndo.emplace_back();
    TUndo& undo = FUndo.back();
    static_cast<TMoveFields&>(undo.Move) = move;
    undo.Rights = FRights;
    FRights = chess::RightsAfter(FRights, move);
    FPosition.DoChessMove(undo.Move);
}

void TBattleSearch::TakeBack()
{
    TUndo& undo = FUndo.back();
    FPosition.UndoChessMove(undo.Move);
    FRights = undo.Rights;
    FUndo.pop_back();
}

void TBattleSearch::Moves(std::vector<TMoveFields>& moves)
{
    moves.clear();
    chess::GenerateProblemMoves(FPosition, FRights, moves);
}

bool TBattleSearch::BlackMoveMates(const TMoveFields& move)
{
    if (!chess::MayGiveCheck(FPosition, move))
        return false;
    Play(move);
    const bool mated = InCheck() && !HasMove();
    TakeBack();
    return mated;
}

bool TBattleSearch::BlackCanMate()
{
    std::vector<TMoveFields> moves;
    Moves(moves);
    return std::any_of(moves.begin(), moves.end(), [this](const TMoveFields& move) { return BlackMoveMates(move); });
}

bool TBattleSearch::WhiteCanMate()
{
    Load();
    return MateInOne();
}

bool TBattleSearch::WhiteForces(int moves)
{
    Load();
    return Forces(moves);
}

bool TBattleSearch::WhiteMoveForces(int moves)
{
    Load();
    return MoveForces(moves);
}

int TBattleSearch::ForcedLength(int moves)
{
    Load();
    for (int length = 1; length <= moves; ++length)
        if (Forces(length))
            return length;
    return 0;
}

int TBattleSearch::MoveForcedLength(int moves)
{
    Load();
    for (int length = 1; length <= moves; ++length)
        if (MoveForces(length))
            return length;
    return 0;
}

// --- The solver's board -------------------------------------------------------

void TBattleSearch::Load()
{
    FBoard.Load(FPosition, FRights);
    FPly = 0;
}

void TBattleSearch::Play(const TBoardMove& move, TSolverBoard::TUndo& undo)
{
    FBoard.Play(move, undo);
    ++FPly;
}

void TBattleSearch::TakeBack(const TSolverBoard::TUndo& undo)
{
    FBoard.TakeBack(undo);
    --FPly;
}

uint64_t TBattleSearch::TableKey() const
{
    return FBoard.Key() ^ kPlayKeys[static_cast<size_t>(FPlay)];
}

void TBattleSearch::KillerFirst(TBoardMoves& moves) const
{
    const TBoardMove& killer = FKillers[static_cast<size_t>(FPly)];
    for (int i = 0; i < moves.Count; ++i) {
        if (Same(moves.Moves[static_cast<size_t>(i)], killer)) {
            std::rotate(moves.Moves.begin(), moves.Moves.begin() + i, moves.Moves.begin() + i + 1);
            return;
        }
    }
}

void TBattleSearch::OrderAttacks(TBoardMoves& moves) const
{
    // Checks first, captures among them and then the others: a stable
    // insertion sort, as the lists are short; the move that forced last at
    // this ply before all.
    std::array<uint8_t, kMostBoardMoves> scores{};
    const TSolverBoard::TCheckInfo info = FBoard.CheckInfo();
    for (int i = 0; i < moves.Count; ++i) {
        const TBoardMove& move = moves.Moves[static_cast<size_t>(i)];
        scores[static_cast<size_t>(i)] =
            static_cast<uint8_t>((FBoard.MayGiveCheck(move, info) ? 2 : 0) + (move.Capture() ? 1 : 0));
    }
    for (int i = 1; i < moves.Count; ++i) {
        for (int j = i; j > 0 && scores[static_cast<size_t>(j - 1)] < scores[static_cast<size_t>(j)]; --j) {
            std::swap(scores[static_cast<size_t>(j - 1)], scores[static_cast<size_t>(j)]);
            std::swap(moves.Moves[static_cast<size_t>(j - 1)], moves.Moves[static_cast<size_t>(j)]);
        }
    }
    KillerFirst(moves);
}

bool TBattleSearch::Mating(const TBoardMove& move)
{
    TSolverBoard::TUndo undo;
    Play(move, undo);
    const bool mated = FBoard.InCheck() && !FBoard.HasMove();
    TakeBack(undo);
    return mated;
}

bool TBattleSearch::CanMate(const TBoardMoves& moves)
{
    const TSolverBoard::TCheckInfo info = FBoard.CheckInfo();
    for (const TBoardMove& move : moves)
        if (FBoard.MayGiveCheck(move, info) && Mating(move))
            return true;
    return false;
}

bool TBattleSearch::MateInOne()
{
    const uint64_t key = FBoard.Key() | 1;
    uint64_t& cached = tMateCache[static_cast<size_t>(key >> 1) & (kMateCacheSize - 1)];
    if ((cached | 1) == key)
        return (cached & 1) != 0;
    TBoardMoves checks;
    FBoard.Checks(checks);
    KillerFirst(checks);
    bool mates = false;
    for (const TBoardMove& move : checks) {
        if (Mating(move)) {
            FKillers[static_cast<size_t>(FPly)] = move;
            mates = true;
            break;
        }
    }
    cached = (key & ~uint64_t{1}) | (mates ? 1 : 0);
    return mates;
}

bool TBattleSearch::Forces(int moves)
{
    ++FNodes;
    if (Stopped())
        return false;
    if (FPlay == TPlay::Direct && moves == 1)
        return MateInOne();
    const uint64_t key = TableKey();
    const TSolverTable::TBounds known = FTable.Probe(key);
    if (known.Proved != 0 && known.Proved <= moves)
        return true;
    if (moves <= known.Refuted)
        return false;
    // A mate at once settles a direct mate before any longer line.
    if (FPlay == TPlay::Direct && MateInOne())
        return true;
    TBoardMoves attacks;
    FBoard.Moves(attacks);
    bool forces = false;
    // Whoever can mate in one must in a reflexmate: White's mate fails.
    if (FPlay != TPlay::Reflex || !CanMate(attacks)) {
        OrderAttacks(attacks);
        for (const TBoardMove& attack : attacks) {
            TSolverBoard::TUndo undo;
            Play(attack, undo);
            forces = MoveForces(moves);
            TakeBack(undo);
            if (forces) {
                FKillers[static_cast<size_t>(FPly)] = attack;
                break;
            }
        }
    }
    if (!Stopped())
        FTable.Store(key, moves, forces);
    return forces;
}

bool TBattleSearch::MoveForces(int moves)
{
    ++FNodes;
    TBoardMoves defences;
    FBoard.Moves(defences);
    if (defences.Count == 0)
        return FPlay == TPlay::Direct && FBoard.InCheck();
    // Black must mate when it can in a reflexmate.
    if (FPlay == TPlay::Reflex && CanMate(defences))
        return true;
    if (moves == 1 && FPlay != TPlay::Self)
        return false;
    KillerFirst(defences);
    TBoardMove& killer = FKillers[static_cast<size_t>(FPly)];
    const TSolverBoard::TCheckInfo info = FBoard.CheckInfo();
    for (const TBoardMove& defence : defences) {
        if (FPlay == TPlay::Self) {
            // Black's mate ends the play as White wants; at the last move
            // every reply must be one.
            if (FBoard.MayGiveCheck(defence, info) && Mating(defence))
                continue;
            if (moves == 1) {
                killer = defence;
                return false;
            }
        }
        TSolverBoard::TUndo undo;
        Play(defence, undo);
        const bool forces = Forces(moves - 1);
        TakeBack(undo);
        if (!forces) {
            killer = defence;
            return false;
        }
    }
    return true;
}

}  // namespace workbench
