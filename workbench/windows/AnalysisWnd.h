// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window "Analisi completa": the solution of the problem on the board
// under its stipulation (keys with their threats, the defences and White's
// continuations down to the last move, tries with their refutations, set
// play) as a problem column the user opens and closes. The solving runs
// beside the window, which stays responsive and shows how far it has come:
// after a quarter of a second the hourglass shows, and "Interrompi" stops
// it at any time. Choosing a line shows its position on the main board,
// over the problem, which stays as it is; closing the window, or choosing a
// line without moves, shows the problem again. A twinned problem's
// positions are tabs above the solution: choosing one shows it on the
// board and solves it under its own stipulation.

#include <QDialog>
#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "BoardViewU.h"
#include "Game.h"
#include "Hourglass.h"
#include "SolutionTreeU.h"
#include "Solver.h"
#include "Stipulation.h"
#include "Twins.h"

class QLabel;
class QModelIndex;
class QPushButton;
class QSpinBox;
class QStandardItem;
class QStandardItemModel;
class QTabBar;
class QTimer;
class QTreeView;

namespace workbench {

// What the window asks of the main window and hands it.
struct TAnalysisLinks {
    // The problem's position with its rights, and what it asks, as the main
    // window holds them.
    std::function<TBoard()> Problem;
    std::function<TStipulation()> Stipulation;
    // The board shows the position of a line chosen over the problem, with
    // the line's last move, and the problem again.
    std::function<void(const TBoard&, const std::optional<TMoveSquares>&)> ShowPosition;
    std::function<void()> HidePosition;
    // The problem's twins, when it has any.
    std::function<std::vector<TTwin>()> Twins;
};

class TAnalysisWnd : public QDialog {
    Q_OBJECT

public:
    TAnalysisWnd(TAnalysisLinks links, QWidget* parent);
    ~TAnalysisWnd() override;

    QSpinBox* TryLimitEdt;
    QPushButton* AnalyseBtn;
    QPushButton* StopBtn;
    // What is solved, and how far the solving has come.
    QLabel* StipulationLbl;
    QLabel* ProgressLbl;
    QLabel* EngineNoteLbl;
    // The diagram ("a)", unless it is a zero position) and each twin; hidden
    // for a problem without twins.
    QTabBar* TwinsBar;
    QTreeView* AnalysisTree;

    // Shows the window, the first time beside the main window, and solves
    // the problem's position (saved here) under its rights and its
    // stipulation; "Analizza" does so again. With Black to move there is
    // nothing to solve, as every stipulation solved has White play first,
    // and the window says so.
    void Analyse();
    // Whether a solving is running.
    bool Running() const { return FWorker.joinable(); }
    // The problem column shown, every line one under the other, in chess
    // notation, after the twin it belongs to ("gemello d) Continued move a6
    // a1") for a twinned problem; empty while none is.
    std::vector<std::string> ShownLines() const;
    // The board changed: the solution shown no longer belongs to it.
    void Forget();
    // The position solved, while a solution is shown; null otherwise.
    const TBoard* ShownProblem() const;
    // The moves of the lines name their pieces so; the tree shown is
    // written again.
    void SetPieceNotation(TPieceNotation pieces);
    // The main board shows the position one move before or after the one
    // shown of the chosen line (direction -1 or 1), from the diagram to the
    // line's end; ← and → in the tree do it. False when there is none.
    bool StepInLine(int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A solving has ended (completed or stopped) and is shown.
    void Finished();

private:
    void Start();
    // Solves the position of the tab chosen: the diagram or a twin.
    void SolveChosen();
    // The tabs of the problem's positions, from its twins.
    void FillTwinsBar();
    // The board shows the position solved: the twin chosen, or the problem.
    void ShowSolvedPosition();
    void Stop();
    // The solution, the engine's verdict beside a mate in two, or the
    // reason there is none.
    void Show(int generation, const TSolution& solution, const std::string& verdict, const std::string& error);
    void ShowProgress();
    void ShowLine(const QModelIndex& index);
    // The chosen line's position after its first plies moves.
    void ShowLinePly(const TSolutionLine& line, size_t plies);
    // The line of the tree's current item; null for none.
    const TSolutionLine* CurrentLine() const;
    // The tree of the solution shown, in the notation chosen.
    void FillTree();
    // The line and the lines below it, under parent.
    void AddLine(QStandardItem& parent, const TSolutionLine& line);

    TAnalysisLinks FLinks;
    TPieceNotation FPieces = TPieceNotation::Letters;
    // How many moves of the chosen line the board shows.
    size_t FPlies = 0;
    bool FPlaced = false;
    // The problem as the main window holds it, and the position solved:
    // the diagram or the twin chosen, each under its own stipulation.
    TBoard FDiagram;
    TStipulation FDiagramStipulation = kDirectMateInTwo;
    std::vector<TTwin> FTwins;
    // Each tab's position: the diagram's is shown as the problem.
    struct TTwinTab {
        TBoard Board;
        TStipulation Stipulation;
        std::string Fault;
        bool Diagram = false;
    };
    std::vector<TTwinTab> FTabs;
    // The tab chosen; null for a problem without twins.
    const TTwinTab* ChosenTab() const;
    TBoard FProblem;
    TStipulation FStipulation = kDirectMateInTwo;
    // The solution shown, or why there is none, and its tree.
    TSolution FSolution;
    std::string FError;
    std::vector<TSolutionLine> FColumn;
    // The lines of the tree by the number each item holds.
    std::vector<const TSolutionLine*> FItemLines;
    QStandardItemModel* FModel;
    std::thread FWorker;
    std::atomic<bool> FStop{false};
    // Counts the solvings started: one that ends after another has started,
    // or after the board changed, is not shown.
    int FGeneration = 0;
    // The last progress the solving threads reported, and the time since
    // the start, shown a few times a second.
    std::mutex FProgressMutex;
    TSolveProgress FProgress;
    QElapsedTimer FElapsed;
    QTimer* FProgressTimer;
    QTimer* FHourglassTimer;
    std::optional<ui::Hourglass> FHourglass;
};

}  // namespace workbench
