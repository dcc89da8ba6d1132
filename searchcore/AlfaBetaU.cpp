// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlfaBetaU.h"

#include "Error.h"

namespace searchcore {

namespace {

// Each thread counts its own moves: searches run on several threads at once
// (a collection is checked on every core), and a benchmark reads the count
// of the thread it runs on.
thread_local uint64_t positionsPlayed = 0;

void Play(TAbstractPosition& position, const TAbstractMove& move)
{
    position.DoMove(move);
    ++positionsPlayed;
}

constexpr const char* kNoLegalMove = "Errore: posizione non terminale non ha mosse legali";

// One search from a root: the two algorithms in negamax form, writing to
// the trace it was given (its own: searches on other threads write to
// theirs). The trace levels are asked once, when the search starts, not at
// every node: a trace's level stays as it was made for the whole of a search.
class TSearch {
public:
    explicit TSearch(TAbstractDebug& debug) : FDebug(debug), FTrace{debug.LevelEnabled(0), debug.LevelEnabled(1)} {}

    void Minimax(int32_t depth, TAbstractPosition& position, TAbstractMove& bestMove, int32_t& value);
    void AlfaBeta(int32_t depth, TAbstractPosition& position, int32_t alpha, int32_t beta,
                  TAbstractMove& bestMove, int32_t& value);

private:
    // Builds the arguments only when the line is kept: position and move
    // texts are the costly part of a trace line.
    template <class MakeArgs>
    void Trace(uint8_t level, const char* fmt, MakeArgs makeArgs) const
    {
        if (FTrace[level])
            makeArgs([this, level, fmt](TraceArgs args) { FDebug.Write(level, fmt, args); });
    }

    static void KeepBetter(const TAbstractMove& move, int32_t v, TAbstractMove& bestMove, int32_t& value)
    {
        if (value < v) {
            bestMove.Assign(move);
            value = v;
        }
    }

    TAbstractDebug& FDebug;
    const bool FTrace[2];
};

// The search's own best value is kept in a plain integer; the root routines
// run one of the two searches with the full window.
void SearchRoot(uint8_t algorithm, TAbstractDebug& debug, int32_t depth, TAbstractPosition& position,
                TAbstractMove& bestMove, int32_t& value)
{
    TSearch search(debug);
    if (algorithm == kAlfaBeta)
        search.AlfaBeta(depth, position, -WinValue(), WinValue(), bestMove, value);
    else
        search.Minimax(depth, position, bestMove, value);
}

// Runs body between Open and Close of the trace, closing it on every way out.
template <class Body>
void WithOpenTrace(TAbstractDebug& debug, Body body)
{
    debug.Open();
    try {
        body();
    } catch (...) {
        debug.Close();
        throw;
    }
    debug.Close();
}

}  // namespace

uint64_t PositionsPlayed()
{
    return positionsPlayed;
}

uint8_t AlgorithmOf(const std::string& keyword)
{
    if (keyword == "minimax")
        return kMinimax;
    if (keyword == "alfabeta")
        return kAlfaBeta;
    throw Error("Algoritmo sconosciuto");
}

std::string AlgorithmKeyword(uint8_t algorithm)
{
    return algorithm == kMinimax ? "minimax" : "alfabeta";
}

int32_t WinValue()
{
    return 1000;
}

void TSearch::Minimax(int32_t depth, TAbstractPosition& position, TAbstractMove& bestMove, int32_t& value)
{
    int32_t v = 0;
    // 1. A finished game scores itself.
    if (position.IsTerminal(v)) {
        bestMove.Clear();
        value = v;
        Trace(0, "VITTORIA %d: %s = %d", [&](auto write) { write({depth, position.ToString(), v}); });
        return;
    }
    // 2. At the depth limit the static value decides.
    if (depth == 0) {
        bestMove.Clear();
        v = position.Evaluate();
        value = v;
        Trace(0, "Foglia   0: %s = %d", [&](auto write) { write({position.ToString(), v}); });
        return;
    }
    // 3. An interior node: every line below uses the child depth.
    Trace(0, "Interno  %d: %s", [&](auto write) { write({depth, position.ToString()}); });
    const int32_t d = depth - 1;
    bestMove.Clear();
    value = -WinValue();

    const std::unique_ptr<TAbstractMove> m = position.NewMove();
    m->First(position);
    if (!m->IsValid())
        throw Error(kNoLegalMove);
    // One object for the best moves of all the children: each search clears
    // it first, and the child's choice is not looked at here.
    const std::unique_ptr<TAbstractMove> child = position.NewMove();
    for (;;) {
        Play(position, *m);
        Trace(1, "%d: ora entro in minimax per la mossa %s", [&](auto write) { write({d, m->ToString()}); });
        Minimax(d, position, *child, v);
        position.UndoMove(*m);
        Trace(1, "%d: minimax ha ritornato %d per la mossa %s",
              [&](auto write) { write({d, v, m->ToString()}); });

        // Only a strictly better value replaces the best move: ties go to the
        // move enumerated first.
        if (FTrace[1]) {
            const std::string bestBefore = bestMove.ToString();
            const int32_t valueBefore = value;
            KeepBetter(*m, v, bestMove, value);
            FDebug.Write(1, "valutazione (%s,%d) --> (%s,%d)",
                         {bestBefore, valueBefore, bestMove.ToString(), value});
        } else {
            KeepBetter(*m, v, bestMove, value);
        }

        // A won line cannot be bettered: stop looking.
        if (position.IsWinValue(v)) {
            Trace(1, "taglio vittoria (%s,%d)", [&](auto write) { write({bestMove.ToString(), value}); });
            break;
        }
        if (!m->Next(position))
            break;
    }
    Trace(0, "Chiudi   %d  - sceglie (%s,%d)", [&](auto write) { write({d, bestMove.ToString(), value}); });
    value = -value;
}

void TSearch::AlfaBeta(int32_t depth, TAbstractPosition& position, int32_t alpha, int32_t beta,
                       TAbstractMove& bestMove, int32_t& value)
{
    int32_t v = 0;
    // 1. A finished game scores itself.
    if (position.IsTerminal(v)) {
        bestMove.Clear();
        value = v;
        Trace(0, "VITTORIA %d: %s = %d", [&](auto write) { write({depth, position.ToString(), v}); });
        return;
    }
    // 2. At the depth limit the static value decides.
    if (depth == 0) {
        bestMove.Clear();
        v = position.Evaluate();
        value = v;
        Trace(0, "Foglia   0: %s = %d --> %d,%d",
              [&](auto write) { write({position.ToString(), v, alpha, beta}); });
        return;
    }
    // 3. An interior node turns its parent's window around on entry.
    Trace(0, "Interno  %d: %s     --> %d,%d",
          [&](auto write) { write({depth, position.ToString(), alpha, beta}); });
    int32_t a = -beta;
    const int32_t b = -alpha;
    const int32_t d = depth - 1;
    bestMove.Clear();

    const std::unique_ptr<TAbstractMove> m = position.NewMove();
    m->First(position);
    if (!m->IsValid())
        throw Error(kNoLegalMove);
    // One object for the best moves of all the children: each search clears
    // it first, and the child's choice is not looked at here.
    const std::unique_ptr<TAbstractMove> child = position.NewMove();
    for (;;) {
        Play(position, *m);
        Trace(1, "%d: ora entro in alfabeta per la mossa %s", [&](auto write) { write({d, m->ToString()}); });
        AlfaBeta(d, position, a, b, *child, v);
        position.UndoMove(*m);
        Trace(1, "%d: alfabeta ha ritornato %d per la mossa %s",
              [&](auto write) { write({d, v, m->ToString()}); });

        if (v > a) {
            if (v >= b)
                Trace(1, "%d: valutazione: %d>=%d --> Best := %s (stop)",
                      [&](auto write) { write({d, v, b, m->ToString()}); });
            else
                Trace(1, "%d: valutazione: %d<%d<%d --> alfa := %d; Best := %s (continua)",
                      [&](auto write) { write({d, a, v, b, v, m->ToString()}); });
            bestMove.Assign(*m);
            a = v;
            // The opponent already has a better choice elsewhere: cut.
            if (v >= b)
                break;
        } else {
            Trace(1, "%d: valutazione: %d<=%d --> continua", [&](auto write) { write({d, v, a}); });
        }
        if (!m->Next(position))
            break;
    }
    Trace(0, "Chiudi   %d  - sceglie (%s,%d)", [&](auto write) { write({d, bestMove.ToString(), a}); });
    value = -a;
}

bool FindBestMove(uint8_t algorithm, TAbstractDebug& debug, int32_t depth,
                  TAbstractPosition& position, TAbstractMove& bestMove, int32_t& value)
{
    if (!position.IsValid())
        return false;
    WithOpenTrace(debug, [&] {
        SearchRoot(algorithm, debug, depth, position, bestMove, value);
        value = -value;
    });
    return true;
}

bool FindBestMoveText(uint8_t algorithm, TAbstractDebug& debug, int32_t depth,
                      TAbstractPosition& position, std::string& bestText, int32_t& value)
{
    if (!position.IsValid())
        return false;
    WithOpenTrace(debug, [&] {
        const std::unique_ptr<TAbstractMove> m = position.NewMove();
        SearchRoot(algorithm, debug, depth, position, *m, value);
        bestText = m->ToString();
        value = -value;
    });
    return true;
}

bool EvaluateMoves(uint8_t algorithm, TAbstractDebug& debug, int32_t depth,
                   TAbstractPosition& position, TMovesList& moves, TValuesList& values)
{
    const int32_t d = depth - 1;
    if (d < 0)
        return false;
    if (!position.IsValid())
        return false;
    WithOpenTrace(debug, [&] {
        moves.clear();
        values.clear();
        const std::unique_ptr<TAbstractMove> m = position.NewMove();
        m->First(position);
        while (m->IsValid()) {
            Play(position, *m);
            int32_t v = 0;
            {
                const std::unique_ptr<TAbstractMove> child = position.NewMove();
                SearchRoot(algorithm, debug, d, position, *child, v);
            }
            // A child's value is already seen from the root's side to move.
            moves.push_back(m->ToString());
            values.push_back(v);
            position.UndoMove(*m);
            if (!m->Next(position))
                break;
        }
    });
    return true;
}

}  // namespace searchcore
