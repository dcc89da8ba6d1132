// SPDX-License-Identifier: GPL-3.0-or-later
#include "DebugView.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>
#include <utility>

#include "DbgMosseU.h"
#include "EngineTestsU.h"
#include "Game.h"
#include "Hourglass.h"
#include "KeyPreview.h"
#include "Main.h"
#include "Prompts.h"
#include "RadioGroup.h"
#include "TraceList.h"
#include "WindowPlacement.h"
#include "WorkbenchForms.h"

namespace workbench {

namespace {

// The style hint lets Qt pick another typewriter font where Courier New is not installed, so that
// text set in columns still lines up.
QFont FixedPitchFont()
{
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

std::string Text(const QLineEdit& edit)
{
    return edit.text().toStdString();
}

}  // namespace

// MakeCommands and MakeFeeds create the controls that the initializers leave out, so NameControls
// has to run after both. The label and field of the board start without a parent and get this
// window as theirs through the layout.
TDebugFrm::TDebugFrm(TWorkbenchForms& forms, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ChbLbl(new QLabel("Scacchiera")),
      ChbEdit(new QLineEdit),
      DbgList(new ui::TraceList(this)),
      ResultEdt(new QPlainTextEdit(this)),
      FForms(forms)
{
    setObjectName("DebugFrm");
    setWindowTitle("Debug");
    ChbLbl->setBuddy(ChbEdit);
    DbgList->setFont(FixedPitchFont());
    SetUpResultField();

    auto* board = new QHBoxLayout;
    board->addWidget(ChbLbl);
    board->addWidget(ChbEdit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(board);
    layout->addWidget(MakeCommands());
    layout->addWidget(MakeFeeds());
    layout->addWidget(DbgList, 1);
    layout->addWidget(ResultEdt);

    // The designed limits, or more where the controls need it to show whole.
    setMinimumSize(layout->minimumSize().expandedTo(QSize(425, 250)));
    setMaximumWidth(600);
    resize(minimumWidth(), 520);
    NameControls();
    new ui::KeyPreview(*this, [this](const QKeyEvent& key) { return FormKeyDown(key); });
}

// The font has to be set before the height is worked out, since the height comes from its metrics.
void TDebugFrm::SetUpResultField()
{
    ResultEdt->setReadOnly(true);
    ResultEdt->setFont(FixedPitchFont());
    // A result is one line of comma-separated moves without spaces: it
    // breaks anywhere rather than running past the right edge.
    ResultEdt->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ResultEdt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for three lines; a longer result scrolls.
    const int frame = 2 * ResultEdt->frameWidth();
    const int margins = static_cast<int>(2 * ResultEdt->document()->documentMargin());
    // With a line spacing of 16, a frame of 1 and a document margin of 4, the height is 3 * 16 + 2
    // + 8 = 58.
    ResultEdt->setFixedHeight(3 * QFontMetrics(ResultEdt->font()).lineSpacing() + frame + margins);
}

// The table copies the pointers as they are at the call, so a control added to it must already
// have been created.
void TDebugFrm::NameControls()
{
    const std::pair<QObject*, const char*> controls[] = {
        {ChbLbl, "ChbLbl"},
        {ChbEdit, "ChbEdit"},
        {Bianco3Btn, "Bianco3Btn"},
        {Nero2Btn, "Nero2Btn"},
        {Bianco1Btn, "Bianco1Btn"},
        {OpzioniBox, "OpzioniBox"},
        {MinimaxRadio, "MinimaxRadio"},
        {AlfaBetaRadio, "AlfaBetaRadio"},
        {TimeChk, "TimeChk"},
        {DetailsChk, "DetailsChk"},
        {DbgLevelRadio, "DbgLevelRadio"},
        {ResultRadio, "ResultRadio"},
        {WhiteMovesBtn, "WhiteMovesBtn"},
        {BlackMovesBtn, "BlackMovesBtn"},
        {CheckBtn, "CheckBtn"},
        {DbgList, "DbgList"},
        {ResultEdt, "ResultEdt"},
        {AnswerLbl, "AnswerLbl"},
        {AnswerEdt, "AnswerEdt"},
        {SendAnswerBtn, "SendAnswerBtn"},
        {MosseLbl, "MosseLbl"},
        {MosseEdt, "MosseEdt"},
        {MosseBtn, "MosseBtn"},
        {WhtRadio, "WhtRadio"},
        {BlkRadio, "BlkRadio"},
    };
    for (const auto& [control, name] : controls)
        control->setObjectName(name);
}

QWidget* TDebugFrm::MakeCommands()
{
    auto* commands = new QWidget(this);
    Bianco3Btn = new QPushButton("b. 3", commands);
    Nero2Btn = new QPushButton("n. 2", commands);
    Bianco1Btn = new QPushButton("b. 1", commands);
    // Each button fixes the side to move and the depth of its search; the caption's number is that
    // depth.
    connect(Bianco3Btn, &QPushButton::clicked, this, [this] { SearchBtnClick("bianco", 3); });
    connect(Nero2Btn, &QPushButton::clicked, this, [this] { SearchBtnClick("nero", 2); });
    connect(Bianco1Btn, &QPushButton::clicked, this, [this] { SearchBtnClick("bianco", 1); });

    OpzioniBox = new QGroupBox("Opzioni", commands);
    // The two radio buttons exclude each other because they share the box as parent; the check
    // boxes beside them stay independent.
    MinimaxRadio = new QRadioButton("Minimax", OpzioniBox);
    AlfaBetaRadio = new QRadioButton("Alfa-beta", OpzioniBox);
    TimeChk = new QCheckBox("Richiedi tempi", OpzioniBox);
    DetailsChk = new QCheckBox("Richiedi dettagli", OpzioniBox);
    AlfaBetaRadio->setChecked(true);
    TimeChk->setChecked(true);
    DetailsChk->setChecked(true);
    auto* options = new QVBoxLayout(OpzioniBox);
    for (QWidget* option : std::initializer_list<QWidget*>{MinimaxRadio, AlfaBetaRadio, TimeChk, DetailsChk})
        options->addWidget(option);

    // RunSearch passes the chosen index on as the trace level, so the captions must stay in the
    // order of levels 0, 1 and 2.
    DbgLevelRadio = new ui::TRadioGroup("Livello debug", {"No debug", "Nornale", "Extra"}, commands);
    DbgLevelRadio->SetItemIndex(0);
    // RunSearch takes index 1 as all the moves and anything else as the best, so the order of
    // these captions matters too.
    ResultRadio = new ui::TRadioGroup("Ritorna", {"Best", "Tutte"}, commands);
    ResultRadio->SetItemIndex(0);

    WhiteMovesBtn = new QPushButton("Mosse b.", commands);
    BlackMovesBtn = new QPushButton("Mosse n.", commands);
    CheckBtn = new QPushButton("Verifiche varie", commands);
    connect(WhiteMovesBtn, &QPushButton::clicked, this, [this] { MovesBtnClick("bianco"); });
    connect(BlackMovesBtn, &QPushButton::clicked, this, [this] { MovesBtnClick("nero"); });
    connect(CheckBtn, &QPushButton::clicked, this, &TDebugFrm::CheckBtnClick);

    auto* layout = new QGridLayout(commands);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Bianco3Btn, 0, 0);
    layout->addWidget(Nero2Btn, 1, 0);
    layout->addWidget(Bianco1Btn, 2, 0);
    layout->addWidget(OpzioniBox, 0, 1, 4, 1);
    layout->addWidget(DbgLevelRadio, 0, 2, 3, 1);
    layout->addWidget(ResultRadio, 0, 3, 2, 1);
    layout->addWidget(WhiteMovesBtn, 0, 4);
    layout->addWidget(BlackMovesBtn, 1, 4);
    layout->addWidget(CheckBtn, 2, 4);
    // The fourth row holds no button and takes the spare height, which keeps the three rows of
    // buttons together at the top while the options box spans all four.
    layout->setRowStretch(3, 1);
    return commands;
}

QWidget* TDebugFrm::MakeFeeds()
{
    auto* feeds = new QWidget(this);
    AnswerLbl = new QLabel("Risposta: ", feeds);
    AnswerEdt = new QLineEdit("ok,A1234,1200", feeds);
    SendAnswerBtn = new QPushButton("Invia", feeds);
    MosseLbl = new QLabel("Mosse:", feeds);
    MosseEdt = new QLineEdit("A1234", feeds);
    MosseBtn = new QPushButton("Invia", feeds);
    // These two form their own exclusive pair, apart from the search options, because their parent
    // is a different widget.
    WhtRadio = new QRadioButton("B", feeds);
    BlkRadio = new QRadioButton("N", feeds);
    WhtRadio->setChecked(true);
    AnswerLbl->setBuddy(AnswerEdt);
    MosseLbl->setBuddy(MosseEdt);
    connect(SendAnswerBtn, &QPushButton::clicked, this, &TDebugFrm::SendAnswerBtnClick);
    // Return in either field does the same as the button at the end of its row.
    connect(AnswerEdt, &QLineEdit::returnPressed, this, &TDebugFrm::SendAnswerBtnClick);
    connect(MosseBtn, &QPushButton::clicked, this, &TDebugFrm::MosseBtnClick);
    connect(MosseEdt, &QLineEdit::returnPressed, this, &TDebugFrm::MosseBtnClick);

    auto* layout = new QGridLayout(feeds);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AnswerLbl, 0, 0);
    layout->addWidget(AnswerEdt, 0, 1, 1, 3);
    layout->addWidget(SendAnswerBtn, 0, 4);
    layout->addWidget(MosseLbl, 1, 0);
    layout->addWidget(MosseEdt, 1, 1);
    layout->addWidget(WhtRadio, 1, 2);
    layout->addWidget(BlkRadio, 1, 3);
    layout->addWidget(MosseBtn, 1, 4);
    layout->setColumnStretch(1, 1);
    return feeds;
}

// The comparison is with the board last set, not with the field's text, so what the user types
// survives repeated calls for an unchanged board. After board X is set and the user types Y, a
// call with X leaves Y alone, while a call with Z replaces it.
void TDebugFrm::FollowBoard(const std::string& board)
{
    if (board != FFollowedBoard)
        SetBoardText(board);
}

void TDebugFrm::SetBoardText(const std::string& board)
{
    FFollowedBoard = board;
    ChbEdit->setText(QString::fromStdString(board));
}

// This is the text as it stands, including what the user typed; nothing here checks that it is a
// valid board. The comparison window reads its position from here as well.
std::string TDebugFrm::BoardText() const
{
    return Text(*ChbEdit);
}

bool TDebugFrm::FormKeyDown(const QKeyEvent& key)
{
    return FForms.MainFrm->HandleHotKey(key.key(), key.modifiers());
}

// The commands that write to the list go through here one at a time: a click that arrives while
// one is running is dropped, not queued. The flag is cleared only once ReportErrors has returned,
// so a command's exceptions must end there, or every later command would be ignored.
void TDebugFrm::RunListCommand(const std::function<void()>& command)
{
    if (FRunning)
        return;
    FRunning = true;
    ui::ReportErrors(command);
    // What a failed search wrote stays in view.
    DbgList->Flush();
    FRunning = false;
}

void TDebugFrm::SearchBtnClick(const std::string& side, int32_t depth)
{
    RunListCommand([&] { RunSearch(side, depth); });
}

// The trace goes into the list and the result into the field below it. If the search raises an
// error, the field keeps "Elaboro..." because the last line is not reached.
void TDebugFrm::RunSearch(const std::string& side, int32_t depth)
{
    const auto traceLevel = static_cast<uint8_t>(DbgLevelRadio->ItemIndex());
    DbgList->Lines().Clear();
    ResultEdt->setPlainText("Elaboro...");
    const ui::Hourglass hourglass;
    DbgList->SetColumns(1);
    TTestSearch search;
    // The request is the method followed by the two flags, times first: alpha-beta with times but
    // no details gives "alfabeta,y,n".
    search.Request = std::string(MinimaxRadio->isChecked() ? "minimax" : "alfabeta") +
                     (TimeChk->isChecked() ? ",y" : ",n") + (DetailsChk->isChecked() ? ",y" : ",n");
    search.Board = BoardText();
    search.Side = side;
    search.Depth = depth;
    search.TraceLevel = traceLevel;
    search.Return = ResultRadio->ItemIndex() == 1 ? TTestReturn::All : TTestReturn::Best;
    const std::string result = RunTestSearch(search, DbgList->Lines());
    ResultEdt->setPlainText(QString::fromStdString(result));
}

// The moves are computed before the list is touched, so a board that raises an error leaves its
// contents as they were. They are shown in the order received, unlike the sorted lists of the
// comparison window.
void TDebugFrm::MovesBtnClick(const std::string& side)
{
    RunListCommand([&] {
        const std::vector<std::string> moves = LegalMoveTexts(side, BoardText());
        DbgList->SetColumns(4);
        DbgList->SetLines(moves);
    });
}

// The list is not cleared here as it is for a search.
void TDebugFrm::CheckBtnClick()
{
    RunListCommand([this] {
        DbgList->SetColumns(1);
        AddCheckLines(BoardText(), DbgList->Lines());
    });
}

void TDebugFrm::SendAnswerBtnClick()
{
    ui::ReportErrors([this] { FForms.MainFrm->ShowAnswer(Text(*AnswerEdt)); });
}

// This changes the main board and not the list, so it does not go through RunListCommand and is
// not held back by a running command.
void TDebugFrm::MosseBtnClick()
{
    ui::ReportErrors([this] {
        // The moves played before a bad one stay on the board, and show.
        try {
            FForms.MainFrm->ChangeBoard([this](TBoard& board) {
                PlayMoveList(board, Text(*MosseEdt), WhtRadio->isChecked() ? chess::White : chess::Black);
            });
        } catch (...) {
            // The board is shown before the exception goes on to ReportErrors, so the field
            // already matches the main board when the error is reported.
            ShowPlayedBoard();
            throw;
        }
        ShowPlayedBoard();
    });
}

// SetBoardText also records this board as the one followed, so a later FollowBoard with the same
// position changes nothing.
void TDebugFrm::ShowPlayedBoard()
{
    SetBoardText(FForms.MainFrm->Problem().Board().BoardToString());
}

// The windows are placed in a chain, each from the frame the one before it really got: the main
// window in the top left corner, the debug window from its right edge, and the comparison window
// from the debug window's bottom edge. Changing the order would break the chain.
void ShowTestWindows(TWorkbenchForms& forms)
{
    TMainFrm& main = *forms.MainFrm;
    const QRect workArea = main.screen()->availableGeometry();
    const QRect mainFrame = ui::PlaceFrameAt(main, workArea.topLeft(), main);
    // Beside the main window where the work area has room for it, else at
    // the work area's right edge, over the main window.
    TDebugFrm& debug = *forms.DebugFrm;
    // The right edge of a QRect is its last pixel, hence the 1 added: a main frame ending at 799
    // puts the debug window at 800.
    const QRect debugFrame =
        ui::FitFrame(debug, QRect(QPoint(mainFrame.right() + 1, workArea.top()),
                                  debug.size().grownBy(ui::FrameMargins(debug, main))),
                     main);
    TDbgMosseFrm& moves = *forms.DbgMosseFrm;
    // Below the debug window down to the work area's bottom right corner,
    // however little room that leaves: no smaller than the window's
    // smallest size, which would take it beyond the edges, and moved up
    // and left onto the work area where it must.
    QRect movesFrame(QPoint(debugFrame.left(), debugFrame.bottom() + 1), workArea.bottomRight());
    // If the debug frame ends at 999 and the work area at 1039, only 40 rows are left; the height
    // is then raised to the window's minimum plus its frame, and FitFrame gets the larger
    // rectangle.
    movesFrame.setSize(movesFrame.size().expandedTo(moves.minimumSize().grownBy(ui::FrameMargins(moves, main))));
    ui::FitFrame(moves, movesFrame, main);
    // Both are shown only after they are placed, so they do not appear elsewhere first and jump.
    debug.show();
    moves.show();
}

}  // namespace workbench
