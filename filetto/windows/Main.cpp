// SPDX-License-Identifier: GPL-3.0-or-later
#include "Main.h"

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <iostream>

#include "AboutU.h"
#include "BoardImage.h"
#include "DdeRequestU.h"
#include "Error.h"
#include "FilettoWindows.h"
#include "Hourglass.h"
#include "KeyPreview.h"
#include "Prompts.h"
#include "SimpleStatusBar.h"
#include "ToolbarIcons.h"

namespace filetto {

namespace {

// Runs the game from its window: a board click becomes a cell through FGeometry, FGame accepts or
// refuses the mark, and the status bar and picture are renewed from FGame. StartGame and HumanMove
// both end in PlayComputer, which loops as long as the computer is to move, so a game between two
// computers runs inside one call. A failing engine leaves that loop by an exception, which travels
// up to the ui::ReportErrors around the click handlers. FStartTime marks the beginning of a human
// turn and is set again whenever one starts.
std::chrono::steady_clock::time_point Now()
{
    return std::chrono::steady_clock::now();
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

TMainFrm::TMainFrm(TFilettoWindows& windows)
    : FWindows(windows),
      FComputerEngine([this](const std::string& request, const std::string& position) {
          // The settings are looked up at each call, so a change in the engine dialog holds from
          // the next computer move, even in the middle of a game.
          return AskSelectedEngine(request, position);
      }),
      ToolBar(new QToolBar(this)),
      DebugBtn(nullptr),
      ChbImg(new TBoardImage(this)),
      StatusBar(new ui::TSimpleStatusBar("Nessuna partita in corso", this))
{
    setObjectName("MainFrm");
    setWindowTitle("Gioco del filetto");
    setMinimumSize(170, 200);
    resize(320, 320);

    ToolBar->setObjectName("ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    // Without this a right click would bring up the main window's own menu, which can hide the
    // tool bar.
    ToolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    ToolBar->setIconSize(QSize(24, 24));
    addToolBar(ToolBar);
    connect(AddToolButton("NewGameBtn", NewGameIcon(), "Inizia nuova partita"), &QToolButton::clicked, this,
            &TMainFrm::NewGameBtnClick);
    ToolBar->addSeparator();
    connect(AddToolButton("LinkBtn", EngineIcon(), "Impostazioni del motore del gioco"), &QToolButton::clicked,
            this, &TMainFrm::LinkBtnClick);
    ToolBar->addSeparator();
    connect(AddToolButton("AboutBtn", AboutIcon(), "Informazioni sul programma"), &QToolButton::clicked, this,
            &TMainFrm::AboutBtnClick);
    ToolBar->addSeparator();
    DebugBtn = AddToolButton("DebugBtn", MoveTimesIcon(), "Visualizza tempi sulle mosse");
    DebugBtn->setCheckable(true);
    connect(DebugBtn, &QToolButton::clicked, this, &TMainFrm::DebugBtnClick);

    ChbImg->setObjectName("ChbImg");
    setCentralWidget(ChbImg);
    connect(ChbImg, &TBoardImage::MouseDown, this, &TMainFrm::ChbImgMouseDown);
    connect(ChbImg, &TBoardImage::Resized, this, &TMainFrm::FormResize);

    StatusBar->setObjectName("StatusBar");
    setStatusBar(StatusBar);

    new ui::KeyPreview(*this, [this](const QKeyEvent& key) { return FormKeyDown(key); });
}

QToolButton* TMainFrm::AddToolButton(const QString& name, const QIcon& icon, const QString& hint)
{
    auto* button = new QToolButton(ToolBar);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    ToolBar->addWidget(button);
    return button;
}

void TMainFrm::SetComputerEngine(TComputerEngine engine)
{
    FComputerEngine = std::move(engine);
}

void TMainFrm::StartGame(int gameType)
{
    // Only a game with a computer player needs its engine.
    if (gameType > HumanVsHuman && !FWindows.LinkFrm.TestConnection(true)) {
        // FGame has not been touched yet, so the game in progress and its move list survive a
        // failed connection.
        ui::CurrentPrompts().ShowCaptionedError("Nuova partita", "Connessione al server fallita");
        return;
    }
    FGame.Start(gameType);
    if (FGame.GameState == HumanToMove)
        FStartTime = Now();
    // The list must be emptied before PlayComputer, which may already add the opening move.
    FWindows.MvListFrm.ClearMoves();
    ShowStatus();
    DrawBoard();
    PlayComputer();
}

// Shared by human and computer moves. FGame.PlayMove tests the cell but not the state, so callers
// must make sure that a player is to move. A taken cell returns 0 and leaves clock, status and
// picture as they were.
int32_t TMainFrm::PlayMove(int32_t column, int32_t row)
{
    const int32_t cell = FGame.PlayMove(column, row);
    if (cell == 0)
        return 0;
    if (FGame.GameState == HumanToMove)
        FStartTime = Now();
    ShowStatus();
    DrawBoard();
    return cell;
}

void TMainFrm::HumanMove(int32_t x, int32_t y)
{
    int32_t column = 0;
    int32_t row = 0;
    if (!FGeometry.CellAt(x, y, column, row))
        return;
    // The turn's start is taken before the move, which starts the next turn.
    const auto turnStart = FStartTime;
    const int32_t cell = PlayMove(column, row);
    // The mark is already placed, so MoveCount is this move's number: after the first move it is 1
    // and PlayerWhoMovedLast gives 2 - 1 = 1. A human move has no search value, hence the 0.
    if (cell != 0)
        FWindows.MvListFrm.AddMove(FGame.MoveCount, 'H', FGame.PlayerWhoMovedLast(), cell, 0,
                                   HumanMoveTimeText(Now() - turnStart));
    // Does nothing after a refused click or a finished game, as the state is then not
    // ComputerToMove.
    PlayComputer();
}

void TMainFrm::PlayComputer()
{
    while (FGame.GameState == ComputerToMove) {
        int32_t column = 0;
        int32_t row = 0;
        std::string timeText;
        GetComputerMove(column, row, timeText);
        PlayMove(column, row);
        if (!timeText.empty())
            ui::CurrentPrompts().ShowInformation(Text("Tempo impiegato: " + timeText + " millisecondi"));
        // The human's turn starts once the time box is closed.
        if (FGame.GameState == HumanToMove)
            FStartTime = Now();
    }
}

// Asks for a move and lists it, but leaves placing the mark to PlayComputer. The outputs are set
// only on success; an engine error leaves the state at ComputerToMove, an unplayable cell makes it
// Interrupted.
void TMainFrm::GetComputerMove(int32_t& column, int32_t& row, std::string& timeText)
{
    TEngineAnswer answer;
    try {
        // Lives only inside the try block, so it is gone before an error is reported.
        ui::Hourglass hourglass;
        answer = FComputerEngine(FWindows.LinkFrm.BuildRequest(), FGame.Board);
    } catch (const searchcore::Error& error) {
        // The game goes on: the move is asked again with a click on the
        // board, of this engine or of another one chosen meanwhile. The
        // fault is kept on stderr too, for whoever runs the engine.
        std::cerr << error.what() << '\n';
        StatusBar->SetSimpleText(
            Text(std::string(error.what()) + ": fare clic sulla scacchiera per chiedere di nuovo la mossa"));
        throw;
    }
    // A cell that is taken or off the board would be asked for again and
    // again, as the computer would stay to move: the game ends here instead.
    if (!FGame.IsFreeCell(answer.Cell)) {
        FGame.Interrupt();
        ShowStatus();
        throw searchcore::Error("Il motore non ha fornito una mossa valida (casella " + std::to_string(answer.Cell) +
                                ")");
    }
    // The mark is not placed yet, unlike in HumanMove, so the number is MoveCount + 1 and the
    // player is the one to move.
    FWindows.MvListFrm.AddMove(FGame.MoveCount + 1, 'C', FGame.PlayerToMove(), answer.Cell, answer.Value,
                               ComputerMoveTimeText(answer.TimeText));
    // Undoes the numbering of TGame::PlayMove: cell 6 gives column 5 % 3 = 2 and row 5 / 3 = 1,
    // and there 1 * 3 + 2 + 1 is 6 again.
    column = (answer.Cell - 1) % 3;
    row = (answer.Cell - 1) / 3;
    timeText = answer.TimeText;
}

TEngineAnswer TMainFrm::AskSelectedEngine(const std::string& request, const std::string& position)
{
    TLinkFrm& link = FWindows.LinkFrm;
    if (link.Settings().EngineMode == InternalEngine)
        return AskInternalEngine(request, position);
    // The request is the topic of the conversation and the position its item. Errors raised here
    // reach GetComputerMove like those of the internal engine.
    return ParseAnswer(DdeRequest(link.DdeClientConv1(), link.Settings().ServiceName, request, position));
}

void TMainFrm::ShowStatus()
{
    // StatusText raises an error while no game has been started, so this may only follow
    // FGame.Start.
    StatusBar->SetSimpleText(Text(FGame.StatusText()));
}

void TMainFrm::DrawBoard()
{
    if (FGame.GameState == NoGame)
        return;
    // HumanMove tests clicks against this stored geometry, so it has to be fitted anew together
    // with the picture.
    FGeometry = FitBoard(ChbImg->width(), ChbImg->height());
    QImage& picture = ChbImg->Picture();
    // A widget without area gives a null image, which cannot be painted on.
    if (picture.isNull())
        return;

    QPainter canvas(&picture);
    QFont font("Times New Roman");
    // A font needs a size above zero, but a cell of 1 pixel gives 1 / 2 = 0.
    font.setPointSize(std::max(1, FGeometry.MarkPointSize()));
    canvas.setFont(font);
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::white);
    // Clears the previous drawing, and also a newly made QImage, whose pixels start out undefined.
    // The size is in widget coordinates because the image carries the device pixel ratio.
    canvas.fillRect(QRect(QPoint(0, 0), ChbImg->size()), Qt::white);

    const QFontMetrics metrics = canvas.fontMetrics();
    // The width of the X centres the O as well.
    const int markWidth = metrics.horizontalAdvance(QLatin1Char('X'));
    const int markHeight = metrics.height();
    const int cellSize = FGeometry.CellSize;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int left = FGeometry.BoardLeft + column * cellSize;
            const int top = FGeometry.BoardTop + row * cellSize;
            // The outline takes the cell's first and last pixels.
            canvas.drawRect(left, top, cellSize - 1, cellSize - 1);
            const QChar mark = QLatin1Char(FGame.Board[row * 3 + column]);
            // drawText takes the baseline, not the top, so the ascent is added to the top of the
            // centred text box.
            canvas.drawText(left + (cellSize - markWidth) / 2, top + (cellSize - markHeight) / 2 + metrics.ascent(),
                            QString(mark));
        }
    }
    canvas.end();
    ChbImg->update();
}

void TMainFrm::NewGameBtnClick()
{
    // Exceptions must not pass through Qt's event loop, so errors of the dialog or of the
    // computer's first moves have to stop here.
    ui::ReportErrors([this] {
        if (ui::CurrentPrompts().RunDialog(FWindows.NewGameFrm) != QDialog::Accepted)
            return;
        StartGame(FWindows.NewGameFrm.GameType());
        ChbImg->update();
    });
}

void TMainFrm::LinkBtnClick()
{
    ui::ReportErrors([this] { ui::CurrentPrompts().RunDialog(FWindows.LinkFrm); });
}

void TMainFrm::AboutBtnClick()
{
    const QDate today = QDate::currentDate();
    const std::chrono::year_month_day date{std::chrono::year(today.year()),
                                           std::chrono::month(static_cast<unsigned>(today.month())),
                                           std::chrono::day(static_cast<unsigned>(today.day()))};
    ui::CurrentPrompts().ShowInformation(Text(AboutMessage(date)));
}

void TMainFrm::DebugBtnClick()
{
    // A checkable button has changed its state before clicked is emitted, so this reads the new
    // state.
    if (DebugBtn->isChecked())
        FWindows.MvListFrm.show();
    else
        FWindows.MvListFrm.close();
}

void TMainFrm::MoveListClosed()
{
    // The button is down exactly while the list is open.
    DebugBtn->setChecked(false);
}

// Where the click falls matters only on a human turn; for the computer it just repeats the
// request. In the other states it is ignored.
void TMainFrm::ChbImgMouseDown(int x, int y)
{
    // The computer is to move here only when its engine has failed.
    if (FGame.GameState == ComputerToMove)
        ui::ReportErrors([this] { PlayComputer(); });
    else if (FGame.GameState == HumanToMove)
        ui::ReportErrors([this, x, y] { HumanMove(x, y); });
}

void TMainFrm::FormResize()
{
    // Before the first game there is no picture to refit.
    if (FGame.GameState != NoGame)
        DrawBoard();
}

bool TMainFrm::FormKeyDown(const QKeyEvent& key)
{
    // Other modifiers may be held as well, as only Ctrl is tested.
    if (!(key.modifiers() & Qt::ControlModifier))
        return false;
    if (key.key() == Qt::Key_F11) {
        // Copies the board as it stands now; later moves do not change the debug field, and the
        // window is not opened by this key.
        FWindows.DebugFrm.SetBoardText(Text(FGame.Board));
        return true;
    }
    if (key.key() == Qt::Key_F12) {
        FWindows.DebugFrm.show();
        FWindows.DebugFrm.raise();
        return true;
    }
    return false;
}

}  // namespace filetto
