// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <memory>

#include "CollectionWnd.h"
#include "Game.h"
#include "Main.h"
#include "ModuloDati.h"
#include "PositionTextU.h"
#include "Settings.h"
#include "SmallFileLimit.h"
#include "Setup.h"
#include "UnansweredPipe.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using workbench_test::Find;
using workbench_test::PlaceBoard;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// White: Qb8, Kd3; Black: Ka3 (Black's king is slot 4, White's queen 11 and
// king 12 of the standard set).
const std::string KingWalk = "r13,D28,R43";

// The filter has to match, character for character, the one the open and save commands hand to
// their dialogs, since VerifyLastFileDialog compares the whole text.
const QString BoardFileFilter = "File kvb (*.kvb);;Tutti i file (*)";

// A board file of the position, written without the windows.
void WriteBoardFile(const QString& file, const std::string& position, const std::string& number,
                    const std::string& author)
{
    // Going through TBoard directly keeps the tests of opening apart from the save command: a
    // fault in SaveAct cannot spoil the file that OpenAct is given.
    TBoard board;
    ImportPositionText(board, position);
    board.SaveBoardFile(file.toStdString(), number, author);
}

// A file that cannot be opened gives a marker text instead of an empty array, so a comparison
// shows the cause and a missing file is not taken for an empty one.
QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot be read>";
    return file.readAll();
}

// The menu's entries by object name, "-" for a separator.
QStringList Entries(const QList<QAction*>& actions)
{
    // The names keep the order of the actions, so comparing two lists checks the order and the
    // separators as well as which commands are there. A submenu counts as one entry, through the
    // action that stands for it.
    QStringList names;
    for (const QAction* action : actions)
        names << (action->isSeparator() ? QString("-") : action->objectName());
    return names;
}

// The export choice taken as it is offered.
int PressOK(QDialog& dialog)
{
    // The click is delivered before mouseClick returns, so the button's handler has already closed
    // the dialog when its result is read on the next line.
    QTest::mouseClick(dialog.findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    return dialog.result();
}

}  // namespace

// Qt Test runs each private slot as a test of its own, except init and cleanup, which it calls
// around them, and the slot ending in _data, which supplies rows to its namesake. Most tests
// follow one pattern: announce the expected prompts with their answers, trigger an action, then
// check with VerifyDone and look at the window, the problem and the disk.
class ModuloDatiTest : public QObject {
    Q_OBJECT

private slots:
    // Called before every test, and for a test with data before every row, so no test sees the
    // windows or the files of another.
    void init();
    void cleanup();

    void actionsCarryTheirTexts_data();
    void actionsCarryTheirTexts();
    void menuAndToolbarFollowTheActions();
    void boardCommandsWaitForAGraphicsSet();
    void settingsOpenOnTheirPageAndCancelChangesNothing();
    void settingsFromAnythingElseIsAnInternalError();

    void openLoadsTheBoardAndNamesTheWindow();
    void openCancelledOrUnreadableChangesNothing();
    void aDamagedBoardFileShowsItsErrorAndChangesNothing();
    void aNamedPipeIsRefusedWithoutFreezingTheWindow();
    void saveAsksForANameOnceAndThenKeepsIt();
    void saveAsCancelledChangesNothing();
    void charactersTheFileCannotHoldAreAskedAbout();
    void aWriteErrorIsShownAndTheOldFileKept();
    void emptyingTheBoardForgetsItsFile();
    void exportWritesTheBoardString();
    void recentFilesReopenBoardsAndCollectionsAndForgetMissingOnes();

    void aboutPrintSetupAndExit();
    void theExercisesFolderIsMadeWhereItCanBeWritten();

private:
    void Create() { FWindows->Create(); }
    void Start() { FWindows->Start(); }
    TMainFrm& Main() { return FWindows->Main(); }
    TClasseDati& Data() { return FWindows->Data(); }
    // The last file dialog shown.
    ui::FileRequest LastFileDialog() const { return FWindows->prompts.Shown().constLast().file; }
    // It opened in the exercises folder with that filter and default suffix.
    void VerifyLastFileDialog(const QString& filter, const QString& suffix);
    // An open that failed left the king walk numbered 7 on an untitled board.
    void VerifyBoardUntouched();

    // Both are made anew by init and are null outside a test. The accessors above dereference
    // FWindows, so they can be used from init until cleanup.
    std::unique_ptr<WorkbenchTestWindows> FWindows;
    std::unique_ptr<QTemporaryDir> FFolder;
};

void ModuloDatiTest::init()
{
    FWindows = std::make_unique<WorkbenchTestWindows>();
    FFolder = std::make_unique<QTemporaryDir>();
}

void ModuloDatiTest::cleanup()
{
    // The windows go first, while the folder holding the files they opened is still there. Leaving
    // it to the destructor would reverse this, because members are destroyed from the last
    // declared to the first.
    FWindows.reset();
    FFolder.reset();
}

void ModuloDatiTest::VerifyLastFileDialog(const QString& filter, const QString& suffix)
{
    // This takes the last prompt of any kind, so the call must come after a file dialog and before
    // another prompt is shown. With no prompt at all there is no last element to read.
    const ui::FileRequest dialog = LastFileDialog();
    // A QCOMPARE that fails inside a helper returns from the helper. The test is recorded as
    // failed, but the lines after the call in the test still run.
    QCOMPARE(dialog.folder, ExercisesFolder());
    // The dialog opens inside a folder that is there.
    QVERIFY(QFileInfo(dialog.folder).isDir());
    QCOMPARE(dialog.filter, filter);
    QCOMPARE(dialog.defaultSuffix, suffix);
}

void ModuloDatiTest::VerifyBoardUntouched()
{
    // The caller must have placed KingWalk and typed 7 before the command under test. Number,
    // title and file name are checked too, because a load that fails halfway could leave the
    // pieces alone and still change one of these.
    QCOMPARE(ShownBoard(Main()), KingWalk);
    QCOMPARE(Find<QLineEdit>(Main(), "NumEdt")->text(), QString("7"));
    // "[*]" is Qt's placeholder for the modified mark, and windowTitle() gives it back as it was
    // set. The comparison therefore holds whether or not the board has changes; those are tested
    // through Modified().
    QCOMPARE(Main().windowTitle(), QString("Senza nome[*] - Brivana"));
    QCOMPARE(QString::fromStdString(Main().Problem().FileName()), QString());
}

void ModuloDatiTest::actionsCarryTheirTexts_data()
{
    // The values of each row below must follow the order of these columns. The row's name is the
    // object name of the action, which the test uses to find it.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("enabledWithoutSet");
    QTest::addColumn<bool>("enabledWithSet");
    QTest::addColumn<QString>("shortcut");

    // Of the three flags the first is for the icon, the second for the state before the main
    // window is shown and the third for the state after. Here "true, false, true" means an icon,
    // disabled at first and enabled later.
    QTest::newRow("NewAct") << "S&vuota scacchiera" << "Svuota scacchiera" << "Ridispone i pezzi fuori dalla scacchiera"
                            << true << false << true << "Ctrl+N";
    QTest::newRow("OpenAct") << "&Carica scacchiera..." << "Carica scacchiera"
                             << "Carica la disposizione dei pezzi da file" << true << false << true << "Ctrl+O";
    QTest::newRow("SaveAct") << "&Salva scacchiera" << "Salva scacchiera" << "Salva la disposizione dei pezzi su file"
                             << true << false << true << "Ctrl+S";
    QTest::newRow("SaveAsAct") << "Salva scacchiera con &nome..." << "Salva scacchiera"
                               << "Salva la disposizione dei pezzi su file specificando il nome" << false << false
                               << true << "Ctrl+Shift+S";
    QTest::newRow("ImportAct") << "Carica da &testo..." << "Importa da testo"
                               << "Importa la descrizione di una scacchiera (notazione scacchistica o proprietaria)"
                               << true << false << true << "";
    QTest::newRow("ExportAct") << "Salva s&u testo..." << "Esporta su testo"
                               << "Esporta la disposizione dei pezzi e/o la soluzione (notazione scacchistica o "
                                  "proprietaria)"
                               << true << true << true << "";
    QTest::newRow("LatexAct") << "Esporta in &LaTeX..." << "Esporta in LaTeX"
                              << "Scrive il problema e la soluzione come documento LaTeX (pacchetto diagram dei "
                                 "problemisti)"
                              << false << true << true << "";
    QTest::newRow("PrintSetupAct") << "&Imposta pagina..." << "Imposta pagina di stampa" << "Imposta pagina di stampa"
                                   << false << true << true << "";
    QTest::newRow("PrintAct") << "Stam&pa..." << "Stampa" << "Stampa disposizione dei pezzi e/o la soluzione" << true
                              << false << true << "Ctrl+P";
    QTest::newRow("ExitAct") << "&Esci" << "Esce dal programma" << "Esce dal programma" << false << true << true
                             << "Ctrl+Q";
    QTest::newRow("GfxSetupAct") << "Set &grafico" << "Impostazioni grafiche"
                                 << "Sceglie un set di impostazioni grafiche" << true << true << true << "";
    QTest::newRow("EngineSetupAct") << "Imposta &motore" << "Sceglie motore" << "Imposta collegamento con il motore"
                                    << true << true << true << "";
    QTest::newRow("AboutAct") << "&Informazioni su..." << "Informazioni"
                              << "Informazioni sul programma, note di versione e autori" << true << true << true << "";
    QTest::newRow("AnalysisAct") << "&Analisi completa" << "Analisi completa"
                                 << "Tutte le chiavi, la minaccia, le varianti, i tentativi e il gioco apparente del "
                                    "problema"
                                 << false << true << true << "";
    QTest::newRow("NewCollectionAct") << "Nuova raccolt&a" << "Nuova raccolta"
                                      << "Apre una raccolta vuota a cui aggiungere le posizioni della scacchiera"
                                      << false << true << true << "";
    QTest::newRow("CollectionAct") << "Apri &raccolta..." << "Apri raccolta"
                                   << "Elenca i problemi di una raccolta e li verifica tutti" << false << true << true
                                   << "";
    // Nothing to undo or redo yet.
    QTest::newRow("UndoAct") << "&Annulla" << "Annulla" << "Annulla l'ultima modifica della scacchiera" << false
                             << false << false << "Ctrl+Z";
    QTest::newRow("RedoAct") << "&Ripeti" << "Ripeti" << "Ripete la modifica della scacchiera annullata" << false
                             << false << false << "Ctrl+Y";
}

void ModuloDatiTest::actionsCarryTheirTexts()
{
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QFETCH(bool, picture);
    QFETCH(bool, enabledWithoutSet);
    QFETCH(bool, enabledWithSet);
    QFETCH(QString, shortcut);

    // Create makes the windows without showing the main one, which is the state the column
    // enabledWithoutSet describes.
    Create();
    // The tag of the current row is the object name, so a renamed action fails at the null check
    // below instead of being skipped.
    const QAction* action = Data().findChild<QAction*>(QTest::currentDataTag());
    QVERIFY(action != nullptr);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->toolTip(), toolTip);
    QCOMPARE(action->statusTip(), statusTip);
    QCOMPARE(!action->icon().isNull(), picture);
    // An action with no shortcut gives an empty text, which is why such rows end with "".
    QCOMPARE(action->shortcut().toString(), shortcut);
    QCOMPARE(action->isEnabled(), enabledWithoutSet);

    // The same action is read again after the main window is shown. For OpenAct the state goes
    // from disabled to enabled, for AboutAct it stays enabled and for UndoAct it stays disabled.
    FWindows->ShowMain();
    QCOMPARE(action->isEnabled(), enabledWithSet);
}

void ModuloDatiTest::menuAndToolbarFollowTheActions()
{
    Start();
    QStringList titles;
    QList<QMenu*> menus;
    // Titles and menus are collected side by side, so menus[i] belongs to titles[i].
    for (QAction* entry : Find<QMenuBar>(Main(), "MainMenu1")->actions()) {
        titles << entry->text();
        menus << entry->menu();
    }
    // This comparison also guards the indexes below: with a title missing or added the test
    // returns here, before menus[0] to menus[4] are used.
    QCOMPARE(titles, QStringList({"&File", "&Modifica", "S&trumenti", "&Visualizza", "&?"}));
    QCOMPARE(Entries(menus[0]->actions()),
             QStringList({"NewAct", "OpenAct", "SaveAct", "SaveAsAct", "-", "ImportAct", "InsertPositionAct",
                          "ExportAct", "ExportDiagramAct", "LatexAct", "-", "RecentFilesMenu", "-",
                          "NewCollectionAct", "CollectionAct", "-", "PrintSetupAct", "PrintAct", "-", "ExitAct"}));
    QCOMPARE(Entries(menus[1]->actions()),
             QStringList({"UndoAct", "RedoAct", "-", "CopyFenAct", "CopyBoardAct", "CopyDiagramAct", "PasteAct"}));
    QCOMPARE(Entries(menus[2]->actions()), QStringList({"AnalysisAct", "-", "GfxSetupAct", "EngineSetupAct"}));
    QCOMPARE(Entries(menus[3]->actions()), QStringList({"FlipAct", "FigurineAct"}));
    QCOMPARE(Entries(menus[4]->actions()), QStringList({"AboutAct"}));
    QCOMPARE(Entries(Main().MainToolbar->actions()),
             QStringList({"NewAct", "OpenAct", "SaveAct", "-", "ImportAct", "ExportAct", "-", "PrintAct", "-",
                          "AnalysisAct", "-", "GfxSetupAct", "EngineSetupAct", "-", "AboutAct"}));

    // Every toolbar button tells what it does.
    for (QAction* action : Main().MainToolbar->actions()) {
        if (action->isSeparator())
            continue;
        QWidget* button = Main().MainToolbar->widgetForAction(action);
        QVERIFY(button != nullptr);
        // The tip of the previous button is dismissed first. Hiding may not take effect at once,
        // so the check below compares the text as well as the visibility.
        QToolTip::hideText();
        // The event is built by hand and sent straight to the button, so the test needs neither a
        // real pointer nor the delay before a tip appears. It takes the position twice, relative
        // to the button and on the screen.
        QHelpEvent help(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &help);
        QVERIFY2(QToolTip::isVisible() && QToolTip::text() == action->toolTip(), qPrintable(action->objectName()));
    }
}

void ModuloDatiTest::boardCommandsWaitForAGraphicsSet()
{
    // Without ShowMain no graphics set has been taken yet, so the four board commands must still
    // be off.
    Create();
    for (QAction* action : {Data().NewAct, Data().OpenAct, Data().SaveAct, Data().SaveAsAct})
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));

    // The value -1 is no page, so it fails the comparison below if the dialog never came up. The
    // lambda writes it by reference while trigger() is running, and it can be read once trigger()
    // returns.
    int page = -1;
    FWindows->prompts.ExpectDialog("SetupFrm", [&page](QDialog& dialog) {
        // The cast is not checked at run time. It relies on the dialog announced under the name
        // "SetupFrm" being a TSetupFrm.
        auto& setup = static_cast<TSetupFrm&>(dialog);
        page = setup.PageControl1->currentIndex();
        // If the set is not in the list, the selection stays as it is and the comparison of the
        // board's file fails later, instead of first() being called on an empty list.
        const QList<QListWidgetItem*> sets = setup.FileListBox1->findItems("Legno 40.txt", Qt::MatchExactly);
        if (!sets.isEmpty())
            setup.FileListBox1->setCurrentItem(sets.first());
        QTest::mouseClick(setup.OkBtn, Qt::LeftButton);
        return setup.result();
    });
    Data().GfxSetupAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    // The graphics command opens the dialog on page 1. The engine command, tested next, opens the
    // same dialog on page 0.
    QCOMPARE(page, 1);
    QVERIFY(Main().Gfx.Valid);
    // The choice must reach two places: the set in use by the window and the stored settings that
    // the next line reads.
    QCOMPARE(Main().Gfx.ChessboardFile, std::string("Legno 40 scacchiera.bmp"));
    QCOMPARE(ui::Settings().ReadString("1.0/Gfx set", "Chessboard file"), QString("Legno 40 scacchiera.bmp"));
    for (QAction* action : {Data().NewAct, Data().OpenAct, Data().SaveAct, Data().SaveAsAct})
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    QCOMPARE(Main().windowTitle(), QString("Senza nome[*] - Brivana"));
}

void ModuloDatiTest::settingsOpenOnTheirPageAndCancelChangesNothing()
{
    Start();
    // This is a copy, not a reference. A reference would follow any change made by the dialog, and
    // the comparison after it would pass in every case.
    const TGfxSet shown = Main().Gfx;
    int page = -1;
    FWindows->prompts.ExpectDialog("SetupFrm", [&page](QDialog& dialog) {
        auto& setup = static_cast<TSetupFrm&>(dialog);
        page = setup.PageControl1->currentIndex();
        // A choice is changed on the engine side and another on the graphics side, so Cancel has
        // to drop both.
        Find<QRadioButton>(setup, "MinimaxRadio")->setChecked(true);
        const QList<QListWidgetItem*> sets = setup.FileListBox1->findItems("Stampa 60.txt", Qt::MatchExactly);
        if (!sets.isEmpty())
            setup.FileListBox1->setCurrentItem(sets.first());
        QTest::mouseClick(setup.CancelBtn, Qt::LeftButton);
        return setup.result();
    });
    Data().EngineSetupAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(page, 0);
    QCOMPARE(Main().Gfx, shown);
    // The minimax button was switched on in the dialog, so an algorithm other than 1 here would
    // mean that the cancelled choice had been applied.
    QCOMPARE(FWindows->EngineSettings().Engine().Algorithm, uint8_t(1));
    QCOMPARE(ui::Settings().ReadString("1.0/Gfx set", "Chessboard file"), QString::fromStdString(shown.ChessboardFile));
}

void ModuloDatiTest::settingsFromAnythingElseIsAnInternalError()
{
    Create();
    // The handler picks the page by its sender. It is tried with no sender and with an action that
    // has nothing to do with settings. The casts give both values one type, which the braced list
    // needs.
    for (QObject* sender : {static_cast<QObject*>(nullptr), static_cast<QObject*>(Data().NewAct)}) {
        FWindows->prompts.ExpectError("Errore interno del programma.");
        // ReportErrors catches the failure, shows it as the prompt announced above and returns
        // false, so the error does not leave the lambda and end the test.
        QVERIFY(!ui::ReportErrors([&] { Data().SetupActExecute(sender); }));
    }
}

void ModuloDatiTest::openLoadsTheBoardAndNamesTheWindow()
{
    Start();
    const QString file = FFolder->filePath("problema 12.kvb");
    WriteBoardFile(file, KingWalk, "123", "Rossi");
    // Some text is put in the solution label first, so that finding it empty after the load shows
    // that the command cleared it.
    Main().SolutionLbl->setText(" A a2-c4 ");

    // The answer has to be queued before the trigger, because trigger() runs the whole command,
    // dialog included, before it returns. No question about saving is announced, as the board has
    // not been changed yet.
    FWindows->prompts.ExpectOpenFile(file);
    Data().OpenAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    VerifyLastFileDialog(BoardFileFilter, "kvb");
    QVERIFY(LastFileDialog().folder.endsWith("/Esercizi"));

    QCOMPARE(ShownBoard(Main()), KingWalk);
    QCOMPARE(Find<QLineEdit>(Main(), "NumEdt")->text(), QString("123"));
    QCOMPARE(Find<QLineEdit>(Main(), "AuthorEdt")->text(), QString("Rossi"));
    // The title shows the bare file name, while FileName() on the next line holds the full path.
    QCOMPARE(Main().windowTitle(), QString("problema 12.kvb[*] - Brivana"));
    QCOMPARE(QString::fromStdString(Main().Problem().FileName()), file);
    QCOMPARE(Main().SolutionLbl->text(), QString());
}

void ModuloDatiTest::openCancelledOrUnreadableChangesNothing()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    Find<QLineEdit>(Main(), "NumEdt")->setText("7");
    // The three answers are a cancelled dialog, a file that is not there and a folder in place of
    // a file. None of them is expected to show an error.
    for (const QString& answer : {QString(), FFolder->filePath("non c'è.kvb"), FFolder->path()}) {
        // The question is expected in every round. Choosing Discard and then failing to open must
        // leave the board marked as changed, or the second round would not ask again.
        FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
        FWindows->prompts.ExpectOpenFile(answer);
        Data().OpenAct->trigger();
        QVERIFY(FWindows->prompts.VerifyDone());
        VerifyBoardUntouched();
    }
}

void ModuloDatiTest::aDamagedBoardFileShowsItsErrorAndChangesNothing()
{
    Start();
    const QString file = FFolder->filePath("rotto.kvb");
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // Ten bytes, against the 112 of a whole board file; the message expected below quotes both
    // numbers.
    damaged.write("0123456789");
    damaged.close();
    PlaceBoard(Main(), KingWalk);
    Find<QLineEdit>(Main(), "NumEdt")->setText("7");

    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
    FWindows->prompts.ExpectOpenFile(file);
    FWindows->prompts.ExpectError("Il file \"" + file + "\" non è una scacchiera valida: è di 10 byte invece di 112.");
    Data().OpenAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    VerifyBoardUntouched();
}

void ModuloDatiTest::aNamedPipeIsRefusedWithoutFreezingTheWindow()
{
    Start();
    // Opening a named pipe for reading normally blocks until somebody opens it for writing, and
    // nobody does here. A command that simply opened the file would hang the window.
    testcommon::UnansweredPipe pipe(FFolder->filePath("tubo.kvb").toStdString());
    const QString file = QString::fromStdString(pipe.Path());
    PlaceBoard(Main(), KingWalk);
    Find<QLineEdit>(Main(), "NumEdt")->setText("7");

    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
    FWindows->prompts.ExpectOpenFile(file);
    FWindows->prompts.ExpectError("Il file \"" + file + "\" non è una scacchiera valida: non è un file regolare.");
    Data().OpenAct->trigger();
    // This is checked before the prompts, so that a command that did block is reported as such and
    // not as a missing error message.
    QVERIFY2(!pipe.ReaderHadToBeReleased(), "the open command waited for a writer");
    QVERIFY(FWindows->prompts.VerifyDone());
    VerifyBoardUntouched();
}

void ModuloDatiTest::saveAsksForANameOnceAndThenKeepsIt()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    Find<QLineEdit>(Main(), "NumEdt")->setText("45");
    Find<QLineEdit>(Main(), "AuthorEdt")->setText("Bianchi");
    const QString file = FFolder->filePath("re.kvb");

    // The board has no file yet, so the plain save must ask for a name just as "save as" does.
    FWindows->prompts.ExpectSaveFile(file);
    Data().SaveAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    VerifyLastFileDialog(BoardFileFilter, "kvb");
    QCOMPARE(Main().windowTitle(), QString("re.kvb[*] - Brivana"));
    QCOMPARE(QString::fromStdString(Main().Problem().FileName()), file);

    // The second save writes the same file without asking.
    Find<QLineEdit>(Main(), "NumEdt")->setText("46");
    // No file dialog is announced this time. Reading the file back and finding 46 instead of 45
    // shows that the save took place under the name already known.
    Data().SaveAct->trigger();
    TBoard saved;
    std::string number;
    std::string author;
    // The file is read with a separate TBoard, so the check rests on what is on disk and not on
    // what the window still remembers.
    QVERIFY(saved.LoadBoardFile(file.toStdString(), number, author));
    QCOMPARE(number, std::string("46"));
    QCOMPARE(author, std::string("Bianchi"));
    QCOMPARE(saved.BoardToString(), KingWalk);

    // Save as asks again and moves the window to the new name.
    const QString other = FFolder->filePath("altro.kvb");
    FWindows->prompts.ExpectSaveFile(other);
    Data().SaveAsAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(QFile::exists(other));
    QCOMPARE(Main().windowTitle(), QString("altro.kvb[*] - Brivana"));
}

void ModuloDatiTest::saveAsCancelledChangesNothing()
{
    Start();
    // An empty name stands for a cancelled dialog.
    FWindows->prompts.ExpectSaveFile(QString());
    Data().SaveAsAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(Main().windowTitle(), QString("Senza nome[*] - Brivana"));
    QCOMPARE(QString::fromStdString(Main().Problem().FileName()), QString());
    // The folder must hold nothing at all, which also rules out an empty file left behind by the
    // cancelled save.
    QVERIFY(QDir(FFolder->path()).isEmpty());
}

void ModuloDatiTest::charactersTheFileCannotHoldAreAskedAbout()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    // Latin-1 holds "è", not Cyrillic nor the euro sign; each is named once.
    Find<QLineEdit>(Main(), "AuthorEdt")->setText("Sè Жук € Ж");
    // The characters are listed in the order in which they first appear. In "Sè Жук € Ж" the
    // second Ж is not repeated, and S, è and the spaces can be stored, so four remain.
    const QString question = "Il file di scacchiera non può contenere questi caratteri di numero e autore: "
                             "Ж, у, к, €. Salvare comunque, con \"?\" al loro posto?";
    const QString file = FFolder->filePath("russo.kvb");

    // Cancelled: no file, no name, the changes stay.
    FWindows->prompts.ExpectSaveFile(file);
    // The question comes after the file dialog, so the expectations are queued in that order.
    FWindows->prompts.ExpectYesNo(false, question);
    Data().SaveAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(!QFile::exists(file));
    QCOMPARE(Main().windowTitle(), QString("Senza nome[*] - Brivana"));
    QVERIFY(Main().Problem().Modified());

    // Leaving the board asks to save it: declining the question keeps it.
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Save);
    FWindows->prompts.ExpectSaveFile(file);
    // Refusing here must stop the whole chain: the save does not happen, and so the command to
    // empty the board must not go on either. The author checked below would otherwise be gone.
    FWindows->prompts.ExpectYesNo(false, question);
    Data().NewAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(Main().Problem().Author(), std::string("Sè Жук € Ж"));

    // Saved anyway: "?" in their place.
    FWindows->prompts.ExpectSaveFile(file);
    FWindows->prompts.ExpectYesNo(true, question);
    Data().SaveAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    TBoard saved;
    std::string number;
    std::string author;
    QVERIFY(saved.LoadBoardFile(file.toStdString(), number, author));
    QCOMPARE(author, std::string("S\xE8 ??? ? ?"));
    QCOMPARE(Main().windowTitle(), QString("russo.kvb[*] - Brivana"));

    // A text the file holds is saved without a question.
    Find<QLineEdit>(Main(), "AuthorEdt")->setText("Sè");
    // The file already has a name and the text now fits, so neither the dialog nor the question is
    // announced.
    Data().SaveAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(!Main().Problem().Modified());
}

void ModuloDatiTest::aWriteErrorIsShownAndTheOldFileKept()
{
    Start();
    const QString file = FFolder->filePath("vecchio.kvb");
    FWindows->prompts.ExpectSaveFile(file);
    Data().SaveAsAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    // The bytes of a good save are kept, to be compared after the failed ones. The position placed
    // next differs from the saved one, so a file overwritten even in part would show.
    const QByteArray previous = ReadAll(file);
    QCOMPARE(previous.size(), 112);

    PlaceBoard(Main(), KingWalk);
    const QString other = FFolder->filePath("nuovo.kvb");
    {
        // The limiter is destroyed at the closing brace, before the results are examined. Inside
        // the block three writes must fail: a save over the old file, a save under a new name and
        // an export.
        testcommon::SmallFileLimit limit;
        // No text is given, because what follows the file name depends on the system. The start of
        // the first two messages is checked further down.
        FWindows->prompts.ExpectError();
        Data().SaveAct->trigger();
        FWindows->prompts.ExpectSaveFile(other);
        FWindows->prompts.ExpectError();
        Data().SaveAsAct->trigger();
        FWindows->prompts.ExpectDialog("ExportDlgForm", PressOK);
        FWindows->prompts.ExpectSaveFile(FFolder->filePath("testo.txt"));
        FWindows->prompts.ExpectError();
        Data().ExportAct->trigger();
    }
    QVERIFY(FWindows->prompts.VerifyDone());
    const QList<ui::ShownPrompt>& shown = FWindows->prompts.Shown();
    // The prompts count from the start of the test: 0 is the dialog of the first, successful save,
    // 1 the error of SaveAct, 2 the dialog for the new name and 3 its error.
    QVERIFY2(shown[1].text.startsWith(file + ": "), qPrintable(shown[1].text));
    QVERIFY2(shown[3].text.startsWith(other + ": "), qPrintable(shown[3].text));
    QCOMPARE(ReadAll(file), previous);
    QVERIFY(!QFile::exists(other));
    QCOMPARE(Main().windowTitle(), QString("vecchio.kvb[*] - Brivana"));
    QCOMPARE(QString::fromStdString(Main().Problem().FileName()), file);
    // The listing must show the old file alone. This covers the text export too, and any partial
    // or temporary file a failed write might leave.
    QCOMPARE(QDir(FFolder->path()).entryList(QDir::Files), QStringList({"vecchio.kvb"}));
}

void ModuloDatiTest::emptyingTheBoardForgetsItsFile()
{
    Start();
    const QString file = FFolder->filePath("re.kvb");
    PlaceBoard(Main(), KingWalk);
    WriteBoardFile(file, KingWalk, "9", "Verdi");
    // The board placed above counts as a change, so opening asks about it first. After the load
    // there is nothing unsaved, and NewAct below is not expected to ask.
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
    FWindows->prompts.ExpectOpenFile(file);
    Data().OpenAct->trigger();
    Main().SolutionLbl->setText(" R d3-c3 ");

    Data().NewAct->trigger();
    QCOMPARE(ShownBoard(Main()), std::string());
    // An empty position says nothing about the piece each slot stands for, so the kind of one slot
    // is checked as well: slot 4 of White must be a pawn.
    QCOMPARE(Main().Problem().Board().BoardKinds[chess::White][4], uint8_t(chess::Pawn));
    QCOMPARE(Find<QLineEdit>(Main(), "NumEdt")->text(), QString());
    QCOMPARE(Find<QLineEdit>(Main(), "AuthorEdt")->text(), QString());
    QCOMPARE(Main().windowTitle(), QString("Senza nome[*] - Brivana"));
    QCOMPARE(QString::fromStdString(Main().Problem().FileName()), QString());
    QCOMPARE(Main().SolutionLbl->text(), QString());

    // The next save asks for a name.
    FWindows->prompts.ExpectSaveFile(QString());
    // The dialog being shown is itself the proof that the old name is forgotten. It is cancelled,
    // so re.kvb is not touched.
    Data().SaveAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
}

void ModuloDatiTest::exportWritesTheBoardString()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    const QString file = FFolder->filePath("re.txt");
    FWindows->prompts.ExpectDialog("ExportDlgForm", PressOK);
    // The first export is cancelled at the file dialog, after the choice of what to export. The
    // listing at the end shows that it left no file.
    FWindows->prompts.ExpectSaveFile(QString());
    Data().ExportAct->trigger();
    // The choice offered first, taken at once, is the board string.
    FWindows->prompts.ExpectDialog("ExportDlgForm", PressOK);
    FWindows->prompts.ExpectSaveFile(file);
    Data().ExportAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    VerifyLastFileDialog("File di testo (*.txt);;Tutti i file (*)", "txt");
    // The comparison is exact, so the file holds the string with no line end after it.
    QCOMPARE(ReadAll(file), QByteArray("r13,D28,R43"));
    QCOMPARE(QDir(FFolder->path()).entryList(QDir::Files), QStringList({"re.txt"}));
    // Exporting names no board file.
    QCOMPARE(Main().windowTitle(), QString("Senza nome[*] - Brivana"));
}

void ModuloDatiTest::aboutPrintSetupAndExit()
{
    Start();
    FWindows->prompts.ExpectDialog("FormAbout", [](QDialog& about) {
        about.accept();
        return about.result();
    });
    Data().AboutAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());

    // With a printer or with the PDF file in its place, the page is set up
    // in the dialog: paper sizes to choose among, and the orientation.
    QStringList offered;
    // Both variables are filled by reference while the dialog is up and judged after the trigger,
    // so the checks do not return from inside the callback.
    bool orientationOffered = false;
    FWindows->prompts.ExpectDialog("PageSetupDialog", [&](QDialog& dialog) {
        // A missing or disabled box leaves the list empty. The check below then fails with a
        // message, instead of the test crashing on a null pointer.
        if (const auto* sizes = dialog.findChild<QComboBox*>("pageSizeCombo"); sizes != nullptr && sizes->isEnabled())
            for (int i = 0; i < sizes->count(); ++i)
                offered << sizes->itemText(i);
        const auto* landscape = dialog.findChild<QRadioButton*>("landscape");
        orientationOffered = landscape != nullptr && landscape->isEnabled();
        return int(QDialog::Accepted);
    });
    Data().PrintSetupAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    // The names are matched by how they begin, since the text after "A4" may carry the measures.
    // On failure the whole list offered is printed.
    QVERIFY2(!offered.filter(QRegularExpression("^A4")).isEmpty(), qPrintable(offered.join(", ")));
    QVERIFY(orientationOffered);

    // The window is checked as visible first, so that its being hidden afterwards can be put down
    // to the exit command.
    QVERIFY(Main().isVisible());
    Data().ExitAct->trigger();
    QVERIFY(!Main().isVisible());
}

void ModuloDatiTest::theExercisesFolderIsMadeWhereItCanBeWritten()
{
    const QString program = FFolder->filePath("programma");
    // Neither "dati" nor "utente" exists yet. When the second choice is needed, the folder has to
    // be made together with its parents.
    const QString userData = FFolder->filePath("dati/utente");
    QVERIFY(QDir().mkpath(program));

    // Made beside the program when missing, found there afterwards.
    QCOMPARE(ExercisesFolderIn({program, userData}), program + "/Esercizi");
    QVERIFY(QFileInfo(program + "/Esercizi").isDir());
    QCOMPARE(ExercisesFolderIn({program, userData}), program + "/Esercizi");
    // As long as the first place works, the second must not even be created.
    QVERIFY(!QFileInfo::exists(userData));

    // Where no folder can be made beside the program (here a file stands in
    // its place), the user's own data folder takes the exercises.
    const QString blocked = FFolder->filePath("bloccato");
    // Building the QFile just records the path, so it may come before the folder is made. Opening
    // it does need the folder, and so follows mkpath.
    QFile file(blocked + "/Esercizi");
    QVERIFY(QDir().mkpath(blocked));
    // A plain file named Esercizi prevents a folder of that name whatever rights the user has,
    // whereas a write-protected folder would not stop an administrator.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(ExercisesFolderIn({blocked, userData}), userData + "/Esercizi");
    QVERIFY(QFileInfo(userData + "/Esercizi").isDir());
}

void ModuloDatiTest::recentFilesReopenBoardsAndCollectionsAndForgetMissingOnes()
{
    Start();
    const auto entries = [this] {
        // The list is filled when the menu is about to show. Emitting the signal refreshes it
        // without opening the menu, and the actions then stay as they are until the next call.
        emit Data().RecentFilesMenu->aboutToShow();
        QStringList texts;
        for (const QAction* entry : Data().RecentFilesMenu->actions())
            texts << entry->text() + (entry->isEnabled() ? "" : " (off)");
        return texts;
    };
    // An empty list shows one disabled line instead of an empty menu.
    QCOMPARE(entries(), QStringList({"(nessuno) (off)"}));

    const QString board = FFolder->filePath("problema 12.kvb");
    WriteBoardFile(board, KingWalk, "123", "Rossi");
    FWindows->prompts.ExpectOpenFile(board);
    Data().OpenAct->trigger();
    const QString collection = QString(COLLECTION_FIXTURES) + "/problems.txt";
    // Three ways into the list are tried: a board opened, a collection loaded and a board saved
    // under a new name. The latest comes first, so the board opened at the start ends up third.
    FWindows->forms->CollectionWnd->Load(collection);
    const QString saved = FFolder->filePath("copia.kvb");
    FWindows->prompts.ExpectSaveFile(saved);
    Data().SaveAsAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(entries(), QStringList({"&1 copia.kvb", "&2 problems.txt", "&3 problema 12.kvb"}));
    // The entry shows the bare name, so the tip carries the full path, which tells apart files of
    // the same name in different folders.
    QCOMPARE(Data().RecentFilesMenu->actions()[1]->toolTip(), QFileInfo(collection).absoluteFilePath());

    // The third entry opens the first board again, which goes first.
    Data().NewAct->trigger();
    // Index 2 is the entry numbered 3, as filled by the last call of entries().
    Data().RecentFilesMenu->actions()[2]->trigger();
    QCOMPARE(ShownBoard(Main()), KingWalk);
    QCOMPARE(QString::fromStdString(Main().Problem().FileName()), board);
    // The reopened board moves to the top and is not listed twice: the other two slide down by one
    // and the count stays at three.
    QCOMPARE(entries(), QStringList({"&1 problema 12.kvb", "&2 copia.kvb", "&3 problems.txt"}));

    // The collection's entry shows the collection window.
    FWindows->forms->CollectionWnd->hide();
    // The window was hidden just above, so finding it visible is the work of this entry. Using it
    // also brings the collection to the top of the list.
    Data().RecentFilesMenu->actions()[2]->trigger();
    QVERIFY(FWindows->forms->CollectionWnd->isVisible());

    // A file gone is told about and leaves the list.
    QVERIFY(QFile::remove(saved));
    FWindows->prompts.ExpectError("Il file \"" + saved + "\" non c'è più: è stato tolto dai file recenti.");
    // The menu has not been refilled since the last call of entries(), so index 1 is still
    // copia.kvb, the file just removed. Calling entries() in between would put problema 12.kvb
    // there and the expected error would not come.
    Data().RecentFilesMenu->actions()[1]->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    // The collection is first because it was used last, and the missing file is gone while the
    // others keep their order.
    QCOMPARE(entries(), QStringList({"&1 problems.txt", "&2 problema 12.kvb"}));
}

// The macro supplies main() with the application object that widgets need. The include after it is
// required because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ModuloDatiTest)
#include "ModuloDatiTest.moc"
