// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpSolver.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <list>
#include <map>
#include <mutex>
#include <utility>
#include <thread>

#include "MoveU.h"
#include "SolverBoard.h"

namespace workbench {

namespace {

using chess::TMoveFields;
using chess::TPosition;
using chess::TRights;

constexpr int kBucketSlots = 4;
// A slot holds the key's upper bits and the plies left in its lowest byte;
// zero is an empty slot (a key whose upper bits are all zero is stored
// with its lowest one set instead, at the price of one more collision).
constexpr uint64_t kPliesBits = 0xFF;

uint64_t SlotValue(uint64_t key, int pliesLeft)
{
    uint64_t tag = key & ~kPliesBits;
    if (tag == 0)
        tag = kPliesBits + 1;
    return tag | static_cast<uint64_t>(pliesLeft);
}

// A line of the search: the board's moves from the first.
using TBoardLine = std::vector<TBoardMove>;

// One thread's search on the solver's board: its own board and move
// lists, the shared table.
class THelpSearch {
public:
    THelpSearch(const TPosition& position, const TRights& rights, THelpTable& table, const std::atomic<bool>* stop,
                int plies)
        : FTable(table), FStop(stop), FMoves(static_cast<size_t>(plies) + 1)
    {
        FBoard.Load(position, rights);
        FLine.reserve(static_cast<size_t>(plies));
    }

    // The solutions that begin with first, a legal move of the board as loaded.
    std::vector<TBoardLine> SolutionsAfter(const TBoardLine& prefix, int plies)
    {
        std::vector<TBoardLine> found;
        FFound = &found;
        FLine = prefix;
        std::vector<TSolverBoard::TUndo> undos(prefix.size());
        for (size_t i = 0; i < prefix.size(); ++i)
            FBoard.Play(prefix[i], undos[i]);
        const int left = plies - static_cast<int>(prefix.size());
        if (left == 0) {
            if (FBoard.InCheck() && !FBoard.HasMove())
                found.push_back(FLine);
        } else {
            Search(left);
        }
        for (size_t i = prefix.size(); i-- > 0;)
            FBoard.TakeBack(undos[i]);
        FFound = nullptr;
        return found;
    }

    bool Stopped() const { return FStop != nullptr && FStop->load(std::memory_order_relaxed); }

    // The positions searched since the last call.
    uint64_t TakeNodes() { return std::exchange(FNodes, 0); }

private:
    // Whether a solution lies in exactly pliesLeft half-moves from here;
    // each one found is added to the list.
    bool Search(int pliesLeft)
    {
        ++FNodes;
        if (Stopped())
            return true;  // nothing learnt: mark nothing dead
        const uint64_t key = FBoard.Key();
        if (FTable.KnownDead(key, pliesLeft))
            return false;
        TBoardMoves& moves = FMoves[static_cast<size_t>(pliesLeft)];
        bool found = false;
        if (pliesLeft == 1) {
            // White's last move: only one that gives check can mate.
            FBoard.Checks(moves);
            for (const TBoardMove& move : moves) {
                TSolverBoard::TUndo undo;
                FBoard.Play(move, undo);
                if (FBoard.InCheck() && !FBoard.HasMove()) {
                    FLine.push_back(move);
                    FFound->push_back(FLine);
                    FLine.pop_back();
                    found = true;
                }
                FBoard.TakeBack(undo);
            }
        } else {
            FBoard.Moves(moves);
            for (const TBoardMove& move : moves) {
                TSolverBoard::TUndo undo;
                FBoard.Play(move, undo);
                FLine.push_back(move);
                found = Search(pliesLeft - 1) || found;
                FLine.pop_back();
                FBoard.TakeBack(undo);
            }
        }
        if (!found)
            FTable.MarkDead(key, pliesLeft);
        return found;
    }

    TSolverBoard FBoard;
    THelpTable& FTable;
    const std::atomic<bool>* FStop;
    // A move list a ply left, kept for its room.
    std::vector<TBoardMoves> FMoves;
    TBoardLine FLine;
    std::vector<TBoardLine>* FFound = nullptr;
    uint64_t FNodes = 0;
};

// The board's move as chess programs exchange moves.
std::string UciOf(const TBoardMove& move)
{
    std::string text{static_cast<char>('a' + move.From % 8), static_cast<char>('1' + move.From / 8),
                     static_cast<char>('a' + move.To % 8), static_cast<char>('1' + move.To / 8)};
    if (move.Promotion != TBoardMove::kNoPromotion)
        text += "rnbq"[move.Promotion];
    return text;
}

// The board's line as the chess rules' moves, played out from the position.
THelpLine ChessLine(TPosition position, TRights rights, const TBoardLine& line)
{
    THelpLine moves;
    std::list<chess::TMove> played;  // the moves stay where the position played them from
    for (const TBoardMove& move : line) {
        std::vector<TMoveFields> legal;
        chess::GenerateProblemMoves(position, rights, legal);
        const std::string uci = UciOf(move);
        const auto fields = std::find_if(legal.begin(), legal.end(),
                                         [&uci](const TMoveFields& m) { return chess::UciText(m) == uci; });
        if (fields == legal.end())
            throw std::logic_error("the solver's board played " + uci + ", which the rules do not allow");
        moves.push_back(*fields);
        static_cast<TMoveFields&>(played.emplace_back()) = *fields;
        rights = chess::RightsAfter(rights, *fields);
        position.DoChessMove(played.back());
    }
    return moves;
}

bool HasBothKings(const TPosition& position)
{
    return !position.WhitePieces().Empty() && !position.BlackPieces().Empty()
           && position.WhitePieces().begin()->Kind == chess::King && position.BlackPieces().begin()->Kind == chess::King;
}

// Why the position cannot be searched with side moving first, if it cannot.
TRefusal HelpRefusalOf(TPosition& position, uint8_t first)
{
    position.SetSideToMove(first);
    if (!HasBothKings(position) || !position.IsValid())
        return TRefusal::NoKing;
    position.SetSideToMove(first == chess::White ? chess::Black : chess::White);
    const bool otherInCheck = chess::SideToMoveInCheck(position);
    position.SetSideToMove(first);
    if (otherInCheck)
        return first == chess::White ? TRefusal::SideNotToMoveInCheck : TRefusal::WhiteInCheckBlackToMove;
    return TRefusal::None;
}

std::vector<std::vector<TSolutionMove>> SolutionLines(const std::vector<THelpLine>& lines)
{
    std::vector<std::vector<TSolutionMove>> converted;
    converted.reserve(lines.size());
    for (const THelpLine& line : lines) {
        std::vector<TSolutionMove>& moves = converted.emplace_back();
        for (const TMoveFields& move : line)
            moves.push_back({chess::UciText(move), move});
    }
    return converted;
}

int64_t MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// A table about as big as a search of so many plies can fill: each page of
// it that is written costs the system a fault, which a short search would
// otherwise spend most of its time on.
size_t TableBytesFor(int plies)
{
    const int shift = std::clamp(2 * (plies - 4), 0, 20);
    return (size_t{512} << 10) << shift;
}

}  // namespace

THelpTable::THelpTable(size_t bytes)
{
    size_t buckets = 1;
    while (buckets * 2 * kBucketSlots * sizeof(std::atomic<uint64_t>) <= bytes)
        buckets *= 2;
    FBucketMask = buckets - 1;
    FSlotCount = buckets * kBucketSlots;
    // Zeroed pages from the system, touched only where an entry is written:
    // a short search does not pay for clearing the whole table.
    FSlots.reset(static_cast<uint64_t*>(std::calloc(FSlotCount, sizeof(uint64_t))));
    if (!FSlots)
        throw std::bad_alloc();
}

std::atomic_ref<uint64_t> THelpTable::Slot(size_t index) const
{
    return std::atomic_ref<uint64_t>(FSlots.get()[index]);
}

size_t THelpTable::Bucket(uint64_t key, int pliesLeft) const
{
    // The same position at other depths goes to other buckets.
    const uint64_t mixed = key ^ (static_cast<uint64_t>(pliesLeft) * 0x9E3779B97F4A7C15ull);
    return (mixed & FBucketMask) * kBucketSlots;
}

bool THelpTable::KnownDead(uint64_t key, int pliesLeft) const
{
    const uint64_t value = SlotValue(key, pliesLeft);
    const size_t bucket = Bucket(key, pliesLeft);
    for (size_t i = bucket; i < bucket + kBucketSlots; ++i)
        if (Slot(i).load(std::memory_order_relaxed) == value)
            return true;
    return false;
}

void THelpTable::MarkDead(uint64_t key, int pliesLeft)
{
    const uint64_t value = SlotValue(key, pliesLeft);
    const size_t bucket = Bucket(key, pliesLeft);
    // An empty slot first, else the one that spares the least search (the
    // fewest plies left).
    size_t victim = bucket;
    uint64_t victimPlies = kPliesBits + 1;
    for (size_t i = bucket; i < bucket + kBucketSlots; ++i) {
        const uint64_t held = Slot(i).load(std::memory_order_relaxed);
        if (held == value)
            return;
        if (held == 0) {
            victim = i;
            break;
        }
        if ((held & kPliesBits) < victimPlies) {
            victim = i;
            victimPlies = held & kPliesBits;
        }
    }
    Slot(victim).store(value, std::memory_order_relaxed);
}

THelpResult SolveHelp(const TPosition& diagram, const TRights& rights, const TStipulation& stipulation,
                      const THelpOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    THelpResult result;
    result.Stipulation = stipulation;
    if (stipulation.Play != TPlay::Help || stipulation.Goal != TGoal::Mate)
        throw std::invalid_argument("SolveHelp: not a helpmate");
    TPosition position = diagram;
    const uint8_t first = stipulation.WhiteFirst() ? chess::White : chess::Black;
    result.Refusal = HelpRefusalOf(position, first);
    if (result.Refusal != TRefusal::None)
        return result;

    const int plies = stipulation.Plies();
    TSolverBoard root;
    root.Load(position, rights);
    TBoardMoves firstMoves;
    root.Moves(firstMoves);
    const size_t count = static_cast<size_t>(firstMoves.Count);
    // What the threads share out: the first moves or, with more than one
    // thread and a play long enough, each first move with each reply, so
    // that one long first move does not leave the others idle at the end.
    // Done in order, their solutions are those of one search, in its order.
    struct TTask {
        TBoardLine Prefix;
        size_t First = 0;
    };
    std::vector<TTask> tasks;
    std::vector<std::atomic<int>> tasksLeft(count);
    const bool pairs = options.Threads > 1 && plies >= 3;
    for (size_t i = 0; i < count; ++i) {
        const TBoardMove& first = firstMoves.Moves[i];
        if (!pairs) {
            tasks.push_back({{first}, i});
            continue;
        }
        TSolverBoard::TUndo undo;
        root.Play(first, undo);
        TBoardMoves replies;
        root.Moves(replies);
        for (const TBoardMove& reply : replies)
            tasks.push_back({{first, reply}, i});
        root.TakeBack(undo);
    }
    for (const TTask& task : tasks)
        tasksLeft[task.First].fetch_add(1, std::memory_order_relaxed);
    THelpTable table(std::min(options.TableBytes, TableBytesFor(plies)));
    std::vector<std::vector<TBoardLine>> byTask(tasks.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> stopped{false};
    std::mutex reporting;
    TSolveProgress progress;
    progress.FirstMoves = static_cast<int>(count);
    // A first move without a reply is done at once.
    for (size_t i = 0; i < count; ++i)
        progress.FirstMovesDone += tasksLeft[i].load(std::memory_order_relaxed) == 0 ? 1 : 0;
    const auto work = [&]() {
        THelpSearch search(position, rights, table, options.Stop, plies);
        for (size_t t = next.fetch_add(1); t < tasks.size(); t = next.fetch_add(1)) {
            byTask[t] = search.SolutionsAfter(tasks[t].Prefix, plies);
            const bool firstDone = tasksLeft[tasks[t].First].fetch_sub(1) == 1;
            const std::lock_guard lock(reporting);
            progress.FirstMovesDone += firstDone ? 1 : 0;
            progress.Nodes += search.TakeNodes();
            progress.Milliseconds = MillisecondsSince(start);
            if (options.Progress && firstDone)
                options.Progress(progress);
        }
        if (search.Stopped())
            stopped.store(true);
    };
    const unsigned threads = std::max(1u, std::min<unsigned>(options.Threads, static_cast<unsigned>(tasks.size())));
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();

    for (const std::vector<TBoardLine>& lines : byTask)
        for (const TBoardLine& line : lines)
            result.Solutions.push_back(ChessLine(position, rights, line));
    result.Stopped = stopped.load();
    result.Milliseconds = MillisecondsSince(start);
    result.Nodes = progress.Nodes;
    return result;
}

bool HasHelpSetPlay(const TStipulation& stipulation)
{
    return stipulation.Play == TPlay::Help && !stipulation.HalfMove && stipulation.Moves >= 1;
}

THelpResult SolveHelpSetPlay(const TPosition& diagram, const TRights& rights, const TStipulation& stipulation,
                             const THelpOptions& options)
{
    TStipulation set = stipulation;
    set.Moves = stipulation.Moves - 1;
    set.HalfMove = true;
    return SolveHelp(diagram, rights, set, options);
}

TSolution SolveHelpmate(const TPosition& diagram, const TRights& rights, const TStipulation& stipulation,
                        size_t tableBytes, const TSolveOptions& options)
{
    THelpOptions help;
    help.Threads = options.Threads != 0 ? options.Threads : std::max(1u, std::thread::hardware_concurrency());
    help.TableBytes = std::min(tableBytes, kHelpTableBytes);
    help.Stop = options.Stop;
    help.Progress = options.Progress;
    TSolution solution;
    solution.Stipulation = stipulation;
    // The set play first, so that the progress last reported is the play's own.
    if (options.HelpSetPlay && HasHelpSetPlay(stipulation)) {
        // An en passant of the diagram is Black's, who moves first in h#n.
        const THelpResult set = SolveHelpSetPlay(diagram, chess::RightsAfterPass(rights), stipulation, help);
        // A diagram whose Black stands in check has no play with White first.
        if (set.Refusal == TRefusal::None)
            solution.HelpSetPlay = SolutionLines(set.Solutions);
        solution.Stopped = set.Stopped;
        solution.Milliseconds = set.Milliseconds;
        solution.Nodes = set.Nodes;
    }
    const THelpResult found = SolveHelp(diagram, rights, stipulation, help);
    solution.Refusal = found.Refusal;
    if (solution.Refused())
        solution.HelpSetPlay.clear();
    solution.HelpLines = SolutionLines(found.Solutions);
    solution.Stopped = solution.Stopped || found.Stopped;
    solution.Milliseconds += found.Milliseconds;
    solution.Nodes += found.Nodes;
    return solution;
}

std::vector<bool> HelpDuals(const std::vector<std::vector<TSolutionMove>>& solutions)
{
    // The Black moves of a line, as squares and promotions, counted.
    const auto blackMoves = [](const std::vector<TSolutionMove>& line) {
        std::string text;
        const size_t firstBlack = line.size() % 2 == 0 ? 0 : 1;
        for (size_t i = firstBlack; i < line.size(); i += 2)
            text += line[i].Uci + ' ';
        return text;
    };
    std::map<std::string, int> counts;
    std::vector<std::string> keys;
    keys.reserve(solutions.size());
    for (const std::vector<TSolutionMove>& line : solutions)
        ++counts[keys.emplace_back(blackMoves(line))];
    std::vector<bool> duals;
    duals.reserve(solutions.size());
    for (const std::string& key : keys)
        duals.push_back(counts[key] > 1);
    return duals;
}

chess::TRights RightsForFirstMover(const TRights& fenRights, bool fenWhiteToMove, bool whiteFirst)
{
    TRights rights = fenRights;
    if (fenWhiteToMove != whiteFirst)
        rights.EnPassantFile = 0;
    return rights;
}

}  // namespace workbench
