// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A real chess engine as the reference for move counts: starts
// /usr/games/stockfish as a child process (an argument list, no shell) and
// talks UCI to it over two pipes.

#include <cstdint>
#include <map>
#include <string>
#include <sys/types.h>

namespace chesstest {

class Stockfish {
public:
    // Starts the engine and waits for "uciok"; raises std::runtime_error
    // when it cannot be started or does not answer.
    explicit Stockfish(const std::string& path);
    ~Stockfish();
    Stockfish(const Stockfish&) = delete;
    Stockfish& operator=(const Stockfish&) = delete;

    struct PerftResult {
        std::map<std::string, uint64_t> divide;  // root move (UCI) -> count
        uint64_t nodes = 0;                      // "Nodes searched: X"
    };
    // "position fen <fen>" and "go perft <depth>".
    PerftResult Perft(const std::string& fen, int depth);
    // "position fen <fen>" and "go mate <moves>", for a fifth of a second at most: the
    // last "score mate M" it gives, M counted in moves from the side to
    // move (positive: it mates, negative: it is mated), or 0 when its last
    // score is no mate.
    int MateScore(const std::string& fen, int moves);

private:
    void Send(const std::string& line);
    std::string ReadLine();  // raises after a timeout or at end of output

    pid_t FPid = -1;
    int FToEngine = -1;
    int FFromEngine = -1;
    std::string FBuffer;
};

}  // namespace chesstest
