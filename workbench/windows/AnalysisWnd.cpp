// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnalysisWnd.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "Error.h"
#include "Game.h"
#include "InternalEngine.h"
#include "PositionRightsU.h"
#include "PositionTextU.h"
#include "QtGlue.h"

namespace workbench {

namespace {

using ui::Named;
using ui::Q;

// The hourglass shows once a solving has run this long.
constexpr int kHourglassAfterMs = 250;
// How often the progress is shown while the solving runs.
constexpr int kProgressEveryMs = 200;
// The item's role that holds the number of its line.
constexpr int kLineRole = Qt::UserRole + 1;

// "1,5 s"
QString SecondsText(qint64 milliseconds)
{
    // Tenths are cut off, not rounded: 1574 ms gives 1 and 574 / 100 = 5, so "1,5 s".
    return QString("%1,%2 s").arg(milliseconds / 1000).arg(milliseconds % 1000 / 100);
}

// The solution, or the reason it cannot be had, with the engine's verdict
// beside a mate in two.
struct TSolved {
    TSolution Solution;
    // Stays empty for other stipulations and for a refused solution.
    std::string Verdict;
    // When not empty, FillTree shows this text in place of the solution.
    std::string Error;
};

// Runs on the worker thread and uses nothing but its arguments, so it touches no widget. A
// searchcore::Error is turned into text here because an exception leaving a thread's function
// would end the program.
TSolved SolveBoard(const std::string& board, const chess::TRights& rights, const TStipulation& stipulation,
                   const TSolveOptions& options)
{
    TSolved solved;
    try {
        chess::TPosition position;
        position.SetFromString("bianco", board);
        solved.Solution = Solve(position, rights, stipulation, options);
        if (stipulation == kDirectMateInTwo && !solved.Solution.Refused()) {
            const std::string answer = AnswerOrError("alfabeta,n,n", board);
            // Keeps the answer up to its first comma; without a comma the whole answer is kept.
            solved.Verdict = answer.substr(0, answer.find(','));
        }
    } catch (const searchcore::Error& error) {
        solved.Error = error.what();
    }
    return solved;
}

}  // namespace

TAnalysisWnd::TAnalysisWnd(TAnalysisLinks links, QWidget* parent) : QDialog(parent), FLinks(std::move(links))
{
    setObjectName("AnalysisWnd");
    setWindowTitle("Analisi completa");
    resize(520, 560);

    TryLimitEdt = Named(new QSpinBox(this), "TryLimitEdt");
    TryLimitEdt->setRange(1, kMostTryRefutations);
    AnalyseBtn = Named(new QPushButton("Analizza", this), "AnalyseBtn");
    StopBtn = Named(new QPushButton("Interrompi", this), "StopBtn");
    StopBtn->setEnabled(false);
    StipulationLbl = Named(new QLabel(this), "StipulationLbl");
    ProgressLbl = Named(new QLabel(this), "ProgressLbl");
    EngineNoteLbl = Named(new QLabel(this), "EngineNoteLbl");
    EngineNoteLbl->setWordWrap(true);
    EngineNoteLbl->hide();
    TwinsBar = Named(new QTabBar(this), "TwinsBar");
    TwinsBar->setExpanding(false);
    TwinsBar->hide();
    FModel = new QStandardItemModel(this);
    AnalysisTree = Named(new QTreeView(this), "AnalysisTree");
    AnalysisTree->setModel(FModel);
    AnalysisTree->setHeaderHidden(true);
    AnalysisTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AnalysisTree->setUniformRowHeights(true);
    // A long line (the non-defences of a key) is shown whole, the tree
    // scrolling sideways for it.
    AnalysisTree->setTextElideMode(Qt::ElideNone);
    AnalysisTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    AnalysisTree->header()->setStretchLastSection(false);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel("Confutazioni al più per tentativo:", this));
    options->addWidget(TryLimitEdt);
    options->addStretch();
    options->addWidget(AnalyseBtn);
    options->addWidget(StopBtn);
    auto* state = new QHBoxLayout;
    state->addWidget(StipulationLbl);
    state->addStretch();
    state->addWidget(ProgressLbl);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addLayout(state);
    layout->addWidget(EngineNoteLbl);
    layout->addWidget(TwinsBar);
    layout->addWidget(AnalysisTree);

    FHourglassTimer = new QTimer(this);
    FHourglassTimer->setSingleShot(true);
    connect(FHourglassTimer, &QTimer::timeout, this, [this] {
        if (Running())
            FHourglass.emplace();
    });
    FProgressTimer = new QTimer(this);
    FProgressTimer->setInterval(kProgressEveryMs);
    connect(FProgressTimer, &QTimer::timeout, this, [this] { ShowProgress(); });
    connect(AnalyseBtn, &QPushButton::clicked, this, [this] { Start(); });
    // FTabs is empty for a problem without twins, and then a change of tab starts nothing.
    // FillTwinsBar silences this signal while it rebuilds the tabs.
    connect(TwinsBar, &QTabBar::currentChanged, this, [this](int) {
        if (!FTabs.empty())
            SolveChosen();
    });
    // Just raises the flag and does not wait. The worker then ends by itself and delivers what it
    // has through Show, which sets the buttons back; Stop() is the one that waits.
    connect(StopBtn, &QPushButton::clicked, this, [this] { FStop = true; });
    // Has to come after setModel, which gives the view a new selection model.
    connect(AnalysisTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { ShowLine(index); });
    // A line's position is shown only while the window is open.
    connect(this, &QDialog::finished, this, [this] { FLinks.HidePosition(); });
    AnalysisTree->installEventFilter(this);
}

TAnalysisWnd::~TAnalysisWnd()
{
    // The worker writes to FProgress and reads FStop through this window, so it must have ended
    // before the members go. Destroying a std::thread that was not joined would also end the
    // program.
    Stop();
}

void TAnalysisWnd::Analyse()
{
    // Placed at the first showing only; later the window stays where the user has moved it.
    if (!FPlaced && parentWidget() != nullptr) {
        // Beside the main window, where the board the lines are shown on
        // stays in sight, as far as the screen allows.
        FPlaced = true;
        const QRect main = parentWidget()->frameGeometry();
        QPoint place = main.topRight() + QPoint(8, 0);
        if (const QScreen* screen = parentWidget()->screen()) {
            const QRect room = screen->availableGeometry();
            // The outer max lets the left edge win when the window is wider than the screen. On a
            // screen from 0 to 1919, a window 520 wide that would start at 1708 is put at 1399.
            place.setX(std::max(room.left(), std::min(place.x(), room.right() - frameGeometry().width())));
            place.setY(std::max(room.top(), std::min(place.y(), room.bottom() - frameGeometry().height())));
        }
        move(place);
    }
    show();
    raise();
    Start();
}

void TAnalysisWnd::Start()
{
    // The problem is kept as it is now, so that changing tabs later solves twins of the same
    // diagram. An earlier solving may still be running at this point; it works on its own copies,
    // and SolveChosen stops it.
    FDiagram = FLinks.Problem();
    FDiagramStipulation = FLinks.Stipulation();
    FTwins = FLinks.Twins ? FLinks.Twins() : std::vector<TTwin>();
    FillTwinsBar();
    SolveChosen();
}

void TAnalysisWnd::FillTwinsBar()
{
    FTabs.clear();
    // Removing and adding tabs changes the current one, and each such signal would start a solving
    // of its own. Start calls SolveChosen once when the bar is ready.
    const QSignalBlocker quiet(TwinsBar);
    while (TwinsBar->count() > 0)
        TwinsBar->removeTab(0);
    TwinsBar->setVisible(!FTwins.empty());
    if (FTwins.empty())
        return;
    const std::string side = FDiagram.Rights.SideToMove == chess::White ? " w" : " b";
    if (!FromZeroPosition(FTwins)) {
        // FTabs and the bar are filled in step, one entry for each tab, because ChosenTab uses the
        // bar's index in FTabs.
        FTabs.push_back({FDiagram, FDiagramStipulation, {}, true});
        TwinsBar->addTab("a) diagramma");
    }
    const std::vector<chess::TPlacedPiece> pieces = ReadPositionText(BoardToFen(FDiagram));
    const std::vector<TTwinPosition> twins = TwinPositions(pieces, FDiagramStipulation, FTwins);
    for (size_t i = 0; i < twins.size(); ++i) {
        // Begins as a copy of the diagram, and stays one when the twin has a fault; SolveChosen
        // then shows the fault and solves nothing.
        TTwinTab tab{FDiagram, twins[i].Stipulation, twins[i].Fault, false};
        // The twin's pieces go through a position text that takes the side to move from the
        // diagram and names no castling right and no en passant square.
        if (tab.Fault.empty())
            ImportPositionText(tab.Board, chess::FenPlacementOf(twins[i].Pieces) + side + " - - 0 1");
        FTabs.push_back(std::move(tab));
        TwinsBar->addTab(Q(TwinName(FTwins, i) + ") " + FTwins[i].Text));
    }
    TwinsBar->setCurrentIndex(0);
}

const TAnalysisWnd::TTwinTab* TAnalysisWnd::ChosenTab() const
{
    if (FTabs.empty())
        return nullptr;
    // The clamp covers the -1 a tab bar gives when it has no current tab. The pointer holds until
    // FillTwinsBar fills FTabs again.
    return &FTabs[static_cast<size_t>(std::clamp(TwinsBar->currentIndex(), 0, static_cast<int>(FTabs.size()) - 1))];
}

void TAnalysisWnd::ShowSolvedPosition()
{
    // A twin's position is on the board while its tab is chosen; the
    // diagram is the problem itself.
    const TTwinTab* tab = ChosenTab();
    if (tab != nullptr && !tab->Diagram && tab->Fault.empty())
        FLinks.ShowPosition(tab->Board, std::nullopt);
    else
        FLinks.HidePosition();
}

void TAnalysisWnd::SolveChosen()
{
    // Must come first: FWorker is given a new thread below, and assigning to a std::thread that is
    // still joinable ends the program.
    Stop();
    // The worker just stopped may already have queued its result. Raising the number makes Show
    // drop it instead of putting it under the new problem.
    ++FGeneration;
    const TTwinTab* tab = ChosenTab();
    FProblem = tab != nullptr ? tab->Board : FDiagram;
    FStipulation = tab != nullptr ? tab->Stipulation : FDiagramStipulation;
    // The line chosen goes with the column it stood in.
    ShowSolvedPosition();
    FColumn.clear();
    // Its pointers lead into FColumn, so the two are emptied together, and before the model: a
    // late change of the current row then finds no line in ShowLine.
    FItemLines.clear();
    FModel->clear();
    EngineNoteLbl->hide();
    ProgressLbl->clear();
    StipulationLbl->setText(Q(StipulationText(FStipulation) + " — " + StipulationName(FStipulation)));
    if (tab != nullptr && !tab->Fault.empty()) {
        FModel->appendRow(new QStandardItem(Q(tab->Fault)));
        return;
    }
    // A helpmate's stipulation says who moves first, whatever the board says.
    if (FProblem.Rights.SideToMove != chess::White && FStipulation.Play != TPlay::Help) {
        FModel->appendRow(new QStandardItem(Q(kWhiteToMoveNeeded)));
        return;
    }
    FModel->appendRow(new QStandardItem("analisi in corso..."));
    AnalyseBtn->setEnabled(false);
    StopBtn->setEnabled(true);
    // Lowered after Stop() has joined the old worker and before the new one starts; left raised,
    // it would tell the new solving to stop at once.
    FStop = false;
    {
        const std::lock_guard lock(FProgressMutex);
        FProgress = {};
    }
    FElapsed.start();
    ShowProgress();
    FProgressTimer->start();
    FHourglassTimer->start(kHourglassAfterMs);
    TSolveOptions options;
    options.TryLimit = TryLimitEdt->value();
    options.Stop = &FStop;
    options.Threads = 0;
    options.HelpSetPlay = true;
    // Called from the solving side, so it just stores the figures under the lock. The timer reads
    // them on the window's thread, where widgets may be touched.
    options.Progress = [this](const TSolveProgress& progress) {
        const std::lock_guard lock(FProgressMutex);
        FProgress = progress;
    };
    // The thread gets copies of the board, rights, stipulation and options, so the window's own
    // fields can change meanwhile. The generation goes along to mark whose result it is.
    FWorker = std::thread([this, generation = FGeneration, board = FProblem.BoardToString(),
                           rights = FProblem.Rights, stipulation = FStipulation, options] {
        // The solution reaches the window through its event queue.
        auto solved = std::make_shared<TSolved>(SolveBoard(board, rights, stipulation, options));
        // Queued with this window as its context, so Show runs on the window's thread, and the
        // call is dropped if the window is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this, generation, solved] { Show(generation, solved->Solution, solved->Verdict, solved->Error); },
            Qt::QueuedConnection);
    });
}

// Blocks until the worker has seen the flag and ended. A result it has already queued stays in the
// queue, which is why SolveChosen and Forget raise FGeneration afterwards.
void TAnalysisWnd::Stop()
{
    if (!Running())
        return;
    FStop = true;
    FWorker.join();
}

void TAnalysisWnd::ShowProgress()
{
    TSolveProgress progress;
    {
        const std::lock_guard lock(FProgressMutex);
        progress = FProgress;
    }
    // While solving, the window's own clock runs on between reports; afterwards the time is the
    // one Show stored from the solution.
    const qint64 milliseconds = Running() ? FElapsed.elapsed() : progress.Milliseconds;
    // The threads report after each first move done; until the first one
    // the time alone tells the solving goes on.
    if (progress.FirstMoves == 0 && progress.Nodes == 0) {
        ProgressLbl->setText("prima mossa in corso — " + SecondsText(milliseconds));
        return;
    }
    ProgressLbl->setText(QString("prime mosse %1 di %2 — %3 posizioni — %4")
                             .arg(progress.FirstMovesDone)
                             .arg(progress.FirstMoves)
                             .arg(QLocale(QLocale::Italian).toString(static_cast<qulonglong>(progress.Nodes)))
                             .arg(SecondsText(milliseconds)));
}

void TAnalysisWnd::Show(int generation, const TSolution& solution, const std::string& verdict,
                        const std::string& error)
{
    // A result of generation 3 that arrives when FGeneration is 4 belongs to a problem no longer
    // shown, and must not touch the new solving's worker or timers.
    if (generation != FGeneration)
        return;
    // Queuing this call was the worker's last act, so the wait is short. It comes before
    // ShowProgress and FillTree's readers, which go by Running().
    if (Running())
        FWorker.join();
    FHourglassTimer->stop();
    FHourglass.reset();
    FProgressTimer->stop();
    {
        const std::lock_guard lock(FProgressMutex);
        FProgress.Nodes = solution.Nodes;
        FProgress.Milliseconds = solution.Milliseconds;
    }
    ShowProgress();
    AnalyseBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    FSolution = solution;
    FError = error;
    FillTree();
    // The keys open on their defences; deeper play opens on demand.
    AnalysisTree->expandToDepth(0);
    // The note needs no hiding here, as SolveChosen hid it before the solving began.
    if (DiffersFromEngine(solution, verdict)) {
        EngineNoteLbl->setText(Q("Il motore risponde \"" + verdict
                                 + "\": le sue regole non conoscono la promozione a torre o alfiere, né "
                                   "l'en passant e l'arrocco secondo la storia della posizione."));
        EngineNoteLbl->show();
    }
    // Comes last, when the column is filled and the worker joined, so a receiver can already call
    // ShownLines and ShownProblem.
    emit Finished();
}

void TAnalysisWnd::FillTree()
{
    // Replacing the column frees the lines FItemLines points to, hence the clearing and refilling
    // below. FColumn must then stay unchanged until the next filling.
    FColumn = FError.empty() ? SolutionTree(FSolution, FPieces)
                             : std::vector<TSolutionLine>{{FError, {}, false, false, {}}};
    FItemLines.clear();
    const QSignalBlocker quiet(AnalysisTree->selectionModel());
    FModel->clear();
    for (const TSolutionLine& line : FColumn)
        AddLine(*FModel->invisibleRootItem(), line);
}

void TAnalysisWnd::SetPieceNotation(TPieceNotation pieces)
{
    // Kept even when there is no column to redraw, so that the next solution is written in it.
    FPieces = pieces;
    if (FColumn.empty() || Running())
        return;
    // The same lines come again in the same order: what was open and
    // chosen stays so.
    std::vector<int> open;
    const QModelIndex current = AnalysisTree->currentIndex();
    // Read before FillTree, since clearing the model makes the old index invalid; the line's
    // number survives it.
    const QVariant chosen = current.data(kLineRole);
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < FModel->rowCount(parent); ++row) {
            const QModelIndex index = FModel->index(row, 0, parent);
            if (AnalysisTree->isExpanded(index))
                open.push_back(index.data(kLineRole).toInt());
            walk(index);
        }
    };
    walk({});
    FillTree();
    const std::function<void(const QModelIndex&)> reopen = [&](const QModelIndex& parent) {
        for (int row = 0; row < FModel->rowCount(parent); ++row) {
            const QModelIndex index = FModel->index(row, 0, parent);
            const int number = index.data(kLineRole).toInt();
            if (std::find(open.begin(), open.end(), number) != open.end())
                AnalysisTree->expand(index);
            if (chosen.isValid() && number == chosen.toInt()) {
                // Without the block, choosing the row would call ShowLine and jump to the line's
                // end. Blocked, FPlies and the position on the board stay where the user had
                // stepped to.
                const QSignalBlocker quiet(AnalysisTree->selectionModel());
                AnalysisTree->setCurrentIndex(index);
            }
            reopen(index);
        }
    };
    reopen({});
}

void TAnalysisWnd::AddLine(QStandardItem& parent, const TSolutionLine& line)
{
    auto* item = new QStandardItem(Q(line.Text));
    // The number is the line's place in FItemLines, taken just before it is added. Lines count
    // depth first: a key 0, its first defence 1, the reply to that 2, the next defence 3.
    item->setData(static_cast<int>(FItemLines.size()), kLineRole);
    FItemLines.push_back(&line);
    // The cook and the duals stand out.
    if (line.Marked) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        item->setForeground(Qt::darkRed);
    }
    parent.appendRow(item);
    for (const TSolutionLine& below : line.Below)
        AddLine(*item, below);
}

const TSolutionLine* TAnalysisWnd::CurrentLine() const
{
    const QVariant number = AnalysisTree->currentIndex().data(kLineRole);
    // A row that carries just a message, such as the one shown during the solving, has no number
    // and so gives no line; the same holds when no row is chosen.
    if (!number.isValid() || number.toInt() < 0 || number.toInt() >= static_cast<int>(FItemLines.size()))
        return nullptr;
    return FItemLines[static_cast<size_t>(number.toInt())];
}

void TAnalysisWnd::ShowLine(const QModelIndex& index)
{
    const QVariant number = index.data(kLineRole);
    if (!number.isValid() || number.toInt() < 0 || number.toInt() >= static_cast<int>(FItemLines.size()))
        return;
    const TSolutionLine& line = *FItemLines[static_cast<size_t>(number.toInt())];
    // A line just chosen is shown at its end, with all its moves played.
    ShowLinePly(line, line.Moves.size());
}

void TAnalysisWnd::ShowLinePly(const TSolutionLine& line, size_t plies)
{
    FPlies = plies;
    if (line.Moves.empty() || plies == 0) {
        ShowSolvedPosition();
        return;
    }
    // Each call replays the line from the problem's position, so stepping back needs no undoing of
    // moves. The callers keep plies within the line's length, which the loop relies on.
    TBoard position = FProblem;
    TBoard before = FProblem;
    uint8_t colour = line.BlackFirst ? chess::Black : chess::White;
    for (size_t ply = 0; ply < plies; ++ply) {
        before = position;
        position.ApplyMoveText(colour, EngineTextOfMove(line.Moves[ply].Fields));
        colour = colour == chess::White ? chess::Black : chess::White;
    }
    // The position before is one move behind: after three plies it holds two, so the squares
    // marked are those of the third.
    FLinks.ShowPosition(position, MoveBetween(before, position));
}

bool TAnalysisWnd::StepInLine(int direction)
{
    const TSolutionLine* line = CurrentLine();
    if (line == nullptr)
        return false;
    const size_t last = line->Moves.size();
    // FPlies is unsigned, so stepping back from 0 has to be refused here. In a line of three
    // moves, stepping runs between 0, the problem itself, and 3.
    if ((direction < 0 && FPlies == 0) || (direction > 0 && FPlies >= last))
        return false;
    ShowLinePly(*line, direction < 0 ? FPlies - 1 : FPlies + 1);
    return true;
}

bool TAnalysisWnd::eventFilter(QObject* watched, QEvent* event)
{
    // ← and → step through the chosen line; + and - open and close a line.
    if (watched == AnalysisTree && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if ((key.key() == Qt::Key_Left || key.key() == Qt::Key_Right) && key.modifiers() == Qt::NoModifier) {
            StepInLine(key.key() == Qt::Key_Left ? -1 : 1);
            // Taken even when there was no further step, so the tree does not use the arrows to
            // fold or move. With a modifier held they go on to the tree.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::vector<std::string> TAnalysisWnd::ShownLines() const
{
    // A fault or a refusal written straight into the model leaves FColumn empty, so it counts as
    // nothing shown.
    if (Running() || FColumn.empty())
        return {};
    std::vector<std::string> lines = TreeLines(FColumn);
    // Of a twinned problem, the position the column belongs to.
    if (!FTabs.empty())
        lines.insert(lines.begin(), "gemello " + TwinsBar->tabText(TwinsBar->currentIndex()).toStdString());
    return lines;
}

const TBoard* TAnalysisWnd::ShownProblem() const
{
    // The pointer leads to the window's own copy, which the next SolveChosen overwrites.
    return Running() || FColumn.empty() ? nullptr : &FProblem;
}

void TAnalysisWnd::Forget()
{
    Stop();
    // Show will now ignore a result still queued, so what it would have tidied up, the timers, the
    // hourglass and the buttons, is done here.
    ++FGeneration;
    FHourglassTimer->stop();
    FHourglass.reset();
    FProgressTimer->stop();
    AnalyseBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    FColumn.clear();
    FItemLines.clear();
    FSolution = {};
    FError.clear();
    FModel->clear();
    ProgressLbl->clear();
    EngineNoteLbl->hide();
}

}  // namespace workbench
