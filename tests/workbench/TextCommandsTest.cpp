// SPDX-License-Identifier: GPL-3.0-or-later
// The position and its solution as text and on paper: the import from
// text, copy and paste, the export with its choices, and printing.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QInputDialog>
#include <QPainter>
#include <QSvgRenderer>
#include "DiagramPicture.h"
#include <QTest>
#include <QTreeView>
#include <QToolButton>
#include <memory>

#include "AnalysisWnd.h"
#include "DiagramPainter.h"
#include "Game.h"
#include "PositionTextU.h"
#include "ImageU.h"
#include "Main.h"
#include "ModuloDati.h"
#include "Setup.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using workbench_test::Find;
using workbench_test::PdfTool;
using workbench_test::PlaceBoard;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// B. P. Barnes, Schweizerische Schachzeitung 2008, #2, as a problem book
// gives it: 1.d5!
const QString BarnesFen = "2n5/1Kp5/3kP3/B5Q1/2PP4/4p3/8/2RR4 w - - 0 1";
const char* const BarnesBoard = "c38,r46,p37,p53,P56,P34,P44,T31,A15,D75,R27,T41";
// White: Qb8, Kd3; Black: Ka3.
const char* const KingWalk = "r13,D28,R43";

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot be read>";
    return file.readAll();
}

// Types the text into the import dialog and presses OK; cancels when the
// dialog stays open after OK (a refused text).
ui::ScriptedPrompts::DialogAction TypeAndPressOK(const QString& text)
{
    return [text](QDialog& dialog) {
        Find<QPlainTextEdit>(dialog, "PositionMemo")->setPlainText(text);
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        if (dialog.isVisible())
            QTest::mouseClick(Find<QPushButton>(dialog, "CancelBtn"), Qt::LeftButton);
        return dialog.result();
    };
}

// The first page of the PDF file as poppler renders it at PageDpi.
constexpr int PageDpi = 50;
QImage PrintedPage(const QString& pdf)
{
    const QString prefix = pdf + "-page";
    PdfTool("pdftoppm", {"-r", QString::number(PageDpi), "-f", "1", "-l", "1", "-singlefile", "-png", pdf, prefix});
    return QImage(prefix + ".png");
}

}  // namespace

class TextCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void changesAreMarkedAndAskedAboutBeforeTheBoardGoes();
    void init();
    void cleanup();

    void importShowsAcceptedPositionsAsANewProblem_data();
    void importShowsAcceptedPositionsAsANewProblem();
    void importRefusesWithTheReasonAndLeavesTheBoard_data();
    void importRefusesWithTheReasonAndLeavesTheBoard();
    void importOffersTheClipboardOnlyWhenItHoldsAPosition();
    void aTypedPieceListBecomesTheBoardAndAFaultNamesItsToken();
    void aFenPastedWithCtrlVSolves();
    void ctrlCCopiesTheFenAndTheBoardMenuTheBoardString();
    void theFenCopiedHasTheRightsOfThePositionShown();
    void theRightsBesideTheBoardAreTheProblems();
    void exportOffersTheSolutionOnlyWhenOneIsShown();
    void exportWritesTheChosenTexts();
    void printWritesOnePageWithDiagramNumberAuthorAndSolution();
    void figurinesArePrintedAndExported();
    void theDiagramIsExportedAsPngOrSvgAndCopiedWithItsCaption();

private:
    TMainFrm& Main() { return FWindows->Main(); }
    TClasseDati& Data() { return FWindows->Data(); }
    // Solves the problem on the board with the internal engine, every
    // defence and no time, and closes the answer dialog.
    void Solve();
    // "Stampa..." with the print dialog's printer writing a PDF file.
    void PrintToPdf(const QString& pdf);
    // Pastes the text as Ctrl+V does, taking the position with OK; the
    // changes of the board it replaces are given up.
    void Paste(const QString& text);
    // What Ctrl+C copies.
    QString CopiedFen();

    std::unique_ptr<WorkbenchTestWindows> FWindows;
    std::unique_ptr<QTemporaryDir> FFolder;
};

void TextCommandsTest::init()
{
    FWindows = std::make_unique<WorkbenchTestWindows>();
    FFolder = std::make_unique<QTemporaryDir>();
    FWindows->Start();
    QApplication::clipboard()->clear();
}

void TextCommandsTest::cleanup()
{
    QVERIFY(FWindows->prompts.VerifyDone());
    FWindows.reset();
    FFolder.reset();
}

void TextCommandsTest::PrintToPdf(const QString& pdf)
{
    FWindows->prompts.ExpectDialog("PrintDialog", [&pdf](QDialog& dialog) {
        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    Data().PrintAct->trigger();
}

void TextCommandsTest::Solve()
{
    TEngineSettings engine = FWindows->EngineSettings().Engine();
    engine.AskTime = false;
    engine.AskDetails = true;
    FWindows->EngineSettings().SetEngine(engine);
    FWindows->prompts.ExpectDialog("ShowSolFrm", [](QDialog& dialog) {
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitBtn"), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
}

void TextCommandsTest::Paste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    FWindows->prompts.ExpectDialog("ImportDlgForm", [](QDialog& dialog) {
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        return dialog.result();
    });
    if (Main().Problem().Modified())
        FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
    Data().PasteAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
}

QString TextCommandsTest::CopiedFen()
{
    QApplication::clipboard()->clear();
    Data().CopyFenAct->trigger();
    return QApplication::clipboard()->text();
}

void TextCommandsTest::importShowsAcceptedPositionsAsANewProblem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("board");
    QTest::newRow("FEN") << BarnesFen << BarnesBoard;
    QTest::newRow("placement alone") << "4k3/8/8/8/8/8/8/4K2R" << "r58,T81,R51";
    QTest::newRow("board string") << "Re1,re8,Ta1" << "r58,T11,R51";
}

void TextCommandsTest::importShowsAcceptedPositionsAsANewProblem()
{
    QFETCH(QString, text);
    QFETCH(QString, board);
    // A problem with a file, a number and a solution shown.
    const QString file = FFolder->filePath("re.kvb");
    PlaceBoard(Main(), KingWalk);
    TBoard saved;
    ImportPositionText(saved, KingWalk);
    saved.SaveBoardFile(file.toStdString(), "7", "Rossi");
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
    FWindows->prompts.ExpectOpenFile(file);
    Data().OpenAct->trigger();
    Solve();
    QVERIFY(!Main().SolutionLbl->text().isEmpty());

    FWindows->prompts.ExpectDialog("ImportDlgForm", TypeAndPressOK(text));
    Data().ImportAct->trigger();
    QCOMPARE(QString::fromStdString(ShownBoard(Main())), board);
    QCOMPARE(Main().windowTitle(), QString("Senza nome[*] - Brivana"));
    QCOMPARE(QString::fromStdString(Main().Problem().FileName()), QString());
    QCOMPARE(Find<QLineEdit>(Main(), "NumEdt")->text(), QString());
    QCOMPARE(Find<QLineEdit>(Main(), "AuthorEdt")->text(), QString());
    QCOMPARE(Main().SolutionLbl->text(), QString());
    QVERIFY(Main().NoMoveBtn->isChecked());
    QVERIFY(!Main().Move1Btn->isEnabled());
}

void TextCommandsTest::changesAreMarkedAndAskedAboutBeforeTheBoardGoes()
{
    QVERIFY(!Main().isWindowModified());
    FWindows->prompts.ExpectDialog("ImportDlgForm", TypeAndPressOK(BarnesFen));
    Data().ImportAct->trigger();
    const std::string barnes = ShownBoard(Main());
    QVERIFY(Main().isWindowModified());

    // "Annulla" keeps the board, for emptying, opening, importing and closing.
    for (QAction* action : {Data().NewAct, Data().OpenAct, Data().ImportAct}) {
        // The import asks once it has a position to put in place.
        if (action == Data().ImportAct)
            FWindows->prompts.ExpectDialog("ImportDlgForm", TypeAndPressOK(KingWalk));
        FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Cancel, "Salvare le modifiche?");
        action->trigger();
        QVERIFY(FWindows->prompts.VerifyDone());
        QCOMPARE(ShownBoard(Main()), barnes);
    }
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Cancel);
    QVERIFY(!Main().close());
    QVERIFY(Main().isVisible());

    // Given up, the board empties, and undo brings it back.
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
    Data().NewAct->trigger();
    QCOMPARE(ShownBoard(Main()), std::string());
    QVERIFY(!Main().isWindowModified());
    Data().UndoAct->trigger();
    QCOMPARE(ShownBoard(Main()), barnes);
    QVERIFY(Main().isWindowModified());

    // The number typed is a change too; a save whose name is not given
    // leaves the changes, and the window open.
    QTest::keyClicks(Find<QLineEdit>(Main(), "NumEdt"), "42");
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Save);
    FWindows->prompts.ExpectSaveFile(QString());
    QVERIFY(!Main().close());
    QVERIFY(Main().isWindowModified());

    // Saved, the window closes, and the file holds the problem.
    QTemporaryDir folder;
    const QString file = folder.filePath("barnes.kvb");
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Save);
    FWindows->prompts.ExpectSaveFile(file);
    QVERIFY(Main().close());
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(!Main().isWindowModified());
    TBoard saved;
    std::string number;
    std::string author;
    QVERIFY(saved.LoadBoardFile(file.toStdString(), number, author));
    QCOMPARE(saved.BoardToString(), barnes);
    QCOMPARE(number, std::string("42"));
}

void TextCommandsTest::importRefusesWithTheReasonAndLeavesTheBoard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("rank 9") << "r59,R51" << "Scacchiera non valida: il campo \"r59\" ha la traversa \"9\" (da 1 a 8)";
    QTest::newRow("no piece") << "4k3/8/8/8/8/8/8/4X3 w"
                              << "Posizione non valida: la traversa 1 contiene \"X\", che non è un pezzo (K, Q, R, B, "
                                 "N, P, minuscole per il nero) né una cifra da 1 a 8.";
    QTest::newRow("castling without its rook")
        << "4k3/8/8/8/8/8/8/4K3 b K - 0 1"
        << "Posizione non valida: l'arrocco K vuole il re bianco in e1 e la torre in h1.";
    QTest::newRow("two kings") << "4k3/8/8/8/8/8/8/4KK2 w" << "Posizione non valida: ci sono due re bianchi.";
    QTest::newRow("empty") << "" << "Il testo è vuoto: incolla una posizione FEN o una scacchiera.";
}

void TextCommandsTest::importRefusesWithTheReasonAndLeavesTheBoard()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    PlaceBoard(Main(), KingWalk);
    Main().DrawBoard();
    Find<QLineEdit>(Main(), "NumEdt")->setText("7");
    const QImage drawn = Main().ChessBoardImg->Picture;
    FWindows->prompts.ExpectDialog("ImportDlgForm", TypeAndPressOK(text));
    FWindows->prompts.ExpectError(message);
    Data().ImportAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
    QCOMPARE(Main().ChessBoardImg->Picture, drawn);
    QCOMPARE(Find<QLineEdit>(Main(), "NumEdt")->text(), QString("7"));
}

void TextCommandsTest::importOffersTheClipboardOnlyWhenItHoldsAPosition()
{
    QString offered = "<not shown>";
    const auto look = [&offered](QDialog& dialog) {
        offered = Find<QPlainTextEdit>(dialog, "PositionMemo")->toPlainText();
        return int(QDialog::Rejected);
    };
    QApplication::clipboard()->setText(BarnesFen);
    FWindows->prompts.ExpectDialog("ImportDlgForm", look);
    Data().ImportAct->trigger();
    QCOMPARE(offered, BarnesFen);

    QApplication::clipboard()->setText("Caro amico, ti scrivo");
    FWindows->prompts.ExpectDialog("ImportDlgForm", look);
    Data().ImportAct->trigger();
    QCOMPARE(offered, QString());
    QCOMPARE(ShownBoard(Main()), std::string());
}

void TextCommandsTest::aTypedPieceListBecomesTheBoardAndAFaultNamesItsToken()
{
    PlaceBoard(Main(), KingWalk);
    FWindows->prompts.ExpectDialog("InsertPositionDlgForm", TypeAndPressOK("Re1 Dd4 Tc2 Cc3 / re8 pe7"));
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
    Data().InsertPositionAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    TBoard typed;
    ImportPositionText(typed, "4k3/4p3/8/8/3Q4/2N5/2R5/4K3 w - - 0 1");
    QCOMPARE(ShownBoard(Main()), typed.BoardToString());
    QCOMPARE(Main().windowTitle(), QString("Senza nome[*] - Brivana"));

    // A refusal keeps the dialog open with the text, and the board as it was.
    FWindows->prompts.ExpectDialog("InsertPositionDlgForm", TypeAndPressOK("white Ke1 Qd4 Xq9 black Ke8"));
    FWindows->prompts.ExpectError("Posizione non valida: non si legge \"Xq9\": un pezzo è una lettera (R D T A C P "
                                  "oppure K Q R B N P) seguita dalle case.");
    Data().InsertPositionAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(ShownBoard(Main()), typed.BoardToString());
}

void TextCommandsTest::aFenPastedWithCtrlVSolves()
{
    QApplication::clipboard()->setText(BarnesFen + "\n");
    // The board has the keyboard from the start, and takes it back from an
    // edit at a click.
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QCOMPARE(QApplication::focusWidget(), Main().ChessBoardImg);
    Find<QLineEdit>(Main(), "NumEdt")->setFocus();
    QTest::mouseClick(Main().ChessBoardImg, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(QApplication::focusWidget(), Main().ChessBoardImg);
    QString offered;
    FWindows->prompts.ExpectDialog("ImportDlgForm", [&offered](QDialog& dialog) {
        QPlainTextEdit& memo = *Find<QPlainTextEdit>(dialog, "PositionMemo");
        offered = memo.toPlainText();
        // Enter in the field takes the position, as OK does.
        QTest::keyClick(&memo, Qt::Key_Return);
        return dialog.result();
    });
    QTest::keyClick(Main().ChessBoardImg, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(offered, BarnesFen + "\n");
    QCOMPARE(ShownBoard(Main()), std::string(BarnesBoard));
    Solve();
    QCOMPARE(Main().SolutionLbl->text(), QString(" P d4-d5 "));
    QCOMPARE(Main().SolDetailsList->count(), 7);
}

void TextCommandsTest::ctrlCCopiesTheFenAndTheBoardMenuTheBoardString()
{
    PlaceBoard(Main(), BarnesBoard);
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    Main().ChessBoardImg->setFocus();
    QTest::keyClick(Main().ChessBoardImg, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), BarnesFen);

    // The edits keep the keys for their own text.
    Find<QLineEdit>(Main(), "AuthorEdt")->setText("Barnes");
    Find<QLineEdit>(Main(), "AuthorEdt")->setFocus();
    Find<QLineEdit>(Main(), "AuthorEdt")->selectAll();
    QTest::keyClick(Find<QLineEdit>(Main(), "AuthorEdt"), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString("Barnes"));

    // The board's context menu holds the copies (the diagram's picture too) and the paste,
    // below the pieces of the square clicked.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(1, 1),
                                 Main().ChessBoardImg->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(Main().ChessBoardImg, &rightClick);
    QMenu* squareMenu = Find<QMenu>(Main(), "SquareMenu");
    QTRY_VERIFY(squareMenu->isVisible());
    QCOMPARE(squareMenu->actions().mid(squareMenu->actions().size() - 4),
             QList<QAction*>({Data().CopyFenAct, Data().CopyBoardAct, Data().CopyDiagramAct, Data().PasteAct}));
    squareMenu->close();
    Data().CopyBoardAct->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString(BarnesBoard));
}

void TextCommandsTest::theFenCopiedHasTheRightsOfThePositionShown()
{
    // T. R. Dawson 1922 without castling: a pasted FEN copies back the same,
    // though king and rook stand at home.
    const QString dawson = "b1B5/1P1p2p1/Qprp1p2/b1P5/pnp5/B6P/rNP1PP1P/RNk1K2R w - - 0 1";
    Paste(dawson);
    QCOMPARE(CopiedFen(), dawson);

    // Black may castle on both wings; 1.Tc3-e3+! leaves Black to move with
    // both castlings, and the king's reply ends them.
    Paste("r3k2r/1K6/8/8/5Q2/2R5/8/8 w kq - 0 1");
    Solve();
    QCOMPARE(Main().SolutionLbl->text(), QString(" T c3-e3 "));
    QCOMPARE(CopiedFen(), QString("r3k2r/1K6/8/8/5Q2/4R3/8/8 b kq - 0 1"));
    QTest::mouseClick(Main().Move2Btn, Qt::LeftButton);
    QCOMPARE(CopiedFen(), QString("r2k3r/1K6/8/8/5Q2/4R3/8/8 w - - 0 1"));
    QTest::mouseClick(Main().NoMoveBtn, Qt::LeftButton);
    QCOMPARE(CopiedFen(), QString("r3k2r/1K6/8/8/5Q2/2R5/8/8 w kq - 0 1"));
}

void TextCommandsTest::theRightsBesideTheBoardAreTheProblems()
{
    Paste("r3k2r/1K6/8/8/5Q2/2R5/8/8 w kq - 0 1");
    QRadioButton& white = *Find<QRadioButton>(Main(), "WhiteToMoveRadio");
    QRadioButton& black = *Find<QRadioButton>(Main(), "BlackToMoveRadio");
    QCheckBox& blackLong = *Find<QCheckBox>(Main(), "BlackQueenSideChk");
    QComboBox& enPassant = *Find<QComboBox>(Main(), "EnPassantCmb");
    QVERIFY(white.isChecked());
    QVERIFY(blackLong.isChecked() && blackLong.isEnabled());
    QVERIFY(Find<QCheckBox>(Main(), "BlackKingSideChk")->isChecked());
    // No white king at home, no pawn that has just moved: greyed out.
    for (const char* name : {"WhiteKingSideChk", "WhiteQueenSideChk"})
        QVERIFY(!Find<QCheckBox>(Main(), name)->isEnabled() && !Find<QCheckBox>(Main(), name)->isChecked());
    QVERIFY(!enPassant.isEnabled());

    // A right given up is a change undo takes back.
    QTest::mouseClick(&blackLong, Qt::LeftButton);
    QCOMPARE(CopiedFen(), QString("r3k2r/1K6/8/8/5Q2/2R5/8/8 w k - 0 1"));
    Data().UndoAct->trigger();
    QCOMPARE(CopiedFen(), QString("r3k2r/1K6/8/8/5Q2/2R5/8/8 w kq - 0 1"));
    QVERIFY(blackLong.isChecked());

    // With Black to move there is no mate of White's to look for, and both
    // commands say so.
    QTest::mouseClick(&black, Qt::LeftButton);
    QCOMPARE(CopiedFen(), QString("r3k2r/1K6/8/8/5Q2/2R5/8/8 b kq - 0 1"));
    FWindows->prompts.ExpectError(QString(kWhiteToMoveNeeded) + ".");
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(Main().SolutionLbl->text(), QString());
    FWindows->Command("AnalysisAct")->trigger();
    const QAbstractItemModel& analysis = *Find<QTreeView>(*FWindows->forms->AnalysisWnd, "AnalysisTree")->model();
    QCOMPARE(analysis.rowCount(), 1);
    QCOMPARE(analysis.index(0, 0).data().toString(), QString(kWhiteToMoveNeeded));
    FWindows->forms->AnalysisWnd->close();

    // En passant on the file of the pawn that has just moved, and only there.
    Paste("4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1");
    QVERIFY(enPassant.isEnabled());
    QCOMPARE(enPassant.currentText(), QString("d"));
    const auto& files = static_cast<const QStandardItemModel&>(*enPassant.model());
    for (int file = 1; file <= 8; ++file)
        QCOMPARE(files.item(file)->isEnabled(), file == 4);
    enPassant.setCurrentIndex(0);
    QCOMPARE(CopiedFen(), QString("4k3/8/8/2PpP3/8/8/8/4K3 w - - 0 1"));
}

void TextCommandsTest::exportOffersTheSolutionOnlyWhenOneIsShown()
{
    PlaceBoard(Main(), BarnesBoard);
    bool solutionOffered = true;
    bool boardStringFirst = false;
    const auto look = [&](QDialog& dialog) {
        solutionOffered = Find<QRadioButton>(dialog, "SolutionRadio")->isEnabled() &&
                          Find<QRadioButton>(dialog, "BothRadio")->isEnabled();
        // Position alone, in the program's own form, comes first.
        boardStringFirst = Find<QRadioButton>(dialog, "PiecesRadio")->isChecked() &&
                           Find<QRadioButton>(dialog, "ProprietaryRadio")->isChecked();
        return int(QDialog::Rejected);
    };
    FWindows->prompts.ExpectDialog("ExportDlgForm", look);
    Data().ExportAct->trigger();
    QVERIFY(!solutionOffered);
    QVERIFY(boardStringFirst);
    Solve();
    FWindows->prompts.ExpectDialog("ExportDlgForm", look);
    Data().ExportAct->trigger();
    QVERIFY(solutionOffered);
    QVERIFY(boardStringFirst);
}

void TextCommandsTest::exportWritesTheChosenTexts()
{
    PlaceBoard(Main(), BarnesBoard);
    Solve();
    const auto choose = [](const char* content, const char* notation) {
        return [content, notation](QDialog& dialog) {
            QTest::mouseClick(Find<QRadioButton>(dialog, content), Qt::LeftButton);
            QTest::mouseClick(Find<QRadioButton>(dialog, notation), Qt::LeftButton);
            QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
            return dialog.result();
        };
    };
    const QString both = FFolder->filePath("problema.txt");
    FWindows->prompts.ExpectDialog("ExportDlgForm", choose("BothRadio", "ChessRadio"));
    FWindows->prompts.ExpectSaveFile(both, "Salva su testo");
    Data().ExportAct->trigger();
    QCOMPARE(ReadAll(both), ReadAll(QString(EXPORT_FIXTURES) + "/both.chess.txt"));

    // The dialog keeps the choice for the next export.
    const QString answer = FFolder->filePath("risposta.txt");
    FWindows->prompts.ExpectDialog("ExportDlgForm", choose("SolutionRadio", "ProprietaryRadio"));
    FWindows->prompts.ExpectSaveFile(answer, "Salva su testo");
    Data().ExportAct->trigger();
    QCOMPARE(ReadAll(answer), ReadAll(QString(EXPORT_FIXTURES) + "/solution.answer.txt"));

    // Cancelled at the choice, nothing is asked further.
    FWindows->prompts.ExpectDialog("ExportDlgForm", [](QDialog&) { return int(QDialog::Rejected); });
    Data().ExportAct->trigger();
}

void TextCommandsTest::figurinesArePrintedAndExported()
{
    PlaceBoard(Main(), BarnesBoard);
    Solve();
    Data().FigurineAct->trigger();
    const QString pdf = FFolder->filePath("figurine.pdf");
    PrintToPdf(pdf);
    QVERIFY(FWindows->prompts.VerifyDone());
    // The figurines are text on the page, not pictures: the text reads them back.
    const QString text = PdfTool("pdftotext", {"-layout", pdf, "-"});
    for (const char* shown : {"1.d4-d5!", "1...\u2654d6-c5 2.d5-d6#", "1...c7-c5 2.\u2657a5-c7#"})
        QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(QString::fromUtf8(shown) + " not in:\n" + text));

    const QString exported = FFolder->filePath("figurine.txt");
    FWindows->prompts.ExpectDialog("ExportDlgForm", [](QDialog& dialog) {
        QTest::mouseClick(Find<QRadioButton>(dialog, "SolutionRadio"), Qt::LeftButton);
        QTest::mouseClick(Find<QRadioButton>(dialog, "ChessRadio"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        return dialog.result();
    });
    FWindows->prompts.ExpectSaveFile(exported, "Salva su testo");
    Data().ExportAct->trigger();
    const QString written = QString::fromUtf8(ReadAll(exported));
    QVERIFY2(written.contains(QString::fromUtf8("1...\u2654d6-c5 2.d5-d6#\n")), qPrintable(written));
    QVERIFY(!written.contains("Rd6"));
}

void TextCommandsTest::printWritesOnePageWithDiagramNumberAuthorAndSolution()
{
    PlaceBoard(Main(), BarnesBoard);
    Find<QLineEdit>(Main(), "NumEdt")->setText("123");
    Find<QLineEdit>(Main(), "AuthorEdt")->setText("B. P. Barnes");
    Solve();
    const QString pdf = FFolder->filePath("problema.pdf");
    PrintToPdf(pdf);
    QVERIFY(FWindows->prompts.VerifyDone());

    const QString text = PdfTool("pdftotext", {"-layout", pdf, "-"});
    for (const char* shown : {"N. 123", "B. P. Barnes", "Matto in 2 mosse", "(8+4)", "Soluzione", "1.d4-d5!",
                              "1...Rd6-c5 2.d5-d6#", "1...c7-c5 2.Aa5-c7#"})
        QVERIFY2(text.contains(shown), qPrintable(QString(shown) + " not in:\n" + text));
    QVERIFY2(PdfTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")), qPrintable(PdfTool("pdfinfo", {pdf})));
    // No picture at all: the diagram is drawn in shapes, sharp at the
    // printer's resolution, and nothing is compressed as a photograph.
    const QStringList images = PdfTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(images.size() == 2, qPrintable(images.join('\n')));
    QVERIFY(!ReadAll(pdf).contains("DCTDecode"));
    // On the page, the window's wooden set shows nowhere: squares white and
    // grey, pieces and text black on white.
    const QImage page = PrintedPage(pdf);
    QVERIFY(!page.isNull());
    int greySquarePixels = 0;
    int colouredPixels = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c == DiagramDarkSquare)
                ++greySquarePixels;
            if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 8)
                ++colouredPixels;
        }
    QCOMPARE(colouredPixels, 0);
    // 32 dark squares of nearly 10 mm, most of them free of pieces: more
    // grey than 16 squares of 9 mm hold.
    const int squarePixels = (9 * PageDpi * 10 / 254) * (9 * PageDpi * 10 / 254);
    QVERIFY2(greySquarePixels > 16 * squarePixels, qPrintable(QString::number(greySquarePixels)));
    // The board shows the solved position again, after the key move.
    QCOMPARE(Main().SolutionLbl->text(), QString(" P d4-d5 "));
    QVERIFY(ShownBoard(Main()) != std::string(BarnesBoard));
}

namespace {

// The pixels darker than the diagram's grey squares in an area of a picture.
int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    return dark;
}

// The inside of a square of a diagram width pixels wide, 1 (a8) to 64 (h1).
QRect SquareOf(int width, int square)
{
    const double frame = width * DiagramFrameShare;
    const double side = (width - 2 * frame) / 8;
    const int row = (square - 1) / 8;
    const int column = (square - 1) % 8;
    return QRect(int(frame + column * side) + 3, int(frame + row * side) + 3, int(side) - 6, int(side) - 6);
}

// The board "r18,D54,R81" as a picture: ink on a8, e4 and h1 only, and the
// caption's text under the diagram.
void CheckDiagramPicture(const QImage& image, int width)
{
    QCOMPARE(image.width(), width);
    QCOMPARE(image.height(), CaptionedDiagramHeight(width));
    for (int square = 1; square <= 64; ++square) {
        const bool piece = square == 1 || square == 37 || square == 64;
        QVERIFY2((DarkPixels(image, SquareOf(width, square)) > 0) == piece, qPrintable(QString::number(square)));
    }
    const QRect caption(0, width + 1, width, image.height() - width - 1);
    QVERIFY(DarkPixels(image, caption.adjusted(0, 0, -width / 2, 0)) > 0);
    QVERIFY(DarkPixels(image, caption.adjusted(width / 2, 0, 0, 0)) > 0);
}

}  // namespace

void TextCommandsTest::theDiagramIsExportedAsPngOrSvgAndCopiedWithItsCaption()
{
    PlaceBoard(Main(), "r18,D54,R81");
    const QString png = FFolder->filePath("diagramma.png");
    FWindows->prompts.ExpectSaveFile(png, "Esporta diagramma");
    FWindows->prompts.ExpectDialog("DiagramSizeDlg", [](QDialog& dialog) {
        static_cast<QInputDialog&>(dialog).setIntValue(808);
        dialog.accept();
        return dialog.result();
    });
    Data().ExportDiagramAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    CheckDiagramPicture(QImage(png), 808);

    const QString svg = FFolder->filePath("diagramma.svg");
    FWindows->prompts.ExpectSaveFile(svg, "Esporta diagramma");
    Data().ExportDiagramAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QSvgRenderer drawing(svg);
    QVERIFY(drawing.isValid());
    QImage rendered(808, CaptionedDiagramHeight(808), QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    drawing.render(&painter);
    painter.end();
    CheckDiagramPicture(rendered, 808);

    // The copy takes the width last chosen.
    Data().CopyDiagramAct->trigger();
    CheckDiagramPicture(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), 808);
}

QTEST_MAIN(TextCommandsTest)
#include "TextCommandsTest.moc"
