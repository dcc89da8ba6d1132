// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game window: holds the one game in progress, draws the board, takes
// the human players' moves by mouse and asks the engine for the computer's,
// and opens the program's other windows.

#include <QMainWindow>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "BoardGeometryU.h"
#include "EngineRequestU.h"
#include "GameU.h"

class QKeyEvent;
class QToolBar;
class QToolButton;

namespace ui {
class TSimpleStatusBar;
}

namespace filetto {

class TBoardImage;
struct TFilettoWindows;

class TMainFrm : public QMainWindow {
    Q_OBJECT

public:
    // The engine that chooses the computer's moves: given the engine request
    // and the position string, it gives the answer.
    using TComputerEngine = std::function<TEngineAnswer(const std::string& request, const std::string& position)>;

    explicit TMainFrm(TFilettoWindows& windows);

    // Starts a game of the given type (0..3) once the engine answers; a game
    // in progress is discarded. The computer moves at once when it begins.
    void StartGame(int gameType);
    // Places the mark of the player to move in the cell at the column and
    // row (0..2); returns its number, or 0 when the cell is taken.
    int32_t PlayMove(int32_t column, int32_t row);
    // A click at the point of the picture.
    void HumanMove(int32_t x, int32_t y);
    // Plays the computer's moves for as long as the computer is to move.
    void PlayComputer();
    // The engine's next move as column and row, and the search time it gave.
    void GetComputerMove(int32_t& column, int32_t& row, std::string& timeText);
    void ShowStatus();
    void DrawBoard();

    const TGame& Game() const { return FGame; }
    const TBoardGeometry& Geometry() const { return FGeometry; }
    // Replaces the engine that the link dialog selects.
    void SetComputerEngine(TComputerEngine engine);

    void NewGameBtnClick();
    void LinkBtnClick();
    void AboutBtnClick();
    void DebugBtnClick();
    // The move list window has closed, by this window's button or its own.
    void MoveListClosed();
    void ChbImgMouseDown(int x, int y);
    void FormResize();

private:
    bool FormKeyDown(const QKeyEvent& key);
    // The internal engine or the external one, as the link dialog says.
    TEngineAnswer AskSelectedEngine(const std::string& request, const std::string& position);
    QToolButton* AddToolButton(const QString& name, const QIcon& icon, const QString& hint);

    TFilettoWindows& FWindows;
    TGame FGame;
    TBoardGeometry FGeometry;
    // When the human now to move began the turn.
    std::chrono::steady_clock::time_point FStartTime;
    TComputerEngine FComputerEngine;

    QToolBar* ToolBar;
    QToolButton* DebugBtn;
    TBoardImage* ChbImg;
    ui::TSimpleStatusBar* StatusBar;
};

}  // namespace filetto
