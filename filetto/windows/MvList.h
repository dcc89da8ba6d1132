// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The move list window: the moves of the current game, who played them,
// the engine's value of each computer move and the time each move took.

#include <QWidget>
#include <cstdint>
#include <string>

class QTableWidget;

namespace filetto {

struct TFilettoWindows;

class TMvListFrm : public QWidget {
    Q_OBJECT

public:
    explicit TMvListFrm(TFilettoWindows& windows);

    // Appends a row; kind is 'H' for a human move, whose value is not shown,
    // or 'C' for a computer move.
    void AddMove(int32_t moveNo, char kind, int32_t player, int32_t cell, int32_t value, const std::string& timeText);
    void ClearMoves();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Stands just right of the game window, and of the debug window when
    // that one is open.
    void FormShow();

    TFilettoWindows& FWindows;
    QTableWidget* ListView1;
};

}  // namespace filetto
