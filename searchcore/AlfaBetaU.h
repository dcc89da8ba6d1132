// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game model that every game implements, and the two searches over it
// (plain minimax and alpha-beta, both in negamax form).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace searchcore {

class TAbstractPosition;

class TAbstractMove {
public:
    virtual ~TAbstractMove() = default;
    virtual void Clear() = 0;
    virtual bool IsValid() const = 0;
    // Sets the move to the first legal move of the side to move, or clears it.
    virtual void First(TAbstractPosition& position) = 0;
    // Advances to the next legal move; false when none is left.
    virtual bool Next(TAbstractPosition& position) = 0;
    virtual void Assign(const TAbstractMove& other) = 0;
    virtual std::string ToString() const = 0;
};

class TAbstractPosition {
public:
    virtual ~TAbstractPosition() = default;
    virtual bool IsValid() const = 0;
    virtual std::unique_ptr<TAbstractMove> NewMove() const = 0;
    virtual void DoMove(const TAbstractMove& move) = 0;
    virtual void UndoMove(const TAbstractMove& move) = 0;
    // True when the game is over; value is then seen from the side that has
    // just moved.
    virtual bool IsTerminal(int32_t& value) = 0;
    virtual int32_t Evaluate() = 0;
    virtual bool IsWinValue(int32_t value) const = 0;
    virtual std::string ToString() const = 0;
};

// One argument of a trace line: "%d" takes an integer, "%s" a string.
using TraceArg = std::variant<int32_t, std::string>;
using TraceArgs = std::initializer_list<TraceArg>;

class TAbstractDebug {
public:
    virtual ~TAbstractDebug() = default;
    virtual void Open() = 0;
    virtual void Write(uint8_t level, const std::string& fmt, TraceArgs args) = 0;
    virtual void Close() = 0;
    // Whether a line of this message level would be kept. The search asks it
    // first, so that the texts of a dropped line are never built.
    virtual bool LevelEnabled(uint8_t level) const = 0;
};

using TMovesList = std::vector<std::string>;
using TValuesList = std::vector<int32_t>;

constexpr uint8_t kMinimax = 0;
constexpr uint8_t kAlfaBeta = 1;

// The algorithm an engine request names: "minimax" or "alfabeta", letter case
// included; any other keyword raises "Algoritmo sconosciuto".
uint8_t AlgorithmOf(const std::string& keyword);
// The keyword that names the algorithm in a request: "minimax" for kMinimax,
// "alfabeta" otherwise (the settings hold only the two).
std::string AlgorithmKeyword(uint8_t algorithm);

int32_t WinValue();

// How many moves the searches of the calling thread have played since the
// thread started: the measure of work that the benchmarks report per second.
// Each thread has its own count, so a search on another thread neither
// disturbs nor adds to it.
uint64_t PositionsPlayed();

// The values these return are seen from the side to move in the given position.
bool FindBestMove(uint8_t algorithm, TAbstractDebug& debug, int32_t depth,
                  TAbstractPosition& position, TAbstractMove& bestMove, int32_t& value);
bool FindBestMoveText(uint8_t algorithm, TAbstractDebug& debug, int32_t depth,
                      TAbstractPosition& position, std::string& bestText, int32_t& value);
bool EvaluateMoves(uint8_t algorithm, TAbstractDebug& debug, int32_t depth,
                   TAbstractPosition& position, TMovesList& moves, TValuesList& values);

}  // namespace searchcore
