// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

#include "Error.h"
#include "FilettoTestWindows.h"
#include "WidgetTexts.h"

using filetto::TGameState;
using filetto_test::FilettoTestWindows;

namespace {

// The fields of a row are the move number, H or C, the player, the cell, the value and the time. A
// human move has a blank for the value and counts its time in whole seconds.
const QRegularExpression kHumanRow(R"(^\d\|H\|[12]\|\d\| \|\d+ sec\.$)");
// A computer move has a value, possibly negative, and a time in milliseconds. The digits are
// required, so a row without a time does not match.
const QRegularExpression kComputerRow(R"(^\d\|C\|[12]\|\d\|-?\d\|\d+ millisec\.$)");
const QRegularExpression kTimeMessage(R"(^Tempo impiegato: \d+ millisecondi$)");

// True when every pixel of the rectangle has the colour.
bool AllOf(const QImage& picture, const QRect& area, QRgb colour)
{
    // The bounds are inclusive because QRect's bottom() and right() name the last pixel inside: a
    // height of 200 from 0 ends at 199.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) != colour)
                return false;
    return true;
}

// The inside of a cell, away from its outline.
QRect CellInside(int cell)
{
    using namespace filetto_test;
    const int column = (cell - 1) % 3;
    const int row = (cell - 1) / 3;
    // Three pixels are left out on each side, so a cell of 66 gives a square of 60. Cell 6, in
    // column 2 and row 1, starts at the board's left edge + 2 * 66 + 3.
    return QRect(kBoardLeft + column * kCellSize + 3, kBoardTop + row * kCellSize + 3, kCellSize - 6, kCellSize - 6);
}

}  // namespace

// Each test gets its own set of windows from init. The prompts it will meet are queued before the
// click that causes them, and cleanup checks that they were all used.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void beforeTheFirstGameNothingHappens();
    void theBoardFillsThePicture();
    void humanGamesEndAsTheBoardSays_data();
    void humanGamesEndAsTheBoardSays();
    void clicksOutsideTheBoardOrOnATakenCellChangeNothing();
    void theComputerAnswersAtOnce();
    void theComputerOpensAgainstAHuman();
    void computerAgainstComputerPlaysThroughToADraw();
    void aCancelledNewGameChangesNothing();
    void theEngineSettingsApplyFromTheNextMove();
    void anEngineCellThatCannotBePlayedStopsTheGame_data();
    void anEngineCellThatCannotBePlayedStopsTheGame();
    void anEngineFailureKeepsTheGameWhereItWas();
    void anExternalEngineThatCannotBeReachedStartsNoGame();
    void anExternalEngineAnswersThroughItsConversation();
    void hotKeysReachTheDebugWindow();
    void theToolBarShowsAndClosesTheMoveList();
    void aboutNamesTheProgram();
    void everyWindowShowsTheProgramsIcon();
    void theNewGameDialogIsWideEnoughForItsTitle();

private:
    std::unique_ptr<FilettoTestWindows> t;
};

void MainWindowTest::everyWindowShowsTheProgramsIcon()
{
    // Every window and dialog, shown or not, carries the program's own
    // picture in its title bar: the SVG is found and drawn.
    const testcommon::TitleBarIcons icons = testcommon::CheckTitleBarIcons(":/icons/filetto.svg");
    QVERIFY(icons.IconDrawn);
    // The least number of windows keeps the next check from passing merely because none was looked
    // at.
    QVERIFY2(icons.Windows >= 4, qPrintable(QString::number(icons.Windows)));
    QCOMPARE(icons.Without, QStringList());
}

void MainWindowTest::init()
{
    t.reset();
    t = std::make_unique<FilettoTestWindows>();
    // The window has to be on the screen first, since the tests below send it clicks and keys and
    // measure its place.
    QVERIFY(t->ShowGameWindow());
}

void MainWindowTest::cleanup()
{
    // The result is kept while the windows are destroyed, because a failing QVERIFY leaves the
    // function at once.
    const bool promptsAsExpected = t->prompts.VerifyDone();
    t.reset();
    QVERIFY(promptsAsExpected);
    // No override cursor may be left over, not even after a test in which the engine failed; a
    // null pointer means that the stack of cursors is empty.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void MainWindowTest::beforeTheFirstGameNothingHappens()
{
    filetto::TMainFrm& main = t->Main();
    QCOMPARE(main.windowTitle(), QString("Gioco del filetto"));
    QCOMPARE(t->Status(), QString("Nessuna partita in corso"));
    const QImage blank = t->Find<QWidget>(main, "ChbImg")->grab().toImage();
    // Blank means a single colour, whichever it is: all pixels are compared with the first one.
    QVERIFY(AllOf(blank, blank.rect(), blank.pixel(0, 0)));

    t->ClickCell(5);
    main.resize(main.width() + 30, main.height() + 20);
    // The layout follows the resize through the event loop, so the width is polled instead of
    // being read once.
    QTRY_COMPARE(t->Find<QWidget>(main, "ChbImg")->width(), filetto_test::kPictureWidth + 30);
    const QImage stillBlank = t->Find<QWidget>(main, "ChbImg")->grab().toImage();
    // Compared with the colour of the first picture, so a resize may neither draw a board nor
    // change the background.
    QVERIFY(AllOf(stillBlank, stillBlank.rect(), blank.pixel(0, 0)));
    QCOMPARE(main.Game().GameState, filetto::NoGame);
    // A cell size of 0 means that no board has been laid out, and so there is nothing a click
    // could hit.
    QCOMPARE(main.Geometry().CellSize, 0);
    QCOMPARE(t->Status(), QString("Nessuna partita in corso"));
}

// The picture measures 300 by 200 here, which gives a cell of 200 / 3 = 66 and the board's corner
// at (51, 2).
void MainWindowTest::theBoardFillsThePicture()
{
    t->NewGame(filetto::HumanVsHuman);
    t->ClickCell(5);
    const filetto::TBoardGeometry& board = t->Main().Geometry();
    QCOMPARE(board.CellSize, 66);
    QCOMPARE(board.BoardLeft, 51);
    QCOMPARE(board.BoardTop, 2);
    QCOMPARE(board.MarkPointSize(), 33);

    const QImage picture = t->Find<QWidget>(t->Main(), "ChbImg")->grab().toImage();
    const QRgb white = qRgb(255, 255, 255);
    // The corner pixel belongs to the outline of the board, which is black.
    QCOMPARE(picture.pixel(51, 2), qRgb(0, 0, 0));
    QVERIFY(AllOf(picture, QRect(0, 0, 50, 200), white));
    // The cell that was played must show something inside its outline, while the others, checked
    // next, must still be plain white.
    QVERIFY(!AllOf(picture, CellInside(5), white));
    for (int empty : {1, 2, 3, 4, 6, 7, 8, 9})
        QVERIFY2(AllOf(picture, CellInside(empty), white), qPrintable(QString::number(empty)));

    // A larger picture redraws the board to its size.
    filetto::TMainFrm& main = t->Main();
    main.resize(main.width(), main.height() + 100);
    // The picture is now 300 by 300, so the cell grows to 300 / 3 = 100.
    QTRY_COMPARE(main.Geometry().CellSize, 100);
}

// The games are the move lists in playing order, X first. In the last one X ends with 1, 3, 4, 8
// and 9 and O with 2, 5, 6 and 7, and neither holds a line.
void MainWindowTest::humanGamesEndAsTheBoardSays_data()
{
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<QString>("status");
    QTest::newRow("X completes a row on move 5") << QList<int>{1, 4, 2, 5, 3} << "Ha vinto il giocatore 1";
    QTest::newRow("O completes a column on move 6") << QList<int>{1, 2, 4, 5, 9, 8} << "Ha vinto il giocatore 2";
    QTest::newRow("the board fills without a line") << QList<int>{1, 5, 9, 2, 8, 7, 3, 6, 4} << "Partita patta";
}

void MainWindowTest::humanGamesEndAsTheBoardSays()
{
    QFETCH(QList<int>, cells);
    QFETCH(QString, status);
    t->NewGame(filetto::HumanVsHuman);
    QCOMPARE(t->Status(), QString("Tocca al giocatore 1"));
    for (int i = 0; i < cells.size(); ++i) {
        t->ClickCell(cells[i]);
        // The last move is left out because it ends the game and the status then names the result.
        // After the first move, i = 0, it is the turn of player 2.
        if (i + 1 < cells.size())
            QCOMPARE(t->Status(), QString("Tocca al giocatore %1").arg(i % 2 == 0 ? 2 : 1));
    }
    QCOMPARE(t->Status(), status);
    QCOMPARE(int(t->Main().Game().MoveCount), cells.size());

    const QStringList rows = t->MoveRows();
    QCOMPARE(rows.size(), cells.size());
    for (int i = 0; i < rows.size(); ++i) {
        QVERIFY2(kHumanRow.match(rows[i]).hasMatch(), qPrintable(rows[i]));
        // Move i + 1 belongs to player i % 2 + 1: the third row, i = 2, begins "3|H|1|" and goes
        // on with the cell.
        QVERIFY2(rows[i].startsWith(QString("%1|H|%2|%3|").arg(i + 1).arg(i % 2 + 1).arg(cells[i])),
                 qPrintable(rows[i]));
    }

    // The game is over: the board takes no more marks.
    const std::string board = t->Main().Game().Board;
    // All nine cells are tried, so both the taken ones and those left free by an early win are
    // covered.
    for (int cell = 1; cell <= 9; ++cell)
        t->ClickCell(cell);
    QCOMPARE(t->Main().Game().Board, board);
    QCOMPARE(t->MoveRows().size(), cells.size());
    QCOMPARE(t->Status(), status);
}

void MainWindowTest::clicksOutsideTheBoardOrOnATakenCellChangeNothing()
{
    t->NewGame(filetto::HumanVsComputer);
    // The time message comes up when the computer answers, inside the click itself, so it is
    // expected beforehand.
    t->prompts.ExpectInformation();
    t->ClickCell(5);
    const std::string board = t->Main().Game().Board;
    QCOMPARE(t->MoveRows().size(), 2);

    // The board covers x from 51 to 248, so 50 and 249 are the nearest points that miss it on
    // either side.
    const QPoint outside[] = {{10, 100}, {50, 100}, {249, 100}, {290, 150}};
    for (const QPoint& at : outside)
        t->ClickPicture(at);
    t->ClickCell(5);
    t->ClickCell(1);  // the computer's answer to 5
    QCOMPARE(t->Main().Game().Board, board);
    QCOMPARE(int(t->Main().Game().MoveCount), 2);
    // The same player is still to move and no further message was expected, so none of these
    // clicks may have set the computer going.
    QCOMPARE(t->Main().Game().GameState, filetto::HumanToMove);
    QCOMPARE(t->MoveRows().size(), 2);
    QCOMPARE(t->Status(), QString("Tocca al giocatore 1"));
}

// One click carries both moves: when it returns, the human's mark, the computer's answer and its
// time message are all done.
void MainWindowTest::theComputerAnswersAtOnce()
{
    t->NewGame(filetto::HumanVsComputer);
    t->prompts.ExpectInformation();
    t->ClickCell(5);

    QCOMPARE(t->Main().Game().Board, std::string("O   X    "));
    QCOMPARE(t->Status(), QString("Tocca al giocatore 1"));
    const QStringList rows = t->MoveRows();
    QCOMPARE(rows.size(), 2);
    QVERIFY2(rows[0].startsWith("1|H|1|5| |"), qPrintable(rows[0]));
    // The computer takes cell 1 and gives the position the value 0.
    QVERIFY2(rows[1].startsWith("2|C|2|1|0|"), qPrintable(rows[1]));
    QVERIFY2(kComputerRow.match(rows[1]).hasMatch(), qPrintable(rows[1]));
    // The last prompt shown is the time message. Its third word is the number, which is compared
    // below with the start of the row's time field.
    QVERIFY2(kTimeMessage.match(t->prompts.Shown().last().text).hasMatch(), qPrintable(t->prompts.Shown().last().text));
    // The message gives the same time as the move list.
    QCOMPARE(rows[1].section('|', 5).remove(" millisec."),
             t->prompts.Shown().last().text.section(' ', 2, 2));
}

void MainWindowTest::theComputerOpensAgainstAHuman()
{
    // The dialog and the time message are both queued before the click, because the computer makes
    // its opening move before the click returns.
    t->ExpectNewGame(filetto::ComputerVsHuman);
    t->prompts.ExpectInformation();
    t->ClickTool("NewGameBtn");
    QCOMPARE(t->Main().Game().Board, std::string("X        "));
    QCOMPARE(t->Main().Game().GameState, filetto::HumanToMove);
    QCOMPARE(t->Status(), QString("Tocca al giocatore 2"));
    QCOMPARE(t->MoveRows().size(), 1);
    QVERIFY2(t->MoveRows()[0].startsWith("1|C|1|1|0|"), qPrintable(t->MoveRows()[0]));

    // The human's move brings another answer from the computer, and with it another message.
    t->prompts.ExpectInformation();
    t->ClickCell(5);
    QCOMPARE(t->MoveRows().size(), 3);
    // The human plays second here, so the row pairs H with player 2.
    QVERIFY2(t->MoveRows()[1].startsWith("2|H|2|5| |"), qPrintable(t->MoveRows()[1]));
}

void MainWindowTest::computerAgainstComputerPlaysThroughToADraw()
{
    // One time message per move; the game goes on as each is closed.
    t->ExpectNewGame(filetto::ComputerVsComputer);
    // The whole game runs inside the one click on the button, so all nine messages must be waiting
    // before it.
    for (int move = 1; move <= 9; ++move)
        t->prompts.ExpectInformation();
    t->ClickTool("NewGameBtn");

    QCOMPARE(t->Status(), QString("Partita patta"));
    QCOMPARE(t->Main().Game().GameState, filetto::Drawn);
    QVERIFY(t->Main().Game().Board.find(' ') == std::string::npos);
    const QStringList rows = t->MoveRows();
    QCOMPARE(rows.size(), 9);
    for (int i = 0; i < rows.size(); ++i) {
        QVERIFY2(kComputerRow.match(rows[i]).hasMatch(), qPrintable(rows[i]));
        // Every move of a game played out in full keeps the draw.
        QVERIFY2(rows[i].startsWith(QString("%1|C|%2|").arg(i + 1).arg(i % 2 + 1)), qPrintable(rows[i]));
        // Field 4, counted from 0, is the value the engine gave its move; 0 throughout means that
        // neither side ever saw a win.
        QCOMPARE(rows[i].section('|', 4, 4), QString("0"));
    }
    const QList<ui::ShownPrompt>& shown = t->prompts.Shown();
    // The new game dialog and one time message for each of the nine moves.
    QCOMPARE(shown.size(), 10);
    // Starts at 1 to pass over the dialog, which is the first prompt.
    for (int i = 1; i < shown.size(); ++i)
        QVERIFY2(kTimeMessage.match(shown[i].text).hasMatch(), qPrintable(shown[i].text));
}

void MainWindowTest::aCancelledNewGameChangesNothing()
{
    t->NewGame(filetto::HumanVsHuman);
    t->ClickCell(5);

    // -1 is no item's index, so the check below fails if the dialog never opened.
    int offered = -1;
    // Builds the action for one opening of the dialog. It runs later, when the dialog is shown, so
    // type is copied into it, while offered is a reference through which the test gets the result.
    auto cancelAfterChoosing = [&offered](int type) {
        return [&offered, type](QDialog& dialog) {
            auto* types = dialog.findChild<ui::TRadioGroup*>("GameTypeRadio");
            offered = types->ItemIndex();
            // A negative type leaves the choice as it was found, which the second opening uses
            // just to read it.
            if (type >= 0)
                filetto_test::Press(types->Item(type));
            filetto_test::Press(dialog.findChild<QAbstractButton*>("CancelBtn"));
            return dialog.result();
        };
    };
    t->prompts.ExpectDialog("NewGameFrm", cancelAfterChoosing(filetto::ComputerVsComputer));
    t->ClickTool("NewGameBtn");
    // The dialog opens on the type of the running game; the item index and the game type are the
    // same number.
    QCOMPARE(offered, int(filetto::HumanVsHuman));
    QCOMPARE(t->Main().Game().Board, std::string("    X    "));
    QCOMPARE(t->Main().Game().GameState, filetto::HumanToMove);
    QCOMPARE(t->MoveRows().size(), 1);
    QCOMPARE(t->Status(), QString("Tocca al giocatore 2"));

    // The dialog opens again on the item last chosen.
    t->prompts.ExpectDialog("NewGameFrm", cancelAfterChoosing(-1));
    t->ClickTool("NewGameBtn");
    // Cancelling keeps the game but not the old choice: the dialog remembers the item pressed
    // before it was cancelled.
    QCOMPARE(offered, int(filetto::ComputerVsComputer));
}

void MainWindowTest::theEngineSettingsApplyFromTheNextMove()
{
    t->NewGame(filetto::HumanVsComputer);
    t->prompts.ExpectInformation();
    t->ClickCell(5);
    QCOMPARE(t->Main().Game().Board, std::string("O   X    "));

    t->ChangeEngineSettings([](QDialog& dialog) {
        filetto_test::Press(dialog.findChild<QRadioButton*>("MinimaxRadio"));
        auto* depth = dialog.findChild<QLineEdit*>("DepthEdt");
        depth->selectAll();
        QTest::keyClicks(depth, "2");
        // The time box is checked by default, so pressing it turns the time off.
        filetto_test::Press(dialog.findChild<QCheckBox*>("TimeChk"));
        filetto_test::Press(dialog.findChild<QAbstractButton*>("OkBtn"));
    });
    QCOMPARE(t->windows.LinkFrm.BuildRequest(), std::string("minimax,2"));

    // No time asked for: no message, and the unit alone in the move list.
    t->ClickCell(9);
    // No message was expected before this click. The count of 4 shows that the computer answered
    // all the same.
    QCOMPARE(int(t->Main().Game().MoveCount), 4);
    const QStringList rows = t->MoveRows();
    QCOMPARE(rows.size(), 4);
    // The cell and the value are left open, since a search of depth 2 may choose differently. The
    // row ends in the unit with no digits before it.
    QVERIFY2(rows[3].startsWith("4|C|2|") && rows[3].endsWith("| millisec."), qPrintable(rows[3]));
}

void MainWindowTest::anEngineCellThatCannotBePlayedStopsTheGame_data()
{
    // The human plays cell 5 before the engine is asked, which makes 5 a taken cell. The others
    // lie outside 1 to 9, with 0 being an engine's way of naming no move.
    QTest::addColumn<int>("cell");
    QTest::newRow("a taken cell") << 5;
    QTest::newRow("no move") << 0;
    QTest::newRow("past the last cell") << 10;
    QTest::newRow("a negative cell") << -1;
}

void MainWindowTest::anEngineCellThatCannotBePlayedStopsTheGame()
{
    QFETCH(int, cell);
    int asked = 0;
    std::string request;
    std::string position;
    // Takes the place of the engine and notes what it is asked. The locals are captured by
    // reference, so they hold the latest request when the click returns.
    t->Main().SetComputerEngine([&](const std::string& askedRequest, const std::string& askedPosition) {
        ++asked;
        request = askedRequest;
        position = askedPosition;
        // A time comes with the answer, yet no time message is expected: the answer is refused
        // before its time is shown.
        return filetto::TEngineAnswer{cell, 0, "7"};
    });
    t->NewGame(filetto::HumanVsComputer);
    t->prompts.ExpectError(QString("Il motore non ha fornito una mossa valida (casella %1)").arg(cell));
    t->ClickCell(5);

    // The engine is asked once and not again for a better answer.
    QCOMPARE(asked, 1);
    QCOMPARE(request, std::string("alfabeta,9,T"));
    QCOMPARE(position, std::string("    X    "));
    QCOMPARE(t->Main().Game().Board, std::string("    X    "));
    // The human's move stays on the board and in the list; it is the missing answer that stops the
    // game.
    QCOMPARE(int(t->Main().Game().MoveCount), 1);
    QCOMPARE(t->Main().Game().GameState, filetto::Interrupted);
    QCOMPARE(t->Status(), QString("Partita interrotta"));
    QCOMPARE(t->MoveRows().size(), 1);

    // Nothing more happens until a new game, which starts as any other.
    t->ClickCell(1);
    // A click on a free cell of an interrupted game neither marks it nor asks the engine again.
    QCOMPARE(asked, 1);
    QCOMPARE(t->Main().Game().Board, std::string("    X    "));
    t->NewGame(filetto::HumanVsHuman);
    QCOMPARE(t->Main().Game().Board, std::string(9, ' '));
    QCOMPARE(t->MoveRows().size(), 0);
    QCOMPARE(t->Status(), QString("Tocca al giocatore 1"));
    t->ClickCell(1);
    QCOMPARE(t->Main().Game().Board, std::string("X        "));
    QCOMPARE(t->Status(), QString("Tocca al giocatore 2"));
}

// Unlike an invalid cell, a failed connection does not end the game. It stays the computer's turn,
// and a click on the board repeats the question.
void MainWindowTest::anEngineFailureKeepsTheGameWhereItWas()
{
    t->NewGame(filetto::HumanVsComputer);
    t->prompts.ExpectInformation();
    t->ClickCell(5);

    // The external engine from the next move on; none can be reached.
    t->ChangeEngineSettings([](QDialog& dialog) {
        filetto_test::Press(dialog.findChild<QRadioButton*>("DDELinkRadio"));
        dialog.findChild<QComboBox*>("ServiceCombo")->setEditText("Nessunmotore");
        filetto_test::Press(dialog.findChild<QAbstractButton*>("OkBtn"));
    });
    // The prompt shows the error of the conversation with a full stop added.
    t->prompts.ExpectError("Connessione al motore fallita.");
    t->ClickCell(9);

    // The human's X on cell 9 was placed before the engine was asked and is not taken back.
    QCOMPARE(t->Main().Game().Board, std::string("O   X   X"));
    QCOMPARE(t->Main().Game().GameState, filetto::ComputerToMove);
    QCOMPARE(t->Status(),
             QString("Connessione al motore fallita: fare clic sulla scacchiera per chiedere di nuovo la mossa"));
    // Longer than the window is wide, the status shows whole, on more lines.
    QVERIFY(t->Main().width() <= 320);
    // Lets the layout settle, as the label's size is read next and the text has just become
    // longer.
    QApplication::processEvents();
    const QLabel* status = t->Find<ui::TSimpleStatusBar>(t->Main(), "StatusBar")->findChild<QLabel*>();
    // On one line the text would not fit, which makes sure that the wrapping is really put to use.
    QVERIFY(status->fontMetrics().horizontalAdvance(t->Status()) > status->width());
    // The height the text needs when wrapped to the label's width; the 1000 is merely more room
    // than it can take.
    const QRect needed =
        status->fontMetrics().boundingRect(QRect(0, 0, status->width(), 1000), Qt::TextWordWrap, t->Status());
    QVERIFY2(needed.height() <= status->height(), qPrintable(QString("%1 > %2").arg(needed.height()).arg(status->height())));
    // The label's right edge, in the window's coordinates, must not lie beyond the window.
    QVERIFY(status->mapTo(&t->Main(), QPoint(status->width(), 0)).x() <= t->Main().width());
    QCOMPARE(t->MoveRows().size(), 3);
    // A click asks the engine again, and plays nothing for the human.
    t->prompts.ExpectError("Connessione al motore fallita.");
    t->ClickCell(2);
    // Checked here and not only in cleanup, so that the second error is known to have come before
    // the board is compared.
    QVERIFY(t->prompts.VerifyDone());
    QCOMPARE(t->Main().Game().Board, std::string("O   X   X"));
    QCOMPARE(t->MoveRows().size(), 3);
}

// The connection is tested before the old game is given up, so a failed start costs the player
// nothing.
void MainWindowTest::anExternalEngineThatCannotBeReachedStartsNoGame()
{
    t->NewGame(filetto::HumanVsHuman);
    t->ClickCell(5);
    t->ChangeEngineSettings([](QDialog& dialog) {
        filetto_test::Press(dialog.findChild<QRadioButton*>("DDELinkRadio"));
        dialog.findChild<QComboBox*>("ServiceCombo")->setEditText("Nessunmotore");
        filetto_test::Press(dialog.findChild<QAbstractButton*>("OkBtn"));
    });
    QCOMPARE(t->windows.LinkFrm.Settings().EngineMode, uint8_t(filetto::ExternalEngine));

    // The dialog is accepted first and the error follows from it, so the two are expected in this
    // order.
    t->ExpectNewGame(filetto::HumanVsComputer);
    t->prompts.ExpectError("Connessione al server fallita", "Nuova partita");
    t->ClickTool("NewGameBtn");
    // The game in progress goes on.
    QCOMPARE(t->Main().Game().Board, std::string("    X    "));
    // The players are still those of the old game, so the type chosen in the dialog was not taken
    // over either.
    QCOMPARE(t->Main().Game().IsComputer[1], false);
    QCOMPARE(t->MoveRows().size(), 1);
    QCOMPARE(t->Status(), QString("Tocca al giocatore 2"));

    // Players who are both human need no engine.
    t->NewGame(filetto::HumanVsHuman);
    QCOMPARE(t->Main().Game().Board, std::string(9, ' '));
    QCOMPARE(t->Status(), QString("Tocca al giocatore 1"));
}

namespace {

// An external engine that takes the first empty cell, reached through its
// conversation.
class FirstEmptyCellEngine : public filetto::TEngineConversation {
public:
    explicit FirstEmptyCellEngine(QStringList& log) : FLog(log) {}

    // Any service and topic are accepted, so what a test learns from the link is in the log.
    bool SetLink(const std::string& service, const std::string& topic, const enginelink::TWaitLimit&) override
    {
        FLog << QString::fromStdString("link " + service + " " + topic);
        return true;
    }
    // The filetto never executes commands on the link.
    bool ExecuteMacro(const std::string&) override { return false; }
    std::optional<std::string> RequestData(const std::string& item) override
    {
        // The quotes make the blanks at the ends of the position visible in the log.
        FLog << QString::fromStdString("request '" + item + "'");
        // Cells count from 1 and the string from 0, so "X        " with its first blank at index 1
        // gives "2,-1,12". On a full board find returns npos, and adding 1 wraps around to cell 0.
        return std::to_string(item.find(' ') + 1) + ",-1,12";
    }
    void CloseLink() override { FLog << "close"; }

private:
    QStringList& FLog;
};

}  // namespace

void MainWindowTest::anExternalEngineAnswersThroughItsConversation()
{
    QStringList log;
    t->windows.LinkFrm.UseConversation(std::make_unique<FirstEmptyCellEngine>(log));
    t->ChangeEngineSettings([](QDialog& dialog) {
        filetto_test::Press(dialog.findChild<QRadioButton*>("DDELinkRadio"));
        auto* service = dialog.findChild<QComboBox*>("ServiceCombo");
        service->clearEditText();
        QTest::keyClicks(service, "Motore");
        filetto_test::Press(dialog.findChild<QAbstractButton*>("OkBtn"));
    });
    t->NewGame(filetto::HumanVsComputer);
    // Starting the game tries the link once, without a request and without a close.
    QCOMPARE(log, QStringList{"link Motore alfabeta,9,T"});

    t->prompts.ExpectInformation("Tempo impiegato: 12 millisecondi");
    t->ClickCell(1);
    // The move has a conversation of its own: it links again, asks with the position as the item
    // and closes.
    QCOMPARE(log, (QStringList{"link Motore alfabeta,9,T", "link Motore alfabeta,9,T", "request 'X        '", "close"}));
    QCOMPARE(t->Main().Game().Board, std::string("XO       "));
    // Value and time are the engine's own figures, passed on unchanged; the 12 is also the one in
    // the message.
    QCOMPARE(t->MoveRows().value(1), QString("2|C|2|2|-1|12 millisec."));
}

void MainWindowTest::hotKeysReachTheDebugWindow()
{
    filetto::TMainFrm& main = t->Main();
    filetto::TDebugFrm& debug = t->windows.DebugFrm;
    t->NewGame(filetto::HumanVsHuman);
    t->ClickCell(1);
    t->ClickCell(5);

    // Keys reach the window wherever they are typed in it.
    QWidget* picture = t->Find<QWidget>(main, "ChbImg");
    QTest::keyClick(picture, Qt::Key_F11);
    // F11 without Ctrl does nothing, so the debug window still has nine blanks although two marks
    // are on the board.
    QCOMPARE(debug.BoardText(), QString(9, ' '));
    QTest::keyClick(picture, Qt::Key_F11, Qt::ControlModifier);
    QCOMPARE(debug.BoardText(), QString("X   O    "));

    QVERIFY(!debug.isVisible());
    // Moved away from the corner first, so that the jump to it can be noticed.
    main.move(200, 150);
    QTest::keyClick(&main, Qt::Key_F12, Qt::ControlModifier);
    QVERIFY(debug.isVisible());
    const QRect screen = main.screen()->availableGeometry();
    // Ctrl+F12 also brings the main window to the corner of the screen. The window system may take
    // a while to do so, hence the polling.
    QTRY_COMPARE(main.frameGeometry().topLeft(), screen.topLeft());
}

void MainWindowTest::theToolBarShowsAndClosesTheMoveList()
{
    filetto::TMainFrm& main = t->Main();
    filetto::TMvListFrm& moves = t->windows.MvListFrm;
    QCOMPARE(moves.windowTitle(), QString("Mosse"));
    // The button called DebugBtn opens the move list; the debug window has its hot key instead.
    t->ClickTool("DebugBtn");
    QVERIFY(moves.isVisible());
    // right() names the last pixel inside the frame, so adding 1 gives the place directly beside
    // it.
    QTRY_COMPARE(moves.frameGeometry().left(), main.frameGeometry().right() + 1);
    QCOMPARE(moves.frameGeometry().top(), main.frameGeometry().top());
    QCOMPARE(moves.frameGeometry().height(), main.frameGeometry().height());
    // The button works as a switch: a second click closes the list and releases the button.
    t->ClickTool("DebugBtn");
    QVERIFY(!moves.isVisible());
    auto* button = t->Find<QToolButton>(main, "DebugBtn");
    QVERIFY(!button->isChecked());

    // Closed with its own close button, the list releases the button, and
    // the next click opens it again.
    t->ClickTool("DebugBtn");
    QVERIFY(moves.isVisible() && button->isChecked());
    QVERIFY(moves.close());
    // The button must follow the window however it was closed. Left pressed, it would take the
    // next click as a request to close.
    QVERIFY(!button->isChecked());
    t->ClickTool("DebugBtn");
    QVERIFY(moves.isVisible() && button->isChecked());
    t->ClickTool("DebugBtn");
    QVERIFY(!moves.isVisible());

    // With the debug window open, the list stands right of that one too.
    QTest::keyClick(&main, Qt::Key_F12, Qt::ControlModifier);
    QTRY_VERIFY(t->windows.DebugFrm.isVisible());
    t->ClickTool("DebugBtn");
    // The debug window stands between the two, so its full frame width is added to the list's
    // place.
    QTRY_COMPARE(moves.frameGeometry().left(),
                 main.frameGeometry().right() + 1 + t->windows.DebugFrm.frameGeometry().width());
}

void MainWindowTest::aboutNamesTheProgram()
{
    t->prompts.ExpectInformation();
    t->ClickTool("AboutBtn");
    const QString text = t->prompts.Shown().last().text;
    // The opening line has 17 characters and its two control characters make 19, so a length above
    // 20 means that more text follows it.
    QVERIFY2(text.startsWith("Gioco del filetto\n\r") && text.size() > 20, qPrintable(text));
}

void MainWindowTest::theNewGameDialogIsWideEnoughForItsTitle()
{
    filetto::TNewGameFrm& dialog = t->windows.NewGameFrm;
    QCOMPARE(dialog.windowTitle(), QString("Inizia nuova partita"));
    // The title in bold beside a window icon and three buttons as tall as
    // the title bar, in a dialog whose size the user cannot change.
    QFont bold = dialog.font();
    bold.setBold(true);
    // Without a direct measure of the title bar's buttons, its height stands for the width of
    // each. Four are added: the icon and the three buttons.
    const int button = dialog.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &dialog);
    QVERIFY(dialog.width() >= QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()) + 4 * button);
    // Equal limits are what makes the size fixed, so a title that did not fit could not be
    // uncovered by widening the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // Shown with show and not run as a modal dialog, so the test goes on. The items have their
    // final widths only once the layout has been applied.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // An item narrower than its size hint would have its text cut off.
    for (QRadioButton* item : dialog.findChildren<QRadioButton*>())
        QVERIFY2(item->width() >= item->sizeHint().width(), qPrintable(item->text()));
    dialog.hide();
}

// The generated moc code needs the full class definition, so it is included at the end.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
