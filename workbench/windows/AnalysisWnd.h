// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window "Analisi completa": the whole analysis of the problem on the
// board (keys, threats, variations, tries, set play) as a problem column.
// The analysis runs beside the window, which stays responsive: after a
// quarter of a second the hourglass shows and "Interrompi" stops it.
// Choosing a line shows its position on the main board, over the problem,
// which stays as it is; closing the window, or choosing a line without
// moves, shows the problem again.

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AnalysisTextU.h"
#include "BoardViewU.h"
#include "Hourglass.h"
#include "Game.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;

namespace workbench {

// What the window asks of the main window and hands it.
struct TAnalysisLinks {
    // The problem's position with its rights, as the main window holds it.
    std::function<TBoard()> Problem;
    // The board shows the position of a line chosen over the problem, with
    // the line's last move, and the problem again.
    std::function<void(const TBoard&, const std::optional<TMoveSquares>&)> ShowPosition;
    std::function<void()> HidePosition;
};

class TAnalysisWnd : public QDialog {
    Q_OBJECT

public:
    TAnalysisWnd(TAnalysisLinks links, QWidget* parent);
    ~TAnalysisWnd() override;

    QSpinBox* TryLimitEdt;
    QPushButton* AnalyseBtn;
    QPushButton* StopBtn;
    QLabel* EngineNoteLbl;
    QListWidget* AnalysisList;

    // Shows the window, the first time beside the main window, and analyses
    // the problem's position (saved here) under its rights; "Analizza" does
    // so again. With Black to move there is nothing to analyse, as the
    // analysis asks whether White mates in two, and the window says so.
    void Analyse();
    // Whether an analysis is running.
    bool Running() const { return FWorker.joinable(); }
    // The problem column shown, in chess notation; empty while none is.
    std::vector<std::string> ShownLines() const;
    // The board changed: the analysis shown no longer belongs to it.
    void Forget();
    // The position analysed, while an analysis is shown; null otherwise.
    const TBoard* ShownProblem() const;
    // The moves of the lines name their pieces so; the column shown is
    // written again.
    void SetPieceNotation(TPieceNotation pieces);
    // The main board shows the position one move before or after the one
    // shown of the chosen line (direction -1 or 1), from the diagram to the
    // line's end; ← and → in the list do it. False when there is none.
    bool StepInLine(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // An analysis has ended (completed or stopped) and is shown.
    void Finished();

private:
    void Start();
    void Stop();
    void Show(int generation, const TAnalysis& analysis);
    void ShowLine(int row);
    // The position after the first plies moves of the chosen line.
    void ShowLinePly(int row, size_t plies);
    // The column of the analysis shown, in the notation chosen.
    void FillColumn();

    TAnalysisLinks FLinks;
    TPieceNotation FPieces = TPieceNotation::Letters;
    std::optional<TAnalysis> FAnalysis;
    // How many moves of the chosen line the board shows.
    size_t FPlies = 0;
    bool FPlaced = false;
    TBoard FProblem;
    std::string FBoard;
    std::vector<TColumnLine> FColumn;
    std::thread FWorker;
    std::atomic<bool> FStop{false};
    // Counts the analyses started: one that ends after another has started,
    // or after the board changed, is not shown.
    int FGeneration = 0;
    QTimer* FHourglassTimer;
    std::optional<ui::Hourglass> FHourglass;
};

}  // namespace workbench
