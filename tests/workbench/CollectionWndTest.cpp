// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Raccolta": a collection opened from the File menu, checked
// by "Verifica tutte" with the count of each state, a check stopped
// halfway by "Interrompi", a problem chosen and shown on the main board,
// the table filtered and sorted, the report read back, the main board's
// positions added to a collection and the collection saved and read back,
// the search, the diagram beside the table and the page keys.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QScreen>
#include <QWindow>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "AnalysisWnd.h"
#include "Collection.h"
#include "CollectionWnd.h"
#include "AnalysisWnd.h"
#include "BoardHistoryU.h"
#include "CollectionWriters.h"
#include "Main.h"
#include "ModuloDati.h"
#include "DiagramPainter.h"
#include "PositionTextU.h"
#include "WindowPlacement.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using workbench_test::Find;
using workbench_test::PdfTool;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// The callers append "/problems.olv" and the like, so the macro has to name a folder without a
// closing slash.
const QString Fixtures = COLLECTION_FIXTURES;

// The checks take longer under the sanitizers than in a user's build.
constexpr int kCheckTimeoutMs = 120000;

// Goes through the model the view shows, so the row is counted after filtering and sorting, not in
// the order of the file. A row that isn't there gives an empty string, as an empty cell does:
// compare the row count first where the difference matters.
QString Cell(const QTableView& table, int row, int column)
{
    return table.model()->index(row, column).data().toString();
}

// Takes all rows of the model, also those scrolled out of sight, from top to bottom. One
// comparison with a list therefore checks both which rows the filter lets through and the order
// they are sorted in.
QStringList Column(const QTableView& table, int column)
{
    QStringList cells;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        cells << Cell(table, row, column);
    return cells;
}

// QVERIFY returns from this function alone: after a failed open the test is marked as failed, but
// its caller goes on. The file is flushed and closed when the function returns, so the program can
// open it straight afterwards.
void WriteFile(const QString& name, const QByteArray& contents)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// A file that can't be opened reads as empty. A check that something is contained then fails as it
// should, but a check that something is not contained would pass.
QByteArray FileContents(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Types the text into the widget one key at a time; keys of any alphabet
// are sent with their text, as a keyboard of that language sends them.
void Type(QWidget& widget, const QString& text)
{
    // The key code is 0, so the character travels in the event's text alone. sendEvent delivers at
    // once: when the loop ends the widget has handled the whole text. An empty text sends nothing
    // and leaves the widget as it was, so callers clear the field first.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}

// Reads the file straight from the disk, past the window and its table, so that what was saved is
// judged by what a reader gets back. The problems keep the order of the file, and index 0 is the
// first.
std::vector<TProblem> ReadCollectionFile(const QString& name)
{
    const std::unique_ptr<TCollectionReader> reader = OpenCollection(name.toStdString());
    std::vector<TProblem> problems;
    for (TProblem problem; reader->Next(problem);)
        problems.push_back(problem);
    return problems;
}

}  // namespace

// QtTest calls init before and cleanup after each test slot, so the windows are new every time,
// while the object and its temporary folder serve all the tests. Dialogs are answered from a queue
// in FWindows->prompts: an answer has to be queued before the click or command that opens its
// dialog, and in the order in which the dialogs come.
class CollectionWndTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkAllFillsTheTableWithTheCountOfEachState();
    void interruptKeepsTheRowsChecked();
    void aChosenProblemIsShownOnTheBoardAsANewProblem();
    void aPositionPastedAfterAChosenProblemHasItsOwnRights();
    void theReportIsReadBack();
    void boardsAddedToANewCollectionAreSavedWithTheirKeys();
    void theOpenedFileIsWrittenOnlyWhenTheUserSavesIt();
    void closingTheProgramAsksAboutAnUnsavedCollection();
    void theProblemsShownArePrintedTwoOrSixAPageAfterAPreview();
    void theWindowIsNoChildKeptAboveTheMainWindow();
    void theCheckShowsBesideTheNumberAtTheDefaultSize();
    void anotherCollectionShowsWholeWhatTheLastOneHid();
    void aCheckedDatabaseIsSavedWithEveryFieldAndTheSolutionsFound();
    void theBoardIsExportedAsLatex();
    void theSearchThePreviewAndThePageKeys();
    void everyStipulationIsShownJudgedAndTakenByTheBoard();
    void aProblemOverTheLimitIsMarkedAndTheCheckGoesOn();

private:
    // Looked up at each call, since the windows are replaced between tests: a reference kept from
    // one test would dangle in the next.
    TCollectionWnd& Window() { return *FWindows->forms->CollectionWnd; }
    QTableView& Table() { return *Find<QTableView>(Window(), "ProblemTbl"); }
    // Opens the collection through the File menu's command.
    void Open(const QString& fileName);
    // Starts the check of the open collection and returns when it has ended, so the caller can
    // read states, keys and counts at once.
    void CheckAll();
    // Sets the main board, its number and author, and adds it.
    void AddBoard(const std::string& fen, const QString& number, const QString& author);

    // Set by init and emptied by cleanup; the helpers above may be called only between the two.
    std::unique_ptr<WorkbenchTestWindows> FWindows;
    // One folder for the whole run, deleted with its files when the test object goes. Files of
    // earlier tests are still there, so each test uses file names of its own.
    QTemporaryDir FFolder;
};

void CollectionWndTest::init()
{
    FWindows = std::make_unique<WorkbenchTestWindows>();
    FWindows->Start();
}

void CollectionWndTest::cleanup()
{
    // The queue of prompts belongs to the windows, so it is checked before they are destroyed. A
    // dialog that was expected but never came fails the test here, even if the test's own checks
    // passed.
    QVERIFY(FWindows->prompts.VerifyDone());
    FWindows.reset();
}

void CollectionWndTest::Open(const QString& fileName)
{
    // Queued before the command is triggered, because the command asks for the file while trigger
    // is still running. When the collection has unsaved changes, the caller queues the answer to
    // that question before calling Open, since it is asked before the file.
    FWindows->prompts.ExpectOpenFile(fileName, "Apri raccolta");
    FWindows->Command("CollectionAct")->trigger();
    QVERIFY(Window().isVisible());
}

void CollectionWndTest::CheckAll()
{
    QTest::mouseClick(Find<QPushButton>(Window(), "CheckAllBtn"), Qt::LeftButton);
    // The check must be under way as soon as the click returns. Otherwise the wait below could
    // find the window idle before the check had begun, and the caller would read an unchecked
    // table.
    QVERIFY(Window().Checking());
    // Waits for the button as well as for the end of the check: a click on a disabled button does
    // nothing, so a second check would silently not start. The macro runs the event loop while it
    // waits, which lets the results reach the table.
    QTRY_VERIFY_WITH_TIMEOUT(!Window().Checking() && Find<QPushButton>(Window(), "CheckAllBtn")->isEnabled(),
                             kCheckTimeoutMs);
}

void CollectionWndTest::AddBoard(const std::string& fen, const QString& number, const QString& author)
{
    // The board goes in first, then the number and the author are written into the main window's
    // fields, as a user would do it before pressing the button. Nothing is verified here: the
    // caller looks at the table. Number and author may be empty.
    FWindows->Main().ChangeBoard([&fen](TBoard& board) { ImportPositionText(board, fen); });
    Find<QLineEdit>(FWindows->Main(), "NumEdt")->setText(number);
    Find<QLineEdit>(FWindows->Main(), "AuthorEdt")->setText(author);
    QTest::mouseClick(Find<QPushButton>(Window(), "AddBoardBtn"), Qt::LeftButton);
}

void CollectionWndTest::checkAllFillsTheTableWithTheCountOfEachState()
{
    Open(Fixtures + "/problems.olv");
    QCOMPARE(Window().windowTitle(), QString("Raccolta - problems.olv"));
    // Eight problems, and the numbers in the checks below rest on that. Rows count from 0, so row
    // 2 is problem 3.
    QCOMPARE(Table().model()->rowCount(), 8);
    QCOMPARE(Cell(Table(), 2, TCollectionWnd::AuthorsCol), QString("Verdi, Luisa"));
    QCOMPARE(Cell(Table(), 2, TCollectionWnd::SourceCol), QString("Europe Échecs"));
    QCOMPARE(Cell(Table(), 2, TCollectionWnd::DateCol), QString("1974-11-02"));
    QCOMPARE(Cell(Table(), 2, TCollectionWnd::PiecesCol), QString("4+2"));
    QCOMPARE(Cell(Table(), 2, TCollectionWnd::PublishedCol), QString("g6g8"));
    // Joined into one string, the states are empty only if every cell is: opening a collection
    // judges nothing by itself.
    QVERIFY(Column(Table(), TCollectionWnd::StateCol).join("").isEmpty());

    CheckAll();
    // The fixture covers every outcome but the time limit. Problem 2 has two keys and is therefore
    // "cotto"; problem 3 was published with g6g8, but the key found is Th1-h8, so its state tells
    // of a different key.
    QCOMPARE(Column(Table(), TCollectionWnd::StateCol),
             (QStringList{"corretto", "cotto", "chiave diversa dalla pubblicata", "corretto", "non supportato",
                          "errore", "senza soluzione", "corretto"}));
    QCOMPARE(Cell(Table(), 1, TCollectionWnd::KeysCol), QString("Rf6-f7 Rf6-g6"));
    QCOMPARE(Cell(Table(), 2, TCollectionWnd::KeysCol), QString("Th1-h8"));
    // The bar also counts the problem that isn't supported and the one in error, or it would stop
    // at 6. The counts in the label add up to the same number: 3+1+1+1+0+1+1 = 8.
    QCOMPARE(Find<QProgressBar>(Window(), "CheckPrg")->value(), 8);
    QCOMPARE(Find<QLabel>(Window(), "CountsLbl")->text(),
             QString("Verificati 8 di 8 — corretto: 3, cotto: 1, chiave diversa dalla pubblicata: 1, "
                     "senza soluzione: 1, tempo scaduto: 0, non supportato: 1, errore: 1"));

    // Filtered by state, then sorted by number from the last.
    auto& filter = *Find<QComboBox>(Window(), "StateFilterCmb");
    // findText looks for the whole text, so the entry is chosen by what it says and the test
    // doesn't depend on the order of the list.
    filter.setCurrentIndex(filter.findText("corretto"));
    QCOMPARE(Column(Table(), TCollectionWnd::NumberCol), (QStringList{"1", "4", "8"}));
    Table().sortByColumn(TCollectionWnd::NumberCol, Qt::DescendingOrder);
    QCOMPARE(Column(Table(), TCollectionWnd::NumberCol), (QStringList{"8", "4", "1"}));
    // The first entry filters nothing. The sorting from the last number still holds at this point,
    // so only the number of rows is compared.
    filter.setCurrentIndex(0);
    QCOMPARE(Table().model()->rowCount(), 8);
    // The states sort by their text: "chiave diversa..." comes before "corretto", "cotto" and the
    // others.
    Table().sortByColumn(TCollectionWnd::StateCol, Qt::AscendingOrder);
    QCOMPARE(Cell(Table(), 0, TCollectionWnd::StateCol), QString("chiave diversa dalla pubblicata"));
}

void CollectionWndTest::theSearchThePreviewAndThePageKeys()
{
    Open(Fixtures + "/problems.olv");
    auto& search = *Find<QLineEdit>(Window(), "SearchEdt");
    auto& preview = *Window().findChild<TDiagramPreview*>("PreviewDiagram");
    // Nothing has been chosen yet, so there is no diagram to show.
    QVERIFY(!preview.Diagram());
    CheckAll();

    // Every word must occur, in any case and alphabet, in the authors, the
    // source or the keywords; together with the state "Mostra" asks for.
    const struct {
        const char* query;
        // This is no index of the combo box: 0 stands for its first entry, with every state shown,
        // and 1 for the entry "corretto", looked up by its text in the loop below.
        int state;
        // The numbers expected, from the top. "rossi tidskrift" finds none because the two words
        // belong to different problems, 1 and 2. "verdi" finds none among the sound ones because
        // that author's problem 3 has a different key. Spaces around a word don't count, and an
        // empty search leaves the choice to the state alone.
        QStringList numbers;
    } searches[] = {
        {"кузнецов", 0, {"2"}},          {"ROSSI problemista", 0, {"1"}}, {"rossi tidskrift", 0, {}},
        {"miniature", 0, {"4"}},         {"  nicolò  ", 0, {"2"}},        {"échecs", 0, {"3"}},
        {"neri", 1, {"4"}},              {"verdi", 1, {}},                {"", 1, {"1", "4", "8"}},
    };
    auto& filter = *Find<QComboBox>(Window(), "StateFilterCmb");
    for (const auto& c : searches) {
        filter.setCurrentIndex(c.state == 0 ? 0 : filter.findText("corretto"));
        // Typing adds to what is in the field, so the last search has to go first. The table is
        // compared right after the last key: the filter must follow the typing without any wait.
        search.clear();
        Type(search, QString::fromUtf8(c.query));
        QCOMPARE(Column(Table(), TCollectionWnd::NumberCol), c.numbers);
    }
    filter.setCurrentIndex(0);
    search.clear();
    QCOMPARE(Table().model()->rowCount(), 8);

    // A click on a row shows the problem on the board and its diagram beside the table.
    const auto rowPoint = [this](int row) {
        // visualRect gives coordinates within the viewport, which is why the clicks are sent to
        // the viewport and not to the table itself. The row must be in sight for the point to fall
        // on it.
        return Table().visualRect(Table().model()->index(row, TCollectionWnd::AuthorsCol)).center();
    };
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, rowPoint(0));
    QVERIFY(preview.Diagram());
    QVERIFY(*preview.Diagram() == DiagramOfBoard(FWindows->Main().Problem().Board()));
    // Kept so that the way back can be proved to end on the same board, not just on the same row.
    const std::string first = ShownBoard(FWindows->Main());

    // Page Down and Alt+Down go on to the next problem, Page Up and Alt+Up
    // back, the board and the diagram following; nothing before the first.
    QTest::keyClick(&Table(), Qt::Key_PageDown);
    QCOMPARE(Table().currentIndex().row(), 1);
    QVERIFY(ShownBoard(FWindows->Main()) != first);
    QVERIFY(*preview.Diagram() == DiagramOfBoard(FWindows->Main().Problem().Board()));
    QTest::keyClick(&Table(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(Table().currentIndex().row(), 2);
    QCOMPARE(FWindows->Main().Problem().Author(), std::string("Verdi, Luisa"));
    // Sent to the search field, not to the table: the page keys must move through the problems
    // while the user is typing there. The rows passed are 0, 1, 2, then 1 with this key and 0 with
    // the next.
    QTest::keyClick(&search, Qt::Key_PageUp);
    QTest::keyClick(&Table(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(Table().currentIndex().row(), 0);
    QCOMPARE(ShownBoard(FWindows->Main()), first);
    // At the first row a step back is refused with false and the row stays current; it doesn't
    // wrap round to the last.
    QVERIFY(!Window().StepProblem(-1));
    QCOMPARE(Table().currentIndex().row(), 0);

    // The diagram follows the row the table has as current when a search
    // leaves the problem out, and is empty when no row is left.
    QTest::keyClicks(&search, "tidskrift");
    QCOMPARE(Column(Table(), TCollectionWnd::NumberCol), QStringList{"2"});
    const std::vector<TProblem> problems = ReadCollectionFile(Fixtures + "/problems.olv");
    // Either outcome is right: the table may make the one row left current, and then the diagram
    // is that of problem 2, at index 1 in the file, or it may have no current row, and then there
    // is no diagram. A diagram of the row filtered out is wrong in both cases.
    QVERIFY(Table().currentIndex().isValid() ? *preview.Diagram() == DiagramOfPieces(problems[1].Pieces)
                                             : !preview.Diagram());
    // Added to the word already there, so the search is now "tidskrift rossi", which no problem
    // satisfies.
    QTest::keyClicks(&search, " rossi");
    QCOMPARE(Table().model()->rowCount(), 0);
    QVERIFY(!preview.Diagram());
}

void CollectionWndTest::interruptKeepsTheRowsChecked()
{
    // Many sound miniatures: the stop comes long before the last.
    constexpr int kProblems = 3000;
    QByteArray text;
    for (int i = 0; i < kProblems; ++i)
        text += "r11,R33,T82\n";
    const QString file = FFolder.filePath("many.txt");
    WriteFile(file, text);
    Open(file);
    QCOMPARE(Table().model()->rowCount(), kProblems);

    QTest::mouseClick(Find<QPushButton>(Window(), "CheckAllBtn"), Qt::LeftButton);
    auto& progress = *Find<QProgressBar>(Window(), "CheckPrg");
    // Stops only after at least five results, so that there are checked rows to keep; the
    // thousands still to come leave ample room for the stop.
    QTRY_VERIFY_WITH_TIMEOUT(progress.value() >= 5, kCheckTimeoutMs);
    // The time left has to be shown while the check runs. Only a check already at its end is
    // excused.
    QVERIFY(!Find<QLabel>(Window(), "TimeLeftLbl")->text().isEmpty() || progress.value() == kProblems);
    QTest::mouseClick(Find<QPushButton>(Window(), "StopBtn"), Qt::LeftButton);
    // The check needn't end the moment the button is pressed. The bar is read only after this
    // wait, because a result could still come in before it and make the count differ from the
    // table.
    QTRY_VERIFY_WITH_TIMEOUT(!Window().Checking() && Find<QPushButton>(Window(), "CheckAllBtn")->isEnabled(),
                             kCheckTimeoutMs);
    QVERIFY(!Find<QPushButton>(Window(), "StopBtn")->isEnabled());

    const int done = progress.value();
    QVERIFY2(done >= 5 && done < kProblems, qPrintable(QString::number(done)));
    const QStringList states = Column(Table(), TCollectionWnd::StateCol);
    // The rows with a state must be exactly as many as the bar says, and the rest must be blank:
    // stopped at 40, there would be 40 sound ones and 2960 without a state. A result lost or
    // written after the stop breaks one of the two counts.
    QCOMPARE(states.count("corretto"), done);
    QCOMPARE(states.count(""), kProblems - done);
    QVERIFY(Find<QLabel>(Window(), "CountsLbl")->text().startsWith(QString("Verificati %1 di %2").arg(done).arg(kProblems)));
}

void CollectionWndTest::aChosenProblemIsShownOnTheBoardAsANewProblem()
{
    // King and rook at home, castling denied by the field; an author longer
    // than the field takes.
    const QString file = FFolder.filePath("castling.pgn");
    WriteFile(file, "[Event \"Prova\"]\n[White \"Castellani-Torregrossa, Massimiliano Bartolomeo\"]\n"
                    "[Black \"#2\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/4K3/8/8/8/8/7R w - - 0 1\"]\n\n1. Rh1-h7 *\n\n"
                    "[Event \"Prova\"]\n[White \"Bruni, Lia\"]\n[Black \"#2\"]\n[SetUp \"1\"]\n"
                    "[FEN \"4k3/8/8/8/8/8/8/4K2R w - - 0 1\"]\n\n1. Rh1-h7 *\n");
    Open(file);
    TMainFrm& main = FWindows->Main();
    // Gives the board a number found in no problem of the file, so that the "2" and "1" read later
    // can have come only from the collection.
    main.TakeProblem(main.Problem().Board(), "77", "", kDirectMateInTwo);
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {},
                      Table().visualRect(Table().model()->index(1, TCollectionWnd::AuthorsCol)).center());
    // The field denies castling, and the problem keeps it so.
    QCOMPARE(BoardToFen(main.Problem().Board()), std::string("4k3/8/8/8/8/8/8/4K2R w - - 0 1"));
    QCOMPARE(Find<QLineEdit>(main, "NumEdt")->text(), QString("2"));
    QCOMPARE(Find<QLineEdit>(main, "AuthorEdt")->text(), QString("Bruni, Lia"));

    // The second way to choose a problem: make its row current and press Return, in place of a
    // click.
    Table().setCurrentIndex(Table().model()->index(0, TCollectionWnd::NumberCol));
    QTest::keyClick(&Table(), Qt::Key_Return);
    // The white king on e6, written as file 5 and rank 6, stands there in the first problem only;
    // in the second it is on e1.
    QVERIFY(ShownBoard(main).find("R56") != std::string::npos);
    QCOMPARE(Find<QLineEdit>(main, "NumEdt")->text(), QString("1"));
    // The name has 47 characters and the field keeps the first 40, ending in "Massimiliano Bar".
    QCOMPARE(Find<QLineEdit>(main, "AuthorEdt")->text(), QString("Castellani-Torregrossa, Massimiliano Bartolomeo").left(40));
}

void CollectionWndTest::aPositionPastedAfterAChosenProblemHasItsOwnRights()
{
    // Dawson's problem, sound without castling, chosen from a collection;
    // then the same placement pasted with White's castling on the king's
    // side, which cooks it with 1.0-0+!.
    const QString dawson = "b1B5/1P1p2p1/Qprp1p2/b1P5/pnp5/B6P/rNP1PP1P/RNk1K2R w";
    const QString file = FFolder.filePath("dawson.txt");
    WriteFile(file, (dawson + " - - 0 1\n").toUtf8());
    Open(file);
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {},
                      Table().visualRect(Table().model()->index(0, TCollectionWnd::AuthorsCol)).center());
    // Checked before pasting, to be certain that the board starts with castling denied. Otherwise
    // the rights found later could have been there all along.
    QCOMPARE(QString::fromStdString(BoardToFen(FWindows->Main().Problem().Board())), dawson + " - - 0 1");

    // Only the castling field differs from the chosen problem, "K" in place of "-". If the rights
    // of the old problem outlived the paste, White couldn't castle and the second key would be
    // missing.
    QApplication::clipboard()->setText(dawson + " K - 0 1");
    FWindows->prompts.ExpectDialog("ImportDlgForm", [](QDialog& dialog) {
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        return dialog.result();
    });
    FWindows->Data().PasteAct->trigger();
    // Makes sure the import dialog came and was answered before the analysis starts; without it a
    // paste that did nothing would show up only as a wrong analysis.
    QVERIFY(FWindows->prompts.VerifyDone());
    FWindows->Command("AnalysisAct")->trigger();
    TAnalysisWnd& analysis = *FWindows->forms->AnalysisWnd;
    // An analysis that hasn't begun isn't running either, so the wait also asks for lines to be
    // shown.
    QTRY_VERIFY_WITH_TIMEOUT(!analysis.Running() && !analysis.ShownLines().empty(), kCheckTimeoutMs);
    const std::vector<std::string> lines = analysis.ShownLines();
    QVERIFY(std::find(lines.begin(), lines.end(), "cotto: 2 chiavi") != lines.end());
    QVERIFY(std::find(lines.begin(), lines.end(), "1.0-0+!") != lines.end());
}

void CollectionWndTest::theReportIsReadBack()
{
    Open(Fixtures + "/problems.olv");
    CheckAll();
    const QString report = FFolder.filePath("rapporto.csv");
    FWindows->prompts.ExpectSaveFile(report, "Salva rapporto");
    QTest::mouseClick(Find<QPushButton>(Window(), "ReportBtn"), Qt::LeftButton);
    QFile file(report);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The pieces left empty by line breaks, such as the one after the last line, are dropped. With
    // the header at index 0, the line at index n is that of problem n.
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // The header and one line for each of the eight problems, including those not solved.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines[0], QString("numero,autori,fonte,data,distinzione,condizione,pezzi,chiavi pubblicate,verdetto,"
                               "chiavi,tentativi,tempo (ms),stato,motivo"));
    // The name contains a comma and so stands in quotes; the fields without one stand bare. The
    // two commas before "#2" enclose the empty distinction.
    QVERIFY2(lines[3].startsWith("3,\"Verdi, Luisa\",Europe Échecs,1974-11-02,,#2,4+2,g6g8,"), qPrintable(lines[3]));
    // The report has its own wording: moves as "h1h8" where the table says "Th1-h8", and a shorter
    // name for the state. The comma at the end is followed by an empty reason.
    QVERIFY2(lines[3].contains(",h1h8,") && lines[3].endsWith(",chiave diversa,"), qPrintable(lines[3]));
    QVERIFY2(lines[2].contains(",f6f7 f6g6,") && lines[2].contains(",cotto,"), qPrintable(lines[2]));
    QVERIFY2(lines[6].endsWith(",errore,Scacchiera non valida: ci sono due re bianchi (riga 67)"), qPrintable(lines[6]));
}

void CollectionWndTest::boardsAddedToANewCollectionAreSavedWithTheirKeys()
{
    FWindows->Command("NewCollectionAct")->trigger();
    QVERIFY(Window().isVisible());
    QCOMPARE(Window().windowTitle(), QString("Raccolta - nuova raccolta"));
    QCOMPARE(Table().model()->rowCount(), 0);

    AddBoard("8/8/8/8/8/2K5/7R/k7 w - - 0 1", "12", "Rossi, Anna");
    QCOMPARE(Window().windowTitle(), QString("Raccolta - nuova raccolta *"));
    // King and rook at home, castling denied as the imported FEN says.
    AddBoard("4k3/5p2/5QR1/8/8/8/8/4K2R w - - 0 1", "13", "Neri, Paolo; Bruni, Lia");
    QCOMPARE(Table().model()->rowCount(), 2);
    // The column counts the places in the collection. The numbers typed, 12 and 13, stay with the
    // problems and are found again in the file saved below.
    QCOMPARE(Column(Table(), TCollectionWnd::NumberCol), (QStringList{"1", "2"}));
    QCOMPARE(Column(Table(), TCollectionWnd::AuthorsCol), (QStringList{"Rossi, Anna", "Neri, Paolo; Bruni, Lia"}));
    QCOMPARE(Column(Table(), TCollectionWnd::PiecesCol), (QStringList{"2+1", "4+2"}));
    QCOMPARE(Column(Table(), TCollectionWnd::StipulationCol), (QStringList{"#2", "#2"}));

    // An empty board is no problem: refused, the collection as it was.
    FWindows->Main().ChangeBoard([](TBoard& board) { ImportPositionText(board, "8/8/8/8/8/8/8/8 w - - 0 1"); });
    // The refusal comes as an error message, so one has to be expected before the click.
    FWindows->prompts.ExpectError();
    QTest::mouseClick(Find<QPushButton>(Window(), "AddBoardBtn"), Qt::LeftButton);
    QCOMPARE(Table().model()->rowCount(), 2);

    CheckAll();
    QCOMPARE(Column(Table(), TCollectionWnd::KeysCol), (QStringList{"Rc3-b3", "Th1-h8"}));

    const QString file = FFolder.filePath("mine.pgn");
    FWindows->prompts.ExpectSaveFile(file, "Salva raccolta");
    QTest::mouseClick(Find<QPushButton>(Window(), "SaveBtn"), Qt::LeftButton);
    QCOMPARE(Window().windowTitle(), QString("Raccolta - mine.pgn"));
    // Title and flag are both checked: the star must go and the question about unsaved changes
    // must have no reason to come.
    QVERIFY(!Window().Modified());

    const std::vector<TProblem> saved = ReadCollectionFile(file);
    QCOMPARE(saved.size(), size_t(2));
    QCOMPARE(NumberOf(saved[0]), std::string("12"));
    QCOMPARE(saved[0].Authors, std::vector<std::string>{"Rossi, Anna"});
    QCOMPARE(saved[0].PublishedKeys.size(), size_t(1));
    // Nobody typed a solution. The key found by the check is written as the solution, and the
    // reader takes it back as the published key.
    QCOMPARE(saved[0].PublishedKeys[0].Move, std::string("c3b3"));
    QCOMPARE(FullFenOf(saved[1]), std::string("4k3/5p2/5QR1/8/8/8/8/4K2R w - - 0 1"));
    // The semicolon parts one author from the next, while the comma belongs to the name: one field
    // on the board becomes two authors in the file.
    QCOMPARE(saved[1].Authors, (std::vector<std::string>{"Neri, Paolo", "Bruni, Lia"}));
    QVERIFY(FileContents(file).contains("\n1. Rh8+ *\n"));

    // Chosen again from the file saved, a problem keeps its own number; the
    // boards set up on the main window are given up first.
    Open(file);
    // The collection was just saved, so opening the file asks nothing. What is unsaved is the main
    // board, and its question, worded differently from the collection's, comes when a row is
    // chosen.
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard, "Salvare le modifiche?");
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {},
                      Table().visualRect(Table().model()->index(1, TCollectionWnd::AuthorsCol)).center());
    // The problem's own number from the file goes before its place in the table, which is 2.
    QCOMPARE(Find<QLineEdit>(FWindows->Main(), "NumEdt")->text(), QString("13"));
    QCOMPARE(Find<QLineEdit>(FWindows->Main(), "AuthorEdt")->text(), QString("Neri, Paolo; Bruni, Lia"));
}

void CollectionWndTest::theOpenedFileIsWrittenOnlyWhenTheUserSavesIt()
{
    const QString opened = FFolder.filePath("opened.pgn");
    // Works on a copy, so the fixture can't be changed whatever the program does. QFile::copy
    // refuses to overwrite, which makes the name one that no other test may use.
    QVERIFY(QFile::copy(Fixtures + "/problems.pgn", opened));
    const QByteArray original = FileContents(opened);
    Open(opened);
    AddBoard("8/8/8/8/8/2K5/7R/k7 w - - 0 1", "", "");
    QCOMPARE(Table().model()->rowCount(), 9);
    QCOMPARE(Window().windowTitle(), QString("Raccolta - opened.pgn *"));
    QCOMPARE(FileContents(opened), original);

    // Another collection: the changes are asked about first.
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Cancel, "Salvare le modifiche alla raccolta?");
    // Triggered directly and not through Open, which would expect a request for a file: after the
    // cancel none must come.
    FWindows->Command("CollectionAct")->trigger();
    QCOMPARE(Table().model()->rowCount(), 9);
    QVERIFY(Window().Modified());
    // Queued before Open queues the file, because the question about the changes comes first.
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard, "Salvare le modifiche alla raccolta?");
    Open(Fixtures + "/problems.olv");
    QCOMPARE(Table().model()->rowCount(), 8);
    QVERIFY(!Window().Modified());
    QCOMPARE(FileContents(opened), original);

    // Saved as plain text, without the problem that has no position to write.
    AddBoard("8/8/8/8/8/2K5/7R/k7 w - - 0 1", "", "");
    const QString text = FFolder.filePath("mine.txt");
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Save, "Salvare le modifiche alla raccolta?");
    FWindows->prompts.ExpectSaveFile(text, "Salva raccolta");
    FWindows->prompts.ExpectInformation("Il problema 6 non è stato salvato: il problema non si legge (Scacchiera "
                                        "non valida: ci sono due re bianchi).");
    // One click brings three prompts in the order queued: save the changes, choose the file, and
    // be told which problem was left out. Only then does the new, empty collection take the place
    // of the old.
    QTest::mouseClick(Find<QPushButton>(Window(), "NewBtn"), Qt::LeftButton);
    QCOMPARE(Table().model()->rowCount(), 0);
    QCOMPARE(Window().windowTitle(), QString("Raccolta - nuova raccolta"));
    const std::vector<TProblem> saved = ReadCollectionFile(text);
    // Eight problems and the one added make nine, less problem 6, which can't be read. Those after
    // it move up by one: the ninth is at index 7, while the third is still at index 2.
    QCOMPARE(saved.size(), size_t(8));
    QCOMPARE(saved[2].Source, std::string("Europe Échecs"));
    QCOMPARE(saved[7].PositionText, std::string("8/8/8/8/8/2K5/7R/k7 w - - 0 1"));
}

void CollectionWndTest::closingTheProgramAsksAboutAnUnsavedCollection()
{
    FWindows->Command("NewCollectionAct")->trigger();
    AddBoard("8/8/8/8/8/2K5/7R/k7 w - - 0 1", "1", "Rossi, Anna");
    // The board itself is the collection's: saved as far as the board goes.
    const TProblemDocument problem = FWindows->Main().Problem();
    // Handing the board its own contents leaves it with nothing to save, so closing asks about the
    // collection alone.
    FWindows->Main().TakeProblem(problem.Board(), problem.Number(), problem.Author(), problem.Stipulation());
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Cancel, "Salvare le modifiche alla raccolta?");
    // After the cancel, close returns false and the window stays open. The same collection, still
    // unsaved, is asked about again at the second attempt.
    QVERIFY(!FWindows->Main().close());
    QVERIFY(FWindows->Main().isVisible());
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard, "Salvare le modifiche alla raccolta?");
    QVERIFY(FWindows->Main().close());
}

void CollectionWndTest::theProblemsShownArePrintedTwoOrSixAPageAfterAPreview()
{
    Open(Fixtures + "/problems.olv");
    QCOMPARE(Table().model()->rowCount(), 8);
    // The pages of the preview, the layout chosen in the dialog before it.
    QStringList offered;
    const auto printAPage = [this, &offered](int problemsAPage) {
        // Stays at -1 if the preview never opens, which can't be taken for a number of pages.
        int pages = -1;
        FWindows->prompts.ExpectDialog("PrintLayoutDlg", [problemsAPage, &offered](QDialog& dialog) {
            // The cast relies on the dialog of this name being a QInputDialog with a list of
            // choices; another kind of dialog here would need this line changed.
            auto& layout = static_cast<QInputDialog&>(dialog);
            offered = layout.comboBoxItems();
            layout.setTextValue(QString("%1 problemi per pagina").arg(problemsAPage));
            dialog.accept();
            return dialog.result();
        });
        FWindows->prompts.ExpectDialog("PrintPreviewDlg", [&pages](QDialog& dialog) {
            auto* preview = dialog.findChild<QPrintPreviewWidget*>();
            // The preview is asked to lay out its pages before they are counted. The dialog is
            // then rejected, so nothing goes to a printer.
            preview->updatePreview();
            pages = preview->pageCount();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(Find<QPushButton>(Window(), "PrintBtn"), Qt::LeftButton);
        return pages;
    };
    // Eight problems at six a page need two pages; at two a page, below, they need four.
    QCOMPARE(printAPage(6), 2);
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(offered, QStringList({"2 problemi per pagina", "6 problemi per pagina"}));
    QCOMPARE(printAPage(2), 4);
    QVERIFY(FWindows->prompts.VerifyDone());

    // The pages hold each problem's data and published solution.
    const QString pdf = FFolder.filePath("raccolta.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    TPrintedProblem problem;
    problem.Number = "12";
    problem.Author = "Rossi, Anna";
    problem.Source = "Il Problemista, 1914";
    problem.Stipulation = "Matto in 3 mosse";
    problem.Solution = QStringList({"1.Tc1-c3! minaccia: 2.Tc3-b3"});
    // One more than a page holds: six copies fill the first page and the seventh goes alone to the
    // second. Its different author proves which problem was carried over.
    std::vector<TPrintedProblem> problems(7, problem);
    problems.back().Author = "Bianchi, Nicolò";
    PrintProblems(printer, problems, kManyProblemsAPage);
    // The word boundary keeps 20 or more pages from passing as 2.
    QVERIFY(PdfTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+2\\b")));
    const QString firstPage = PdfTool("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
    QCOMPARE(firstPage.count("12. Rossi, Anna"), 6);
    QCOMPARE(firstPage.count("Matto in 3 mosse"), 6);
    QCOMPARE(firstPage.count("1.Tc1-c3! minaccia: 2.Tc3-b3"), 6);
    QVERIFY(firstPage.contains("Il Problemista, 1914"));
    QVERIFY(PdfTool("pdftotext", {"-f", "2", "-l", "2", pdf, "-"}).contains("12. Bianchi, Nicolò"));
}

void CollectionWndTest::theWindowIsNoChildKeptAboveTheMainWindow()
{
    Open(Fixtures + "/problems.olv");
    // A window with a transient parent stays above it: choosing a problem
    // would change a board out of sight.
    QVERIFY(Window().parentWidget() == nullptr);
    // The native window exists only once the window has been shown, so this is checked before its
    // transient parent is looked at.
    QVERIFY(Window().windowHandle() != nullptr);
    QVERIFY(Window().windowHandle()->transientParent() == nullptr);
    QCOMPARE(Window().windowType(), Qt::Window);
    // Beside the main window: on its right, where the test screen has
    // more room, as far from it as the screen lets the window stand.
    const QRect main = FWindows->Main().frameGeometry();
    const QRect area = FWindows->Main().screen()->availableGeometry();
    // A condition of the test, not its result: only with the main window nearer the left edge is
    // the room on the right the larger, as the checks below assume.
    QVERIFY(main.left() - area.left() < area.right() - main.right());
    QVERIFY(Window().frameGeometry().left() > main.left());
    // Both right edges coincide: the window is pushed as far as the screen allows, and its top is
    // level with that of the main window.
    QCOMPARE(Window().frameGeometry().right(), area.right());
    QCOMPARE(Window().frameGeometry().top(), main.top());

    // It does not keep the program running once the main window is closed.
    QVERIFY(!Window().testAttribute(Qt::WA_QuitOnClose));
}

void CollectionWndTest::theCheckShowsBesideTheNumberAtTheDefaultSize()
{
    Open(Fixtures + "/problems.olv");
    CheckAll();
    // Lets pending layout and resize events take effect before the widths are measured.
    QApplication::processEvents();
    const int viewWidth = Table().viewport()->width();
    for (const int column : {TCollectionWnd::NumberCol, TCollectionWnd::VerdictCol, TCollectionWnd::KeysCol,
                             TCollectionWnd::StateCol}) {
        // The column's left edge within the view plus its width. A column that starts at 300 and
        // is 80 wide ends at 380, and the view must be at least that wide for it to show whole.
        const int right = Table().columnViewportPosition(column) + Table().columnWidth(column);
        QVERIFY2(right <= viewWidth, qPrintable(QString("column %1 ends at %2 of %3").arg(column).arg(right).arg(viewWidth)));
    }
    const QAbstractItemModel& model = *Table().model();
    QCOMPARE(model.headerData(TCollectionWnd::VerdictCol, Qt::Horizontal).toString(), QString("Verdetto"));
    QCOMPARE(model.headerData(TCollectionWnd::KeysCol, Qt::Horizontal).toString(), QString("Chiavi"));
    QCOMPARE(model.headerData(TCollectionWnd::StateCol, Qt::Horizontal).toString(), QString("Stato"));
    QCOMPARE(model.headerData(TCollectionWnd::TriesCol, Qt::Horizontal).toString(), QString("Tentativi"));
}

void CollectionWndTest::anotherCollectionShowsWholeWhatTheLastOneHid()
{
    // The widths a collection's own problems give its columns.
    const QString longAuthor = FFolder.filePath("long.txt");
    // A single short position without an author gives the columns widths unlike those of the
    // fixture with its long names, so widths carried over would be noticed.
    WriteFile(longAuthor, "r11,R33,T82\n");
    Open(longAuthor);
    QList<int> ownWidths;
    for (int column = 0; column < TCollectionWnd::ColumnCount; ++column)
        ownWidths << Table().columnWidth(column);

    Open(Fixtures + "/problems.olv");
    CheckAll();
    auto& filter = *Find<QComboBox>(Window(), "StateFilterCmb");
    // Leaves behind the two things that must not last: a filter that hides every state but one,
    // and a column pulled to 400.
    filter.setCurrentIndex(filter.findText("cotto"));
    QCOMPARE(Table().model()->rowCount(), 1);
    Table().setColumnWidth(TCollectionWnd::AuthorsCol, 400);

    // A new collection shows every state: a board added is in sight.
    QTest::mouseClick(Find<QPushButton>(Window(), "NewBtn"), Qt::LeftButton);
    // With the old filter kept, the board added next would be hidden, since it hasn't been checked
    // and has no state.
    QCOMPARE(filter.currentIndex(), 0);
    AddBoard("8/8/8/8/8/2K5/7R/k7 w - - 0 1", "12", "Rossi, Anna");
    QCOMPARE(Table().model()->rowCount(), 1);

    // Another file: its own widths, none kept from the one before.
    filter.setCurrentIndex(filter.findText("corretto"));
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard, "Salvare le modifiche alla raccolta?");
    Open(longAuthor);
    QCOMPARE(filter.currentIndex(), 0);
    QCOMPARE(Table().model()->rowCount(), 1);
    // Every column is compared, so a width left over from the fixture or from the pull to 400
    // fails whichever column it is in.
    for (int column = 0; column < TCollectionWnd::ColumnCount; ++column)
        QCOMPARE(Table().columnWidth(column), ownWidths[column]);
}

void CollectionWndTest::everyStipulationIsShownJudgedAndTakenByTheBoard()
{
    Open(Fixtures + "/stipulations.txt");
    QCOMPARE(Column(Table(), TCollectionWnd::StipulationCol),
             (QStringList{"#1", "#3", "#3", "#3", "s#2", "s#2", "r#1", "s#1", "h#2", "=2", "ser-h#3", "#25", "#3"}));
    CheckAll();
    // State by state in the order of the stipulations above: "=2", "ser-h#3" and "#25" aren't
    // supported, and the last "#3" is in error. None of them keeps the others from being judged.
    QCOMPARE(Column(Table(), TCollectionWnd::StateCol),
             (QStringList{"corretto", "cotto", "cotto", "senza soluzione", "corretto",
                          "chiave diversa dalla pubblicata", "corretto", "senza soluzione", "cotto",
                          "non supportato", "non supportato", "non supportato", "errore"}));
    QCOMPARE(Cell(Table(), 4, TCollectionWnd::VerdictCol), QString("Automatto in 2 mosse: 1 chiave"));
    // The reason of what is not solved shows over its state.
    const QModelIndex stalemate = Table().model()->index(9, TCollectionWnd::StateCol);
    QVERIFY2(stalemate.data(Qt::ToolTipRole).toString().contains("stallo"),
             qPrintable(stalemate.data(Qt::ToolTipRole).toString()));

    // Chosen, a problem brings its stipulation to the main board.
    Table().setCurrentIndex(Table().model()->index(4, TCollectionWnd::NumberCol));
    QTest::keyClick(&Table(), Qt::Key_Return);
    // Both the field and the document behind it are checked, so a stipulation merely displayed
    // wouldn't pass.
    QCOMPARE(Find<QLineEdit>(FWindows->Main(), "StipulationEdit")->text(), QString("s#2"));
    QCOMPARE(StipulationText(FWindows->Main().Problem().Stipulation()), std::string("s#2"));
}

void CollectionWndTest::aProblemOverTheLimitIsMarkedAndTheCheckGoesOn()
{
    const QString file = FFolder.filePath("slow.txt");
    // Twenty moves here take far longer than the limit on any machine.
    WriteFile(file, "# Condizione: #20\n"
                    "Rc1,Dg4,Ad4,Cb2,Ca7,Ph4,Pf4,Pe4,Pd2,Pb5,ra5,th6,ad8,ce8,pg5,pf7,pd6,pc2,pb4\n"
                    "# Condizione: #1\n"
                    "k7/8/1K6/8/8/8/8/7R w - - 0 1\n");
    Open(file);
    auto& limit = *Find<QSpinBox>(Window(), "LimitEdt");
    QCOMPARE(limit.value(), 60);
    // Lowered from its default before the check starts, so that it holds for the first problem
    // already.
    limit.setValue(1);
    CheckAll();
    // The second problem is quick and sound. Its "corretto" shows that running out of time ends
    // one problem and not the whole check.
    QCOMPARE(Column(Table(), TCollectionWnd::StateCol), (QStringList{"tempo scaduto", "corretto"}));
    const QString spent = Table().model()->index(0, TCollectionWnd::StateCol).data(Qt::ToolTipRole).toString();
    QVERIFY2(spent.startsWith("dopo "), qPrintable(spent));
    QVERIFY2(Find<QLabel>(Window(), "CountsLbl")->text().contains("tempo scaduto: 1"),
             qPrintable(Find<QLabel>(Window(), "CountsLbl")->text()));
}

void CollectionWndTest::aCheckedDatabaseIsSavedWithEveryFieldAndTheSolutionsFound()
{
    Open(Fixtures + "/problems.olv");
    AddBoard("8/8/8/8/8/2K5/7R/k7 w - - 0 1", "99", "Rossi, Anna");
    CheckAll();
    const QString file = FFolder.filePath("checked.olv");
    FWindows->prompts.ExpectSaveFile(file, "Salva raccolta");
    FWindows->prompts.ExpectInformation("Il problema 6 non è stato salvato: il problema non si legge (Scacchiera "
                                        "non valida: ci sono due re bianchi).");
    QTest::mouseClick(Find<QPushButton>(Window(), "SaveBtn"), Qt::LeftButton);
    // The problem database first, and the name it gives a file without
    // an extension; LaTeX among the formats.
    const ui::FileRequest& request = FWindows->prompts.Shown().at(FWindows->prompts.Shown().size() - 2).file;
    QVERIFY(request.filter.startsWith("Banca dati di problemi (*.olv *.yaml *.yml);;Partite PGN (*.pgn)"));
    QVERIFY(request.filter.contains("Documento LaTeX (*.tex)"));
    QCOMPARE(request.defaultSuffix, QString("olv"));

    const std::vector<TProblem> original = ReadCollectionFile(Fixtures + "/problems.olv");
    const std::vector<TProblem> saved = ReadCollectionFile(file);
    // Eight read and one added, less the sixth: the added problem is the last, at index 7.
    QCOMPARE(saved.size(), size_t(8));
    QCOMPARE(saved[0].SourceId, std::string("101"));
    // The check doesn't replace a solution the problem already had.
    QCOMPARE(saved[0].Solution, original[0].Solution);
    QCOMPARE(saved[3].Keywords, std::vector<std::string>{"Miniature"});
    QCOMPARE(saved[3].Options, std::vector<std::string>{"SetPlay"});
    QCOMPARE(saved[1].IntendedSolutions, std::string("1"));
    // The board added had no solution: the one found, in the solvers'
    // notation, whose key reads back as the key.
    const TProblem& added = saved[7];
    QCOMPARE(NumberOf(added), std::string("99"));
    // rfind with position 0 tests whether the text begins so. The solution is written with the
    // English letter, "Kc3-b3", where the table shows "Rc3-b3".
    QVERIFY2(added.Solution.rfind("1.Kc3-b3 ! threat: 2.Rh2-h1 #", 0) == 0, added.Solution.c_str());
    QCOMPARE(added.PublishedKeys.size(), size_t(1));
    QCOMPARE(added.PublishedKeys[0].Move, std::string("c3b3"));
}

void CollectionWndTest::theBoardIsExportedAsLatex()
{
    FWindows->Main().ChangeBoard(
        [](TBoard& board) { ImportPositionText(board, "2n5/1Kp5/3kP3/B2P2Q1/2P5/4p3/8/2RR4 w - - 0 1"); });
    Find<QLineEdit>(FWindows->Main(), "NumEdt")->setText("7");
    Find<QLineEdit>(FWindows->Main(), "AuthorEdt")->setText("Barnes, B. P.");
    const QString file = FFolder.filePath("problema.tex");
    FWindows->prompts.ExpectSaveFile(file, "Esporta in LaTeX");
    FWindows->Data().LatexAct->trigger();
    QCOMPARE(FWindows->prompts.Shown().back().file.filter, QString("Documento LaTeX (*.tex)"));
    const QString tex = QString::fromUtf8(FileContents(file));
    QVERIFY2(tex.contains("\\usepackage{diagram}"), qPrintable(tex));
    QVERIFY(tex.contains("\\specialdiagnum{7}"));
    QVERIFY(tex.contains("\\author{Barnes, B. P.}"));
    // The "#" is a special character in LaTeX and has to be escaped, or the document wouldn't
    // compile.
    QVERIFY(tex.contains("\\stip{\\#2}"));
    // White's pieces and Black's, counted from the board: king, queen, two rooks, a bishop and
    // three pawns make 8; king, knight and two pawns make 4.
    QVERIFY(tex.contains("\\pieces[8+4]{"));
    QVERIFY(tex.contains("wDg5"));
    // Without a solution shown, none is written; the menu entry sits in File.
    QVERIFY(!tex.contains("\\sol{"));
    // With the analysis shown, the analysis is the solution, in its notation.
    FWindows->Command("AnalysisAct")->trigger();
    // The solution is taken from the lines the analysis shows, so the second export has to wait
    // until it has ended and shown some.
    QTRY_VERIFY_WITH_TIMEOUT(!FWindows->forms->AnalysisWnd->Running()
                                 && !FWindows->forms->AnalysisWnd->ShownLines().empty(),
                             kCheckTimeoutMs);
    FWindows->prompts.ExpectSaveFile(file, "Esporta in LaTeX");
    FWindows->Data().LatexAct->trigger();
    const QString analysed = QString::fromUtf8(FileContents(file));
    // (The board after the key: its analysis begins with the set play.)
    QVERIFY2(analysed.contains("\\sol{gioco apparente:\\newline 1...Rd6-c5 2.d5-d6\\#\\newline"),
             qPrintable(analysed.mid(analysed.indexOf("\\stip"), 300)));
    // The File menu is the first of the menu bar; moving it would break this lookup.
    const QList<QAction*> fileActions = FWindows->Main().menuBar()->actions().at(0)->menu()->actions();
    QVERIFY(fileActions.contains(FWindows->Data().LatexAct));

    // A board that is no problem is refused before any file is asked for.
    FWindows->Main().ChangeBoard([](TBoard& board) { ImportPositionText(board, "4k3/8/8/8/8/8/8/8 w - - 0 1"); });
    // The white king is missing. Only the error is queued and no file, as the refusal must come
    // before the request.
    FWindows->prompts.ExpectError("Il problema non si esporta in LaTeX: il problema non si legge (manca il re bianco)");
    FWindows->Data().LatexAct->trigger();

    // A collection exported as LaTeX stays the file it was, its changes
    // not saved.
    FWindows->Command("NewCollectionAct")->trigger();
    AddBoard("8/8/8/8/8/2K5/7R/k7 w - - 0 1", "1", "Rossi, Anna");
    FWindows->prompts.ExpectSaveFile(FFolder.filePath("raccolta.tex"), "Salva raccolta");
    QTest::mouseClick(Find<QPushButton>(Window(), "SaveBtn"), Qt::LeftButton);
    QVERIFY(FileContents(FFolder.filePath("raccolta.tex")).contains("\\author{Rossi, Anna}"));
    // Writing LaTeX doesn't count as saving: the changes are still pending and the title keeps its
    // star. That is why the next command asks about them and the answer is queued here.
    QVERIFY(Window().Modified());
    QCOMPARE(Window().windowTitle(), QString("Raccolta - nuova raccolta *"));
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard, "Salvare le modifiche alla raccolta?");
    FWindows->Command("NewCollectionAct")->trigger();
}

// Makes a main that creates the application and runs the test slots. The class is declared in a
// source file, so the output of moc has to be included after it.
QTEST_MAIN(CollectionWndTest)
#include "CollectionWndTest.moc"
