// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionWnd.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <thread>

#include "CollectionFormats.h"
#include "CollectionReport.h"
#include "CollectionWriters.h"
#include "Error.h"
#include "Game.h"
#include "ModuloDati.h"
#include "Prompts.h"
#include "QtGlue.h"
#include "RecentFilesStore.h"
#include "ReplaceFileU.h"
#include "SolutionTextU.h"
#include "WindowPlacement.h"

namespace workbench {

namespace {

using ui::Named;
using ui::Q;
using ui::FileNameOf;

// Shows a collection of chess problems in a table that sorts and filters, checks them in the
// background, and puts the chosen one on the main board; it also saves, exports and prints them.
// Row n of FModel is problem n of FCollection, while the table shows FFilter, so a row taken from
// the table goes through mapToSource before it is used as a problem number. Check results come
// back as tasks queued to the window's own thread, where Checked fills in a row and Finish closes
// the run. Loading, clearing and checking again call Stop first, since a running check still
// reports rows of the old contents.
constexpr TProblemState AllStates[] = {TProblemState::Correct,    TProblemState::Cooked,
                                       TProblemState::DifferentKey, TProblemState::NoSolution,
                                       TProblemState::TimedOut,     TProblemState::Unsupported,
                                       TProblemState::Error};

// Where a row keeps the text its problem is searched in.
constexpr int SearchedRole = Qt::UserRole + 1;

// The state filter of "Mostra" (the proxy's own expression, on the state
// column) and the words of the search, each of which must occur in the
// row's searched text.
class TProblemFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void SetWords(const QStringList& words)
    {
        // The proxy can't tell that its words have changed, so without invalidateFilter the rows
        // accepted under the old words would stay.
        FWords = words;
        invalidateFilter();
    }

protected:
    // A row must pass both tests: the base class applies the state expression, then each word must
    // occur in the row's text, in any order and any case. With no words all_of is true, so an
    // empty search hides nothing.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!QSortFilterProxyModel::filterAcceptsRow(row, parent))
            return false;
        // The text is read from the number column because FillRow stores it there under
        // SearchedRole; the two places must agree on column and role.
        const QString searched =
            sourceModel()->index(row, TCollectionWnd::NumberCol, parent).data(SearchedRole).toString();
        return std::all_of(FWords.begin(), FWords.end(),
                           [&](const QString& word) { return searched.contains(word, Qt::CaseInsensitive); });
    }

private:
    QStringList FWords;
};

QString TimeText(qint64 ms)
{
    // Rounded up, so that a wait still running doesn't read as zero: 1 ms gives "1 s", and 59001
    // ms gives 60 seconds, written "1 min 00 s". There is no unit above the minute: an hour reads
    // "60 min 00 s".
    const qint64 seconds = (ms + 999) / 1000;
    return seconds < 60 ? QString("%1 s").arg(seconds)
                        : QString("%1 min %2 s").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

}  // namespace

TDiagramPreview::TDiagramPreview(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(160, 160);
    // The width doesn't grow with the window, which leaves the spare room to the table beside it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void TDiagramPreview::SetDiagram(const std::optional<TDiagram>& diagram)
{
    FDiagram = diagram;
    update();
}

void TDiagramPreview::paintEvent(QPaintEvent*)
{
    // Without a diagram nothing is painted, and the place stays blank.
    if (!FDiagram)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Square, at the top of its place.
    const qreal side = std::min(width(), height());
    // Centred across, flush with the top: in a place 160 wide and 400 high the side is 160 and the
    // board starts at (0, 0); in one 200 wide and 160 high it starts at x = 20.
    PaintDiagram(painter, QRectF((width() - side) / 2, 0, side, side), *FDiagram);
}

// The one source of a state's wording for the table's cells, the entries of the filter and the
// counts. The filter compares a cell's whole text with the chosen entry, so a caption worded
// differently in one of these places would make its filter match nothing.
QString StateCaption(TProblemState state)
{
    return state == TProblemState::DifferentKey ? QString("chiave diversa dalla pubblicata") : Q(StateName(state));
}

TCollectionWnd::TCollectionWnd(TShowProblem showProblem, TCurrentBoard currentBoard, const QWidget* mainWindow)
    // A window with a parent is kept above it by the window manager: this
    // one has none, and leaves it to the main window to end the program.
    : QDialog(nullptr, Qt::Window), FMainWindow(mainWindow), FShowProblem(std::move(showProblem)),
      FCurrentBoard(std::move(currentBoard))
{
    setObjectName("CollectionWnd");
    setAttribute(Qt::WA_QuitOnClose, false);
    ShowTitle();
    // Room beside the main window for the number, the verdict, the keys
    // and the state of a problem.
    resize(720, 600);

    NewBtn = Named(new QPushButton("Nuova raccolta", this), "NewBtn");
    AddBoardBtn = Named(new QPushButton("Aggiungi scacchiera", this), "AddBoardBtn");
    AddBoardBtn->setToolTip("Aggiunge alla raccolta la posizione della scacchiera, con il numero e l'autore");
    SaveBtn = Named(new QPushButton("Salva raccolta...", this), "SaveBtn");

    CheckAllBtn = Named(new QPushButton("Verifica tutte", this), "CheckAllBtn");
    StopBtn = Named(new QPushButton("Interrompi", this), "StopBtn");
    StopBtn->setEnabled(false);
    LimitEdt = Named(new QSpinBox(this), "LimitEdt");
    LimitEdt->setRange(1, 24 * 3600);
    LimitEdt->setValue(kDefaultLimitSeconds);
    LimitEdt->setSuffix(" s");
    LimitEdt->setToolTip("Il tempo massimo di ciascun problema: oltre, il problema è \"tempo scaduto\"");
    ReportBtn = Named(new QPushButton("Salva rapporto...", this), "ReportBtn");
    PrintBtn = Named(new QPushButton("Stampa raccolta...", this), "PrintBtn");
    PrintBtn->setToolTip("Stampa i problemi mostrati nella tabella, due o sei per pagina, con l'anteprima");
    StateFilterCmb = Named(new QComboBox(this), "StateFilterCmb");
    StateFilterCmb->addItem("tutti gli stati");
    for (const TProblemState state : AllStates)
        StateFilterCmb->addItem(StateCaption(state));
    SearchEdt = Named(new QLineEdit(this), "SearchEdt");
    SearchEdt->setPlaceholderText("autori, fonte, parole chiave");
    SearchEdt->setClearButtonEnabled(true);
    SearchEdt->setToolTip("Mostra i problemi i cui autori, fonte o parole chiave contengono tutte le parole scritte");
    PreviewDiagram = new TDiagramPreview(this);
    PreviewDiagram->setObjectName("PreviewDiagram");
    CheckPrg = Named(new QProgressBar(this), "CheckPrg");
    // QProgressBar takes a range from 0 to 0 as "busy" and animates it, so the empty bar spans 0
    // to 1.
    CheckPrg->setRange(0, 1);
    CheckPrg->setValue(0);
    CountsLbl = Named(new QLabel(this), "CountsLbl");
    CountsLbl->setWordWrap(true);
    TimeLeftLbl = Named(new QLabel(this), "TimeLeftLbl");

    FModel = new QStandardItemModel(0, ColumnCount, this);
    FModel->setHorizontalHeaderLabels({"N.", "Verdetto", "Chiavi", "Stato", "Tentativi", "Autori", "Fonte", "Data",
                                       "Distinzione", "Condizione", "Pezzi", "Chiave pubblicata", "Tempo (ms)"});
    FFilter = new TProblemFilter(this);
    FFilter->setSourceModel(FModel);
    // The state expression is tried on this column alone; the searched words are tested separately
    // in the filter class.
    FFilter->setFilterKeyColumn(StateCol);
    ProblemTbl = Named(new QTableView(this), "ProblemTbl");
    ProblemTbl->setModel(FFilter);
    ProblemTbl->setSortingEnabled(true);
    ProblemTbl->sortByColumn(NumberCol, Qt::AscendingOrder);
    ProblemTbl->setSelectionBehavior(QAbstractItemView::SelectRows);
    ProblemTbl->setSelectionMode(QAbstractItemView::SingleSelection);
    ProblemTbl->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProblemTbl->verticalHeader()->hide();
    ProblemTbl->setWordWrap(false);

    // The collection's commands above those of its check, so that the
    // window stays narrow enough to stand beside the main window.
    auto* commands = new QHBoxLayout;
    commands->addWidget(NewBtn);
    commands->addWidget(AddBoardBtn);
    commands->addWidget(SaveBtn);
    // The search takes the rest of the row.
    commands->addSpacing(16);
    commands->addWidget(new QLabel("Cerca:", this));
    commands->addWidget(SearchEdt, 1);
    auto* checks = new QHBoxLayout;
    checks->addWidget(CheckAllBtn);
    checks->addWidget(StopBtn);
    checks->addWidget(ReportBtn);
    checks->addWidget(PrintBtn);
    checks->addStretch();
    checks->addWidget(new QLabel("Mostra:", this));
    checks->addWidget(StateFilterCmb);
    // The time limit of a problem beside the progress of the check, where
    // the rows of commands above keep the window narrow.
    auto* progress = new QHBoxLayout;
    progress->addWidget(new QLabel("Limite:", this));
    progress->addWidget(LimitEdt);
    progress->addWidget(CheckPrg, 1);
    progress->addWidget(TimeLeftLbl);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(commands);
    layout->addLayout(checks);
    auto* problems = new QHBoxLayout;
    problems->addWidget(ProblemTbl, 1);
    problems->addWidget(PreviewDiagram);
    layout->addLayout(problems, 1);
    layout->addLayout(progress);
    layout->addWidget(CountsLbl);

    // Wraps a command so that what it throws, such as the error for an empty print, ends in
    // ReportErrors and doesn't travel through Qt's event loop. The command is captured by value
    // because the lambda handed in is a temporary that is gone once connect returns.
    const auto guarded = [](auto&& act) { return [act] { ui::ReportErrors(act); }; };
    connect(NewBtn, &QPushButton::clicked, this, guarded([this] { NewCollection(); }));
    connect(AddBoardBtn, &QPushButton::clicked, this, guarded([this] { AddBoard(); }));
    connect(SaveBtn, &QPushButton::clicked, this, guarded([this] { SaveCollection(); }));
    connect(CheckAllBtn, &QPushButton::clicked, this, guarded([this] { CheckAll(); }));
    // Only asks the check to stop. The buttons are left as they are here and change in Finish,
    // unlike in Stop, which sets them itself.
    connect(StopBtn, &QPushButton::clicked, this, [this] { FCollection.RequestStop(); });
    connect(ReportBtn, &QPushButton::clicked, this, guarded([this] { SaveReport(); }));
    connect(PrintBtn, &QPushButton::clicked, this, guarded([this] { PrintCollection(); }));
    // Entry 0 gives an empty expression, which matches every row, those not yet checked included.
    // Any other entry is escaped and anchored at both ends, so it matches only a cell with exactly
    // that caption, and the blank cell of an unchecked problem drops out.
    connect(StateFilterCmb, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString state = index == 0 ? QString() : StateFilterCmb->itemText(index);
        FFilter->setFilterRegularExpression(
            state.isEmpty() ? QString() : "^" + QRegularExpression::escape(state) + "$");
    });
    connect(SearchEdt, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The cast holds because the constructor creates FFilter as a TProblemFilter. Repeated
        // blanks yield no empty words, and a text of blanks alone shows everything. The preview is
        // read again afterwards, as the filter may have taken the current row away.
        static_cast<TProblemFilter*>(FFilter)->SetWords(text.split(' ', Qt::SkipEmptyParts));
        ShowPreview();
    });
    // Connected after setModel, which gives the table its selection model. Later changes of
    // collection swap only the source behind FFilter, so this selection model and its connection
    // remain.
    connect(ProblemTbl->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowPreview(); });
    // A reset clears the current row without the selection model emitting a signal, so the preview
    // of a problem no longer current would otherwise stay on view.
    connect(FFilter, &QAbstractItemModel::modelReset, this, [this] { ShowPreview(); });
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_PageUp), QKeySequence(Qt::ALT | Qt::Key_Up)}) {
        auto* previous = new QShortcut(keys, this);
        // The keys work while the focus is on this window or one of its children, and don't reach
        // into the main window.
        previous->setContext(Qt::WidgetWithChildrenShortcut);
        connect(previous, &QShortcut::activated, this, [this] { ui::ReportErrors([this] { StepProblem(-1); }); });
    }
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_PageDown), QKeySequence(Qt::ALT | Qt::Key_Down)}) {
        auto* next = new QShortcut(keys, this);
        next->setContext(Qt::WidgetWithChildrenShortcut);
        connect(next, &QShortcut::activated, this, [this] { ui::ReportErrors([this] { StepProblem(1); }); });
    }
    connect(ProblemTbl, &QTableView::activated, this,
            [this](const QModelIndex& index) { ui::ReportErrors([&] { ShowProblem(index); }); });
    connect(ProblemTbl, &QTableView::clicked, this,
            [this](const QModelIndex& index) { ui::ReportErrors([&] { ShowProblem(index); }); });
}

TCollectionWnd::~TCollectionWnd()
{
    // The callbacks of a running check hold this window, so the check is stopped while the
    // window's members still exist.
    Stop();
}

void TCollectionWnd::OpenCollection()
{
    // The question about unsaved changes comes before the choice of file, and cancelling either
    // leaves the collection loaded as it is.
    if (!MayDropCollection())
        return;
    const ui::FileRequest request{"Apri raccolta", {}, {}, Q(OpenDialogFilter()), {}};
    const QString chosen = ui::CurrentPrompts().AskOpenFileName(request);
    if (chosen.isEmpty())
        return;
    Load(chosen);
    ShowBesideMain();
}

void TCollectionWnd::ShowBesideMain()
{
    // Placed only when it is about to appear, so a window the user has moved keeps its position.
    if (!isVisible() && FMainWindow != nullptr)
        ui::PlaceBeside(*this, *FMainWindow);
    show();
    raise();
    activateWindow();
}

void TCollectionWnd::Load(const QString& fileName)
{
    // Before Open, because the check still running reports row numbers that belong to the
    // collection being replaced.
    Stop();
    FCollection.Open(FileNameOf(fileName));
    ShowCollection();
    ShowTitle();
    // Comes last, so that a file whose loading throws isn't entered among the recent ones.
    RememberRecentFile(TRecentKind::Collection, fileName);
}

void TCollectionWnd::ShowCollection()
{
    // Filled apart from the sorting proxy, which would sort again at every
    // row.
    FFilter->setSourceModel(nullptr);
    FModel->setRowCount(0);
    // Rows are appended in the collection's order, which makes a source row and a problem's index
    // the same number; ShowCheck and every use of mapToSource rely on it.
    for (size_t row = 0; row < FCollection.Count(); ++row)
        FillRow(static_cast<int>(row));
    FFilter->setSourceModel(FModel);
    // Another collection shows whole: every state, and columns as wide as
    // its own problems need.
    StateFilterCmb->setCurrentIndex(0);
    ProblemTbl->resizeColumnsToContents();
    // At least 1, since an empty collection would give the range 0 to 0 and with it the busy
    // animation.
    CheckPrg->setRange(0, std::max(1, FModel->rowCount()));
    CheckPrg->setValue(0);
    CountsLbl->clear();
    TimeLeftLbl->clear();
}

// Appends the row at the end of the model, so the row passed must equal the model's present row
// count. The columns of the check's results stay blank until ShowCheck fills them.
void TCollectionWnd::FillRow(int row)
{
    const TProblem& p = FCollection.Problem(static_cast<size_t>(row)).Problem;
    QList<QStandardItem*> items;
    // Every column gets an item, even one left blank: ShowCheck dereferences what FModel->item
    // returns, which is null for a cell without an item.
    for (int column = 0; column < ColumnCount; ++column)
        items << new QStandardItem;
    // A number sorts by its value, not by its text.
    items[NumberCol]->setData(static_cast<qint64>(p.Number), Qt::DisplayRole);
    items[NumberCol]->setData(Q(SearchedText(p)), SearchedRole);
    items[AuthorsCol]->setText(Q(AuthorsText(p)));
    items[SourceCol]->setText(Q(p.Source));
    items[DateCol]->setText(Q(p.Date));
    items[DistinctionCol]->setText(Q(p.Distinction));
    items[StipulationCol]->setText(Q(StipulationTextOf(p)));
    items[PiecesCol]->setText(Q(p.PieceCount()));
    items[PublishedCol]->setText(Q(PublishedKeysText(p)));
    FModel->appendRow(items);
}

// Writes the result of a checked problem and blanks the result cells of one not checked, so the
// same method serves to clear an earlier check's results when a new one starts.
void TCollectionWnd::ShowCheck(int row)
{
    const TCheckedProblem& checked = FCollection.Problem(static_cast<size_t>(row));
    const bool done = FCollection.Checked(static_cast<size_t>(row));
    FModel->item(row, VerdictCol)->setText(done ? Q(VerdictText(checked)) : QString());
    FModel->item(row, KeysCol)->setText(done ? Q(FoundKeysText(checked, TReportNotation::Italian)) : QString());
    FModel->item(row, TriesCol)->setText(done ? Q(TriesText(checked, TReportNotation::Italian)) : QString());
    // A negative time stands for none and leaves the cell empty. A real one is stored as a number,
    // so that 900 sorts before 1200, which as texts would be the other way round.
    const int64_t time = done ? SolvingTime(checked) : -1;
    FModel->item(row, TimeCol)->setData(time >= 0 ? QVariant(static_cast<qint64>(time)) : QVariant(), Qt::DisplayRole);
    QStandardItem& state = *FModel->item(row, StateCol);
    state.setText(done ? StateCaption(checked.State) : QString());
    state.setToolTip(done ? Q(checked.Reason) : QString());
}

void TCollectionWnd::CheckAll()
{
    Stop();
    // The results reach the window through its event queue, in file order.
    FCollection.CheckAll(
        std::max(1u, std::thread::hardware_concurrency()), std::chrono::seconds(LimitEdt->value()),
        [this](std::function<void()> task) { QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection); },
        [this](size_t row) { Checked(row); }, [this] { Finish(); });
    // The proxy is detached so that it doesn't sort and filter again for each cell. The check has
    // already started, but its queued tasks wait for the event loop, so no result arrives while
    // the rows are being rewritten.
    FFilter->setSourceModel(nullptr);
    for (int row = 0; row < FModel->rowCount(); ++row)
        ShowCheck(row);
    FFilter->setSourceModel(FModel);
    CheckPrg->setValue(0);
    // The estimate of the time left in ShowCounts is measured from here.
    FCheckTime.start();
    ShowCounts();
    CheckAllBtn->setEnabled(false);
    StopBtn->setEnabled(true);
}

void TCollectionWnd::Checked(size_t row)
{
    // Writes through the source model, so the row is the problem's index wherever sorting has
    // placed it in the table. With a state chosen in the filter, the row may appear or vanish at
    // this moment.
    ShowCheck(static_cast<int>(row));
    CheckPrg->setValue(FCollection.Done());
    ShowCounts();
}

void TCollectionWnd::ShowCounts()
{
    QStringList counts;
    // The order of AllStates is the order of the captions on the label, while Counts is indexed by
    // the state's own value, so the two orders needn't agree.
    for (const TProblemState state : AllStates)
        counts << QString("%1: %2").arg(StateCaption(state)).arg(FCollection.Counts()[static_cast<size_t>(state)]);
    const int done = FCollection.Done();
    CountsLbl->setText(QString("Verificati %1 di %2 — ").arg(done).arg(FCollection.Count()) + counts.join(", "));
    const qint64 left = static_cast<qint64>(FCollection.Count()) - done;
    // The estimate assumes that the remaining problems take as long on average as those done: 10
    // of 40 done in 30 s leaves 30, and 30000 * 30 / 10 = 90000 ms reads "1 min 30 s". The test
    // for zero done also keeps the division from dividing by zero.
    if (!Checking() || done == 0 || left == 0)
        TimeLeftLbl->clear();
    else
        TimeLeftLbl->setText("Tempo restante: " + TimeText(FCheckTime.elapsed() * left / done));
}

void TCollectionWnd::Finish()
{
    CheckAllBtn->setEnabled(true);
    StopBtn->setEnabled(false);
    ShowCounts();
    // The result columns were last measured before these results were in, so their widths are
    // taken again.
    ProblemTbl->resizeColumnsToContents();
    // Emitted last, so that whoever listens finds the buttons and counts already up to date.
    emit CheckFinished();
}

// Does nothing when no check runs, so callers needn't ask first. It puts the buttons back itself
// and doesn't depend on Finish for that.
void TCollectionWnd::Stop()
{
    if (!Checking())
        return;
    FCollection.Stop();
    CheckAllBtn->setEnabled(true);
    StopBtn->setEnabled(false);
}

// Steps through the rows as the table shows them, sorted and filtered. Without a current row, a
// step forward takes the first and a step back the last. There is no wrapping: on row 4 of 5,
// counted from 0, a step forward gives 5 and returns false.
bool TCollectionWnd::StepProblem(int direction)
{
    const int rows = FFilter->rowCount();
    const QModelIndex current = ProblemTbl->currentIndex();
    const int row = current.isValid() ? current.row() + direction : (direction > 0 ? 0 : rows - 1);
    if (rows == 0 || row < 0 || row >= rows)
        return false;
    // Keeps the current column, so that stepping doesn't move the table sideways.
    const QModelIndex chosen = FFilter->index(row, current.isValid() ? current.column() : 0);
    ProblemTbl->setCurrentIndex(chosen);
    ProblemTbl->scrollTo(chosen);
    // Called directly because setCurrentIndex emits neither clicked nor activated; by itself it
    // would update only the preview.
    ShowProblem(chosen);
    return true;
}

// Clears the preview when no row is current or the problem has no pieces. Unlike ShowProblem it
// reports nothing, since it runs at every change of row.
void TCollectionWnd::ShowPreview()
{
    const QModelIndex current = ProblemTbl->currentIndex();
    std::optional<TDiagram> diagram;
    if (current.isValid()) {
        const TProblem& p = FCollection.Problem(static_cast<size_t>(FFilter->mapToSource(current).row())).Problem;
        if (!p.Pieces.empty())
            diagram = DiagramOfPieces(p.Pieces);
    }
    PreviewDiagram->SetDiagram(diagram);
}

void TCollectionWnd::ShowProblem(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = FFilter->mapToSource(index).row();
    const TProblem& p = FCollection.Problem(static_cast<size_t>(row)).Problem;
    // A problem without pieces has no position to hand over; the reason kept with it is shown and
    // the main board isn't touched. StepProblem still counts this as a step, so the user can move
    // on past it.
    if (p.Pieces.empty()) {
        ui::CurrentPrompts().ShowError(Q("Il problema " + std::to_string(p.Number) +
                                         " non si può mostrare: " + p.Reason));
        return;
    }
    // A number too long for its field is passed as empty, since its first digits alone would name
    // another problem; a long author text is merely cut. A problem without a stipulation that was
    // read goes over as a mate in two.
    const QString number = Q(NumberOf(p));
    FShowProblem(BoardFenOf(p), number.size() <= static_cast<int>(NumberFieldSize) ? number : QString(),
                 Q(AuthorsText(p)).left(static_cast<int>(AuthorFieldSize)), p.Stipulation.value_or(kDirectMateInTwo),
                 p.Twins);
}

// Takes the rows the table shows, in its order, so the filter, the search and the sorting decide
// what is printed and in what sequence.
std::vector<TPrintedProblem> TCollectionWnd::ProblemsToPrint() const
{
    std::vector<TPrintedProblem> printed;
    for (int row = 0; row < FFilter->rowCount(); ++row) {
        const size_t at = static_cast<size_t>(FFilter->mapToSource(FFilter->index(row, 0)).row());
        const TCheckedProblem& checked = FCollection.Problem(at);
        const TProblem& problem = checked.Problem;
        TPrintedProblem page;
        page.Number = Q(NumberOf(problem));
        page.Author = Q(AuthorsText(problem));
        // The comma appears only between two parts: a source and "1950" give "source, 1950", while
        // a date alone stands without a comma.
        page.Source = Q(problem.Source + (problem.Date.empty() ? "" : (problem.Source.empty() ? "" : ", ") + problem.Date));
        // In Italian, or as the file wrote it when it is none this program reads.
        page.Stipulation =
            Q(problem.Stipulation ? StipulationName(*problem.Stipulation) : problem.UnreadStipulation);
        page.Diagram = DiagramOfPieces(problem.Pieces);
        page.WhitePieces = problem.WhiteCount;
        page.BlackPieces = problem.BlackCount;
        // Splitting at the line feed leaves any carriage return at the end of a line; trimmed
        // takes it off together with the indentation.
        for (const QString& line : Q(problem.Solution).split('\n', Qt::SkipEmptyParts))
            page.Solution << line.trimmed();
        // Only a checked problem has a solution found here; the others are printed without an
        // analysis.
        if (FCollection.Checked(at))
            for (const std::string& line : SolutionColumn(checked.Solution))
                page.Analysis << Q(line);
        printed.push_back(std::move(page));
    }
    return printed;
}

void TCollectionWnd::PrintCollection()
{
    const std::vector<TPrintedProblem> problems = ProblemsToPrint();
    if (problems.empty())
        throw searchcore::Error("La tabella non mostra nessun problema da stampare");
    // These two texts are also the values compared after the dialog, so the choice is read back by
    // its wording; whatever isn't the second one means the smaller number of problems.
    const QString few = QString("%1 problemi per pagina").arg(kFewProblemsAPage);
    const QString many = QString("%1 problemi per pagina").arg(kManyProblemsAPage);
    QInputDialog layout(this);
    layout.setObjectName("PrintLayoutDlg");
    layout.setWindowTitle("Stampa raccolta");
    layout.setLabelText("Quanti diagrammi per pagina?");
    layout.setComboBoxItems({few, many});
    layout.setComboBoxEditable(false);
    // Wide enough for its title.
    layout.setMinimumWidth(layout.fontMetrics().horizontalAdvance(layout.windowTitle()) * 2);
    if (ui::CurrentPrompts().RunDialog(layout) != QDialog::Accepted)
        return;
    const int problemsAPage = layout.textValue() == many ? kManyProblemsAPage : kFewProblemsAPage;
    // Declared before the preview, which keeps a pointer to it, so that it is destroyed after the
    // preview.
    QPrinter printer(QPrinter::HighResolution);
    // Without a printer the pages go to a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(ExercisesFolder()).filePath("raccolta.pdf"));
    }
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName("PrintPreviewDlg");
    preview.setWindowTitle("Anteprima di stampa - " + windowTitle());
    // The preview asks for the pages again when its settings change, so painting works from the
    // list built once above. That list is captured by reference and must outlive the dialog, which
    // holds as long as RunDialog returns only once the dialog has closed.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&problems, problemsAPage](QPrinter* pages) {
        ui::ReportErrors([&] { PrintProblems(*pages, problems, problemsAPage); });
    });
    ui::CurrentPrompts().RunDialog(preview);
}

// Covers the whole collection in its own order, whatever the table filters or sorts; problems not
// checked get a row too, marked by the second argument. The text is complete before the file is
// touched, so an error while building it leaves an existing report as it was.
void TCollectionWnd::SaveReport()
{
    const ui::FileRequest request{"Salva rapporto", {}, {}, "File CSV (*.csv);;Tutti i file (*)", "csv"};
    const QString chosen = ui::CurrentPrompts().AskSaveFileName(request);
    if (chosen.isEmpty())
        return;
    std::string report = CsvReportHeader();
    for (size_t i = 0; i < FCollection.Count(); ++i)
        report += CsvReportRow(FCollection.Problem(i), FCollection.Checked(i));
    WriteFileReplacing(FileNameOf(chosen), report);
}

}  // namespace workbench

namespace workbench {

// Reads the name and the changed mark from FCollection, so it has to be called after each
// operation that may alter either. A changed file "due.txt" gives "Raccolta - due.txt *".
void TCollectionWnd::ShowTitle()
{
    const std::string& file = FCollection.FileName();
    const QString name = file.empty() ? QString("nuova raccolta") : QFileInfo(Q(file)).fileName();
    setWindowTitle("Raccolta - " + name + (FCollection.Modified() ? " *" : ""));
}

// True when the caller may replace the collection. Choosing to save passes on SaveCollection's
// answer, so leaving the file dialog without a name counts as a cancel, and an error while saving
// throws past the caller before anything is replaced.
bool TCollectionWnd::MayDropCollection()
{
    if (!FCollection.Modified())
        return true;
    switch (ui::CurrentPrompts().AskSaveChanges("Salvare le modifiche alla raccolta?")) {
    case ui::SaveChoice::Save:
        return SaveCollection();
    case ui::SaveChoice::Discard:
        return true;
    case ui::SaveChoice::Cancel:
        break;
    }
    return false;
}

void TCollectionWnd::NewCollection()
{
    if (!MayDropCollection())
        return;
    // The check must end before Clear takes away the problems it reports on.
    Stop();
    FCollection.Clear();
    ShowCollection();
    ShowTitle();
    ShowBesideMain();
}

void TCollectionWnd::AddBoard()
{
    TProblem added = FCurrentBoard();
    // Copied out first, because the problem is moved into Add and can't be relied on for its
    // reason afterwards.
    const std::string reason = added.Reason;
    if (!FCollection.Add(std::move(added))) {
        ui::CurrentPrompts().ShowError("La scacchiera non si può aggiungere alla raccolta: " + Q(reason));
        return;
    }
    // The added problem is taken to be the collection's last, so its index is the model's row
    // count before the row is appended.
    FillRow(FModel->rowCount());
    CheckPrg->setRange(0, FModel->rowCount());
    // A label with text means a check has been shown, and its total has to follow: "di 10" becomes
    // "di 11". Before any check the label stays blank.
    if (!CountsLbl->text().isEmpty())
        ShowCounts();
    ProblemTbl->resizeColumnsToContents();
    // The proxy may sort the new row anywhere or leave it out: its state is still blank, so any
    // state chosen in the filter hides it. The index is then invalid and there is nothing to
    // scroll to.
    const QModelIndex shown = FFilter->mapFromSource(FModel->index(FModel->rowCount() - 1, NumberCol));
    if (shown.isValid())
        ProblemTbl->scrollTo(shown);
    ShowTitle();
}

// False only when the user leaves the dialog without a file name; a save that leaves problems out
// still returns true, after telling which ones and why.
bool TCollectionWnd::SaveCollection()
{
    // The file opened is offered only in a format the collection is saved in.
    const ui::FileRequest request{"Salva raccolta", {},
                                  FCollection.SavedInItsFormat() ? Q(FCollection.FileName()) : QString(),
                                  Q(SaveDialogFilter()), Q(DefaultSaveSuffix())};
    const QString chosen = ui::CurrentPrompts().AskSaveFileName(request);
    if (chosen.isEmpty())
        return false;
    // Kept in the form given to Save, as the comparison below with the collection's file name
    // tells a save from an export.
    const std::string path = FileNameOf(chosen);
    const std::vector<TLeftOut> leftOut = FCollection.Save(path);
    // A format that is only written (LaTeX) is an export: the collection
    // stays the file it was, with its changes.
    if (FCollection.FileName() == path && !FCollection.Modified())
        RememberRecentFile(TRecentKind::Collection, chosen);
    ShowTitle();
    // A single problem left out is told in a sentence, several as a list with one line each.
    if (leftOut.size() == 1) {
        ui::CurrentPrompts().ShowInformation(QString("Il problema %1 non è stato salvato: %2.")
                                                 .arg(leftOut[0].Number)
                                                 .arg(Q(leftOut[0].Reason)));
    } else if (!leftOut.empty()) {
        QStringList lines;
        for (const TLeftOut& problem : leftOut)
            lines << QString("%1: %2").arg(problem.Number).arg(Q(problem.Reason));
        ui::CurrentPrompts().ShowInformation("Questi problemi non sono stati salvati:\n" + lines.join("\n"));
    }
    return true;
}

}  // namespace workbench
