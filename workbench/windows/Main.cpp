// SPDX-License-Identifier: GPL-3.0-or-later
#include "Main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <iostream>
#include <optional>

#include "AnalysisWnd.h"
#include "AnswerCheckU.h"
#include "BeepU.h"
#include "CollectionWnd.h"
#include "CursorsU.h"
#include "DebugView.h"
#include "EngineSolveU.h"
#include "ExportTextU.h"
#include "FenPlacementU.h"
#include "FileCommandsU.h"
#include "Error.h"
#include "ErrorBox.h"
#include "Game.h"
#include "HintU.h"
#include "Hourglass.h"
#include "ImageU.h"
#include "InternalEngine.h"
#include "KeyPreview.h"
#include "ListStrings.h"
#include "ModuloDati.h"
#include "OwnerDrawListU.h"
#include "PanelU.h"
#include "PicturesU.h"
#include "Prompts.h"
#include "QtGlue.h"
#include "RecentFilesStore.h"
#include "RightsPnl.h"
#include "ServerU.h"
#include "Settings.h"
#include "SimpleStatusBar.h"
#include "Setup.h"
#include "ShowSolU.h"
#include "WindowPlacement.h"
#include "WorkbenchForms.h"

namespace workbench {

namespace {

using ui::Named;

// The stepping buttons show pictures only and form one group in which
// exactly one is down.
QToolButton* MakeStepButton(QWidget* parent, const char* name, int left, int top, TStep step, const QString& hint)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setToolTip(hint);
    button->setGeometry(left, top, 23, 22);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(StepPicture(step));
    return button;
}

// Where the zoom is kept among the settings.
const QString SettingsKey = "1.0";
const QString ZoomValue = "Zoom";
const QString PlaceValue = "Finestra";

// A line edit's text stands this far inside its frame, on both sides
// together, with room for the cursor.
constexpr int NumEdtMargins = 6;

// The squares of the move shown are outlined in this colour, this wide.
const QColor LastMoveColour(32, 160, 48, 220);
constexpr int LastMovePen = 3;
// Where the side the board is seen from is kept among the settings.
const QString FlipValue = "Flipped";

// Odd lines of the details list are money green.
const QColor MoneyGreen(192, 220, 192);
constexpr int DetailsLineHeight = 20;

// Cleared on every way out of a scope.
class TLoweredOnExit {
public:
    explicit TLoweredOnExit(bool& flag) : FFlag(flag) {}
    ~TLoweredOnExit() { FFlag = false; }
    TLoweredOnExit(const TLoweredOnExit&) = delete;
    TLoweredOnExit& operator=(const TLoweredOnExit&) = delete;

private:
    bool& FFlag;
};

bool IsEnter(const QKeyEvent& key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// A key that types characters into an edit, as opposed to a key that moves,
// deletes or is a shortcut.
bool TypesCharacters(const QKeyEvent& key)
{
    if (key.text().isEmpty() || (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    for (const QChar c : key.text())
        if (c.category() == QChar::Other_Control)
            return false;
    return true;
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool AllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), IsDigit);
}

qsizetype NonDigitCount(const QString& text)
{
    return std::count_if(text.begin(), text.end(), [](QChar c) { return !IsDigit(c); });
}

// Where two texts begin to differ.
qsizetype CommonPrefixLength(const QString& a, const QString& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

}  // namespace

TMainFrm::TMainFrm(TWorkbenchForms& forms)
    : GfxFolder(GfxSetsFolder()),
      FForms(forms),
      FWindowCursor(ResourceCursor("CURSOR1"))
{
    setObjectName("MainFrm");
    setWindowTitle(QString::fromStdString(WindowTitle("")));
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    resize(475, 412);
    // Only the width is held here; the height the trays and the board need
    // is kept by the layout.
    setMinimumWidth(380);

    MainMenu1 = Named(new QMenuBar(this), "MainMenu1");
    setMenuBar(MainMenu1);
    MainToolbar = Named(new QToolBar(this), "MainToolbar");
    MainToolbar->setMovable(false);
    MainToolbar->setFloatable(false);
    MainToolbar->setFixedHeight(29);
    addToolBar(Qt::TopToolBarArea, MainToolbar);
    StatusBar1 = Named(new ui::THintStatusBar(this), "StatusBar1");
    setStatusBar(StatusBar1);

    auto* client = new QWidget(this);
    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(MakeHeaderPnl());
    auto* layout = new QHBoxLayout;
    layout->setSpacing(0);
    layout->addWidget(MakeMainPanel(), 1);
    layout->addWidget(MakeRightPnl());
    rows->addLayout(layout, 1);
    setCentralWidget(client);

    setCursor(FWindowCursor);
    new ui::KeyPreview(*this, [this](const QKeyEvent& key) { return FormKeyDown(key); });
    NumEdt->installEventFilter(this);
    AuthorEdt->installEventFilter(this);
    StipulationEdit->installEventFilter(this);
    // Read from the field itself: a refused paste has put the text back by
    // the time a later signal of the same change arrives.
    connect(NumEdt, &QLineEdit::textChanged, this, [this] {
        FProblem.SetNumber(NumEdt->text().toStdString());
        ShowChangeState();
    });
    connect(AuthorEdt, &QLineEdit::textChanged, this, [this] {
        FProblem.SetAuthor(AuthorEdt->text().toStdString());
        ShowChangeState();
    });
    ShowStipulation();
    ClearSolution();
}

TMainFrm::~TMainFrm()
{
    // The field loses the focus as the window's children go, which ends
    // its editing once more: nothing is left here to take it.
    disconnect(StipulationEdit, nullptr, this, nullptr);
}

QWidget* TMainFrm::MakeHeaderPnl()
{
    // The problem's number and author in a row above the board and the
    // solution, where the author's field has room for all its characters,
    // and the stipulation under them.
    HeaderPnl = Named(new QWidget, "HeaderPnl");
    auto* numLbl = new QLabel("Num.", HeaderPnl);
    NumEdt = Named(new QLineEdit(HeaderPnl), "NumEdt");
    NumEdt->setMaxLength(static_cast<int>(NumberFieldSize));
    // Wide enough for all its digits at the window's font, inside the frame
    // and the edit's own margins.
    const int frames = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + NumEdtMargins;
    NumEdt->setFixedWidth(
        std::max(37, fontMetrics().horizontalAdvance(QString(NumEdt->maxLength(), '0')) + frames));
    connect(NumEdt, &QLineEdit::textChanged, this, &TMainFrm::NumEdtChange);
    ui::SetHint(*NumEdt, "Numero dell'esercizio|Numero identificativo dell'esercizio fornito dalla Vortiquiz (solo per "
                     "scopi documentativi)");
    numLbl->setBuddy(NumEdt);
    auto* authorLbl = new QLabel("Autore", HeaderPnl);
    AuthorEdt = Named(new QLineEdit(HeaderPnl), "AuthorEdt");
    AuthorEdt->setMaxLength(static_cast<int>(AuthorFieldSize));
    // As wide as its characters of typical text at the window's font where
    // the window has room, narrower in the narrow window of a small zoom,
    // down to a third of them, rather than cut at the window's edge.
    AuthorEdt->setMaximumWidth(fontMetrics().averageCharWidth() * AuthorEdt->maxLength() + frames);
    AuthorEdt->setMinimumWidth(fontMetrics().averageCharWidth() * AuthorEdt->maxLength() / 3 + frames);
    ui::SetHint(*AuthorEdt,
            "Autore dell'esercizio|Nome dell'autore indicato sulla Vortiquiz (solo per scopi documentativi)");
    authorLbl->setBuddy(AuthorEdt);
    auto* stipulationLbl = new QLabel("Condizione", HeaderPnl);
    StipulationEdit = Named(new QLineEdit(HeaderPnl), "StipulationEdit");
    // Room for the longest form, "h#20.5".
    StipulationEdit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("h#20.5 ")) + frames);
    connect(StipulationEdit, &QLineEdit::editingFinished, this, [this] { StipulationEditDone(); });
    stipulationLbl->setBuddy(StipulationEdit);
    StipulationNameLbl = Named(new QLabel(HeaderPnl), "StipulationNameLbl");

    // The stipulation on a row of its own under number and author, whose
    // fields take the board's whole width.
    auto* rows = new QVBoxLayout(HeaderPnl);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    auto* layout = new QHBoxLayout;
    layout->addWidget(numLbl);
    layout->addWidget(NumEdt);
    layout->addSpacing(8);
    layout->addWidget(authorLbl);
    layout->addWidget(AuthorEdt, 100);
    layout->addStretch(1);
    auto* stipulationRow = new QHBoxLayout;
    stipulationRow->addWidget(stipulationLbl);
    stipulationRow->addWidget(StipulationEdit);
    stipulationRow->addSpacing(4);
    stipulationRow->addWidget(StipulationNameLbl);
    stipulationRow->addStretch(1);
    rows->addLayout(layout);
    rows->addLayout(stipulationRow);
    return HeaderPnl;
}

QWidget* TMainFrm::MakeRightPnl()
{
    RightPnl = Named(new QWidget, "RightPnl");
    RightPnl->setFixedWidth(RightPanelWidth);

    // As high as its title and the radio buttons need at the window's
    // font, so that no circle is cut.
    ZoomRadio = Named(new QGroupBox("Zoom", RightPnl), "ZoomRadio");
    ZoomRadio->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* zoomLayout = new QHBoxLayout(ZoomRadio);
    zoomLayout->setContentsMargins(6, 2, 6, 2);
    const char* const scales[ZoomCount] = {"1:2", "1:1", "2:1"};
    const char* const names[ZoomCount] = {"ZoomHalfRadio", "ZoomNormalRadio", "ZoomDoubleRadio"};
    for (int i = 0; i < ZoomCount; ++i) {
        ZoomRadios[i] = Named(new QRadioButton(scales[i], ZoomRadio), names[i]);
        zoomLayout->addWidget(ZoomRadios[i]);
        const auto zoom = static_cast<TZoom>(i);
        connect(ZoomRadios[i], &QRadioButton::clicked, this,
                [this, zoom] { ui::ReportErrors([this, zoom] { ZoomRadioClick(zoom); }); });
    }
    ZoomRadios[static_cast<int>(Zoom)]->setChecked(true);

    RightsPnl = new TRightsPnl(RightPnl);
    connect(RightsPnl, &TRightsPnl::RightsChosen, this, [this](const TPositionRights& rights) {
        ui::ReportErrors([&] { ChangeBoard([&rights](TBoard& board) { board.Rights = rights; }); });
    });

    // The solve command and its stepping buttons, placed as designed: the
    // area begins below the zoom.
    auto* solution = new QWidget(RightPnl);
    solution->setFixedHeight(87);
    FindSolutionBtn = Named(new QPushButton("Cerca soluzione", solution), "FindSolutionBtn");
    FindSolutionBtn->setGeometry(8, 7, 151, 25);
    SolutionLbl = Named(new QLabel(solution), "SolutionLbl");
    SolutionLbl->setGeometry(8, 35, 151, 17);
    SolutionLbl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ui::SetHint(*SolutionLbl, "Soluzione|Qui verrà visualizzata la soluzione");
    NoMoveBtn = MakeStepButton(solution, "NoMoveBtn", 8, 55, TStep::NoMove, "Posizione iniziale del problema");
    Move1Btn = MakeStepButton(solution, "Move1Btn", 36, 55, TStep::KeyMove, "Dopo la mossa chiave del bianco");
    Move2Btn = MakeStepButton(solution, "Move2Btn", 64, 55, TStep::BlackReply, "Dopo la risposta del nero");
    Move3Btn = MakeStepButton(solution, "Move3Btn", 92, 55, TStep::WhiteMate, "Dopo il matto del bianco");
    connect(FindSolutionBtn, &QPushButton::clicked, this, [this] { ui::ReportErrors([this] { FindSolutionBtnClick(); }); });
    connect(NoMoveBtn, &QToolButton::clicked, this, [this] { ui::ReportErrors([this] { NoMoveBtnClick(); }); });
    connect(Move1Btn, &QToolButton::clicked, this, [this] { ui::ReportErrors([this] { Move1BtnClick(); }); });
    connect(Move2Btn, &QToolButton::clicked, this, [this] { ui::ReportErrors([this] { Move2BtnClick(); }); });
    connect(Move3Btn, &QToolButton::clicked, this, [this] { ui::ReportErrors([this] { Move3BtnClick(); }); });

    SolDetailsBox = Named(new QGroupBox("Sviluppi", RightPnl), "SolDetailsBox");
    ui::SetHint(*SolDetailsBox, "Lista di tutti i possibili attacchi del nero e delle contromosse del bianco");
    SolDetailsList = Named(new QListWidget(SolDetailsBox), "SolDetailsList");
    ui::SetHint(*SolDetailsList, "Lista delle mosse e delle contromosse|Lista di tutte le possibili mosse del nero e "
                             "della relativa contromossa del bianco");
    QFont detailsFont("Courier New");
    detailsFont.setPixelSize(11);
    // Where that font is missing, another one of fixed pitch keeps the
    // columns of the lines.
    detailsFont.setStyleHint(QFont::TypeWriter);
    SolDetailsList->setFont(detailsFont);
    SolDetailsList->setUniformItemSizes(true);
    SolDetailsList->setItemDelegate(new TOwnerDrawDelegate(
        DetailsLineHeight,
        [this](QPainter& painter, int index, const QRect& rect, bool selected) {
            SolDetailsListDrawItem(painter, index, rect, selected);
        },
        SolDetailsList));
    connect(SolDetailsList, &QListWidget::currentRowChanged, this,
            [this] { ui::ReportErrors([this] { SolDetailsListClick(); }); });
    connect(SolDetailsList, &QListWidget::itemDoubleClicked, this,
            [this] { ui::ReportErrors([this] { SolDetailsListDblClick(); }); });
    SolDetailsList->installEventFilter(this);
    auto* detailsLayout = new QVBoxLayout(SolDetailsBox);
    detailsLayout->setContentsMargins(2, 2, 2, 2);
    detailsLayout->addWidget(SolDetailsList);

    auto* layout = new QVBoxLayout(RightPnl);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ZoomRadio);
    layout->addWidget(RightsPnl);
    layout->addWidget(solution);
    layout->addWidget(SolDetailsBox, 1);
    return RightPnl;
}

QWidget* TMainFrm::MakeMainPanel()
{
    MainPanel = Named(new QWidget, "MainPanel");
    BlackPiecesPnl = Named(new TBevelPanel(MainPanel), "BlackPiecesPnl");
    BlackPiecesPnl->setFixedHeight(41);
    ui::SetHint(*BlackPiecesPnl, "Qui vanno i pezzi neri");
    BlackPiecesImg = MakeImage(BlackPiecesPnl, "BlackPiecesImg");
    ChessboardPnl = Named(new TBevelPanel(MainPanel), "ChessboardPnl");
    ChessBoardImg = MakeImage(ChessboardPnl, "ChessBoardImg");
    WhitePiecesPnl = Named(new TBevelPanel(MainPanel), "WhitePiecesPnl");
    WhitePiecesPnl->setFixedHeight(41);
    ui::SetHint(*WhitePiecesPnl, "Qui vanno i pezzi bianchi");
    WhitePiecesImg = MakeImage(WhitePiecesPnl, "WhitePiecesImg");
    BlackPiecesImg->setCursor(Qt::PointingHandCursor);
    WhitePiecesImg->setCursor(Qt::PointingHandCursor);

    auto* layout = new QVBoxLayout(MainPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BlackPiecesPnl);
    layout->addWidget(ChessboardPnl, 1);
    layout->addWidget(WhitePiecesPnl);

    // Frameless and out of the focus chain, it looks and types as the
    // column alone while the window has room for all of it.
    BoardScroll = Named(new QScrollArea, "BoardScroll");
    BoardScroll->setFrameShape(QFrame::NoFrame);
    BoardScroll->setFocusPolicy(Qt::NoFocus);
    BoardScroll->setWidgetResizable(true);
    BoardScroll->setWidget(MainPanel);
    return BoardScroll;
}

TImage* TMainFrm::MakeImage(TBevelPanel* panel, const char* name)
{
    auto* image = Named(new TImage(panel), name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image);
    connect(image, &TImage::MouseDown, this, [this, image](QPoint point) { TrackStartDrag(image, point); });
    connect(image, &TImage::MouseMove, this, &TMainFrm::DragMove);
    connect(image, &TImage::MouseUp, this, &TMainFrm::DragEnd);
    connect(image, &TImage::Resized, this, &TMainFrm::FormResize);
    return image;
}

namespace {

// The message of what the command raised, or none when it completed.
std::optional<std::string> FaultOf(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

// Tells why saved settings were replaced and with what, in the error box
// and on stderr: a start without a screen shows it as well.
void ReportReplacedSettings(const std::string& fault, const std::string& replacement)
{
    QString message = QString::fromStdString(fault);
    if (!message.endsWith('.'))
        message += '.';
    message += " " + QString::fromStdString(replacement);
    std::cerr << "brivana: " << ui::ErrorBoxText(message).toStdString() << '\n';
    ui::CurrentPrompts().ShowError(message);
}

}  // namespace

void TMainFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    ui::ReportErrors([this] { FormShow(); });
    FForms.ClasseDati->FirstGfxActUpdate();
}

void TMainFrm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window manager frames the window once it is on screen, and moves
    // it then: fitted again, the frame's title bar and the window's bottom
    // both stay on the screen.
    if (FFittedUnframed && frameGeometry() != geometry()) {
        FFittedUnframed = false;
        ui::ReportErrors([this] { ShowWholeBoard(); });
    }
}

void TMainFrm::FormShow()
{
    TSetupFrm& setup = *FForms.SetupFrm;
    // Saved settings that cannot be read, or that hold a graphics set that
    // cannot be drawn, are reported and then replaced as at a first start;
    // kept, they would leave the window without a board at every start.
    bool saved = false;
    if (const std::optional<std::string> fault = FaultOf([&] { saved = setup.LoadSettings(); }))
        ReportReplacedSettings(*fault, "Le impostazioni salvate sono sostituite con quelle di partenza");
    LoadZoom();
    LoadFlip();
    if (saved) {
        Gfx = setup.Gfx;
        if (const std::optional<std::string> fault = FaultOf([this] { LoadGraphics(); })) {
            ReportReplacedSettings(*fault, "Il set grafico salvato è sostituito con il primo dei set grafici");
            saved = false;
        }
    }
    if (!saved) {
        ChooseShippedGfxSet();
        LoadGraphics();
    }
    // Where the user left it; at first in the top left corner, so that the
    // other windows find room beside it.
    const bool restored = ui::RestoreWindowPlace(*this, SettingsKey, PlaceValue);
    ShowWholeBoard();
    // The frame's corner there, even where the window stands there already,
    // rather than left to the window manager's own placing.
    if (!restored && windowHandle() != nullptr)
        windowHandle()->setFramePosition(screen()->availableGeometry().topLeft());
    DrawBoard();
    // The board has the keyboard at first: Ctrl+V pastes a position there.
    ChessBoardImg->setFocus();
}

void TMainFrm::ShowWholeBoard()
{
    if (!Gfx.Valid)
        return;
    ApplyLayoutRequests();
    const QRect workArea = screen()->availableGeometry();
    const QMargins frame = ui::FrameMargins(*this, *this);
    FFittedUnframed = frame.isNull();
    const QSize room = workArea.size().shrunkBy(frame);
    // A smallest size beyond the screen would have the window cut by the
    // window manager; held within it, the column scrolls instead. The scroll
    // area gives up as much of its designed smallest view as that takes.
    const QSize excess = (minimumSizeHint() - room).expandedTo(QSize(0, 0));
    if (!excess.isNull()) {
        BoardScroll->setMinimumSize((BoardScroll->minimumSize() - excess).expandedTo(QSize(0, 0)));
        ApplyLayoutRequests();
    }
    // The height is set every time, as the layout would raise it for larger
    // trays but never lower it again.
    setMinimumSize(QSize(minimumWidth(), minimumSizeHint().height()).boundedTo(room));
    const auto extent = [](QSize size) { return TExtent{size.width(), size.height()}; };
    const int scrollBar = BoardScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, BoardScroll);
    const TExtent fitted = WindowSizeForColumn(extent(size()), extent(BoardScroll->size()),
                                               extent(MainPanel->minimumSizeHint()), extent(room), scrollBar);
    // Bounded by the room, which the screen's size bounds, the size fits an int.
    const QSize windowSize(static_cast<int>(fitted.Width), static_cast<int>(fitted.Height));
    // A framed window is moved back onto the work area, title bar first,
    // where its new size reaches beyond an edge; one not yet shown is
    // placed by the window manager.
    if (FFittedUnframed)
        resize(windowSize);
    else
        ui::FitFrame(*this, QRect(frameGeometry().topLeft(), windowSize.grownBy(frame)), *this);
}

void TMainFrm::ApplyLayoutRequests()
{
    // New sizes reach the window's layout through a chain of layout
    // requests, one panel at a time, each posted while the one before is
    // handled; sizes are read once all of them have been, from the trays'
    // panels up to the window.
    for (const QWidget* w = BlackPiecesPnl; w != nullptr; w = w->parentWidget())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
}

void TMainFrm::ChooseShippedGfxSet()
{
    TSetupFrm& setup = *FForms.SetupFrm;
    const QStringList sets =
        QDir(setup.GfxFolder).entryList({"*.txt"}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    if (sets.isEmpty())
        throw searchcore::Error("Nessun set grafico nella cartella \"" + QDir::toNativeSeparators(setup.GfxFolder).toStdString() +
                                "\": scegline uno con Strumenti, Set grafico");
    setup.ReadGfxSetFile(setup.GfxFolder + sets.first());
    // The settings window's controls take its default engine settings, as
    // at a showing, so that those are what is saved; and loading the set's
    // pictures refuses a set that cannot be drawn before it is saved.
    setup.FormShow();
    setup.SaveSettings();
    Gfx = setup.Gfx;
}

void TMainFrm::LoadGraphics()
{
    if (!Gfx.Valid)
        return;
    // Pictures are loaded afresh, so a set without a texture shows none
    // rather than the texture of the set before it.
    TGfxPictures loaded;
    try {
        LoadGfxPictures(Gfx, GfxFolder, loaded);
    } catch (...) {
        Gfx = FLoadedGfx;
        throw;
    }
    ViewGfx = ZoomedGfx(Gfx, Zoom);
    Pictures = ZoomedPictures(loaded, Gfx, Zoom);
    FLoadedGfx = Gfx;

    // Loaded pictures bound every size below, so they fit an int.
    if (!Gfx.PiecesFile.empty()) {
        const int trayWidth = static_cast<int>(TrayPanelMinWidth(ViewGfx));
        BlackPiecesPnl->setMinimumWidth(trayWidth);
        WhitePiecesPnl->setMinimumWidth(trayWidth);
    }
    if (!Gfx.ChessboardFile.empty()) {
        const QImage& board = Pictures.ChessboardBitmap;
        // The column holds the whole board; the window needs room for no
        // more of it than the designed smallest view, and scrolls the rest.
        ChessBoardImg->setMinimumSize(board.size());
        const int trayHeight = static_cast<int>(TrayPanelHeight(ViewGfx));
        BlackPiecesPnl->setFixedHeight(trayHeight);
        WhitePiecesPnl->setFixedHeight(trayHeight);
        const QMargins bevel = ChessboardPnl->contentsMargins();
        const int viewWidth = static_cast<int>(BoardImgMinWidth(board.width()));
        BoardScroll->setMinimumSize(
            std::max(BlackPiecesPnl->minimumWidth(), viewWidth + bevel.left() + bevel.right()),
            2 * trayHeight + static_cast<int>(BoardImgMinHeight(board.height())) + bevel.top() + bevel.bottom());
        setMinimumWidth(static_cast<int>(WindowMinWidth(BlackPiecesPnl->minimumWidth(), viewWidth)));
    }
}

void TMainFrm::PrepareImage(TImage& image)
{
    if (image.Picture.size() != image.size())
        image.Picture = QImage(image.size(), QImage::Format_ARGB32_Premultiplied);
    if (image.Picture.isNull())
        return;
    QPainter painter(&image.Picture);
    FillWithTexture(painter, image.Picture.rect(), Pictures.TextureBitmap, palette().color(QPalette::Window));
}

void TMainFrm::DrawBoard()
{
    if (FForms.DebugFrm != nullptr)
        FForms.DebugFrm->FollowBoard(FProblem.Board().BoardToString());
    RightsPnl->ShowRights(FProblem.Board());
    if (!Gfx.Valid)
        return;
    for (TImage* image : {BlackPiecesImg, WhitePiecesImg, ChessBoardImg})
        PrepareImage(*image);
    const QImage& board = Pictures.ChessboardBitmap;
    const bool flipped = Board.Flipped;
    Board = CentreBoard(ChessBoardImg->width(), ChessBoardImg->height(), board.width(), board.height());
    Board.Flipped = flipped;
    // Every rectangle below lies on the board image, whose size is an int.
    const auto rect = [](const TRect& r) {
        return QRect(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Width),
                     static_cast<int>(r.Height));
    };
    if (!ChessBoardImg->Picture.isNull()) {
        QPainter painter(&ChessBoardImg->Picture);
        const QPoint corner(static_cast<int>(Board.Left), static_cast<int>(Board.Top));
        painter.drawImage(corner, board);
        for (const TStripCopy& copy : FlippedCoordinateStrips(ViewGfx, Board))
            painter.drawImage(rect(copy.Target), board, rect(copy.Source).translated(-corner));
    }
    for (uint8_t colour : {chess::Black, chess::White})
        for (int slot = 0; slot < SlotCount; ++slot)
            DrawPiece(colour, slot);
    if (FShownMove && !ChessBoardImg->Picture.isNull()) {
        QPainter painter(&ChessBoardImg->Picture);
        painter.setPen(QPen(LastMoveColour, LastMovePen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const int inset = LastMovePen / 2;
        for (const uint8_t square : {FShownMove->From, FShownMove->To})
            painter.drawRect(rect(SquareRect(ViewGfx, Board, square)).adjusted(inset, inset, -inset - 1, -inset - 1));
    }
    if (FDropImage != nullptr && !FDropImage->Picture.isNull()) {
        QPainter painter(&FDropImage->Picture);
        const QRect place(static_cast<int>(FDropCorner.X), static_cast<int>(FDropCorner.Y),
                          static_cast<int>(FDropSize.X), static_cast<int>(FDropSize.Y));
        const QColor mark = palette().color(QPalette::Highlight);
        painter.fillRect(place, QColor(mark.red(), mark.green(), mark.blue(), 80));
        painter.setPen(QPen(mark, 2));
        painter.drawRect(place.adjusted(1, 1, -1, -1));
    }
    for (TImage* image : {BlackPiecesImg, WhitePiecesImg, ChessBoardImg})
        image->update();
}

void TMainFrm::DrawPiece(uint8_t colour, int slot)
{
    // The piece being dragged is shown by the pointer alone.
    if (FDragPiece && FDragPiece->Colour == colour && FDragPiece->Slot == slot)
        return;
    const TBoard& pieces = FProblem.Board();
    const uint8_t square = pieces.BoardSquares[colour][slot];
    TImage* image = ChessBoardImg;
    TPoint at;
    if (square == 0) {
        image = colour == chess::White ? WhitePiecesImg : BlackPiecesImg;
        at = TrayPiecePosition(ViewGfx, slot);
        at.X += TrayPlacesLeft();
    } else {
        at = BoardPiecePosition(ViewGfx, Board, square);
    }
    if (image->Picture.isNull())
        return;
    QPainter painter(&image->Picture);
    painter.drawImage(static_cast<int>(at.X), static_cast<int>(at.Y),
                      Pictures.PieceBitmaps[colour * 6 + pieces.BoardKinds[colour][slot]]);
}

uint8_t TMainFrm::SquareAt(int x, int y) const
{
    return workbench::SquareAt(ViewGfx, Board, x, y);
}

int TMainFrm::TraySlotAt(uint8_t colour, int x, int y) const
{
    return workbench::TraySlotAt(FProblem.Board(), ViewGfx, colour, x - TrayPlacesLeft(), y);
}

int TMainFrm::TrayPlacesLeft() const
{
    // Both trays are as wide as the column; the tray's width bounds the result.
    return static_cast<int>(workbench::TrayPlacesLeft(ViewGfx, BlackPiecesImg->width()));
}

void TMainFrm::FormResize()
{
    if (Gfx.Valid)
        DrawBoard();
}

bool TMainFrm::FormKeyDown(const QKeyEvent& key)
{
    return HandleHotKey(key.key(), key.modifiers());
}

bool TMainFrm::HandleHotKey(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers shiftState =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_F12 && shiftState == Qt::AltModifier) {
        move(screen()->geometry().topLeft());
        resize(minimumSize());
        return true;
    }
    // Left and right step through the solution shown, except in an edit,
    // where they move the cursor.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && shiftState == Qt::NoModifier &&
        qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr)
        return StepSideways(key == Qt::Key_Left ? -1 : 1);
    const Qt::KeyboardModifiers testWindowKeys = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    if (key == Qt::Key_F11 && shiftState == testWindowKeys) {
        FForms.DebugFrm->SetBoardText(FProblem.Board().BoardToString());
        return true;
    }
    if (key == Qt::Key_F12 && shiftState == testWindowKeys) {
        ShowTestWindows(FForms);
        return true;
    }
    return false;
}

bool TMainFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == NumEdt)
            return NumEdtKeyPress(key);
        if (watched == AuthorEdt)
            return NextCtrlKeyPress(key);
        if (watched == StipulationEdit && IsEnter(key)) {
            StipulationEditDone();
            return NextCtrlKeyPress(key);
        }
        if (watched == SolDetailsList)
            ui::ReportErrors([&] { SolDetailsListKeyPress(key); });
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TMainFrm::NumEdtKeyPress(const QKeyEvent& key)
{
    if (IsEnter(key)) {
        focusNextChild();
        return true;
    }
    if (!TypesCharacters(key) || AllDigits(key.text()))
        return false;
    searchcore::Beep();
    return true;
}

void TMainFrm::StipulationEditDone()
{
    const std::string text = StipulationEdit->text().toStdString();
    if (text == StipulationText(FProblem.Stipulation()))
        return;
    const TStipulationRead read = ReadStipulation(text);
    if (read.Value) {
        ChangeStipulation(*read.Value);
        return;
    }
    // Put back before the error box takes the focus, which would end the
    // editing once more.
    ShowStipulation();
    ui::CurrentPrompts().ShowError(QString::fromStdString(read.Reason));
}

void TMainFrm::NumEdtChange()
{
    // Pasted or dropped text obeys the rule of typed keys: a change of the
    // user's that brings characters other than digits is refused with a
    // beep. Texts put in by the program (a loaded file's) are taken as
    // they are.
    const QString text = NumEdt->text();
    if (!NumEdt->isModified() || NonDigitCount(text) <= NonDigitCount(FNumText)) {
        FNumText = text;
        return;
    }
    searchcore::Beep();
    const qsizetype cursor = CommonPrefixLength(text, FNumText);
    NumEdt->setText(FNumText);
    NumEdt->setModified(true);
    NumEdt->setCursorPosition(static_cast<int>(cursor));
}

bool TMainFrm::NextCtrlKeyPress(const QKeyEvent& key)
{
    if (!IsEnter(key))
        return false;
    focusNextChild();
    return true;
}

void TMainFrm::LoadZoom()
{
    // A value that is no zoom counts as none saved.
    bool ok = false;
    const int saved = ui::Settings().ReadString(SettingsKey, ZoomValue).toInt(&ok);
    Zoom = ok && saved >= 0 && saved < ZoomCount ? static_cast<TZoom>(saved) : TZoom::Normal;
    ZoomRadios[static_cast<int>(Zoom)]->setChecked(true);
}

void TMainFrm::LoadFlip()
{
    Board.Flipped = ui::Settings().ReadString(SettingsKey, FlipValue).toInt() == 1;
    if (FForms.ClasseDati != nullptr)
        FForms.ClasseDati->FlipAct->setChecked(Board.Flipped);
}

void TMainFrm::SetFlipped(bool flipped)
{
    Board.Flipped = flipped;
    if (FForms.ClasseDati != nullptr)
        FForms.ClasseDati->FlipAct->setChecked(flipped);
    ui::Settings settings;
    settings.WriteInteger(SettingsKey, FlipValue, flipped ? 1 : 0);
    settings.Flush();
    DrawBoard();
}

void TMainFrm::ZoomRadioClick(TZoom zoom)
{
    if (zoom == Zoom)
        return;
    const TZoom before = Zoom;
    Zoom = zoom;
    try {
        LoadGraphics();
    } catch (...) {
        Zoom = before;
        ZoomRadios[static_cast<int>(Zoom)]->setChecked(true);
        throw;
    }
    ui::Settings settings;
    settings.WriteInteger(SettingsKey, ZoomValue, static_cast<int32_t>(Zoom));
    settings.Flush();
    ShowWholeBoard();
    DrawBoard();
}

void TMainFrm::ClearSolution()
{
    FProblem.ClearSolution();
    FShownMove.reset();
    ClearDetailsList();
    ShowSolutionState();
}

void TMainFrm::BindActions(const TClasseDati& commands, const std::vector<TRegisteredWindow>& windows)
{
    // The actions of the windows' commands at one place, in the order of
    // the list.
    const auto windowActions = [&](bool wanted(const TRegisteredWindow&)) {
        QList<QAction*> actions;
        for (const TRegisteredWindow& window : windows)
            if (wanted(window))
                for (const TWindowCommand& command : window.Commands)
                    actions << command.Action;
        return actions;
    };
    const QList<QAction*> fileWindows =
        windowActions([](const TRegisteredWindow& w) { return w.Place == TCommandPlace::FileMenu; });
    const QList<QAction*> toolWindows =
        windowActions([](const TRegisteredWindow& w) { return w.Place == TCommandPlace::ToolsMenu; });
    const QList<QAction*> toolbarWindows = windowActions([](const TRegisteredWindow& w) { return w.OnToolbar; });
    // A group of entries, then a separator, where there are any.
    const auto addGroup = [](QWidget& menu, const QList<QAction*>& actions) {
        if (actions.isEmpty())
            return;
        menu.addActions(actions);
        auto* separator = new QAction(&menu);
        separator->setSeparator(true);
        menu.addAction(separator);
    };

    QMenu* file = MainMenu1->addMenu("&File");
    file->addActions({commands.NewAct, commands.OpenAct, commands.SaveAct, commands.SaveAsAct});
    file->addSeparator();
    file->addActions({commands.ImportAct, commands.InsertPositionAct, commands.ExportAct, commands.ExportDiagramAct,
                      commands.LatexAct});
    file->addSeparator();
    file->addMenu(commands.RecentFilesMenu);
    file->addSeparator();
    addGroup(*file, fileWindows);
    file->addActions({commands.PrintSetupAct, commands.PrintAct});
    file->addSeparator();
    file->addAction(commands.ExitAct);
    QMenu* edit = MainMenu1->addMenu("&Modifica");
    edit->addActions({commands.UndoAct, commands.RedoAct});
    edit->addSeparator();
    edit->addActions({commands.CopyFenAct, commands.CopyBoardAct, commands.CopyDiagramAct, commands.PasteAct});
    QMenu* tools = MainMenu1->addMenu("S&trumenti");
    addGroup(*tools, toolWindows);
    tools->addActions({commands.GfxSetupAct, commands.EngineSetupAct});

    MainToolbar->addActions({commands.NewAct, commands.OpenAct, commands.SaveAct});
    MainToolbar->addSeparator();
    MainToolbar->addActions({commands.ImportAct, commands.ExportAct});
    MainToolbar->addSeparator();
    MainToolbar->addAction(commands.PrintAct);
    MainToolbar->addSeparator();
    addGroup(*MainToolbar, toolbarWindows);
    MainToolbar->addActions({commands.GfxSetupAct, commands.EngineSetupAct});
    MainToolbar->addSeparator();
    MainToolbar->addAction(commands.AboutAct);
    // Copy and paste of the position work from anywhere in the window but
    // an edit, which keeps the keys for its own text.
    addActions({commands.CopyFenAct, commands.PasteAct});
    QMenu* view = MainMenu1->addMenu("&Visualizza");
    view->addActions({commands.FlipAct, commands.FigurineAct});
    MainMenu1->addMenu("&?")->addAction(commands.AboutAct);
    // The menu of a square: the pieces are added for the square clicked.
    SquareMenu = Named(new QMenu(this), "SquareMenu");
    ChessBoardImg->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ChessBoardImg, &QWidget::customContextMenuRequested, this, &TMainFrm::ShowSquareMenu);
}

void TMainFrm::ShowSquareMenu(QPoint point)
{
    const TClasseDati& commands = *FForms.ClasseDati;
    SquareMenu->clear();
    const uint8_t square = Gfx.Valid ? SquareAt(point.x(), point.y()) : 0;
    if (square != 0) {
        int32_t x = 0;
        int32_t y = 0;
        SquareToXY(square, x, y);
        // As a set is laid out: king, queen, rook, bishop, knight, pawn.
        for (const uint8_t colour : {chess::White, chess::Black}) {
            for (const chess::TPieceKind kind :
                 {chess::King, chess::Queen, chess::Rook, chess::Bishop, chess::Knight, chess::Pawn}) {
                const TSquarePiece piece{kind, colour};
                QAction* action = SquareMenu->addAction(QString::fromStdString(SquarePieceName(piece)));
                // Named by the piece's FEN letter: "SquareQAct", "SquareqAct".
                action->setObjectName(QString("Square%1Act").arg(chess::FenLetter(kind, colour)));
                const QImage& picture = Pictures.PieceBitmaps[colour * 6 + kind];
                if (!picture.isNull())
                    action->setIcon(QIcon(QPixmap::fromImage(picture)));
                // A pawn never stands on the first or last rank.
                action->setEnabled(kind != chess::Pawn || (y != 1 && y != 8));
                connect(action, &QAction::triggered, this,
                        [this, square, piece] { ui::ReportErrors([&] { SetSquarePiece(square, piece); }); });
            }
            SquareMenu->addSeparator();
        }
        QAction* empty = SquareMenu->addAction("vuota");
        empty->setObjectName("SquareEmptyAct");
        connect(empty, &QAction::triggered, this,
                [this, square] { ui::ReportErrors([&] { SetSquarePiece(square, std::nullopt); }); });
        SquareMenu->addSeparator();
    }
    SquareMenu->addActions({commands.CopyFenAct, commands.CopyBoardAct, commands.CopyDiagramAct, commands.PasteAct});
    SquareMenu->popup(ChessBoardImg->mapToGlobal(point));
}

void TMainFrm::SetSquarePiece(uint8_t square, const std::optional<TSquarePiece>& piece)
{
    ChangeBoard([&](TBoard& position) { SetSquare(position, square, piece); });
}

void TMainFrm::FindSolutionBtnClick()
{
    // The engines answer a mate in two only; anything else is the
    // analysis' to solve, never the engine's to answer wrongly.
    if (FProblem.Stipulation() != kDirectMateInTwo) {
        ui::CurrentPrompts().ShowError(ui::Q("\"Cerca soluzione\" chiede al motore un matto in 2 mosse: per \""
                                         + StipulationText(FProblem.Stipulation()) + "\" usa \"Analisi completa\""));
        return;
    }
    // The position solved is the one before the key move, whatever step
    // is shown.
    if (FProblem.SolutionShown() && !SolutionLbl->text().isEmpty()) {
        NoMoveBtn->setChecked(true);
        NoMoveBtnClick();
    }
    if (FindSolution())
        ShowAnswer(Answer);
}

bool TMainFrm::FindSolution()
{
    const TBoard problem = FProblem.ProblemPosition();
    if (problem.Rights.SideToMove != chess::White)
        throw searchcore::Error(kWhiteToMoveNeeded);
    const ui::Hourglass hourglass;
    const TLoweredOnExit waitEnds(FWaiting);
    const TEngineSettings& engine = FForms.EngineSettings.Engine();
    if (engine.EngineMode == enginelink::InternalEngine) {
        std::string answer;
        ProcessRequest(FForms.EngineSettings.Request(), problem.BoardToString(), 0, nullptr, answer);
        Answer = answer;
        return true;
    }
    // Without the own service the answer would go to another workbench.
    if (OrdanTopic == nullptr)
        throw searchcore::Error(AnswerServiceTaken(FOwnService));
    TShowSolFrm& dialog = *FForms.ShowSolFrm;
    const std::string board = problem.BoardToString();
    const bool answered = dialog.WaitForAnswer([&] {
        // The whole connection keeps one deadline, and "Stop" ends it.
        const enginelink::TWaitLimit limit{enginelink::TWaitLimit::Within(enginelink::StartTimeoutMs).Deadline,
                                           [&dialog] { return dialog.StopPressed(); }};
        // Only an answer to this board is taken: one sent to the workbench
        // before it leaves answers nothing asked.
        SendSolveRequest(FForms.SetupFrm->DdeClientConv1(), engine, board, limit, [this] { FWaiting = true; });
    });
    // An engine may be wrong: what the position does not have is no move.
    if (answered)
        Answer = CheckedAnswer(Answer, engine.AskTime, board);
    return answered;
}

bool TMainFrm::RegisterOwnService(const std::string& service)
{
    FOwnService = service;
    enginelink::TServiceHandlers handlers;
    handlers.AcceptTopic = [](const std::string& topic) {
        return QString::fromStdString(topic).compare("OrdanTopic", Qt::CaseInsensitive) == 0;
    };
    handlers.Execute = [this](const std::string&, const std::string& command) {
        return OrdanTopicExecuteMacro(command);
    };
    auto* server = new enginelink::TServer(std::move(handlers), this);
    if (!server->Listen(service)) {
        std::cerr << "brivana: " << server->Error() << '\n';
        delete server;
        // A connection test that reached the engine must not pass for a
        // link that can solve.
        FForms.SetupFrm->SetLinkCheck([service] {
            return "Connessione stabilita con il motore. " + AnswerServiceTaken(service);
        });
        return false;
    }
    OrdanTopic = server;
    return true;
}

bool TMainFrm::OrdanTopicExecuteMacro(const std::string& command)
{
    if (!FWaiting)
        return true;
    Answer = AnswerOfCommand(command);
    FWaiting = false;
    FForms.ShowSolFrm->AnswerArrived();
    return true;
}

void TMainFrm::ShowAnswer(const std::string& answer)
{
    const TAnswerOutcome outcome = FProblem.TakeAnswer(answer, FForms.EngineSettings.Engine().AskTime);
    if (outcome.KeyMoveToPlay.empty()) {
        ClearDetailsList();
        ShowSolutionState();
        FForms.ShowSolFrm->ShowResult(outcome.DialogText);
        return;
    }
    FillDetailsList();
    FForms.ShowSolFrm->ShowResult(outcome.DialogText);
    FProblem.ShowKeyMove(outcome.KeyMoveToPlay);
    if (FProblem.Solution().LineCount() > 0) {
        const QSignalBlocker quiet(SolDetailsList);
        SolDetailsList->setCurrentRow(0);
    }
    FindShownStepMove();
    ShowSolutionState();
    DrawBoard();
}

void TMainFrm::StepTo(TStep step)
{
    if (FProblem.StepSolution(step, SolDetailsList->currentRow())) {
        FindShownStepMove();
        DrawBoard();
    }
    ShowSolutionState();
}

void TMainFrm::FindShownStepMove()
{
    FShownMove.reset();
    const TStep step = FProblem.Solution().Buttons.Down;
    if (!FProblem.SolutionShown() || step == TStep::NoMove)
        return;
    // The step before, played on a copy: its moves are the ones the board
    // has just played, without the last.
    TShownSolution solution = FProblem.Solution();
    TBoard before;
    if (solution.Step(before, static_cast<TStep>(static_cast<int>(step) - 1), SolDetailsList->currentRow()))
        FShownMove = MoveBetween(before, FProblem.Board());
}

bool TMainFrm::StepSideways(int direction)
{
    if (!FProblem.SolutionShown())
        return false;
    QToolButton* const steps[] = {NoMoveBtn, Move1Btn, Move2Btn, Move3Btn};
    for (int step = static_cast<int>(FProblem.Solution().Buttons.Down) + direction; step >= 0 && step < 4;
         step += direction) {
        if (steps[step]->isEnabled()) {
            steps[step]->click();
            return true;
        }
    }
    return false;
}

void TMainFrm::NoMoveBtnClick()
{
    StepTo(TStep::NoMove);
}

void TMainFrm::Move1BtnClick()
{
    StepTo(TStep::KeyMove);
}

void TMainFrm::Move2BtnClick()
{
    StepTo(TStep::BlackReply);
}

void TMainFrm::Move3BtnClick()
{
    StepTo(TStep::WhiteMate);
}

void TMainFrm::SolDetailsListClick()
{
    if (FProblem.ChooseSolutionLine(SolDetailsList->currentRow())) {
        FindShownStepMove();
        DrawBoard();
    }
}

void TMainFrm::SolDetailsListDblClick()
{
    // White's mate after the chosen reply; without lines there is none.
    if (Move3Btn->isEnabled())
        Move3BtnClick();
}

void TMainFrm::SolDetailsListKeyPress(const QKeyEvent& key)
{
    if (IsEnter(key))
        SolDetailsListDblClick();
}

void TMainFrm::SolDetailsListDrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    QFont font = SolDetailsList->font();
    font.setBold(selected);
    painter.setFont(font);
    painter.setPen(selected ? QColor(Qt::black) : SolDetailsList->palette().color(QPalette::Text));
    painter.fillRect(rect, index % 2 == 0 ? QColor(Qt::white) : MoneyGreen);
    const QListWidgetItem* line = SolDetailsList->item(index);
    if (line != nullptr)
        painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, line->text());
}

void TMainFrm::ShowSolutionState()
{
    SolutionLbl->setText(QString::fromStdString(FProblem.Solution().Label));
    const TStepButtons& buttons = FProblem.Solution().Buttons;
    QToolButton* const steps[] = {NoMoveBtn, Move1Btn, Move2Btn, Move3Btn};
    steps[static_cast<int>(buttons.Down)]->setChecked(true);
    Move1Btn->setEnabled(buttons.Move1Enabled);
    Move2Btn->setEnabled(buttons.Move2Enabled);
    Move3Btn->setEnabled(buttons.Move3Enabled);
}

void TMainFrm::FillDetailsList()
{
    const QSignalBlocker quiet(SolDetailsList);
    ui::ListWidgetStrings lines(*SolDetailsList);
    FillDetails(FProblem.Solution().Details, lines);
}

void TMainFrm::ClearDetailsList()
{
    const QSignalBlocker quiet(SolDetailsList);
    SolDetailsList->clear();
}

TDragImage TMainFrm::DragImageKind(const TImage* image) const
{
    if (image == BlackPiecesImg)
        return TDragImage::BlackTray;
    if (image == WhitePiecesImg)
        return TDragImage::WhiteTray;
    return TDragImage::Board;
}

TDrag TMainFrm::CurrentDrag() const
{
    return {DragImageKind(DragSource), DragStartX, DragStartY};
}

TImage* TMainFrm::ImageAt(QPoint globalPoint) const
{
    for (TImage* image : {BlackPiecesImg, WhitePiecesImg, ChessBoardImg})
        if (image->isVisible() && image->visibleRegion().contains(image->mapFromGlobal(globalPoint)))
            return image;
    return nullptr;
}

void TMainFrm::TrackStartDrag(TImage* image, QPoint point)
{
    DragSource = image;
    // A drag from a tray is counted from the tray's first place.
    DragStartX = point.x() - (image == ChessBoardImg ? 0 : TrayPlacesLeft());
    DragStartY = point.y();
    const std::optional<TPieceRef> piece =
        Gfx.Valid ? PieceAtDragStart(FProblem.Board(), ViewGfx, Board, CurrentDrag()) : std::nullopt;
    if (!piece) {
        DragSource = nullptr;
        return;
    }
    MakeCarryCursors(*piece);
    FDragPiece = piece;
    DrawBoard();
    DragMove(image->mapToGlobal(point));
}

void TMainFrm::MakeCarryCursors(const TPieceRef& piece)
{
    const QImage& picture = Pictures.PieceBitmaps[piece.Colour * 6 + FProblem.Board().BoardKinds[piece.Colour][piece.Slot]];
    // The point where the piece was taken stays under the pointer.
    const TPoint corner = PieceCorner(FProblem.Board(), ViewGfx, Board, piece);
    const QPoint hotSpot(static_cast<int>(std::clamp<int64_t>(DragStartX - corner.X, 0, picture.width() - 1)),
                         static_cast<int>(std::clamp<int64_t>(DragStartY - corner.Y, 0, picture.height() - 1)));
    FCarryCursor = QCursor(QPixmap::fromImage(picture), hotSpot.x(), hotSpot.y());
    QImage faded(picture.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(0.4);
    painter.drawImage(0, 0, picture);
    painter.end();
    FRefusedCursor = QCursor(QPixmap::fromImage(faded), hotSpot.x(), hotSpot.y());
}

void TMainFrm::MarkDropPlace(TImage* target, QPoint globalPoint)
{
    TImage* image = nullptr;
    TPoint corner;
    TPoint size{ViewGfx.PieceWidth, ViewGfx.PieceHeight};
    if (target == ChessBoardImg) {
        const QPoint point = target->mapFromGlobal(globalPoint);
        if (ChessBoardImgDragOver(point)) {
            image = target;
            corner = BoardPiecePosition(ViewGfx, Board, SquareAt(point.x(), point.y()));
            size = {ViewGfx.SquareWidth, ViewGfx.SquareHeight};
        }
    } else if (target != nullptr && FDragPiece && DiscardPiecesDragOver(target)) {
        image = target;
        corner = TrayPiecePosition(ViewGfx, FDragPiece->Slot);
        corner.X += TrayPlacesLeft();
    }
    if (image == FDropImage && (image == nullptr || (corner == FDropCorner && size == FDropSize)))
        return;
    FDropImage = image;
    FDropCorner = corner;
    FDropSize = size;
    DrawBoard();
}

bool TMainFrm::ChessBoardImgDragOver(QPoint point) const
{
    return Gfx.Valid && BoardAcceptsDrop(FProblem.Board(), ViewGfx, Board, point.x(), point.y());
}

void TMainFrm::ChessBoardImgDragDrop(QPoint point)
{
    if (DragSource == nullptr)
        return;
    DropOnBoard(FProblem, ViewGfx, Board, CurrentDrag(), point.x(), point.y());
    BoardEdited();
}

bool TMainFrm::DiscardPiecesDragOver(TImage* tray) const
{
    return DragSource != nullptr && Gfx.Valid && TrayAcceptsDrop(FProblem.Board(), ViewGfx, Board, DragImageKind(tray), CurrentDrag());
}

void TMainFrm::DiscardPiecesDragDrop(TImage* tray)
{
    if (DragSource != nullptr && DropOnTray(FProblem, ViewGfx, Board, DragImageKind(tray), CurrentDrag()))
        BoardEdited();
}

void TMainFrm::DragMove(QPoint globalPoint)
{
    if (DragSource == nullptr)
        return;
    TImage* target = ImageAt(globalPoint);
    MarkDropPlace(target, globalPoint);
    DragSource->setCursor(FDropImage != nullptr ? FCarryCursor : FRefusedCursor);
}

void TMainFrm::DragEnd(QPoint globalPoint)
{
    if (DragSource == nullptr)
        return;
    TImage* target = ImageAt(globalPoint);
    // A drop only happens where the piece is taken; anywhere else the drag
    // just ends.
    const TEditedProblem before = Edited();
    ui::ReportErrors([&] {
        if (target == ChessBoardImg) {
            const QPoint point = target->mapFromGlobal(globalPoint);
            if (ChessBoardImgDragOver(point))
                ChessBoardImgDragDrop(point);
        } else if (target != nullptr && DiscardPiecesDragOver(target)) {
            DiscardPiecesDragDrop(target);
        }
    });
    FHistory.Changed(before, Edited());
    ShowChangeState();
    EndDrag();
}

void TMainFrm::EndDrag()
{
    if (DragSource == ChessBoardImg)
        DragSource->unsetCursor();
    else
        DragSource->setCursor(Qt::PointingHandCursor);
    DragSource = nullptr;
    FDragPiece.reset();
    FDropImage = nullptr;
    DrawBoard();
}

void TMainFrm::ShowChangeState()
{
    setWindowModified(FProblem.Modified());
    if (FForms.ClasseDati != nullptr) {
        FForms.ClasseDati->UndoAct->setEnabled(FHistory.CanUndo());
        FForms.ClasseDati->RedoAct->setEnabled(FHistory.CanRedo());
    }
}

void TMainFrm::ShowProblem()
{
    NumEdt->setText(QString::fromStdString(FProblem.Number()));
    AuthorEdt->setText(QString::fromStdString(FProblem.Author()));
    ShowStipulation();
    ClearSolution();
    DrawBoard();
    ShowChangeState();
}

void TMainFrm::ShowStipulation()
{
    const TStipulation& stipulation = FProblem.Stipulation();
    StipulationEdit->setText(QString::fromStdString(StipulationText(stipulation)));
    const QString name = QString::fromStdString(StipulationName(stipulation));
    StipulationEdit->setToolTip(name);
    StipulationNameLbl->setText(name);
}

void TMainFrm::ChangeStipulation(const TStipulation& stipulation)
{
    // The problem asks anew from its own position, not from a step of a
    // solution shown.
    FProblem.SetPosition(FProblem.ProblemPosition());
    const TEditedProblem before = Edited();
    FProblem.SetStipulation(stipulation);
    FHistory.Changed(before, Edited());
    // A solution found for what the problem asked before answers nothing.
    ClearSolution();
    DrawBoard();
    ShowStipulation();
    ShowChangeState();
}

void TMainFrm::ChangeBoard(const std::function<void(TBoard&)>& change)
{
    // The change is made to the board as it shows; undo goes back to the
    // board without a position of the play shown over it.
    const TBoard shown = FProblem.Board();
    const TEditedProblem before = Edited();
    TBoard position = shown;
    const auto take = [&] {
        FProblem.SetPosition(position);
        FHistory.Changed(before, Edited());
        ClearSolution();
        DrawBoard();
        ShowChangeState();
    };
    try {
        change(position);
    } catch (...) {
        if (!(position == shown))
            take();
        throw;
    }
    take();
}

void TMainFrm::ShowPosition(const TBoard& position, const std::optional<TMoveSquares>& lastMove)
{
    FProblem.ShowPosition(position);
    FShownMove = lastMove;
    DrawBoard();
}

void TMainFrm::HidePosition()
{
    if (!FProblem.PositionShown())
        return;
    FProblem.HidePosition();
    FindShownStepMove();
    DrawBoard();
}

void TMainFrm::NewProblem()
{
    FProblem.StartNewProblem();
    ShowProblem();
}

bool TMainFrm::OpenProblem(const std::string& fileName)
{
    if (!FProblem.Load(fileName))
        return false;
    // Another document: the changes of the one before cannot be undone.
    FHistory.Forget();
    ShowProblem();
    RememberRecentFile(TRecentKind::Board, QString::fromStdString(fileName));
    return true;
}

bool TMainFrm::SaveProblem(const std::string& fileName)
{
    // What the file cannot hold is asked about, not lost without a word.
    const std::vector<std::string> notKept = FProblem.CharactersNotKept();
    if (!notKept.empty() && !ui::CurrentPrompts().AskYesNo(QString::fromStdString(CharactersNotKeptQuestion(notKept))))
        return false;
    FProblem.Save(fileName);
    ShowChangeState();
    RememberRecentFile(TRecentKind::Board, QString::fromStdString(fileName));
    return true;
}

void TMainFrm::TakeProblem(const TBoard& position, const std::string& number, const std::string& author,
                           const TStipulation& stipulation, const std::vector<TTwin>& twins)
{
    FProblem.TakeProblem(position, number, author, stipulation, twins);
    ShowProblem();
}

bool TMainFrm::MayDropBoard()
{
    if (!FProblem.Modified())
        return true;
    switch (ui::CurrentPrompts().AskSaveChanges("Salvare le modifiche?")) {
    case ui::SaveChoice::Save:
        FForms.ClasseDati->SaveActExecute();
        // A save whose file dialog was cancelled leaves the changes.
        return !FProblem.Modified();
    case ui::SaveChoice::Discard:
        return true;
    default:
        return false;
    }
}

void TMainFrm::UndoBoardChange()
{
    ClearSolution();
    TEditedProblem problem = Edited();
    FHistory.Undo(problem);
    TakeEdited(problem);
}

void TMainFrm::RedoBoardChange()
{
    ClearSolution();
    TEditedProblem problem = Edited();
    FHistory.Redo(problem);
    TakeEdited(problem);
}

void TMainFrm::TakeEdited(const TEditedProblem& problem)
{
    FProblem.SetPosition(problem.Board);
    FProblem.SetStipulation(problem.Stipulation);
    DrawBoard();
    ShowStipulation();
    ShowChangeState();
}

void TMainFrm::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    ui::ReportErrors([&] { mayClose = MayDropBoard() && FForms.WindowsMayClose(); });
    if (mayClose) {
        ui::ReportErrors([this] { ui::SaveWindowPlace(*this, SettingsKey, PlaceValue); });
        QMainWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

void TMainFrm::BoardEdited()
{
    ClearSolution();
    DrawBoard();
}

}  // namespace workbench
