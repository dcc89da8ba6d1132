// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "DbgMosseU.h"
#include "DebugU.h"
#include "DebugView.h"
#include "Game.h"
#include "ImageU.h"
#include "Main.h"
#include "PlatformHooks.h"
#include "ModuloDati.h"
#include "RadioGroup.h"
#include "Settings.h"
#include "TraceList.h"
#include "WidgetTexts.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using testcommon::ListLines;
using workbench_test::Find;
using workbench_test::PlaceBoard;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// Black: Ka8. White: Kb6, Rh1. Rh8 is the one mate; White has 20 moves.
const char* const MateInOne = "r18,R26,T81";
const char* const MateInOneKey = "T8188";
constexpr int MateInOneMoves = 20;

// Takes effect at once, whichever radio or check box.
void Set(QAbstractButton* button, bool on)
{
    if (button->isChecked() != on)
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    QVERIFY(button->isChecked() == on);
}

// A button at the size it asks for, or at least, for a push button whose
// style asks for more than the text needs, with room beside the text.
bool TextFits(const QAbstractButton& button)
{
    int width = button.sizeHint().width();
    if (qobject_cast<const QPushButton*>(&button) != nullptr)
        width = std::min(width, button.fontMetrics().horizontalAdvance(button.text()) + 8);
    return button.width() >= width && button.height() >= button.sizeHint().height();
}

// The pieces of a board string in an order of their own, for comparing
// boards whatever the order of the document's slots.
QStringList Fields(const QString& board)
{
    QStringList fields = board.split(',');
    fields.sort();
    return fields;
}

}  // namespace

class EngineTestWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theWindowsStartHiddenAndShowWithTheHotKey();
    void hotKeysOfTheTestWindowsGoToTheMainWindow();
    void theBoardFieldFollowsTheMainBoard();

    void bestMoveOfAMateInOne_data();
    void bestMoveOfAMateInOne();
    void anInvalidPositionIsNamedWithItsTime();
    void aKingLeftInCheckGetsTheEnginesVerdict_data();
    void aKingLeftInCheckGetsTheEnginesVerdict();
    void failuresKeepElaboroAndRestoreTheCursor_data();
    void failuresKeepElaboroAndRestoreTheCursor();
    void theTraceFillsTheList();
    void aRunningSearchTakesNoSecondCommand();
    void everyMoveWithItsValueAtDepthOne();
    void aLongResultIsShownWhole();
    void legalMovesShowInFourColumns();

    void checkLinesAnswer_data();
    void checkLinesAnswer();
    void checkLinesStopAtTheFirstFailure();

    void theAnswerFeedShowsInTheMainWindow();
    void theMoveFeedAlternatesColours_data();
    void theMoveFeedAlternatesColours();

    void ordanImportListsTheRulesMovesSorted();
    void comparisonListsFollowTheResizeRule();
    void prologImportReadsTheProgramsAnswer();
    void prologImportWithoutAnAnswerIsAnError();

private:
    TMainFrm& Main() { return t->Main(); }
    TDebugFrm& Debug() { return *t->forms->DebugFrm; }
    TDbgMosseFrm& Mosse() { return *t->forms->DbgMosseFrm; }
    QString Result() { return Debug().ResultEdt->toPlainText(); }
    QStringList Lines() { return ListLines(*Debug().DbgList); }
    void SetBoard(const QString& board)
    {
        Debug().ChbEdit->setText(board);
    }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void ShowTestWindows()
    {
        QTest::keyClick(&Main(), Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QVERIFY(QTest::qWaitForWindowExposed(&Debug()));
        QVERIFY(QTest::qWaitForWindowExposed(&Mosse()));
    }
    // A program "test" beside the workbench that runs the shell script.
    void PlaceComparisonProgram(const QByteArray& script);

    std::unique_ptr<WorkbenchTestWindows> t;
    std::unique_ptr<QTemporaryDir> programFolder;
};

void EngineTestWindowsTest::init()
{
    t = std::make_unique<WorkbenchTestWindows>();
    t->Start();
}

void EngineTestWindowsTest::cleanup()
{
    const bool promptsAsExpected = t->prompts.VerifyDone();
    t.reset();
    programFolder.reset();
    QVERIFY(promptsAsExpected);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void EngineTestWindowsTest::theWindowsStartHiddenAndShowWithTheHotKey()
{
    QVERIFY(!Debug().isVisible());
    QVERIFY(!Mosse().isVisible());
    QCOMPARE(Debug().windowTitle(), QString("Debug"));
    QCOMPARE(Mosse().windowTitle(), QString("Mosse"));
    QVERIFY(Debug().minimumWidth() >= 425 && Debug().minimumHeight() >= 250);
    QCOMPARE(Debug().maximumWidth(), 600);
    Main().move(300, 200);

    ShowTestWindows();
    const QRect workArea = Main().screen()->availableGeometry();
    QTRY_COMPARE(Main().frameGeometry().topLeft(), workArea.topLeft());
    // "Debug" beside the main window as far as the work area has room, and
    // whole on it; "Mosse" below it down to the bottom right corner.
    const int besideMain = Main().frameGeometry().right() + 1;
    QTRY_COMPARE(Debug().frameGeometry().topLeft(),
                 QPoint(std::min(besideMain, workArea.right() + 1 - Debug().frameGeometry().width()), workArea.top()));
    QTRY_COMPARE(Mosse().frameGeometry().topLeft(),
                 QPoint(Debug().frameGeometry().left(), Debug().frameGeometry().bottom() + 1));
    QCOMPARE(Mosse().frameGeometry().bottomRight(), workArea.bottomRight());
    for (const QWidget* window : {static_cast<QWidget*>(&Main()), static_cast<QWidget*>(&Debug()),
                                  static_cast<QWidget*>(&Mosse())})
        QVERIFY2(workArea.contains(window->frameGeometry()), qPrintable(window->windowTitle()));
    // Every label and button of both windows shows its text whole.
    for (QWidget* window : {static_cast<QWidget*>(&Debug()), static_cast<QWidget*>(&Mosse())}) {
        for (QLabel* label : window->findChildren<QLabel*>())
            QVERIFY2(testcommon::CutText(*label).isEmpty(), qPrintable(testcommon::CutText(*label)));
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            QVERIFY2(TextFits(*button), qPrintable(QString("%1 %2x%3 hint %4x%5 window %6")
                                                       .arg(button->text())
                                                       .arg(button->width())
                                                       .arg(button->height())
                                                       .arg(button->sizeHint().width())
                                                       .arg(button->sizeHint().height())
                                                       .arg(window->width())));
    }
}

void EngineTestWindowsTest::hotKeysOfTheTestWindowsGoToTheMainWindow()
{
    ShowTestWindows();
    const QRect debugPlace = Debug().geometry();
    for (QWidget* window : {static_cast<QWidget*>(&Debug()), static_cast<QWidget*>(&Mosse())}) {
        Main().move(300, 200);
        Main().resize(900, 700);
        QWidget* focus = window == &Debug() ? static_cast<QWidget*>(Debug().ChbEdit) : Mosse().OrdanImportBtn;
        QTest::keyClick(focus, Qt::Key_F12, Qt::AltModifier);
        QCOMPARE(Main().size(), Main().minimumSize());
        QCOMPARE(Main().frameGeometry().topLeft(), Main().screen()->geometry().topLeft());
        QCOMPARE(Debug().geometry(), debugPlace);
    }

    // The field's own text is replaced by the board's, from either window.
    PlaceBoard(Main(), MateInOne);
    SetBoard("typed");
    QTest::keyClick(Mosse().OrdanImportBtn, Qt::Key_F11, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(Debug().ChbEdit->text(), QString::fromStdString(ShownBoard(Main())));
    SetBoard("typed");
    QTest::keyClick(Debug().ChbEdit, Qt::Key_F11, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QCOMPARE(Debug().ChbEdit->text(), QString::fromStdString(ShownBoard(Main())));
    QCOMPARE(t->beeps.Count(), 0);
}

void EngineTestWindowsTest::theBoardFieldFollowsTheMainBoard()
{
    PlaceBoard(Main(), MateInOne);
    Main().DrawBoard();
    const QString board = QString::fromStdString(ShownBoard(Main()));
    QCOMPARE(Debug().ChbEdit->text(), board);
    // A text typed there stays while the board stays.
    SetBoard("r18,R26");
    Main().resize(Main().width() + 40, Main().height());
    Main().DrawBoard();
    QCOMPARE(Debug().ChbEdit->text(), QString("r18,R26"));

    // Emptying the board, and a solution shown on it.
    t->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
    t->Data().NewAct->trigger();
    QCOMPARE(Debug().ChbEdit->text(), QString());
    PlaceBoard(Main(), "r88,P57,T11,A12,R51,T81");
    t->prompts.ExpectDialog("ShowSolFrm", [](QDialog& dialog) { return dialog.result(); });
    Main().ShowAnswer("ok,A1234,1200");
    QCOMPARE(Debug().ChbEdit->text(), QString("r88,P57,T11,A34,R51,T81"));
    QTest::mouseClick(Main().NoMoveBtn, Qt::LeftButton);
    QCOMPARE(Debug().ChbEdit->text(), QString("r88,P57,T11,A12,R51,T81"));
}

void EngineTestWindowsTest::bestMoveOfAMateInOne_data()
{
    QTest::addColumn<bool>("times");
    QTest::addColumn<bool>("details");
    QTest::addColumn<QString>("result");
    const QString ok = QString("ok,%1,1").arg(MateInOneKey);
    QTest::newRow("times and details") << true << true << ok + R"(,\d+)";
    QTest::newRow("times") << true << false << ok + R"(,\d+)";
    QTest::newRow("details") << false << true << ok;
    QTest::newRow("neither") << false << false << ok;
}

void EngineTestWindowsTest::bestMoveOfAMateInOne()
{
    QFETCH(bool, times);
    QFETCH(bool, details);
    QFETCH(QString, result);
    ShowTestWindows();
    SetBoard(MateInOne);
    Set(Debug().TimeChk, times);
    Set(Debug().DetailsChk, details);
    for (QAbstractButton* algorithm : {static_cast<QAbstractButton*>(Debug().MinimaxRadio),
                                       static_cast<QAbstractButton*>(Debug().AlfaBetaRadio)}) {
        Set(algorithm, true);
        Click(Debug().Bianco1Btn);
        QVERIFY2(QRegularExpression("^" + result + "$").match(Result()).hasMatch(), qPrintable(Result()));
        QCOMPARE(Lines(), QStringList());
    }
    QCOMPARE(Debug().DbgList->Columns(), 1);
}

void EngineTestWindowsTest::anInvalidPositionIsNamedWithItsTime()
{
    // No White king: not a position the rules can search.
    SetBoard("r18,T81");
    Set(Debug().TimeChk, true);
    Click(Debug().Bianco3Btn);
    QVERIFY2(QRegularExpression(R"(^illegal position,\d+$)").match(Result()).hasMatch(), qPrintable(Result()));
    Set(Debug().TimeChk, false);
    Click(Debug().Bianco3Btn);
    QCOMPARE(Result(), QString("illegal position"));
}

void EngineTestWindowsTest::aKingLeftInCheckGetsTheEnginesVerdict_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("every");
    QTest::newRow("b. 3") << "Bianco3Btn" << false;
    QTest::newRow("b. 1") << "Bianco1Btn" << false;
    QTest::newRow("b. 1, every move") << "Bianco1Btn" << true;
}

void EngineTestWindowsTest::aKingLeftInCheckGetsTheEnginesVerdict()
{
    QFETCH(QString, button);
    QFETCH(bool, every);
    // White to move with Black's king in check from the rook: what
    // brivana-solve answers for this board, not an error of the rules.
    SetBoard("r58,T51,R11");
    Set(Debug().ResultRadio->Item(every ? 1 : 0), true);
    Click(workbench_test::Find<QPushButton>(Debug(), qPrintable(button)));
    QVERIFY(t->prompts.VerifyDone());
    QCOMPARE(Result(), QString("il bianco mangia il re nero"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // Black to move is an ordinary position.
    Click(Debug().Nero2Btn);
    QVERIFY2(Result().startsWith("ok,"), qPrintable(Result()));
}

void EngineTestWindowsTest::failuresKeepElaboroAndRestoreTheCursor_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("message");
    QTest::newRow("an empty board string") << "" << "cannot initialize position: wrong string.";
    QTest::newRow("no piece the rules can read") << "r91,x11" << "cannot initialize position: wrong string.";
}

void EngineTestWindowsTest::failuresKeepElaboroAndRestoreTheCursor()
{
    QFETCH(QString, board);
    QFETCH(QString, message);
    Debug().DbgList->SetLines({"from before"});
    SetBoard(board);
    t->prompts.ExpectError(message);
    Click(Debug().Nero2Btn);
    QVERIFY(t->prompts.VerifyDone());
    QCOMPARE(Result(), QString("Elaboro..."));
    QCOMPARE(Lines(), QStringList());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void EngineTestWindowsTest::theTraceFillsTheList()
{
    SetBoard(MateInOne);
    Set(Debug().DetailsChk, false);
    Set(Debug().DbgLevelRadio->Item(1), true);
    Click(Debug().Bianco1Btn);
    const QStringList normal = Lines();
    QVERIFY(!normal.isEmpty());
    Set(Debug().DbgLevelRadio->Item(2), true);
    Click(Debug().Bianco1Btn);
    // Extra adds the move lines to the node lines.
    QVERIFY(Lines().size() > normal.size());
    QVERIFY(Lines().first().startsWith(normal.first().left(5)));
}

void EngineTestWindowsTest::aRunningSearchTakesNoSecondCommand()
{
    ui::InstallPendingMessagesHook();
    ShowTestWindows();
    SetBoard(MateInOne);
    Set(Debug().DbgLevelRadio->Item(2), true);
    int linesMeanwhile = -1;
    QString resultMeanwhile;
    QTimer::singleShot(0, [&] {
        linesMeanwhile = Debug().DbgList->Model().LineCount();
        resultMeanwhile = Result();
        // Neither another search nor a list of moves may empty the list
        // under the running search.
        Click(Debug().Nero2Btn);
        Click(Debug().WhiteMovesBtn);
        Click(Debug().CheckBtn);
    });
    Click(Debug().Bianco3Btn);
    searchcore::SetPendingMessagesHook({});

    QVERIFY2(linesMeanwhile > 0, qPrintable(QString::number(linesMeanwhile)));
    QCOMPARE(resultMeanwhile, QString("Elaboro..."));
    // A mate in one is found at depth 3 too, with Black's replies after it.
    QVERIFY2(QRegularExpression(R"(^ok,\w+,1,\d+(,\w+)+$)").match(Result()).hasMatch(), qPrintable(Result()));
    QCOMPARE(Debug().DbgList->Columns(), 1);
    QVERIFY(Lines().size() > linesMeanwhile);
}

void EngineTestWindowsTest::everyMoveWithItsValueAtDepthOne()
{
    SetBoard(MateInOne);
    Click(Debug().WhiteMovesBtn);
    const QStringList moves = Lines();
    QCOMPARE(moves.size(), MateInOneMoves);

    Set(Debug().ResultRadio->Item(1), true);
    Set(Debug().DbgLevelRadio->Item(2), true);
    Click(Debug().Bianco1Btn);
    QStringList expected;
    for (const QString& move : moves)
        expected << move + (move == MateInOneKey ? ",1" : ",0");
    QCOMPARE(Lines(), expected);
    QCOMPARE(Debug().DbgList->Columns(), 1);
    QVERIFY2(Result().startsWith(QString("ok,%1,1,").arg(MateInOneKey)), qPrintable(Result()));
}

void EngineTestWindowsTest::aLongResultIsShownWhole()
{
    ShowTestWindows();
    // The mate in one with four black pawns added: the key becomes a king
    // move, and each of Black's eight replies is answered by the rook's mate.
    SetBoard("r18,R26,T81,p77,p67,p57,p47");
    Set(Debug().TimeChk, true);
    Set(Debug().DetailsChk, true);
    Click(Debug().Bianco3Btn);
    const QString result = Result();
    QVERIFY2(QRegularExpression(R"(^ok,R2637,1,\d+(,\w+,T8111){9}$)").match(result).hasMatch(), qPrintable(result));

    const QPlainTextEdit& field = *Debug().ResultEdt;
    const int visibleWidth = field.viewport()->width();
    // On one line the result would run past the field's right edge.
    QVERIFY2(field.fontMetrics().horizontalAdvance(result) > visibleWidth, qPrintable(result));
    // Wrapped instead: every line within the visible width, and the lines
    // below the visible ones reachable by scrolling.
    const QTextLayout& layout = *field.document()->firstBlock().layout();
    QVERIFY(layout.lineCount() > 1);
    for (int i = 0; i < layout.lineCount(); ++i)
        QVERIFY(layout.lineAt(i).naturalTextWidth() <= visibleWidth);
    const bool allVisible = layout.lineCount() * field.fontMetrics().lineSpacing() <= field.viewport()->height();
    QVERIFY(allVisible || field.verticalScrollBar()->maximum() > 0);
    QCOMPARE(field.horizontalScrollBar()->maximum(), 0);
    QVERIFY(field.isReadOnly());
}

void EngineTestWindowsTest::legalMovesShowInFourColumns()
{
    ShowTestWindows();
    SetBoard(MateInOne);
    Click(Debug().BlackMovesBtn);
    // Black's king has b8 alone: White's king covers a7 and b7.
    QCOMPARE(Debug().DbgList->Columns(), 4);
    QCOMPARE(Lines(), QStringList{"R1828"});
    Click(Debug().WhiteMovesBtn);
    QCOMPARE(Lines().size(), MateInOneMoves);
    // The lines fill the first column top to bottom, as many as the list's
    // height holds, then the next one a quarter of the width further right.
    ui::TraceList& list = *Debug().DbgList;
    const int perColumn = list.model()->rowCount();
    QVERIFY(perColumn > 1);
    const QRect first = list.visualRect(list.model()->index(0, 0));
    const QRect second = list.visualRect(list.model()->index(1, 0));
    QCOMPARE(second.left(), first.left());
    QCOMPARE(second.top(), first.bottom() + 1);
    QCOMPARE(list.model()->index(1, 0).data().toString(), Lines()[1]);
    if (perColumn < MateInOneMoves) {
        const QModelIndex nextColumn = list.model()->index(0, 1);
        QCOMPARE(nextColumn.data().toString(), Lines()[perColumn]);
        QCOMPARE(list.visualRect(nextColumn).left(), first.left() + list.viewport()->width() / 4);
    }
}

void EngineTestWindowsTest::checkLinesAnswer_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("kings alone") << "r18,R26" << QStringList{"si", "no", "no", "no", "no"};
    QTest::newRow("White has mated") << "r18,R26,T88" << QStringList{"si", "si", "si", "no", "no"};
    QTest::newRow("Black is stalemated") << "r18,R26,D37" << QStringList{"si", "no", "patta", "no", "no"};
    QTest::newRow("Black has mated") << "R18,r26,t88" << QStringList{"si", "no", "no", "si", "si"};
}

void EngineTestWindowsTest::checkLinesAnswer()
{
    QFETCH(QString, board);
    QFETCH(QStringList, answers);
    const QStringList labels{"Scacchiera legale:                       ",
                             "Il bianco ha messo sotto scacco il nero: ",
                             "E' scacco matto a favore del bianco:     ",
                             "Il nero ha messo sotto scacco il bianco: ",
                             "E' scacco matto a favore del nero:       "};
    QStringList expected;
    for (int i = 0; i < labels.size(); ++i)
        expected << labels[i] + answers[i];
    SetBoard(board);
    Click(Debug().WhiteMovesBtn);
    Click(Debug().CheckBtn);
    QCOMPARE(Lines(), expected);
    QCOMPARE(Debug().DbgList->Columns(), 1);
}

void EngineTestWindowsTest::checkLinesStopAtTheFirstFailure()
{
    Debug().DbgList->SetLines({"from before"});
    SetBoard("");
    t->prompts.ExpectError("cannot initialize position: wrong string.");
    Click(Debug().CheckBtn);
    QVERIFY(t->prompts.VerifyDone());
    QCOMPARE(Lines(), QStringList());
}

void EngineTestWindowsTest::theAnswerFeedShowsInTheMainWindow()
{
    PlaceBoard(Main(), "r88,P57,T11,A12,R51,T81");
    Main().DrawBoard();
    ShowTestWindows();
    QCOMPARE(Debug().AnswerEdt->text(), QString("ok,A1234,1200"));
    QString dialogText;
    t->prompts.ExpectDialog("ShowSolFrm", [&](QDialog& dialog) {
        dialogText = Find<QLabel>(dialog, "AnswerLbl")->text();
        return dialog.result();
    });
    // Enter in the field sends, as the button does.
    QTest::keyClick(Debug().AnswerEdt, Qt::Key_Return);
    QVERIFY(t->prompts.VerifyDone());
    QVERIFY2(dialogText.startsWith("Mossa:  A a2-c4 "), qPrintable(dialogText));
    QCOMPARE(Main().SolutionLbl->text(), QString(" A a2-c4 "));
    QCOMPARE(QString::fromStdString(ShownBoard(Main())), QString("r88,P57,T11,A34,R51,T81"));
    QCOMPARE(Debug().ChbEdit->text(), QString("r88,P57,T11,A34,R51,T81"));

    // A made-up verdict clears the display again.
    Debug().AnswerEdt->setText("patta");
    t->prompts.ExpectDialog("ShowSolFrm", [](QDialog& dialog) { return dialog.result(); });
    Click(Debug().SendAnswerBtn);
    QVERIFY(t->prompts.VerifyDone());
    QCOMPARE(Main().SolutionLbl->text(), QString());
}

void EngineTestWindowsTest::theMoveFeedAlternatesColours_data()
{
    QTest::addColumn<bool>("whiteFirst");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("board");
    QTest::newRow("B: White, Black, White") << true << "P5254,p5755,C7163" << "r58,p55,R51,P54,C63";
    QTest::newRow("N: Black, White") << false << "p5755,P5254" << "r58,p55,R51,P54,C71";
}

void EngineTestWindowsTest::theMoveFeedAlternatesColours()
{
    QFETCH(bool, whiteFirst);
    QFETCH(QString, moves);
    QFETCH(QString, board);
    PlaceBoard(Main(), "r58,p57,R51,P52,C71");
    Main().DrawBoard();
    const QImage before = Main().ChessBoardImg->Picture;
    Set(whiteFirst ? Debug().WhtRadio : Debug().BlkRadio, true);
    Debug().MosseEdt->setText(moves);
    QTest::keyClick(Debug().MosseEdt, Qt::Key_Return);
    const QString played = QString::fromStdString(ShownBoard(Main()));
    QCOMPARE(Fields(played), Fields(board));
    QCOMPARE(Debug().ChbEdit->text(), played);
    QVERIFY(Main().ChessBoardImg->Picture != before);
    QCOMPARE(t->beeps.Count(), 0);

    // White has no piece where Black's pawn stands: refused with a beep.
    Set(Debug().WhtRadio, true);
    Debug().MosseEdt->setText("p5544");
    Click(Debug().MosseBtn);
    QCOMPARE(QString::fromStdString(ShownBoard(Main())), played);
    QCOMPARE(t->beeps.Count(), 1);
}

void EngineTestWindowsTest::ordanImportListsTheRulesMovesSorted()
{
    ShowTestWindows();
    SetBoard("r18,R26,T81");
    Click(Mosse().OrdanImportBtn);
    // White's king on b6 keeps off a7 and b7, next to Black's king; the
    // rook on h1 goes along its rank and its file.
    const QStringList white{"R2615", "R2616", "R2625", "R2635", "R2636", "R2637", "T8111",
                            "T8121", "T8131", "T8141", "T8151", "T8161", "T8171", "T8182",
                            "T8183", "T8184", "T8185", "T8186", "T8187", "T8188"};
    QCOMPARE(ListLines(*Mosse().OrdanBiancheList), white);
    // The same moves the debug window lists, sorted.
    Click(Debug().WhiteMovesBtn);
    QStringList listed = Lines();
    std::sort(listed.begin(), listed.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(listed, white);
    QCOMPARE(ListLines(*Mosse().OrdanNereList), QStringList{"R1828"});
    QCOMPARE(Mosse().OrdanBiancheList->Columns(), 4);
    QCOMPARE(ListLines(*Mosse().PrologBiancheList), QStringList());
}

void EngineTestWindowsTest::comparisonListsFollowTheResizeRule()
{
    ShowTestWindows();
    for (const QSize size : {QSize(600, 400), QSize(801, 533)}) {
        Mosse().resize(size);
        QTRY_COMPARE(Mosse().size(), size);
        const int listWidth = (Mosse().PrologPnl->width() - 81) / 2;
        for (ui::TraceList* list : {Mosse().PrologBiancheList, Mosse().PrologNereList, Mosse().OrdanBiancheList,
                                    Mosse().OrdanNereList})
            QCOMPARE(list->width(), listWidth);
        QCOMPARE(Mosse().PrologPnl->height(), size.height() / 2);
        QCOMPARE(Mosse().OrdanPnl->height(), size.height() / 2);
        for (QPushButton* button : {Mosse().PrologImportBtn, Mosse().OrdanImportBtn}) {
            QVERIFY(button->isVisible());
            QVERIFY(TextFits(*button));
        }
    }
}

void EngineTestWindowsTest::PlaceComparisonProgram(const QByteArray& script)
{
    programFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(programFolder->isValid());
    QFile program(programFolder->filePath("test"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n" + script);
    program.close();
    QVERIFY(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Mosse().ProgramFolder = programFolder->path();
}

void EngineTestWindowsTest::prologImportReadsTheProgramsAnswer()
{
    // The stand-in writes its arguments to the moves file it is told of,
    // which the workbench then shows: its two lines are White's and Black's.
    PlaceComparisonProgram(R"sh(case "$1|$2|$3" in
--\|\<*\|\#\>*) ;;
*) exit 1 ;;
esac
exercise="${2#<}"
moves="${3#\#>}"
{ printf 'R2636,%s,P2324\n' "$(cat "$exercise")"; printf 'r1828,a1122\n'; } > "$moves"
)sh");
    const QTemporaryDir developer;
    ui::Settings().WriteString("1.0", "Cartella sviluppo", developer.path() + "/sviluppo");
    QVERIFY(QDir().mkpath(developer.path() + "/altrove"));
    Main().SaveProblem((developer.path() + "/altrove/problema.7.kvb").toStdString());
    PlaceBoard(Main(), "r18,R26");
    Main().DrawBoard();

    Click(Mosse().PrologImportBtn);
    QCOMPARE(ListLines(*Mosse().PrologBiancheList), (QStringList{"P2324", "r18", "R26", "R2636"}));
    QCOMPARE(ListLines(*Mosse().PrologNereList), (QStringList{"a1122", "r1828"}));
    QFile exercise(developer.path() + "/sviluppo/Esercizi/problema.7.txt");
    QVERIFY(exercise.open(QIODevice::ReadOnly));
    QCOMPARE(exercise.readAll(), QByteArray("r18,R26"));
    QVERIFY(QFile::exists(developer.path() + "/sviluppo/Mosse/problema.7_mosse.txt"));
}

void EngineTestWindowsTest::prologImportWithoutAnAnswerIsAnError()
{
    PlaceComparisonProgram("exit 0\n");
    const QTemporaryDir developer;
    ui::Settings().WriteString("1.0", "Cartella sviluppo", developer.path());
    // An answer left from an earlier comparison does not count.
    QDir(developer.path()).mkpath("Mosse");
    QFile old(developer.path() + "/Mosse/Senza nome_mosse.txt");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("P2324\nr1828\n");
    old.close();
    PlaceBoard(Main(), "r18,R26");

    const QString moves = developer.path() + "/Mosse/Senza nome_mosse.txt";
    t->prompts.ExpectError("Il programma \"test\" non ha scritto le mosse in " + moves + " entro un secondo.");
    Click(Mosse().PrologImportBtn);
    QVERIFY(t->prompts.VerifyDone());
    QCOMPARE(ListLines(*Mosse().PrologBiancheList), QStringList());
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // An over-long line shows what fits and says what was cut.
    PlaceComparisonProgram(R"(moves="${3#\#>}"
awk 'BEGIN { for (i = 0; i < 700; i++) printf "P2324,"; printf "\nr1828\n" }' > "$moves"
)");
    t->prompts.ExpectError("La riga 1 di " + moves + " supera i 4096 caratteri: il resto non è stato letto.");
    Click(Mosse().PrologImportBtn);
    QVERIFY(t->prompts.VerifyDone());
    QCOMPARE(ListLines(*Mosse().PrologNereList), QStringList{"r1828"});
    QCOMPARE(ListLines(*Mosse().PrologBiancheList).size(), 683);
}

QTEST_MAIN(EngineTestWindowsTest)
#include "EngineTestWindowsTest.moc"
