// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stockfish.h"

#include <cerrno>
#include <cstring>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace chesstest {

namespace {

constexpr int kTimeoutMs = 120000;

}  // namespace

Stockfish::Stockfish(const std::string& path)
{
    // An engine that ends early must give an error here, not kill the tests.
    std::signal(SIGPIPE, SIG_IGN);
    int toEngine[2];
    int fromEngine[2];
    if (pipe(toEngine) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    if (pipe(fromEngine) != 0) {
        close(toEngine[0]);
        close(toEngine[1]);
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toEngine[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromEngine[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, toEngine[1]);
    posix_spawn_file_actions_addclose(&actions, fromEngine[0]);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const int rc = posix_spawn(&FPid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toEngine[0]);
    close(fromEngine[1]);
    FToEngine = toEngine[1];
    FFromEngine = fromEngine[0];
    if (rc != 0) {
        FPid = -1;
        close(FToEngine);
        close(FFromEngine);
        FToEngine = FFromEngine = -1;
        throw std::runtime_error("cannot start " + path + ": " + std::strerror(rc));
    }
    Send("uci");
    while (ReadLine() != "uciok") {
    }
    Send("isready");
    while (ReadLine() != "readyok") {
    }
}

Stockfish::~Stockfish()
{
    if (FToEngine != -1) {
        const std::string quit = "quit\n";
        [[maybe_unused]] const ssize_t n = write(FToEngine, quit.data(), quit.size());
        close(FToEngine);
    }
    if (FFromEngine != -1)
        close(FFromEngine);
    if (FPid > 0) {
        int status = 0;
        waitpid(FPid, &status, 0);
    }
}

void Stockfish::Send(const std::string& line)
{
    const std::string text = line + "\n";
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(FToEngine, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("write to stockfish: ") + std::strerror(errno));
        }
        done += static_cast<size_t>(n);
    }
}

std::string Stockfish::ReadLine()
{
    for (;;) {
        const size_t eol = FBuffer.find('\n');
        if (eol != std::string::npos) {
            std::string line = FBuffer.substr(0, eol);
            FBuffer.erase(0, eol + 1);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        pollfd p{FFromEngine, POLLIN, 0};
        const int ready = poll(&p, 1, kTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            throw std::runtime_error("stockfish does not answer");
        char chunk[4096];
        const ssize_t n = read(FFromEngine, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw std::runtime_error("stockfish ended its output");
        FBuffer.append(chunk, static_cast<size_t>(n));
    }
}

Stockfish::PerftResult Stockfish::Perft(const std::string& fen, int depth)
{
    Send("position fen " + fen);
    Send("go perft " + std::to_string(depth));
    PerftResult result;
    const std::string nodesPrefix = "Nodes searched: ";
    for (;;) {
        const std::string line = ReadLine();
        if (line.rfind(nodesPrefix, 0) == 0) {
            result.nodes = std::stoull(line.substr(nodesPrefix.size()));
            return result;
        }
        const size_t colon = line.find(": ");
        if (colon != std::string::npos && colon >= 4 && colon <= 5)
            result.divide[line.substr(0, colon)] = std::stoull(line.substr(colon + 2));
    }
}

int Stockfish::MateScore(const std::string& fen, int moves)
{
    Send("ucinewgame");
    Send("position fen " + fen);
    // Searched to a fixed depth it may report a longer mate than there is;
    // told the mate to look for it keeps on until it finds it (or, being
    // mated, until its deepest depth), a fifth of a second at most.
    Send("go mate " + std::to_string(moves) + " movetime 200");
    int mate = 0;
    for (;;) {
        const std::string line = ReadLine();
        if (line.rfind("bestmove", 0) == 0)
            return mate;
        const size_t score = line.find(" score ");
        if (line.rfind("info", 0) != 0 || score == std::string::npos)
            continue;
        const std::string kind = " score mate ";
        mate = line.compare(score, kind.size(), kind) == 0 ? std::stoi(line.substr(score + kind.size())) : 0;
    }
}

}  // namespace chesstest
