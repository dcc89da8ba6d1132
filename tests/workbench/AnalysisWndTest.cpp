// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Analisi completa": started from its command, the analysis of
// a composed problem shown as a problem column, a line chosen and its
// position on the board, the try limit, the note where the engine's rules
// answer otherwise, and the analysis in the export and on the printed page.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QStandardPaths>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "AnalysisWnd.h"
#include "Game.h"
#include "Main.h"
#include "PositionTextU.h"
#include "ModuloDati.h"
#include "TwinReader.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using workbench_test::Find;
using workbench_test::PlaceBoard;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// T. R. Dawson 1922, cooked: 1.Cb2-d3+! and 1.0-0+!
const char* const Dawson1922 =
    "a18,A38,P27,p47,p77,D16,p26,t36,p46,p66,a15,P35,p14,c24,p34,A13,P83,t12,C22,P32,P52,P62,P82,T11,C21,r31,R51,T81";
// White: Kf2, Pb7; Black: Kh1. 1.b8=T! (1.b8=D? stalemate).
const char* const RookPromotion = "P27,R62,r81";

// A cooked three-mover: 1.Dg4-h3! and 1.Dg4-f3!, with set play.
const char* const ThreeMover = "R31,D74,A44,C22,C17,P84,P64,P54,P42,P25,r15,t86,a48,c58,p75,p67,p46,p32,p24";

// The analysis takes longer under the sanitizers than in a user's build.
constexpr int kAnalysisTimeoutMs = 60000;

// The lines of the tree one under the other, each above the lines below it.
QList<QModelIndex> Rows(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    QList<QModelIndex> rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows << index << Rows(model, index);
    }
    return rows;
}

QStringList Lines(const QTreeView& tree)
{
    QStringList lines;
    for (const QModelIndex& index : Rows(*tree.model()))
        lines << index.data().toString();
    return lines;
}

// Chooses the row-th line of the tree, counted as Lines counts them.
void Choose(QTreeView& tree, int row)
{
    tree.setCurrentIndex(Rows(*tree.model()).at(row));
}

QString PdfText(const QString& pdf)
{
    const QString program = QStandardPaths::findExecutable("pdftotext");
    if (program.isEmpty())
        return "<pdftotext missing: install poppler-utils>";
    QProcess process;
    process.start(program, {"-layout", pdf, "-"});
    if (!process.waitForFinished(30000))
        return "<pdftotext failed>";
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class AnalysisWndTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theCookedProblemIsShownAndALineChosenShowsItsPosition();
    void theTryLimitAndTheEngineNote();
    void exportAndPrintHoldTheAnalysis();
    void aChangedBoardForgetsTheAnalysis();
    void anImportedFenKeepsItsEnPassantField();
    void aPastedFenIsAnalysedUnderItsOwnRights();
    void aLineShownIsNoChangeOfTheProblem();
    void anIllegalDiagramIsRefused();
    void aThreeMoverOpensAsATreeAndALineShowsItsPosition();
    void aLongSolvingShowsItsProgressAndStops();
    void aHelpmatesSolutionsAreCountedAndSteppedThrough();
    void eachTwinIsATabShownOnTheBoardAndSolvedOnItsOwn();

private:
    TAnalysisWnd& Window() { return *FWindows->forms->AnalysisWnd; }
    // Runs the command on the board and waits for the analysis.
    void Analyse();

    std::unique_ptr<WorkbenchTestWindows> FWindows;
};

void AnalysisWndTest::init()
{
    FWindows = std::make_unique<WorkbenchTestWindows>();
    FWindows->Start();
}

void AnalysisWndTest::cleanup()
{
    QVERIFY(FWindows->prompts.VerifyDone());
    FWindows.reset();
}

void AnalysisWndTest::Analyse()
{
    FWindows->Command("AnalysisAct")->trigger();
    QVERIFY(Window().isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!Window().Running() && Find<QPushButton>(Window(), "AnalyseBtn")->isEnabled(),
                             kAnalysisTimeoutMs);
}

void AnalysisWndTest::theCookedProblemIsShownAndALineChosenShowsItsPosition()
{
    PlaceBoard(FWindows->Main(), Dawson1922);
    Analyse();
    QCOMPARE(Window().windowTitle(), QString("Analisi completa"));
    QTreeView& list = *Find<QTreeView>(Window(), "AnalysisTree");
    QCOMPARE(Lines(list), (QStringList{"gioco apparente:", "1...Rc1xc2 2.Da6xc4#", "cotto: 2 chiavi", "1.Cb2-d3+!",
                                       "1...Rc1xc2 2.Da6xc4#", "1.0-0+!", "1...Rc1xc2 2.Da6xc4#",
                                       "1.Cb2xa4+? ma 1...Ta2-b2!", "1.Cb2-d1+? ma 1...Ta2-b2!",
                                       "1.Cb1-d2+? ma 1...Ta2xa1!"}));
    // Both keys mate in two, as the engine says: no note.
    QVERIFY(Find<QLabel>(Window(), "EngineNoteLbl")->isHidden());

    // The castling key: king on g1, rook on f1.
    Choose(list, 5);
    std::string board = ShownBoard(FWindows->Main());
    QVERIFY2(board.find("R71") != std::string::npos && board.find("T61") != std::string::npos, board.c_str());
    // Its variation: the black king on c2, the queen mating on c4.
    Choose(list, 6);
    board = ShownBoard(FWindows->Main());
    QVERIFY2(board.find("r32") != std::string::npos && board.find("D34") != std::string::npos, board.c_str());
    // Set play: Black moves first in the diagram.
    Choose(list, 1);
    board = ShownBoard(FWindows->Main());
    QVERIFY2(board.find("R51") != std::string::npos && board.find("r32") != std::string::npos, board.c_str());
    // A try with its refutation.
    Choose(list, 9);
    board = ShownBoard(FWindows->Main());
    QVERIFY2(board.find("C42") != std::string::npos && board.find("t11") != std::string::npos, board.c_str());
}

void AnalysisWndTest::theTryLimitAndTheEngineNote()
{
    PlaceBoard(FWindows->Main(), RookPromotion);
    Analyse();
    QTreeView& list = *Find<QTreeView>(Window(), "AnalysisTree");
    QCOMPARE(Lines(list).mid(0, 3),
             (QStringList{"1.b7-b8=T! minaccia: 2.Tb8-h8#", "non difese: 1...Rh1-h2", "1.Rf2-g3? ma 1...Rh1-g1!"}));
    // The engine knows no promotion to a rook: the window says why it differs.
    QLabel& note = *Find<QLabel>(Window(), "EngineNoteLbl");
    QVERIFY(!note.isHidden());
    QVERIFY2(note.text().contains("il bianco non matta in 2 mosse"), qPrintable(note.text()));

    Find<QSpinBox>(Window(), "TryLimitEdt")->setValue(2);
    QTest::mouseClick(Find<QPushButton>(Window(), "AnalyseBtn"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Window().Running() && Find<QPushButton>(Window(), "AnalyseBtn")->isEnabled(),
                             kAnalysisTimeoutMs);
    QVERIFY2(Lines(list).contains("1.Rf2-f3? ma 1...Rh1-g1! 1...Rh1-h2!"), qPrintable(Lines(list).join('\n')));
    // The promoted rook shows on the board.
    Choose(list, 0);
    QVERIFY2(ShownBoard(FWindows->Main()).find("T28") != std::string::npos, ShownBoard(FWindows->Main()).c_str());
}

void AnalysisWndTest::exportAndPrintHoldTheAnalysis()
{
    PlaceBoard(FWindows->Main(), RookPromotion);
    Analyse();
    // The board shows the key's position; the export and the page show the problem's.
    Choose(*Find<QTreeView>(Window(), "AnalysisTree"), 0);
    const std::string keyShown = ShownBoard(FWindows->Main());
    QTemporaryDir folder;
    const QString text = folder.filePath("analisi.txt");
    FWindows->prompts.ExpectDialog("ExportDlgForm", [](QDialog& dialog) {
        QTest::mouseClick(Find<QRadioButton>(dialog, "PiecesRadio"), Qt::LeftButton);
        QTest::mouseClick(Find<QRadioButton>(dialog, "ChessRadio"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        return dialog.result();
    });
    FWindows->prompts.ExpectSaveFile(text, "Salva su testo");
    FWindows->Data().ExportAct->trigger();
    QFile file(text);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString exported = QString::fromUtf8(file.readAll());
    QVERIFY2(exported.startsWith("8/1P6/8/8/8/8/5K2/7k w - - 0 1\nAnalisi completa: Matto in 2 mosse (#2)\n"
                                 "1.b7-b8=T! minaccia: 2.Tb8-h8#\n"),
             qPrintable(exported));
    QCOMPARE(ShownBoard(FWindows->Main()), keyShown);
    QVERIFY2(exported.contains("1.b7-b8=C? ma 1...Rh1-h2!\n"), qPrintable(exported));

    const QString pdf = folder.filePath("problema.pdf");
    FWindows->prompts.ExpectDialog("PrintDialog", [&pdf](QDialog& dialog) {
        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    FWindows->Data().PrintAct->trigger();
    const QString printed = PdfText(pdf);
    // The page of the problem, with its count of pieces and the analysis.
    for (const char* shown : {"(2+1)", "Analisi completa", "1.b7-b8=T! minaccia: 2.Tb8-h8#", "1.Rf2-g3? ma 1...Rh1-g1!"})
        QVERIFY2(printed.contains(shown), qPrintable(QString(shown) + " not in:\n" + printed));
    QCOMPARE(ShownBoard(FWindows->Main()), keyShown);
}

void AnalysisWndTest::aChangedBoardForgetsTheAnalysis()
{
    PlaceBoard(FWindows->Main(), RookPromotion);
    Analyse();
    QVERIFY(!Window().ShownLines().empty());
    // The board placed by hand has changes; they are given up.
    FWindows->prompts.ExpectSaveChanges(ui::SaveChoice::Discard);
    FWindows->Data().NewAct->trigger();
    QVERIFY(Window().ShownLines().empty());
    QCOMPARE(Find<QTreeView>(Window(), "AnalysisTree")->model()->rowCount(), 0);
}

void AnalysisWndTest::anImportedFenKeepsItsEnPassantField()
{
    // Black has just played g7-g5: 1.fxg6 e.p.! threatens 2.Ta8#.
    FWindows->Main().ChangeBoard(
        [](TBoard& board) { ImportPositionText(board, "6k1/8/5K2/R4Pp1/8/8/8/8 w - g6 0 1"); });
    Analyse();
    QTreeView& list = *Find<QTreeView>(Window(), "AnalysisTree");
    QVERIFY2(Lines(list).contains("1.f5xg6 e.p.! minaccia: 2.Ta5-a8#"), qPrintable(Lines(list).join('\n')));
    QVERIFY(Find<QLabel>(Window(), "EngineNoteLbl")->isHidden());

    // Once the board changes it states no en passant: with a black pawn
    // added on h7 the capture is gone, where the engine, deciding by the
    // placement, still takes.
    PlaceBoard(FWindows->Main(), "P65,p75,p87,r78,R66,T15");
    Analyse();
    for (const QString& line : Lines(list))
        QVERIFY2(!line.contains("e.p."), qPrintable(Lines(list).join('\n')));
}

void AnalysisWndTest::aPastedFenIsAnalysedUnderItsOwnRights()
{
    // Dawson's problem stated without castling: sound, whatever the
    // collection problem chosen before it allowed.
    QApplication::clipboard()->setText("b1B5/1P1p2p1/Qprp1p2/b1P5/pnp5/B6P/rNP1PP1P/RNk1K2R w - - 0 1");
    FWindows->prompts.ExpectDialog("ImportDlgForm", [](QDialog& dialog) {
        QTest::mouseClick(Find<QPushButton>(dialog, "OKBtn"), Qt::LeftButton);
        return dialog.result();
    });
    FWindows->Data().PasteAct->trigger();
    Analyse();
    const QStringList lines = Lines(*Find<QTreeView>(Window(), "AnalysisTree"));
    QVERIFY2(lines.contains("1.Cb2-d3+!") && !lines.contains("1.0-0+!") && !lines.contains("cotto: 2 chiavi"),
             qPrintable(lines.join('\n')));
}

void AnalysisWndTest::aLineShownIsNoChangeOfTheProblem()
{
    PlaceBoard(FWindows->Main(), RookPromotion);
    const std::string problem = ShownBoard(FWindows->Main());
    Analyse();
    QTreeView& list = *Find<QTreeView>(Window(), "AnalysisTree");
    QCOMPARE(Lines(list).mid(0, 2), (QStringList{"1.b7-b8=T! minaccia: 2.Tb8-h8#", "non difese: 1...Rh1-h2"}));
    // The line that is no defence plays its move and the mate after it,
    // as every other line does.
    Choose(list, 1);
    QCOMPARE(ShownBoard(FWindows->Main()), std::string("r82,T88,R62"));
    Choose(list, 0);
    QCOMPARE(ShownBoard(FWindows->Main()), std::string("r81,T28,R62"));
    // Closed, the window leaves the board showing the problem.
    Window().close();
    QCOMPARE(ShownBoard(FWindows->Main()), problem);
    QCOMPARE(FWindows->Main().Problem().ProblemPosition().BoardToString(), problem);

    // Undo never sees a line: it goes back to the empty board and forth to
    // the problem.
    Analyse();
    Choose(list, 0);
    FWindows->Data().UndoAct->trigger();
    QCOMPARE(ShownBoard(FWindows->Main()), std::string());
    FWindows->Data().RedoAct->trigger();
    QCOMPARE(ShownBoard(FWindows->Main()), problem);

    // A line without moves shows the problem again.
    PlaceBoard(FWindows->Main(), Dawson1922);
    const std::string dawson = ShownBoard(FWindows->Main());
    Analyse();
    Choose(list, 3);
    QVERIFY(ShownBoard(FWindows->Main()) != dawson);
    QCOMPARE(Lines(list).at(2), QString("cotto: 2 chiavi"));
    Choose(list, 2);
    QCOMPARE(ShownBoard(FWindows->Main()), dawson);
}

void AnalysisWndTest::anIllegalDiagramIsRefused()
{
    // Black's king on e8 in check from the rook on e1, White to move.
    PlaceBoard(FWindows->Main(), "r58,p27,T51,R11");
    Analyse();
    // The solver refuses it, for every stipulation.
    QCOMPARE(Lines(*Find<QTreeView>(Window(), "AnalysisTree")),
             QStringList{QString::fromStdString(RefusalText(TRefusal::SideNotToMoveInCheck))});
    QVERIFY(Find<QLabel>(Window(), "EngineNoteLbl")->isHidden());
}

void AnalysisWndTest::aHelpmatesSolutionsAreCountedAndSteppedThrough()
{
    // V. Bron, Betinsh MT 1967: the four promotions of the pawn on d7.
    FWindows->Main().ChangeStipulation(*ReadStipulation("h#2").Value);
    PlaceBoard(FWindows->Main(), "r57,d22,t67,a71,a14,c34,c15,p76,R16,T18,P47");
    Analyse();
    QTreeView& tree = *Find<QTreeView>(Window(), "AnalysisTree");
    const QAbstractItemModel& model = *tree.model();
    QStringList top;
    for (int row = 0; row < model.rowCount(); ++row)
        top << model.index(row, 0).data().toString();
    QCOMPARE(top.value(0), QString("4 soluzioni"));
    // The solving reports its first moves and positions as it goes.
    const QString progress = Find<QLabel>(Window(), "ProgressLbl")->text();
    QVERIFY2(progress.startsWith("prime mosse ") && !progress.startsWith("prime mosse 0"), qPrintable(progress));
    const int bishop = static_cast<int>(top.indexOf("1.Aa4-b3 d7-d8=A 2.Re7-f8 Ad8-f6#"));
    QVERIFY2(bishop > 0 && top.size() == 5, qPrintable(top.join('\n')));

    // Below a solution its half-moves, one a row: chosen, each shows the
    // position it leads to, and the arrow key steps on to the next.
    const QModelIndex solution = model.index(bishop, 0);
    QVERIFY(tree.isExpanded(solution));
    QCOMPARE(model.rowCount(solution), 4);
    QCOMPARE(model.index(1, 0, solution).data().toString(), QString("1...d7-d8=A"));
    tree.setFocus();
    tree.setCurrentIndex(model.index(1, 0, solution));
    std::string board = ShownBoard(FWindows->Main());
    QVERIFY2(board.find("A48") != std::string::npos && board.find("a23") != std::string::npos, board.c_str());
    QTest::keyClick(&tree, Qt::Key_Down);
    QCOMPARE(tree.currentIndex().data().toString(), QString("2.Re7-f8"));
    board = ShownBoard(FWindows->Main());
    QVERIFY2(board.find("r68") != std::string::npos && board.find("A48") != std::string::npos, board.c_str());
    QTest::keyClick(&tree, Qt::Key_Down);
    QCOMPARE(tree.currentIndex().data().toString(), QString("2...Ad8-f6#"));
    QVERIFY2(ShownBoard(FWindows->Main()).find("A66") != std::string::npos, ShownBoard(FWindows->Main()).c_str());
    // The export carries the count and every solution.
    const std::vector<std::string> lines = Window().ShownLines();
    QVERIFY(std::find(lines.begin(), lines.end(), "4 soluzioni") != lines.end());
    QVERIFY(std::find(lines.begin(), lines.end(), "1.Db2-g7 d7-d8=C 2.Re7-f8 Cd8-c6#") != lines.end());
}

void AnalysisWndTest::aThreeMoverOpensAsATreeAndALineShowsItsPosition()
{
    FWindows->Main().ChangeStipulation(*ReadStipulation("#3").Value);
    PlaceBoard(FWindows->Main(), ThreeMover);
    Analyse();
    QCOMPARE(Find<QLabel>(Window(), "StipulationLbl")->text(), QString("#3 — Matto in 3 mosse"));
    QTreeView& tree = *Find<QTreeView>(Window(), "AnalysisTree");
    const QAbstractItemModel& model = *tree.model();
    QStringList top;
    for (int row = 0; row < model.rowCount(); ++row)
        top << model.index(row, 0).data().toString();
    QVERIFY2(top.contains("cotto: 2 chiavi") && top.contains("gioco apparente:"), qPrintable(top.join('\n')));
    const int keyRow = static_cast<int>(top.indexOf("1.Dg4-h3! minaccia: 2.Dh3-b3 (in 2)"));
    QVERIFY2(keyRow >= 0, qPrintable(top.join('\n')));

    // The keys open on their defences; a defence opens on White's
    // continuation, which holds the threat of the last move.
    const QModelIndex key = model.index(keyRow, 0);
    QVERIFY(tree.isExpanded(key));
    QModelIndex defence;
    for (int row = 0; row < model.rowCount(key); ++row)
        if (model.index(row, 0, key).data().toString() == "1...Th6xh4")
            defence = model.index(row, 0, key);
    QVERIFY(defence.isValid());
    QVERIFY(!tree.isExpanded(defence));
    tree.expand(defence);
    QVERIFY(tree.isExpanded(defence));
    const QModelIndex continuation = model.index(0, 0, defence);
    QCOMPARE(continuation.data().toString(), QString("2.Dh3-f1 minaccia: 3.Ca7-c6#"));
    QVERIFY(model.rowCount(continuation) > 0);
    tree.collapse(defence);
    QVERIFY(!tree.isExpanded(defence));

    // Chosen, a line shows its position on the main board: the queen gone
    // to h3 and on to f1, the black rook on h4.
    tree.setCurrentIndex(continuation);
    const std::string board = ShownBoard(FWindows->Main());
    QVERIFY2(board.find("D61") != std::string::npos && board.find("t84") != std::string::npos, board.c_str());
    tree.setCurrentIndex(key);
    QVERIFY2(ShownBoard(FWindows->Main()).find("D83") != std::string::npos, ShownBoard(FWindows->Main()).c_str());
    // The export carries the whole column and names the stipulation.
    const std::vector<std::string> lines = Window().ShownLines();
    QVERIFY(std::find(lines.begin(), lines.end(), "cotto: 2 chiavi") != lines.end());
    QVERIFY(std::any_of(lines.begin(), lines.end(),
                        [](const std::string& line) { return line.find("2.Dh3-f1") != std::string::npos; }));
}

void AnalysisWndTest::aLongSolvingShowsItsProgressAndStops()
{
    // Twelve moves of this position take far longer than any test.
    FWindows->Main().ChangeStipulation(*ReadStipulation("#12").Value);
    PlaceBoard(FWindows->Main(), ThreeMover);
    FWindows->Command("AnalysisAct")->trigger();
    QVERIFY(Window().Running());
    QLabel& progress = *Find<QLabel>(Window(), "ProgressLbl");
    // The time goes on while the first moves are worked out.
    QTRY_VERIFY_WITH_TIMEOUT(progress.text().contains(QRegularExpression("(prima mossa in corso|prime mosse \\d+ di "
                                                                         "\\d+ — [\\d.]+ posizioni) — [1-9]\\d*,\\d s")),
                             20000);
    QVERIFY(Window().Running());
    QPushButton& stop = *Find<QPushButton>(Window(), "StopBtn");
    QVERIFY(stop.isEnabled());
    QTest::mouseClick(&stop, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Window().Running() && Find<QPushButton>(Window(), "AnalyseBtn")->isEnabled(), 10000);
    QVERIFY(!stop.isEnabled());
    const std::vector<std::string> lines = Window().ShownLines();
    QVERIFY(!lines.empty());
    QCOMPARE(lines.back(), std::string("analisi interrotta"));
    QVERIFY(Lines(*Find<QTreeView>(Window(), "AnalysisTree")).endsWith("analisi interrotta"));
}

void AnalysisWndTest::eachTwinIsATabShownOnTheBoardAndSolvedOnItsOwn()
{
    // V. Bron, Magyar Sakkélet 1965: h#2 with three continued twins; d) has
    // three solutions.
    PlaceBoard(FWindows->Main(), "R52,T87,C54,C53,r56,d25,c34");
    FWindows->Main().TakeProblem(FWindows->Main().Problem().Board(), "3244", "", *ReadStipulation("h#2").Value,
                                 {ReadTwin("b", "Continued move h7 a7"), ReadTwin("c", "Continued move b5 a6"),
                                  ReadTwin("d", "Continued move a6 a1")});
    Analyse();
    const QTabBar& twins = *Find<QTabBar>(Window(), "TwinsBar");
    QVERIFY(twins.isVisible());
    QStringList tabs;
    for (int i = 0; i < twins.count(); ++i)
        tabs << twins.tabText(i);
    QCOMPARE(tabs, (QStringList{"a) diagramma", "b) Continued move h7 a7", "c) Continued move b5 a6",
                                "d) Continued move a6 a1"}));
    QTreeView& tree = *Find<QTreeView>(Window(), "AnalysisTree");
    const auto top = [&tree] {
        QStringList lines;
        for (int row = 0; row < tree.model()->rowCount(); ++row)
            lines << tree.model()->index(row, 0).data().toString();
        return lines;
    };
    QCOMPARE(top(), (QStringList{"1 soluzione", "1.Db5-f5 Ce3-d5 2.Cc4-e5 Cd5-c7#"}));
    // The diagram is the problem itself: nothing is shown over it.
    QCOMPARE(ShownBoard(FWindows->Main()), FWindows->Main().Problem().ProblemPosition().BoardToString());

    // Chosen, the last twin is on the board and solved under its changes,
    // each before it made too.
    Find<QTabBar>(Window(), "TwinsBar")->setCurrentIndex(3);
    QTRY_VERIFY_WITH_TIMEOUT(!Window().Running() && Find<QPushButton>(Window(), "AnalyseBtn")->isEnabled(),
                             kAnalysisTimeoutMs);
    std::string board = ShownBoard(FWindows->Main());
    QVERIFY2(board.find("d11") != std::string::npos && board.find("T17") != std::string::npos, board.c_str());
    QCOMPARE(top().value(0), QString("3 soluzioni"));
    QVERIFY2(top().contains("1.Da1-f6 Ta7-d7 2.Cc4-e5 Ce4-c5#"), qPrintable(top().join('\n')));
    // The export and the page name the twin the column belongs to.
    const std::vector<std::string> shown = Window().ShownLines();
    QCOMPARE(QString::fromStdString(shown.at(0)), QString("gemello d) Continued move a6 a1"));
    QCOMPARE(QString::fromStdString(shown.at(1)), QString("3 soluzioni"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath("gemello.pdf");
    FWindows->prompts.ExpectDialog("PrintDialog", [&pdf](QDialog& dialog) {
        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    FWindows->Data().PrintAct->trigger();
    const QString printed = PdfText(pdf);
    // The page shows the twin's position (4+3, the pieces counted on it)
    // and its solutions.
    for (const char* line : {"(4+3)", "gemello d) Continued move a6 a1", "3 soluzioni", "1.Da1-f6 Ta7-d7 2.Cc4-e5 Ce4-c5#"})
        QVERIFY2(printed.contains(line), qPrintable(QString(line) + " not in:\n" + printed));
    // A half-move of its solution is played from the twin's position.
    const QModelIndex solution = tree.model()->index(top().indexOf("1.Da1-f6 Ta7-d7 2.Cc4-e5 Ce4-c5#"), 0);
    tree.setCurrentIndex(tree.model()->index(0, 0, solution));
    board = ShownBoard(FWindows->Main());
    QVERIFY2(board.find("d66") != std::string::npos && board.find("T17") != std::string::npos, board.c_str());
    // The problem itself stays as it was.
    QVERIFY(FWindows->Main().Problem().ProblemPosition().BoardToString().find("d25") != std::string::npos);
}

QTEST_MAIN(AnalysisWndTest)
#include "AnalysisWndTest.moc"
