// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <stdexcept>

#include "BeepU.h"
#include "DebugU.h"
#include "Error.h"
#include "ErrorBox.h"
#include "Hourglass.h"
#include "ListStrings.h"
#include "PlatformHooks.h"
#include "Prompts.h"
#include "QtTranslations.h"
#include "RealPrompts.h"
#include "ScriptedPrompts.h"
#include "TraceList.h"
#include "WindowPlacement.h"

namespace {

// A scripted prompts object whose failures land in a list the test checks,
// instead of failing the test that provokes them on purpose.
struct CollectingPrompts {
    // Declared before the prompts so that it is destroyed after them: the destructor of
    // ScriptedPrompts still reports expectations left over, and it does so into this list.
    QStringList failures;
    // The handler captures this, so the struct has to stay where it was built; a copy would go on
    // reporting into the list of the first one.
    ui::ScriptedPrompts prompts{[this](const QString& failure) { failures.append(failure); }};
};

// Builds the dialog the scripted answers work on. They reach its parts by object name through
// findChild, so the names here and in the tests must agree. The parent owns the dialog and the
// dialog its children; the caller deletes nothing.
QDialog* MakeEditDialog(QWidget* parent)
{
    auto* dialog = new QDialog(parent);
    dialog->setObjectName("NumDlg");
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName("NumEdt");
    auto* ok = new QPushButton("OK", dialog);
    ok->setObjectName("OKBtn");
    // accept() hides the dialog and sets its result to Accepted, so a simulated click is enough to
    // end it as a user would.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return dialog;
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration and calls a slot ending in
// _data first, to get the rows for the test of the same name. The order matters for the Italian
// texts, which have to come after the tests that need none.
class UiLayerTest : public QObject {
    Q_OBJECT

private slots:
    void errorBoxText_data();
    void errorBoxText();
    void programTitleIsTheSetTitleElseTheDisplayName();

    void scriptedPromptsAnswerInOrder();
    void scriptedPromptsFailOnUnexpectedPrompt_data();
    void scriptedPromptsFailOnUnexpectedPrompt();
    void scriptedPromptsFailOnLeftoverExpectations();
    void scriptedPromptsCheckTheCaptionOfAnErrorBox();
    void scriptedPromptsFailTheRunningTestByDefault();
    void reportErrorsShowsTheEscapingException();
    void usePromptsRestoresThePreviousPrompts();

    void hourglassRestoresOnEveryWayOut();
    void beepHookCountsAndIsReplaceable();
    void pendingMessagesHookLetsEventsRunDuringATrace();
    void listWidgetTakesTraceLines();
    void traceListScrollsSidewaysToItsLongestLine();

    void aFrameIsPlacedOnTheWorkArea_data();
    void aFrameIsPlacedOnTheWorkArea();
    void aFrameIsFittedWholeOnTheWorkArea_data();
    void aFrameIsFittedWholeOnTheWorkArea();
    void aWindowPlacedAtAPointKeepsItsSizeOnTheWorkArea();
    void aFrameBesideTheMainWindowLeavesItInSight_data();
    void aFrameBesideTheMainWindowLeavesItInSight();

    // Last: the translations stay installed for the rest of the program.
    void qtsOwnTextsSpeakItalian();
    void theFileDialogListsFilesTheItalianWay();
};

// The last character alone decides: after a letter or a digit a full stop is added, after anything
// else the message stays as it is.
void UiLayerTest::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << "topic malformato" << "topic malformato.";
    QTest::newRow("ends in a digit") << "errore 5" << "errore 5.";
    // The letter test has to know Unicode; one limited to a to z would leave this message without
    // its stop.
    QTest::newRow("ends in an accented letter") << "non è così" << "non è così.";
    QTest::newRow("ends in a full stop") << "Fatto." << "Fatto.";
    // The quotes further in don't count: the last character is the "o" of "valido", so the stop is
    // added, unlike the next row, where the quote comes last.
    QTest::newRow("ends in a quote") << "'x' non è un valore intero valido" << "'x' non è un valore intero valido.";
    QTest::newRow("ends in a closing quote") << "file 'a.kvb'" << "file 'a.kvb'";
    QTest::newRow("ends in punctuation") << "davvero?" << "davvero?";
    // The blank is neither trimmed nor followed by a stop.
    QTest::newRow("ends in a blank") << "spazio " << "spazio ";
    QTest::newRow("empty") << "" << "";
}

void UiLayerTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ui::ErrorBoxText(message), shown);
}

// Walks through both sources of the title and back: the display name while no title is set, the
// set title over it, and the display name again once the title is emptied. That last step also
// leaves no title behind for the tests that follow.
void UiLayerTest::programTitleIsTheSetTitleElseTheDisplayName()
{
    QGuiApplication::setApplicationDisplayName("Display");
    QCOMPARE(ui::ProgramTitle(), QString("Display"));
    ui::SetProgramTitle("Brivana");
    QCOMPARE(ui::ProgramTitle(), QString("Brivana"));
    ui::SetProgramTitle({});
    QCOMPARE(ui::ProgramTitle(), QString("Display"));
}

// Lays out six expectations, then raises the six matching prompts in the same order. Each answer
// comes from the expectation at the head of the script, so swapping two calls in either half would
// make the test fail.
void UiLayerTest::scriptedPromptsAnswerInOrder()
{
    CollectingPrompts script;
    ui::ScriptedPrompts& prompts = script.prompts;
    prompts.ExpectOpenFile("/tmp/a.kvb", "Apri scacchiera");
    prompts.ExpectYesNo(true, "Sovrascrivere?");
    // Written with the full stop because the comparison is made with the text as the box shows it;
    // ShowError below is given the message without it.
    prompts.ExpectError("Errore di lettura.");
    // Without a text, any information message meets this expectation; what was really said is
    // checked later through Shown().
    prompts.ExpectInformation();
    // Plays the user: it runs inside RunDialog, fills in the field, presses OK and hands back the
    // result, which RunDialog returns to its caller.
    prompts.ExpectDialog("NumDlg", [](QDialog& dialog) {
        dialog.findChild<QLineEdit*>("NumEdt")->setText("42");
        QTest::mouseClick(dialog.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        return dialog.result();
    });
    prompts.ExpectSaveFile("");

    ui::FileRequest open{"Apri scacchiera", "/tmp", "", "Scacchiere (*.kvb)", "kvb"};
    QCOMPARE(prompts.AskOpenFileName(open), QString("/tmp/a.kvb"));
    QVERIFY(prompts.AskYesNo("Sovrascrivere?"));
    prompts.ShowError("Errore di lettura");
    prompts.ShowInformation("Connessione stabilita con successo");
    QWidget window;
    // Owned by the window above, so it is still there for the checks on its field and its
    // visibility after RunDialog has returned.
    QDialog* dialog = MakeEditDialog(&window);
    QCOMPARE(prompts.RunDialog(*dialog), int(QDialog::Accepted));
    QCOMPARE(dialog->findChild<QLineEdit*>("NumEdt")->text(), QString("42"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(prompts.AskSaveFileName({"Salva", "", "", "", ""}), QString());

    QVERIFY(prompts.VerifyDone());
    QVERIFY2(script.failures.isEmpty(), qPrintable(script.failures.join('\n')));
    // Every prompt is recorded, the answered ones too, with the index following the order of the
    // calls: 0 is the open request, 2 the error, 3 the information, 4 the dialog.
    QCOMPARE(prompts.Shown().size(), 6);
    QCOMPARE(prompts.Shown()[0].file.filter, QString("Scacchiere (*.kvb)"));
    QCOMPARE(prompts.Shown()[2].text, QString("Errore di lettura."));
    QCOMPARE(prompts.Shown()[3].text, QString("Connessione stabilita con successo"));
    QVERIFY(prompts.Shown()[4].kind == ui::PromptKind::Dialog);
}

// Each row prepares a script that the error box of the test can't meet: no expectation, one of
// another kind, or one of the same kind with another text.
void UiLayerTest::scriptedPromptsFailOnUnexpectedPrompt_data()
{
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing expected") << "";
    QTest::newRow("another kind expected") << "information";
    QTest::newRow("another text expected") << "error";
}

void UiLayerTest::scriptedPromptsFailOnUnexpectedPrompt()
{
    QFETCH(QString, expected);
    CollectingPrompts script;
    if (expected == "information")
        script.prompts.ExpectInformation("Errore");
    else if (expected == "error")
        script.prompts.ExpectError("Altro errore.");

    // Shown as "Errore.", which matches neither an information box nor "Altro errore.", so in each
    // row this is the first failure.
    script.prompts.ShowError("Errore");
    // Whatever else the window asks gets the cautious answer.
    QCOMPARE(script.prompts.AskYesNo("Continuare?"), false);
    QCOMPARE(script.prompts.AskOpenFileName({}), QString());
    // An unexpected dialog has to be turned down without waiting for input, as nothing here would
    // close it.
    QDialog dialog;
    QCOMPARE(script.prompts.RunDialog(dialog), int(QDialog::Rejected));

    // One failure for each of the four prompts above. The count is taken before VerifyDone, which
    // may add a report about expectations left over.
    QCOMPARE(script.failures.size(), 4);
    QVERIFY2(script.failures[0].contains("error box \"Errore.\""), qPrintable(script.failures[0]));
    // False in the row with no expectation too: a failure already met counts against the script
    // even when nothing is left in it.
    QVERIFY(!script.prompts.VerifyDone());
}

// Expectations left over are reported from two places: by the destructor in the first half, by an
// explicit VerifyDone in the second.
void UiLayerTest::scriptedPromptsFailOnLeftoverExpectations()
{
    QStringList failures;
    {
        // The inner block ends the life of this object while the list lives on, so that what the
        // destructor reports can be read afterwards.
        ui::ScriptedPrompts prompts([&failures](const QString& failure) { failures.append(failure); });
        prompts.ExpectError("Uno.");
        prompts.ExpectInformation("Due");
        prompts.ShowError("Uno");
        QVERIFY(failures.isEmpty());
    }
    // "Uno." was used up by the error box, so the one report is about "Due".
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures[0].contains("never shown") && failures[0].contains("Due"), qPrintable(failures[0]));

    failures.clear();
    ui::ScriptedPrompts prompts([&failures](const QString& failure) { failures.append(failure); });
    prompts.ExpectSaveFile("/tmp/x.txt");
    QVERIFY(!prompts.VerifyDone());
    QCOMPARE(failures.size(), 1);
    // Reported once: the destructor finds nothing left.
}

// An error box takes its caption from the program title unless ShowCaptionedError names another.
// An expectation with a caption checks both caption and text.
void UiLayerTest::scriptedPromptsCheckTheCaptionOfAnErrorBox()
{
    ui::SetProgramTitle("Programma");
    CollectingPrompts script;
    ui::ScriptedPrompts& prompts = script.prompts;
    prompts.ExpectError("Connessione al server fallita", "Nuova partita");
    prompts.ExpectError("Errore.", "Programma");
    // The text will match and the caption won't, which shows that the caption alone is enough to
    // fail the expectation.
    prompts.ExpectError("Altro", "Nuova partita");

    // A captioned box shows its text as given, without the full stop.
    prompts.ShowCaptionedError("Nuova partita", "Connessione al server fallita");
    // Gets the caption "Programma" from the title set above and the text "Errore." with its stop,
    // as the second expectation asks.
    prompts.ShowError("Errore");
    QVERIFY(script.failures.isEmpty());
    prompts.ShowCaptionedError("Programma", "Altro");
    QCOMPARE(script.failures.size(), 1);
    // The report has to name both captions, the expected and the shown one, or the reader could
    // not tell what differed.
    QVERIFY2(script.failures[0].contains("\"Nuova partita\"") && script.failures[0].contains("\"Programma\""),
             qPrintable(script.failures[0]));

    QCOMPARE(prompts.Shown()[0].caption, QString("Nuova partita"));
    QCOMPARE(prompts.Shown()[1].caption, QString("Programma"));
    // The title is shared by the whole program, so it is emptied again for the tests that follow.
    ui::SetProgramTitle({});
}

void UiLayerTest::scriptedPromptsFailTheRunningTestByDefault()
{
    ui::ScriptedPrompts prompts;
    // Must stand before the prompt: it applies to the next check that runs, which is the one made
    // by the default failure handler. If the prompt raised no failure, the comparison below would
    // take the mark and count as an unexpected pass.
    QEXPECT_FAIL("", "an unexpected prompt fails the running test", Continue);
    prompts.ShowInformation("inatteso");
    QCOMPARE(prompts.Failures().size(), 1);
}

// ReportErrors runs the function it is given and returns true if it came to its end. An exception
// is caught, shown as an error box on the current prompts, and turned into false.
void UiLayerTest::reportErrorsShowsTheEscapingException()
{
    CollectingPrompts script;
    // Declared after the script, so it is destroyed first and the earlier prompts are back before
    // the scripted ones are gone.
    ui::UsePrompts use(script.prompts);
    script.prompts.ExpectError("Algoritmo sconosciuto.");
    script.prompts.ExpectError("bad things.");

    bool ranToEnd = false;
    QVERIFY(!ui::ReportErrors([&] {
        throw searchcore::Error("Algoritmo sconosciuto");
        ranToEnd = true;
    }));
    QVERIFY(!ranToEnd);
    // A plain standard exception is handled like the program's own error type, with its what() as
    // the message.
    QVERIFY(!ui::ReportErrors([] { throw std::runtime_error("bad things"); }));
    QVERIFY(ui::ReportErrors([&] { ranToEnd = true; }));
    QVERIFY(ranToEnd);
    QVERIFY(script.prompts.VerifyDone());
}

// The guards nest: each puts back what was current when it was made, so the end of the inner one
// brings back the outer prompts rather than the program's default.
void UiLayerTest::usePromptsRestoresThePreviousPrompts()
{
    CollectingPrompts outer;
    CollectingPrompts inner;
    ui::UsePrompts useOuter(outer.prompts);
    {
        ui::UsePrompts useInner(inner.prompts);
        // Compares addresses, as what matters is which object is current. The cast gives both
        // sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(&ui::CurrentPrompts(), static_cast<ui::Prompts*>(&inner.prompts));
    }
    QCOMPARE(&ui::CurrentPrompts(), static_cast<ui::Prompts*>(&outer.prompts));
}

void UiLayerTest::hourglassRestoresOnEveryWayOut()
{
    // A cursor left over from an earlier test would spoil the later comparisons with null, so the
    // starting state is checked first.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    {
        ui::Hourglass hourglass;
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    try {
        // Qt keeps override cursors on a stack, so two hourglasses put two there. Each has to take
        // its own off while the exception unwinds; with one missed, the check below would still
        // find a cursor.
        ui::Hourglass outer;
        ui::Hourglass inner;
        throw searchcore::Error("interrotto");
    } catch (const searchcore::Error&) {
    }
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void UiLayerTest::beepHookCountsAndIsReplaceable()
{
    int beeps = 0;
    // Setting a hook returns the one before it, kept here to be put back at the end. The lambda
    // refers to a local variable, so it must not stay installed after this test.
    auto previous = searchcore::SetBeepHook([&beeps] { ++beeps; });
    searchcore::Beep();
    searchcore::Beep();
    QCOMPARE(beeps, 2);

    ui::InstallBeepHook();
    searchcore::Beep();  // the system beep now, not the counter
    QCOMPARE(beeps, 2);

    // What comes back is the hook put in by InstallBeepHook; it must hold a function, or the
    // unchanged count would prove merely that nothing was called.
    auto systemBeep = searchcore::SetBeepHook(std::move(previous));
    QVERIFY(bool(systemBeep));
}

// While a trace is written the program doesn't get back to its event loop, so the hook runs
// waiting events from within Write. It does so at intervals, as doing it for every line would slow
// a long trace down.
void UiLayerTest::pendingMessagesHookLetsEventsRunDuringATrace()
{
    ui::InstallPendingMessagesHook();
    QListWidget list;
    ui::ListWidgetStrings lines(list);
    searchcore::TDebug trace(1, lines);
    trace.Open();

    bool timerRan = false;
    // A timer of zero milliseconds fires when events are next processed, so its flag tells whether
    // Write did that.
    QTimer::singleShot(0, [&timerRan] { timerRan = true; });
    trace.Write(0, "nodo %d", {1});
    QVERIFY(timerRan);

    // Lines that follow at once leave the events waiting; a little later
    // they run again.
    bool laterTimerRan = false;
    QTimer::singleShot(0, [&laterTimerRan] { laterTimerRan = true; });
    trace.Write(0, "nodo %d", {2});
    QVERIFY(!laterTimerRan);
    // Sleeping handles no events, so the timer is still waiting afterwards and can be run by
    // nothing but the next Write. The 40 ms have to be longer than the hook's interval.
    QThread::msleep(40);
    trace.Write(0, "nodo %d", {3});
    QVERIFY(laterTimerRan);
    // Takes the hook out again, so that later tests don't run events in the middle of a trace.
    searchcore::SetPendingMessagesHook({});
}

// Two adapters give a list widget and a string list the same interface for lines, so a trace can
// write to either without knowing Qt.
void UiLayerTest::listWidgetTakesTraceLines()
{
    QListWidget list;
    list.addItem("vecchia riga");
    ui::ListWidgetStrings lines(list);
    searchcore::TDebug trace(1, lines);
    // Opening the trace empties its target: the old row is gone and the count below is 2, not 3.
    trace.Open();
    trace.Write(0, "%s a %d", {std::string("mossa"), 3});
    trace.Write(0, "fine", {});
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.item(0)->text(), QString("mossa a 3"));
    QCOMPARE(list.item(1)->text(), QString("fine"));

    QStringList kept{"x"};
    // Works on the caller's list itself, so clearing and adding show up in "kept" directly.
    ui::StringListStrings keptLines(kept);
    keptLines.Clear();
    keptLines.Add("riga");
    QCOMPARE(kept, QStringList{"riga"});
}

// The column must be as wide as the longest line for the view to scroll sideways to its end, and
// must shrink again when that line goes.
void UiLayerTest::traceListScrollsSidewaysToItsLongestLine()
{
    ui::TraceList list(nullptr);
    list.resize(200, 120);
    list.show();
    // 12 + 120 + 5 = 137 characters, far more than fit in a list 200 pixels wide. The last word
    // marks the end that must come into sight.
    const std::string longLine = "Interno  2: " + std::string(120, 'x') + " fine";
    const int longWidth = list.fontMetrics().horizontalAdvance(QString::fromStdString(longLine));

    // Lines written as a trace, and lines set at once: the column takes the
    // longest one whole, and the list scrolls to its end.
    for (bool asTrace : {true, false}) {
        if (asTrace) {
            list.Lines().Clear();
            list.Lines().Add("corta");
            list.Lines().Add(longLine);
            list.Lines().Add("corta anche questa");
            // The lines added one by one have to be in the view before anything is measured.
            list.Flush();
        } else {
            list.SetLines({"corta", longLine});
        }
        QApplication::processEvents();
        // Strictly greater, as the cell needs some room around its text as well.
        QVERIFY(list.horizontalHeader()->sectionSize(0) > longWidth);
        QTRY_VERIFY(list.horizontalScrollBar()->maximum() > 0);
        list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
        // In both passes the long line is in row 1. Scrolled to the right, its cell starts at a
        // negative x: with a text of 900 pixels and a left edge of -740, the text ends at 160 and
        // has to lie within the viewport.
        const QRect shown = list.visualRect(list.model()->index(1, 0));
        QVERIFY(shown.left() + longWidth <= list.viewport()->width());
    }

    // Short lines again: one column as wide as the list, nothing to scroll.
    list.SetLines({"corta"});
    QApplication::processEvents();
    QCOMPARE(list.horizontalHeader()->sectionSize(0), list.viewport()->width());
    QTRY_COMPARE(list.horizontalScrollBar()->maximum(), 0);
}

// The result is the area inside the frame. For the first row: 100 + 4 = 104, 200 + 25 = 225, 300 -
// 8 = 292 and 400 - 29 = 371. The work area covers x from 0 to 1279 and y from 30 to 1023.
void UiLayerTest::aFrameIsPlacedOnTheWorkArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("client");
    // A work area below a 30-pixel panel; frames with a 25-pixel title bar
    // and 4-pixel borders.
    QTest::newRow("inside") << QRect(100, 200, 300, 400) << QRect(104, 225, 292, 371);
    QTest::newRow("title bar above the top") << QRect(100, 0, 300, 400) << QRect(104, 55, 292, 371);
    // Vertically the frame is pulled up until it fits: 1024 - 400 = 624, plus 25 gives 649.
    // Horizontally it stays, although it runs past the right edge, because part of it is in sight.
    QTest::newRow("beyond the right and bottom") << QRect(1100, 800, 300, 400) << QRect(1104, 649, 292, 371);
    // A frame wholly to the right is brought back until its left edge is on the last column: 1279
    // + 4 = 1283.
    QTest::newRow("right of the screen") << QRect(1400, 100, 300, 400) << QRect(1283, 125, 292, 371);
    QTest::newRow("left of the screen") << QRect(-50, 100, 300, 400) << QRect(4, 125, 292, 371);
    // The frame is cut to the height of the work area, 994, which leaves 994 - 29 = 965 inside.
    QTest::newRow("taller than the work area") << QRect(0, 0, 300, 2000) << QRect(4, 55, 292, 965);
}

void UiLayerTest::aFrameIsPlacedOnTheWorkArea()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, client);
    const QRect workArea(0, 30, 1280, 994);
    QCOMPARE(ui::ClientAreaInFrame(frame, QMargins(4, 25, 4, 4), workArea), client);
}

// Stricter than the placing above: here the whole frame has to be in sight, in both directions. It
// is moved as far as needed, and cut when it is larger than the work area.
void UiLayerTest::aFrameIsFittedWholeOnTheWorkArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("fitted");
    // The same work area, 1280 × 994 below a 30-pixel panel.
    QTest::newRow("inside") << QRect(100, 200, 300, 400) << QRect(100, 200, 300, 400);
    QTest::newRow("15 pixels below the bottom") << QRect(0, 45, 909, 994) << QRect(0, 30, 909, 994);
    // Moved on both axes: 1280 - 300 = 980 and 1024 - 400 = 624. The placing above would have left
    // x at 1100.
    QTest::newRow("beyond the right and bottom") << QRect(1100, 800, 300, 400) << QRect(980, 624, 300, 400);
    QTest::newRow("right of the screen") << QRect(1400, 100, 300, 400) << QRect(980, 100, 300, 400);
    QTest::newRow("title bar above the top") << QRect(-50, 0, 300, 400) << QRect(0, 30, 300, 400);
    QTest::newRow("wider than the work area") << QRect(-10, 100, 1500, 400) << QRect(0, 100, 1280, 400);
    QTest::newRow("larger than the work area") << QRect(200, 300, 1400, 1100) << QRect(0, 30, 1280, 994);
}

void UiLayerTest::aFrameIsFittedWholeOnTheWorkArea()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, fitted);
    QCOMPARE(ui::FrameOnWorkArea(frame, QRect(0, 30, 1280, 994)), fitted);
}

// The frame goes to the right of the main window if it fits there, else to the left, with the tops
// in line. If neither side has room, it is narrowed to the wider side, but not below the minimum
// width.
void UiLayerTest::aFrameBesideTheMainWindowLeavesItInSight_data()
{
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("minimumWidth");
    QTest::addColumn<QRect>("beside");
    // The same work area, 1280 × 994 below a 30-pixel panel.
    QTest::newRow("room on the right") << QRect(0, 30, 500, 400) << QSize(600, 300) << 600 << QRect(500, 30, 600, 300);
    // On the right 1280 - 1200 = 80 pixels are free, on the left 700, so the frame ends where the
    // main window begins: 700 - 600 = 100.
    QTest::newRow("room on the left only") << QRect(700, 100, 500, 400) << QSize(600, 300) << 600
                                           << QRect(100, 100, 600, 300);
    // The main window takes x from 300 to 800, leaving 300 on the left and 480 on the right. The
    // larger room is above the minimum of 400, so the width becomes 480.
    QTest::newRow("narrowed to the larger room") << QRect(300, 30, 500, 400) << QSize(600, 300) << 400
                                                 << QRect(800, 30, 480, 300);
    QTest::newRow("narrowed on the left") << QRect(500, 30, 500, 400) << QSize(600, 300) << 400
                                          << QRect(0, 30, 500, 300);
    // The larger room, 680 on the right, is below the minimum of 800. The frame keeps 800 and is
    // set against the right edge, 1280 - 800 = 480, covering part of the main window.
    QTest::newRow("too wide for either side") << QRect(100, 30, 500, 400) << QSize(900, 300) << 800
                                               << QRect(480, 30, 800, 300);
    // In line with the main window the frame would end at 1100, so it is moved up to 1024 - 300 =
    // 724.
    QTest::newRow("low main window") << QRect(0, 800, 500, 200) << QSize(600, 300) << 600
                                     << QRect(500, 724, 600, 300);
    QTest::newRow("larger than the work area") << QRect(0, 30, 500, 400) << QSize(1500, 1100) << 1500
                                                << QRect(0, 30, 1280, 994);
}

void UiLayerTest::aFrameBesideTheMainWindowLeavesItInSight()
{
    QFETCH(QRect, main);
    QFETCH(QSize, size);
    QFETCH(int, minimumWidth);
    QFETCH(QRect, beside);
    QCOMPARE(ui::FrameBeside(size, minimumWidth, main, QRect(0, 30, 1280, 994)), beside);
}

void UiLayerTest::aWindowPlacedAtAPointKeepsItsSizeOnTheWorkArea()
{
    QWidget framed;
    framed.setGeometry(50, 60, 200, 100);
    framed.show();
    // The window system adds the frame when the window appears; measured earlier, the margins
    // could be missing.
    QVERIFY(QTest::qWaitForWindowExposed(&framed));
    const QRect frame = framed.frameGeometry();
    const QRect client = framed.geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());

    // Not yet on screen, a window has no frame of its own and takes that
    // of the window on screen; its title bar is placed on the work area.
    QWidget window;
    window.resize(120, 80);
    QCOMPARE(ui::FrameMargins(window, framed), margins);
    const QRect area = framed.screen()->availableGeometry();
    // Asks for a point 40 pixels above the work area. The x offset of 10 is kept and y is brought
    // down to the top edge, which is what the next line expects.
    const QRect placed = ui::PlaceFrameAt(window, area.topLeft() + QPoint(10, -40), framed);
    // The size grows by the margins because the frame goes around the window: with margins of 4,
    // 25, 4 and 4, an area of 120 × 80 has a frame of 128 × 109.
    QCOMPARE(placed, QRect(area.topLeft() + QPoint(10, 0), QSize(120, 80).grownBy(margins)));
    QCOMPARE(window.geometry(), placed.marginsRemoved(margins));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The prediction made from the other window's margins has to hold for the real frame, once
    // this window has its own.
    QCOMPARE(window.frameGeometry(), placed);
}

void UiLayerTest::qtsOwnTextsSpeakItalian()
{
    // The source text comes back as long as no translation is installed, so this has to run before
    // anything in the program installs one.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    QVERIFY(ui::InstallQtTranslations(*QCoreApplication::instance()));
    // The buttons of every box, and the texts of the file dialogs.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annulla"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), QString("Salva"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Cerca in:"));
    const QString replace = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
    // Looks for one word, as the full sentence belongs to Qt's own translation.
    QVERIFY2(replace.contains("esiste"), qPrintable(replace));
}

void UiLayerTest::theFileDialogListsFilesTheItalianWay()
{
    QVERIFY(ui::InstallQtTranslations(*QCoreApplication::instance()));
    // A failed check returns from the test at once, so the default locale is put back by a
    // destructor, which runs on every way out.
    struct RestoreLocale {
        QLocale locale;
        ~RestoreLocale() { QLocale::setDefault(locale); }
    } restoreLocale{QLocale()};
    ui::UseItalianFormats();
    QCOMPARE(QLocale().toString(QDate(2026, 12, 15), QLocale::LongFormat), QString("martedì 15 dicembre 2026"));
    QCOMPARE(QLocale().toString(1.5), QString("1,5"));

    // A folder and a file of a known size, last changed at a known time.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("Esercizi"));
    QFile file(folder.filePath("problema.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(1536, 'x')), 1536);
    // Writes the buffered bytes out before the time is set; written at close(), they would change
    // the modification time again.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(10, 30)), QFileDevice::FileModificationTime));
    file.close();

    // What the dialog shows, read while it is open; then it is cancelled.
    QString lookIn;
    bool listed = false;
    QStringList headers;
    QStringList cutHeaders;
    QMap<QString, QStringList> rows;
    // AskOpenFileName blocks until the dialog is closed, so the reading is queued beforehand and
    // runs in the dialog's own event loop. The locals captured by reference are still alive then,
    // because the call has not returned.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* fileDialog = qobject_cast<QFileDialog*>(window); fileDialog && fileDialog->isVisible())
                dialog = fileDialog;
        if (dialog == nullptr)
            return;
        lookIn = dialog->findChild<QLabel*>("lookInLabel")->text();
        auto* details = dialog->findChild<QTreeView*>("treeView");
        const QAbstractItemModel* list = details->model();
        // Qt reads the folder on a thread of its own.
        listed = QTest::qWaitFor([&] { return list->rowCount(details->rootIndex()) == 2; });
        for (int column = 0; column < list->columnCount(details->rootIndex()); ++column) {
            headers.append(list->headerData(column, Qt::Horizontal).toString());
            const QHeaderView* header = details->header();
            // A title wider than its section would be shown cut off; such titles are collected, so
            // that a failure names them.
            if (header->sectionSize(column) < header->fontMetrics().horizontalAdvance(headers.constLast()))
                cutHeaders.append(headers.constLast());
        }
        for (int row = 0; row < list->rowCount(details->rootIndex()); ++row) {
            QStringList texts;
            // Starts at 1 because the name in column 0 becomes the key, so at(0) below is the
            // size, at(1) the type and at(2) the date.
            for (int column = 1; column < list->columnCount(details->rootIndex()); ++column)
                texts.append(list->index(row, column, details->rootIndex()).data().toString());
            rows.insert(list->index(row, 0, details->rootIndex()).data().toString(), texts);
        }
        // Without this the blocking call below would not return.
        dialog->reject();
    });
    ui::RealPrompts prompts;
    QCOMPARE(prompts.AskOpenFileName({"Apri", folder.path(), {}, "Tutti i file (*)", {}}), QString());

    QCOMPARE(lookIn, QString("Cerca in:"));
    QVERIFY(listed);
    QCOMPARE(headers, QStringList({"Nome", "Dimensione", "Tipo", "Data di modifica"}));
    QCOMPARE(cutHeaders, QStringList());
    // QMap gives its keys sorted, so the order in which the dialog lists the entries doesn't
    // matter.
    QCOMPARE(rows.keys(), QStringList({"Esercizi", "problema.txt"}));
    QCOMPARE(rows["Esercizi"].at(0), QString());
    QCOMPARE(rows["Esercizi"].at(1), QString("Cartella"));
    // 1536 bytes are 1.5 × 1024, written with the Italian decimal comma.
    QCOMPARE(rows["problema.txt"].at(0), QString("1,50 KiB"));
    QCOMPARE(rows["problema.txt"].at(2), QString("15/12/26 10:30"));
}

// Creates the application object the widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(UiLayerTest)
#include "UiLayerTest.moc"
