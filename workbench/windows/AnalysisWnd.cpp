// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnalysisWnd.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "Game.h"
#include "QtGlue.h"

namespace workbench {

namespace {

using ui::Named;
using ui::Q;

// The hourglass shows once an analysis has run this long.
constexpr int kHourglassAfterMs = 250;

}  // namespace

TAnalysisWnd::TAnalysisWnd(TAnalysisLinks links, QWidget* parent) : QDialog(parent), FLinks(std::move(links))
{
    setObjectName("AnalysisWnd");
    setWindowTitle("Analisi completa");
    resize(460, 520);

    TryLimitEdt = Named(new QSpinBox(this), "TryLimitEdt");
    TryLimitEdt->setRange(1, kMostRefutations);
    AnalyseBtn = Named(new QPushButton("Analizza", this), "AnalyseBtn");
    StopBtn = Named(new QPushButton("Interrompi", this), "StopBtn");
    StopBtn->setEnabled(false);
    EngineNoteLbl = Named(new QLabel(this), "EngineNoteLbl");
    EngineNoteLbl->setWordWrap(true);
    EngineNoteLbl->hide();
    AnalysisList = Named(new QListWidget(this), "AnalysisList");
    // A long line (many non-defences, a refusal) shows whole on two.
    AnalysisList->setWordWrap(true);

    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel("Confutazioni al più per tentativo:", this));
    options->addWidget(TryLimitEdt);
    options->addStretch();
    options->addWidget(AnalyseBtn);
    options->addWidget(StopBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(EngineNoteLbl);
    layout->addWidget(AnalysisList);

    FHourglassTimer = new QTimer(this);
    FHourglassTimer->setSingleShot(true);
    connect(FHourglassTimer, &QTimer::timeout, this, [this] {
        if (Running())
            FHourglass.emplace();
    });
    connect(AnalyseBtn, &QPushButton::clicked, this, [this] { Start(); });
    connect(StopBtn, &QPushButton::clicked, this, [this] { FStop = true; });
    connect(AnalysisList, &QListWidget::currentRowChanged, this, [this](int row) { ShowLine(row); });
    // A line's position is shown only while the window is open.
    connect(this, &QDialog::finished, this, [this] { FLinks.HidePosition(); });
    AnalysisList->installEventFilter(this);
}

TAnalysisWnd::~TAnalysisWnd()
{
    Stop();
}

void TAnalysisWnd::Analyse()
{
    if (!FPlaced && parentWidget() != nullptr) {
        // Beside the main window, where the board the lines are shown on
        // stays in sight, as far as the screen allows.
        FPlaced = true;
        const QRect main = parentWidget()->frameGeometry();
        QPoint place = main.topRight() + QPoint(8, 0);
        if (const QScreen* screen = parentWidget()->screen()) {
            const QRect room = screen->availableGeometry();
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
    Stop();
    ++FGeneration;
    // The line chosen goes with the column it stood in.
    FLinks.HidePosition();
    FProblem = FLinks.Problem();
    FBoard = FProblem.BoardToString();
    FColumn.clear();
    AnalysisList->clear();
    EngineNoteLbl->hide();
    if (FProblem.Rights.SideToMove != chess::White) {
        AnalysisList->addItem(Q(kWhiteToMoveNeeded));
        return;
    }
    AnalysisList->addItem("analisi in corso...");
    AnalyseBtn->setEnabled(false);
    StopBtn->setEnabled(true);
    FStop = false;
    FHourglassTimer->start(kHourglassAfterMs);
    const chess::TRights rights = FProblem.Rights;
    FWorker = std::thread([this, generation = FGeneration, board = FBoard, limit = TryLimitEdt->value(), rights] {
        // The analysis reaches the window through its event queue.
        auto analysis = std::make_shared<TAnalysis>(AnalyseBoard(board, limit, &FStop, &rights));
        QMetaObject::invokeMethod(
            this, [this, generation, analysis] { Show(generation, *analysis); }, Qt::QueuedConnection);
    });
}

void TAnalysisWnd::Stop()
{
    if (!Running())
        return;
    FStop = true;
    FWorker.join();
}

void TAnalysisWnd::Show(int generation, const TAnalysis& analysis)
{
    if (generation != FGeneration)
        return;
    if (Running())
        FWorker.join();
    FHourglassTimer->stop();
    FHourglass.reset();
    AnalyseBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    FAnalysis = analysis;
    FillColumn();
    if (DiffersFromEngine(analysis)) {
        EngineNoteLbl->setText(Q("Il motore risponde \"" + analysis.Verdict
                                 + "\": le sue regole non conoscono la promozione a torre o alfiere, né "
                                   "l'en passant e l'arrocco secondo la storia della posizione."));
        EngineNoteLbl->show();
    }
    emit Finished();
}

void TAnalysisWnd::FillColumn()
{
    FColumn = AnalysisColumn(*FAnalysis, FPieces);
    const QSignalBlocker quiet(AnalysisList);
    AnalysisList->clear();
    for (const TColumnLine& line : FColumn) {
        auto* item = new QListWidgetItem(Q(line.Text), AnalysisList);
        // The cook and the duals stand out.
        const bool cook = FAnalysis->Cooked() && line.Moves.empty() && line.Text.rfind("cotto", 0) == 0;
        if (cook || line.Text.find("(duale)") != std::string::npos) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setForeground(Qt::darkRed);
        }
    }
}

void TAnalysisWnd::SetPieceNotation(TPieceNotation pieces)
{
    FPieces = pieces;
    if (FAnalysis && !FColumn.empty() && !Running()) {
        const int row = AnalysisList->currentRow();
        FillColumn();
        const QSignalBlocker quiet(AnalysisList);
        AnalysisList->setCurrentRow(row);
    }
}

void TAnalysisWnd::ShowLine(int row)
{
    if (row < 0 || row >= static_cast<int>(FColumn.size()))
        return;
    ShowLinePly(row, FColumn[static_cast<size_t>(row)].Moves.size());
}

void TAnalysisWnd::ShowLinePly(int row, size_t plies)
{
    const TColumnLine& line = FColumn[static_cast<size_t>(row)];
    FPlies = plies;
    if (line.Moves.empty() || plies == 0) {
        FLinks.HidePosition();
        return;
    }
    TBoard position = FProblem;
    TBoard before = FProblem;
    uint8_t colour = line.BlackFirst ? chess::Black : chess::White;
    for (size_t ply = 0; ply < plies; ++ply) {
        before = position;
        position.ApplyMoveText(colour, EngineMoveText(line.Moves[ply]));
        colour = colour == chess::White ? chess::Black : chess::White;
    }
    FLinks.ShowPosition(position, MoveBetween(before, position));
}

bool TAnalysisWnd::StepInLine(int direction)
{
    const int row = AnalysisList->currentRow();
    if (row < 0 || row >= static_cast<int>(FColumn.size()))
        return false;
    const size_t last = FColumn[static_cast<size_t>(row)].Moves.size();
    if ((direction < 0 && FPlies == 0) || (direction > 0 && FPlies >= last))
        return false;
    ShowLinePly(row, direction < 0 ? FPlies - 1 : FPlies + 1);
    return true;
}

bool TAnalysisWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AnalysisList && event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if ((key.key() == Qt::Key_Left || key.key() == Qt::Key_Right) && key.modifiers() == Qt::NoModifier) {
            StepInLine(key.key() == Qt::Key_Left ? -1 : 1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::vector<std::string> TAnalysisWnd::ShownLines() const
{
    std::vector<std::string> lines;
    if (Running())
        return lines;
    for (const TColumnLine& line : FColumn)
        lines.push_back(line.Text);
    return lines;
}

const TBoard* TAnalysisWnd::ShownProblem() const
{
    return Running() || FColumn.empty() ? nullptr : &FProblem;
}

void TAnalysisWnd::Forget()
{
    Stop();
    ++FGeneration;
    FHourglassTimer->stop();
    FHourglass.reset();
    AnalyseBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    FColumn.clear();
    FAnalysis.reset();
    AnalysisList->clear();
    EngineNoteLbl->hide();
}

}  // namespace workbench
