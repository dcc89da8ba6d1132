// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameU.h"

#include "Error.h"
#include "RegoleU.h"

namespace filetto {

void TGame::Start(int gameType)
{
    IsComputer = {gameType == ComputerVsHuman || gameType == ComputerVsComputer,
                  gameType == HumanVsComputer || gameType == ComputerVsComputer};
    MoveCount = 0;
    Board = std::string(kCellCount, kEmpty);
    GiveTurn();
}

int32_t TGame::PlayMove(int32_t column, int32_t row)
{
    const int32_t cell = row * 3 + column + 1;
    if (!IsFreeCell(cell))
        return 0;
    Board[cell - 1] = MoveCount % 2 == 0 ? kMarkX : kMarkO;
    ++MoveCount;
    if (!CheckGameOver())
        GiveTurn();
    return cell;
}

bool TGame::CheckGameOver()
{
    // The rules' own line test; either mark may be asked for, as only the
    // player who has just moved can have completed a line.
    TPosition position;
    position.SetFromString(Board);
    if (position.HasLine(kMarkX) || position.HasLine(kMarkO)) {
        GameState = Won;
        return true;
    }
    if (position.EmptyCount() == 0) {
        GameState = Drawn;
        return true;
    }
    return false;
}

bool TGame::IsFreeCell(int32_t cell) const
{
    return cell >= 1 && cell <= kCellCount && Board[cell - 1] == kEmpty;
}

std::string TGame::StatusText() const
{
    switch (GameState) {
    case HumanToMove:
    case ComputerToMove:
        return "Tocca al giocatore " + std::to_string(PlayerToMove());
    case Drawn:
        return "Partita patta";
    case Won:
        return "Ha vinto il giocatore " + std::to_string(PlayerWhoMovedLast());
    case Interrupted:
        return "Partita interrotta";
    default:
        throw searchcore::Error("Errore");
    }
}

void TGame::GiveTurn()
{
    GameState = IsComputer[MoveCount % 2] ? ComputerToMove : HumanToMove;
}

std::string HumanMoveTimeText(std::chrono::steady_clock::duration elapsed)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count()) + " sec.";
}

std::string ComputerMoveTimeText(const std::string& engineTime)
{
    // The unit stands alone when no time was asked for: the column still
    // says what kind of move the row is.
    return engineTime + " millisec.";
}

}  // namespace filetto
