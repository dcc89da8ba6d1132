// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One game of the filetto as the game window plays it: who plays for each
// side, the board, the move count and the state of the game. It keeps its
// own game-over test; the engine is asked only for the computer's choice.

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace filetto {

enum TGameState : uint8_t {
    NoGame = 0,
    HumanToMove = 1,
    ComputerToMove = 2,
    Drawn = 3,
    Won = 4,
    // Ended by a move that could not be played; only a new game goes on.
    Interrupted = 5,
};

// The kinds of game, in the order the new-game dialog lists them.
enum TGameType : int {
    HumanVsHuman = 0,
    HumanVsComputer = 1,
    ComputerVsHuman = 2,
    ComputerVsComputer = 3,
};

class TGame {
public:
    // [0]: player 1 (X) is the computer; [1]: player 2 (O) is the computer.
    std::array<bool, 2> IsComputer{false, false};
    // Marks placed in this game, 0..9.
    uint8_t MoveCount = 0;
    TGameState GameState = NoGame;
    // The cells 1..9 as a position string: a space, "X" or "O" each.
    std::string Board = std::string(9, ' ');

    // A new game of the given type (0..3) on the empty board; the game in
    // progress, if any, is discarded.
    void Start(int gameType);

    // Marks the cell in the given column and row (0..2) for the player to
    // move. Returns the cell number 1..9, or 0 when the cell is taken and
    // nothing changed.
    int32_t PlayMove(int32_t column, int32_t row);

    // A line on the board gives state Won, a full board state Drawn; true in
    // both cases. Otherwise false and the state is left alone.
    bool CheckGameOver();

    // Ends the game where it stands: the player to move cannot move.
    void Interrupt() { GameState = Interrupted; }

    // Whether the cell number names an empty cell of the board.
    bool IsFreeCell(int32_t cell) const;

    // 1 or 2.
    int32_t PlayerToMove() const { return MoveCount % 2 + 1; }
    int32_t PlayerWhoMovedLast() const { return 2 - MoveCount % 2; }

    // The status bar's text for the state; raises "Errore" when no game has
    // been started.
    std::string StatusText() const;

private:
    // The state for the player who is now to move.
    void GiveTurn();
};

// The move list's time of a human move: whole seconds, truncated.
std::string HumanMoveTimeText(std::chrono::steady_clock::duration elapsed);
// The move list's time of a computer move: the engine's time in
// milliseconds and " millisec.", the unit alone when no time was asked for.
std::string ComputerMoveTimeText(const std::string& engineTime);

}  // namespace filetto
