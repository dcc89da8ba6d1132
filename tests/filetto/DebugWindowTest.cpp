// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "DebugU.h"
#include "FilettoTestWindows.h"
#include "InternalEngine.h"
#include "ListStrings.h"
#include "PlatformHooks.h"
#include "TraceList.h"
#include "WidgetTexts.h"

using filetto_test::FilettoTestWindows;
using filetto_test::Press;
using testcommon::ListLines;

namespace {

// The trace of the same request asked of the engine directly.
QStringList TraceOf(const std::string& request, const std::string& position, uint8_t level)
{
    // The engine writes its trace into this list through the adapter. Move, value and time are
    // outputs the call demands; they are dropped here.
    QStringList lines;
    ui::StringListStrings target(lines);
    int32_t move = 0;
    int32_t value = 0;
    std::string timeText;
    filetto::ProcessRequest(request, position, move, value, timeText, level, &target);
    return lines;
}

// A picture of one colour only: a list that draws none of its lines.
bool IsBlank(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0))
                return false;
    // A picture without pixels also counts as blank, so a failed grab cannot pass for a drawn
    // list.
    return true;
}

}  // namespace

class DebugWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answersNineSpacesWithoutATrace();
    void tracesAtTheChosenLevel_data();
    void tracesAtTheChosenLevel();
    void theListFillsWhileTheSearchRuns();
    void theBoardFieldTakesOnlyMarks_data();
    void theBoardFieldTakesOnlyMarks();
    void enterInTheBoardFieldSends();
    void errorsReachTheErrorBox_data();
    void errorsReachTheErrorBox();
    void ctrlF11CopiesTheGameBoard();
    void showingPlacesTheWindowsSideBySide();
    void theMoveListShowsEachMove();

private:
    // These helpers reach through t and so work only between init and cleanup.
    filetto::TDebugFrm& Debug() { return t->windows.DebugFrm; }
    QLineEdit* Field() { return t->Find<QLineEdit>(Debug(), "ChbEdit"); }
    ui::TraceList* List() { return t->Find<ui::TraceList>(Debug(), "DbgList"); }
    int ListCount() { return List()->Model().LineCount(); }
    // Leaves a line in the list so that a test can tell whether the next request clears it.
    void AddLineBefore() { List()->SetLines({"from before"}); }
    QString Result() { return t->Find<ui::TSimpleStatusBar>(Debug(), "ResultBar")->SimpleText(); }
    void Send() { Press(t->Find<QPushButton>(Debug(), "StartBtn")); }
    // Types over the selected text, so the depth goes in by key strokes as a user would enter it.
    void SetDepth(const QString& depth)
    {
        auto* field = t->Find<QLineEdit>(Debug(), "DepthEdt");
        field->selectAll();
        QTest::keyClicks(field, depth);
    }

    std::unique_ptr<FilettoTestWindows> t;
};

void DebugWindowTest::init()
{
    // The old windows go before the new ones are built; assigning alone would construct the second
    // set while the first still exists.
    t.reset();
    t = std::make_unique<FilettoTestWindows>();
    Debug().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Debug()));
}

void DebugWindowTest::cleanup()
{
    // The prompts belong to t, so their verdict is taken before the reset. It is checked only
    // afterwards, because a failing QVERIFY returns at once and would leave the windows standing.
    const bool promptsAsExpected = t->prompts.VerifyDone();
    t.reset();
    QVERIFY(promptsAsExpected);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // Undoes the hook that theListFillsWhileTheSearchRuns installs, so that it does not act in the
    // next test.
    searchcore::SetPendingMessagesHook({});
}

void DebugWindowTest::answersNineSpacesWithoutATrace()
{
    QCOMPARE(Debug().windowTitle(), QString("Debug"));
    QCOMPARE(Debug().minimumSize(), QSize(400, 150));
    QCOMPARE(Debug().maximumWidth(), 600);
    QCOMPARE(Debug().focusWidget(), Field());
    QCOMPARE(Debug().BoardText(), QString(9, ' '));
    AddLineBefore();

    Send();
    QVERIFY(ListCount() == 0);
    // The time differs from run to run, so only its digits are required.
    QVERIFY2(QRegularExpression(R"(^mossa: 1; valore: 0; tempo: \d+$)").match(Result()).hasMatch(),
             qPrintable(Result()));
}

void DebugWindowTest::tracesAtTheChosenLevel_data()
{
    // The number serves both as the index of the radio button pressed and as the trace level given
    // to the engine for comparison.
    QTest::addColumn<int>("level");
    QTest::newRow("Nornale") << 1;
    QTest::newRow("Extra") << 2;
}

void DebugWindowTest::tracesAtTheChosenLevel()
{
    QFETCH(int, level);
    // X holds places 1 and 2 and O holds 4 and 5, so X wins at place 3: the result is move 3 with
    // value 1.
    Debug().SetBoardText("XX OO    ");
    Press(t->Find<QRadioButton>(Debug(), "MinimaxRadio"));
    SetDepth("2");
    // This press switches the time off, which leaves nothing after "tempo: " and lets the whole
    // result be compared exactly.
    Press(t->Find<QCheckBox>(Debug(), "TimeChk"));
    Press(t->Find<ui::TRadioGroup>(Debug(), "DbgLevelRadio")->Item(level));

    Send();
    QCOMPARE(Result(), QString("mossa: 3; valore: 1; tempo: "));
    const QStringList expected = TraceOf("minimax,2", "XX OO    ", uint8_t(level));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ListLines(*List()), expected);
    // Extra adds the move lines to the node lines.
    if (level == 2)
        QVERIFY(expected.size() > TraceOf("minimax,2", "XX OO    ", 1).size());
}

void DebugWindowTest::theListFillsWhileTheSearchRuns()
{
    // With this hook, waiting events are handled during the search; without it the timer below
    // would not fire until the request was over.
    ui::InstallPendingMessagesHook();
    Press(t->Find<ui::TRadioGroup>(Debug(), "DbgLevelRadio")->Item(2));
    SetDepth("2");

    // The starting values are ones the checks below reject, so the test fails if the timer never
    // fires during the search.
    int linesMeanwhile = -1;
    bool linesDrawnMeanwhile = false;
    bool sendEnabledMeanwhile = true;
    QString resultMeanwhile;
    // A timer of 0 ms fires as soon as events are handled, which happens inside Send while the
    // engine is still adding lines.
    QTimer::singleShot(0, [&] {
        linesMeanwhile = ListCount();
        linesDrawnMeanwhile = !IsBlank(List()->viewport()->grab().toImage());
        sendEnabledMeanwhile = t->Find<QPushButton>(Debug(), "StartBtn")->isEnabled();
        resultMeanwhile = Result();
        // A second request while one runs is not taken.
        QTest::keyClick(Field(), Qt::Key_Return);
    });
    Send();

    QVERIFY2(linesMeanwhile > 0 && linesMeanwhile < ListCount(), qPrintable(QString::number(linesMeanwhile)));
    QVERIFY(linesDrawnMeanwhile);
    QVERIFY(!sendEnabledMeanwhile);
    QCOMPARE(resultMeanwhile, QString("Elaboro..."));
    // The list equals the trace of a single request, so the Return pressed meanwhile added
    // nothing. The time box was left alone here, hence the T in the request.
    QCOMPARE(ListLines(*List()), TraceOf("alfabeta,2,T", std::string(9, ' '), 2));
    QVERIFY(t->Find<QPushButton>(Debug(), "StartBtn")->isEnabled());
    QVERIFY2(Result().startsWith("mossa: 1; valore: 0; tempo: "), qPrintable(Result()));
}

void DebugWindowTest::theBoardFieldTakesOnlyMarks_data()
{
    // A refused key beeps once and leaves the cursor in place: "XxO" puts X in place 1, refuses x,
    // and puts O in place 2. The board stays nine characters long throughout.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("beeps");
    QTest::newRow("capital marks and spaces") << "X O" << "X O      " << 0;
    QTest::newRow("a whole board") << "XOXOXOXOX" << "XOXOXOXOX" << 0;
    QTest::newRow("lower-case letters") << "xo" << "         " << 2;
    QTest::newRow("digits and signs") << "1_|." << "         " << 4;
    QTest::newRow("refused among accepted") << "XxO" << "XO       " << 1;
}

void DebugWindowTest::theBoardFieldTakesOnlyMarks()
{
    QFETCH(QString, typed);
    QFETCH(QString, board);
    QFETCH(int, beeps);
    Field()->setFocus();
    // Typing overwrites from the cursor, so the first key has to fall on place 1.
    Field()->setCursorPosition(0);
    QTest::keyClicks(Field(), typed);
    QCOMPARE(Debug().BoardText(), board);
    QCOMPARE(t->beeps, beeps);
}

void DebugWindowTest::enterInTheBoardFieldSends()
{
    Field()->setFocus();
    Field()->setCursorPosition(0);
    QTest::keyClicks(Field(), "XX OO");
    // Backspace would empty a place: it is refused like any other character.
    QTest::keyClick(Field(), Qt::Key_Backspace);
    QCOMPARE(t->beeps, 1);
    QCOMPARE(Debug().BoardText(), QString("XX OO    "));

    QTest::keyClick(Field(), Qt::Key_Return);
    QVERIFY2(Result().startsWith("mossa: 3; valore: 1; tempo: "), qPrintable(Result()));
    QCOMPARE(Debug().BoardText(), QString("XX OO    "));
    // Still the one beep from Backspace: Return sends the request and is not treated as a refused
    // character.
    QCOMPARE(t->beeps, 1);
}

void DebugWindowTest::errorsReachTheErrorBox_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("message");
    QTest::newRow("a depth that is not a number") << "         " << "abc" << "'abc' non è un valore intero valido.";
    QTest::newRow("a board with a foreign mark") << "X   O   ." << "9" << "'' non è un valore intero valido.";
    QTest::newRow("a negative depth") << "         " << "-1" << "Profondità negativa non ammessa: -1.";
}

void DebugWindowTest::errorsReachTheErrorBox()
{
    QFETCH(QString, board);
    QFETCH(QString, depth);
    QFETCH(QString, message);
    // Set directly rather than typed, because the field would refuse the full stop in the second
    // row.
    Debug().SetBoardText(board);
    SetDepth(depth);
    AddLineBefore();
    // The error box comes up inside Send, so the expectation must be registered first; cleanup
    // then verifies that it was met.
    t->prompts.ExpectError(message);
    Send();
    // No result replaces the working message after an error. The line from before is gone, and the
    // cursor and the button are back to normal.
    QCOMPARE(Result(), QString("Elaboro..."));
    QCOMPARE(ListCount(), 0);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(t->Find<QPushButton>(Debug(), "StartBtn")->isEnabled());
}

void DebugWindowTest::ctrlF11CopiesTheGameBoard()
{
    // With two human players no engine moves in between, so the clicks alone put X in place 3 and
    // O in place 7.
    t->NewGame(filetto::HumanVsHuman);
    QVERIFY(t->ShowGameWindow());
    t->ClickCell(3);
    t->ClickCell(7);
    Field()->setFocus();
    QTest::keyClick(Field(), Qt::Key_F11, Qt::ControlModifier);
    QCOMPARE(Debug().BoardText(), QString("  X   O  "));
    QCOMPARE(t->beeps, 0);
}

void DebugWindowTest::showingPlacesTheWindowsSideBySide()
{
    // The windows are placed when the debug window is shown, and init has already shown it, so it
    // is hidden first.
    Debug().hide();
    filetto::TMainFrm& main = t->Main();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Both windows start away from their expected places, so the checks cannot pass without a
    // move.
    main.move(200, 150);
    Debug().move(20, 400);
    // Narrow enough for all three to stand side by side on the test screen.
    Debug().resize(Debug().minimumWidth(), 300);

    Debug().show();
    const QRect screen = main.screen()->availableGeometry();
    QTRY_COMPARE(main.frameGeometry().topLeft(), screen.topLeft());
    // QRect::right() is the last column inside the frame: a frame from 0 with width 300 ends at
    // 299, so the neighbour starts at 300. The position is polled because the window system may
    // apply a move later.
    QTRY_COMPARE(Debug().frameGeometry().topLeft(), QPoint(main.frameGeometry().right() + 1, screen.top()));
    // Where the move list then opens, frame and all.
    t->windows.MvListFrm.show();
    QTRY_COMPARE(t->windows.MvListFrm.frameGeometry().topLeft(),
                 QPoint(Debug().frameGeometry().right() + 1, main.frameGeometry().top()));
    QCOMPARE(t->windows.MvListFrm.frameGeometry().height(), main.frameGeometry().height());
}

void DebugWindowTest::theMoveListShowsEachMove()
{
    filetto::TMvListFrm& moves = t->windows.MvListFrm;
    auto* list = t->Find<QTableWidget>(moves, "ListView1");
    const QStringList captions{"#", "G", "T", "Mossa", "Valore", "Tempo"};
    const int widths[] = {20, 20, 20, 45, 45};
    // Checked before the loops, which take a header item for each caption. Only five widths are
    // fixed; the sixth column, the time, is measured against its text below.
    QCOMPARE(list->columnCount(), captions.size());
    for (int column = 0; column < captions.size(); ++column)
        QCOMPARE(list->horizontalHeaderItem(column)->text(), captions[column]);
    for (int column = 0; column < int(std::size(widths)); ++column)
        QCOMPARE(list->columnWidth(column), widths[column]);
    // A long time shows whole, in a window that shows the whole column.
    const int timeWidth = list->fontMetrics().horizontalAdvance("999999 millisec.");
    QVERIFY2(list->columnWidth(5) > timeWidth, qPrintable(QString::number(list->columnWidth(5))));
    // The header's length is the sum of the column widths, so a wider window shows them all.
    QVERIFY(moves.width() > list->horizontalHeader()->length());
    QVERIFY(list->showGrid());
    QVERIFY(!list->isSortingEnabled());

    moves.AddMove(1, 'H', 1, 5, 0, "3 sec.");
    moves.AddMove(2, 'C', 2, 1, -1, "12 millisec.");
    // Each row is read as its cells joined by bars. The value 0 of the first move appears as a
    // blank, while the -1 of the second is written out.
    QCOMPARE(t->MoveRows(), (QStringList{"1|H|1|5| |3 sec.", "2|C|2|1|-1|12 millisec."}));
    moves.ClearMoves();
    QCOMPARE(t->MoveRows(), QStringList{});
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(DebugWindowTest)
#include "DebugWindowTest.moc"
