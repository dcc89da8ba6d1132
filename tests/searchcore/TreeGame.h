// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A game given as an explicit tree, for testing the searches on trees small
// enough to write down. A node names its children by letter; a move is the
// index of the child. Values are seen from the side that moved into the node.

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AlfaBetaU.h"
#include "DebugU.h"

namespace treegame {

struct Node {
    std::vector<std::string> children;  // names of the child nodes, in move order
    std::optional<int32_t> terminal;    // set for a finished game
    int32_t evaluation = 0;
};

// Counts move objects alive, so a test can see that every one was freed;
// searches on several threads count them at once.
inline std::atomic<int> liveMoves = 0;

class Move : public searchcore::TAbstractMove {
public:
    Move() { ++liveMoves; }
    Move(const Move& other) = delete;
    Move& operator=(const Move& other)
    {
        index = other.index;
        child = other.child;
        return *this;
    }
    ~Move() override { --liveMoves; }
    void Clear() override { index = -1; }
    bool IsValid() const override { return index >= 0; }
    void First(searchcore::TAbstractPosition& p) override;
    bool Next(searchcore::TAbstractPosition& p) override;
    void Assign(const searchcore::TAbstractMove& other) override { *this = static_cast<const Move&>(other); }
    std::string ToString() const override { return index < 0 ? "-" : child; }

    int index = -1;
    std::string child;
};

class Position : public searchcore::TAbstractPosition {
public:
    explicit Position(std::map<std::string, Node> tree, std::string root = "R")
        : tree_(std::move(tree)), path_{std::move(root)} {}

    bool IsValid() const override { return valid; }
    std::unique_ptr<searchcore::TAbstractMove> NewMove() const override { return std::make_unique<Move>(); }
    void DoMove(const searchcore::TAbstractMove& m) override
    {
        const auto& name = static_cast<const Move&>(m).child;
        if (name == throwOnEnter)
            throw std::runtime_error("entered " + name);
        path_.push_back(name);
    }
    void UndoMove(const searchcore::TAbstractMove&) override { path_.pop_back(); }
    bool IsTerminal(int32_t& value) override
    {
        if (!node().terminal)
            return false;
        value = *node().terminal;
        return true;
    }
    int32_t Evaluate() override { return node().evaluation; }
    bool IsWinValue(int32_t value) const override { return value == 1; }
    std::string ToString() const override { return path_.back(); }

    const Node& node() const { return tree_.at(path_.back()); }
    const std::vector<std::string>& path() const { return path_; }

    bool valid = true;
    std::string throwOnEnter;

private:
    std::map<std::string, Node> tree_;
    std::vector<std::string> path_;
};

inline void Move::First(searchcore::TAbstractPosition& p)
{
    index = -1;
    const auto& children = static_cast<Position&>(p).node().children;
    if (!children.empty()) {
        index = 0;
        child = children[0];
    }
}

inline bool Move::Next(searchcore::TAbstractPosition& p)
{
    const auto& children = static_cast<Position&>(p).node().children;
    if (index + 1 >= static_cast<int>(children.size()))
        return false;
    ++index;
    child = children[index];
    return true;
}

// A trace that keeps every line it is given, with the level it came at.
class RecordingDebug : public searchcore::TAbstractDebug {
public:
    explicit RecordingDebug(uint8_t keepUpTo = 1) : keepUpTo_(keepUpTo) {}
    void Open() override { ++opens; }
    void Close() override { ++closes; }
    bool LevelEnabled(uint8_t level) const override { return level <= keepUpTo_; }
    void Write(uint8_t, const std::string& fmt, searchcore::TraceArgs args) override
    {
        lines.push_back(searchcore::FormatTrace(fmt, args));
    }

    std::vector<std::string> lines;
    int opens = 0;
    int closes = 0;

private:
    uint8_t keepUpTo_;
};

}  // namespace treegame
