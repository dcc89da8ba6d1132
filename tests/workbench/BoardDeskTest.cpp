// SPDX-License-Identifier: GPL-3.0-or-later
// The board's desk: the menu of a square, the board seen from Black's side,
// the move shown outlined, stepping with the arrow keys and the figurines.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QToolButton>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "AnalysisWnd.h"
#include "BoardViewU.h"
#include "ExportTextU.h"
#include "GfxPictures.h"
#include "ImageU.h"
#include "Main.h"
#include "ModuloDati.h"
#include "PositionTextU.h"
#include "Settings.h"
#include "WindowPlacement.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using workbench_test::Drag;
using workbench_test::Find;
using workbench_test::PlaceBoard;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// White: Qb8, Kd3; Black: Ka3. Kc3, and Ka2 Qb2# or Ka4 Qb4#.
const char* const KingWalk = "r13,D28,R43";

uint8_t Square(const char* name)
{
    return XYToSquare(name[0] - 'a' + 1, name[1] - '0');
}

std::string Placement(const TBoard& board)
{
    const std::string fen = BoardToFen(board);
    return fen.substr(0, fen.find(' '));
}

}  // namespace

class BoardDeskTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theSquareMenuPutsAnyPieceAndUndoTakesItBack();
    void theSquareMenuRefusesWhatTheSetCannotGive();
    void aFlippedBoardDrawsDragsAndIsKept();
    void theMoveShownIsOutlinedAndTheArrowsStep();
    void figurinesNameThePiecesOfExportAndAnalysis();
    void theOtherWindowsComeBackWhereTheyWereLeft();
    void theArrowsStepThroughALineOfTheAnalysis();

private:
    TMainFrm& Main() { return FWindows->Main(); }
    TClasseDati& Data() { return FWindows->Data(); }
    // The middle of a square as the board shows it.
    QPoint SquarePoint(const char* name);
    // Right click on the square, and the menu that opens there.
    QMenu* OpenSquareMenu(const char* name);
    void ChooseInMenu(QMenu* menu, const char* action);
    // The colour drawn at a pixel of the board image.
    QColor Pixel(QPoint point) const { return FWindows->Main().ChessBoardImg->Picture.pixelColor(point); }
    // Whether the square's edge shows the outline of the move shown.
    bool Outlined(const char* name);
    void Solve();

    std::unique_ptr<WorkbenchTestWindows> FWindows;
};

void BoardDeskTest::init()
{
    FWindows = std::make_unique<WorkbenchTestWindows>();
    FWindows->Start();
}

void BoardDeskTest::cleanup()
{
    FWindows.reset();
}

QPoint BoardDeskTest::SquarePoint(const char* name)
{
    const TRect square = SquareRect(Main().ViewGfx, Main().Board, Square(name));
    return QPoint(static_cast<int>(square.Left + square.Width / 2), static_cast<int>(square.Top + square.Height / 2));
}

QMenu* BoardDeskTest::OpenSquareMenu(const char* name)
{
    TImage* board = Main().ChessBoardImg;
    const QPoint point = SquarePoint(name);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, point, board->mapToGlobal(point));
    QApplication::sendEvent(board, &rightClick);
    QMenu* menu = Find<QMenu>(Main(), "SquareMenu");
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        qWarning("the square menu did not open");
    return menu;
}

void BoardDeskTest::ChooseInMenu(QMenu* menu, const char* action)
{
    QAction* entry = menu->findChild<QAction*>(action);
    QVERIFY2(entry != nullptr, action);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    QTRY_VERIFY(!menu->isVisible());
}

bool BoardDeskTest::Outlined(const char* name)
{
    const TRect square = SquareRect(Main().ViewGfx, Main().Board, Square(name));
    const QColor edge =
        Pixel(QPoint(static_cast<int>(square.Left + 1), static_cast<int>(square.Top + square.Height / 2)));
    return edge.green() > 2 * edge.red() && edge.green() > 2 * edge.blue();
}

void BoardDeskTest::Solve()
{
    FWindows->prompts.ExpectDialog("ShowSolFrm", [](QDialog& dialog) {
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitBtn"), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
}

void BoardDeskTest::theSquareMenuPutsAnyPieceAndUndoTakesItBack()
{
    // The twelve pieces with their pictures and "vuota", then the copies and the paste.
    QMenu* menu = OpenSquareMenu("d4");
    QStringList entries;
    for (QAction* action : menu->actions())
        entries << (action->isSeparator() ? "-" : action->text().remove('&'));
    QCOMPARE(entries, QStringList({"Re bianco", "Donna bianca", "Torre bianca", "Alfiere bianco", "Cavallo bianco",
                                   "Pedone bianco", "-", "Re nero", "Donna nera", "Torre nera", "Alfiere nero",
                                   "Cavallo nero", "Pedone nero", "-", "vuota", "-", "Copia come FEN",
                                   "Copia come scacchiera", "Copia diagramma", "Incolla posizione..."}));
    QVERIFY(!menu->findChild<QAction*>("SquareQAct")->icon().isNull());
    menu->close();

    // Each of the twelve onto its square: a second white queen and a third
    // black knight take pawns' places.
    const struct {
        const char* square;
        const char* action;
    } placed[] = {{"e1", "SquareKAct"}, {"d1", "SquareQAct"}, {"h5", "SquareQAct"}, {"a1", "SquareRAct"},
                  {"c1", "SquareBAct"}, {"b1", "SquareNAct"}, {"e2", "SquarePAct"}, {"e8", "SquarekAct"},
                  {"d8", "SquareqAct"}, {"a8", "SquarerAct"}, {"c8", "SquarebAct"}, {"b8", "SquarenAct"},
                  {"g8", "SquarenAct"}, {"f6", "SquarenAct"}, {"e7", "SquarepAct"}};
    for (const auto& p : placed)
        ChooseInMenu(OpenSquareMenu(p.square), p.action);
    QCOMPARE(Placement(Main().Problem().Board()), std::string("rnbqk1n1/4p3/5n2/7Q/8/8/4P3/RNBQK3"));
    // The board string the document writes reads back as the same position.
    TBoard readBack;
    ImportPositionText(readBack, ShownBoard(Main()));
    QCOMPARE(Placement(readBack), Placement(Main().Problem().Board()));
    // The promoted queen is drawn as the other one: d1, h5 and f1 are light squares alike.
    const auto drawn = [this](const char* name) {
        const TRect r = SquareRect(Main().ViewGfx, Main().Board, Square(name));
        return Main().ChessBoardImg->Picture.copy(static_cast<int>(r.Left), static_cast<int>(r.Top),
                                                  static_cast<int>(r.Width), static_cast<int>(r.Height));
    };
    QCOMPARE(drawn("h5"), drawn("d1"));
    QVERIFY(drawn("f1") != drawn("d1"));
    QVERIFY(Main().isWindowModified());

    // A piece onto an occupied square replaces it; "vuota" empties a square.
    ChooseInMenu(OpenSquareMenu("h5"), "SquarerAct");
    ChooseInMenu(OpenSquareMenu("e2"), "SquareEmptyAct");
    QCOMPARE(Placement(Main().Problem().Board()), std::string("rnbqk1n1/4p3/5n2/7r/8/8/8/RNBQK3"));

    // Undo takes each change back as it takes back a drag; redo makes it again.
    Data().UndoAct->trigger();
    QCOMPARE(Placement(Main().Problem().Board()), std::string("rnbqk1n1/4p3/5n2/7r/8/8/4P3/RNBQK3"));
    Data().UndoAct->trigger();
    QCOMPARE(Placement(Main().Problem().Board()), std::string("rnbqk1n1/4p3/5n2/7Q/8/8/4P3/RNBQK3"));
    Data().RedoAct->trigger();
    QCOMPARE(Placement(Main().Problem().Board()), std::string("rnbqk1n1/4p3/5n2/7r/8/8/4P3/RNBQK3"));
}

void BoardDeskTest::theSquareMenuRefusesWhatTheSetCannotGive()
{
    // A pawn is offered on no square of the first or last rank.
    for (const char* square : {"a1", "h8"}) {
        QMenu* menu = OpenSquareMenu(square);
        QVERIFY(!menu->findChild<QAction*>("SquarePAct")->isEnabled());
        QVERIFY(!menu->findChild<QAction*>("SquarepAct")->isEnabled());
        QVERIFY(menu->findChild<QAction*>("SquareQAct")->isEnabled());
        menu->close();
    }
    QVERIFY(OpenSquareMenu("a2")->findChild<QAction*>("SquarepAct")->isEnabled());
    Find<QMenu>(Main(), "SquareMenu")->close();

    // A second king is refused with the reason, the board as it was.
    ChooseInMenu(OpenSquareMenu("e1"), "SquareKAct");
    const TBoard before = Main().Problem().Board();
    FWindows->prompts.ExpectError("Non si può mettere Re bianco in e4: il bianco ha già il suo re in e1.");
    ChooseInMenu(OpenSquareMenu("e4"), "SquareKAct");
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(Main().Problem().Board() == before);
    // Off the squares (the frame with the coordinates) the menu holds only
    // the copies and the paste.
    TImage* board = Main().ChessBoardImg;
    const QPoint frame(static_cast<int>(Main().Board.Left + 2), static_cast<int>(Main().Board.Top + 2));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, frame, board->mapToGlobal(frame));
    QApplication::sendEvent(board, &rightClick);
    QMenu* menu = Find<QMenu>(Main(), "SquareMenu");
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->actions(),
             QList<QAction*>({Data().CopyFenAct, Data().CopyBoardAct, Data().CopyDiagramAct, Data().PasteAct}));
    menu->close();
}

void BoardDeskTest::aFlippedBoardDrawsDragsAndIsKept()
{
    PlaceBoard(Main(), "R51");
    const QPoint e1Before = SquarePoint("e1");
    Data().FlipAct->trigger();
    QVERIFY(Main().Flipped());
    QVERIFY(Data().FlipAct->isChecked());
    // e1 is now where d8 was, near the top.
    QCOMPARE(SquarePoint("d8"), e1Before);
    QVERIFY(SquarePoint("e1").y() < SquarePoint("e8").y());

    // The coordinates follow: the letter printed above h stands above the
    // left file, the number beside 1 at the top.
    TGfxPictures pictures;
    LoadGfxPictures(Main().Gfx, Main().GfxFolder, pictures);
    const QImage& picture = pictures.ChessboardBitmap;
    const TGfxSet& gfx = Main().ViewGfx;
    const QPoint corner(static_cast<int>(Main().Board.Left), static_cast<int>(Main().Board.Top));
    const QImage shown = Main().ChessBoardImg->Picture.convertToFormat(QImage::Format_RGB32);
    const QImage original = picture.convertToFormat(QImage::Format_RGB32);
    const QRect aboveLeftFile(gfx.ChessboardLeftBorder, 0, gfx.SquareWidth, gfx.ChessboardTopBorder);
    const QRect aboveRightFile = aboveLeftFile.translated(7 * gfx.SquareWidth, 0);
    QVERIFY(original.copy(aboveLeftFile) != original.copy(aboveRightFile));
    QCOMPARE(shown.copy(aboveLeftFile.translated(corner)), original.copy(aboveRightFile));
    const QRect besideTopRank(0, gfx.ChessboardTopBorder, gfx.ChessboardLeftBorder, gfx.SquareHeight);
    const QRect besideBottomRank = besideTopRank.translated(0, 7 * gfx.SquareHeight);
    QCOMPARE(shown.copy(besideTopRank.translated(corner)), original.copy(besideBottomRank));

    // A drag on the flipped board lands on the square under the mouse.
    Drag(Main().ChessBoardImg, SquarePoint("e1"), Main().ChessBoardImg, SquarePoint("h8"));
    QCOMPARE(ShownBoard(Main()), std::string("R88"));
    QCOMPARE(Main().SquareAt(SquarePoint("h8").x(), SquarePoint("h8").y()), Square("h8"));

    // Kept in the settings: the next start shows Black's side at the bottom.
    FWindows->forms.reset();
    QCOMPARE(ui::Settings().ReadString("1.0", "Flipped"), QString("1"));
    FWindows->Start();
    QVERIFY(Main().Flipped());
    QVERIFY(Data().FlipAct->isChecked());
    Data().FlipAct->trigger();
    QVERIFY(!Main().Flipped());
    QCOMPARE(ui::Settings().ReadString("1.0", "Flipped"), QString("0"));
}

void BoardDeskTest::theMoveShownIsOutlinedAndTheArrowsStep()
{
    PlaceBoard(Main(), KingWalk);
    Solve();
    // After the key Kd3-c3 its squares are outlined, no others.
    QVERIFY(Outlined("d3"));
    QVERIFY(Outlined("c3"));
    QVERIFY(!Outlined("a3"));
    QVERIFY(!Outlined("b8"));

    // Right steps on to Black's reply and White's mate, left back; the
    // keys go to the board, not to the edits.
    Main().ChessBoardImg->setFocus();
    QTest::keyClick(Main().ChessBoardImg, Qt::Key_Right);
    QVERIFY(Main().Move2Btn->isChecked());
    QVERIFY(Outlined("a3"));
    QVERIFY(!Outlined("d3"));
    QTest::keyClick(Main().ChessBoardImg, Qt::Key_Right);
    QVERIFY(Main().Move3Btn->isChecked());
    QVERIFY(Outlined("b8"));
    // Past the last step nothing happens.
    QTest::keyClick(Main().ChessBoardImg, Qt::Key_Right);
    QVERIFY(Main().Move3Btn->isChecked());
    QTest::keyClick(Main().ChessBoardImg, Qt::Key_Left);
    QTest::keyClick(Main().ChessBoardImg, Qt::Key_Left);
    QVERIFY(Main().Move1Btn->isChecked());
    QTest::keyClick(Main().ChessBoardImg, Qt::Key_Left);
    QVERIFY(Main().NoMoveBtn->isChecked());
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
    // The problem's own position shows no move.
    QVERIFY(!Outlined("d3"));
    QVERIFY(!Outlined("c3"));
    QVERIFY(!Main().ShownMove());

    // In the author's field the arrows move the cursor.
    auto* author = Find<QLineEdit>(Main(), "AuthorEdt");
    author->setText("Loyd");
    author->setFocus();
    author->setCursorPosition(4);
    QTest::keyClick(author, Qt::Key_Left);
    QCOMPARE(author->cursorPosition(), 3);
    QVERIFY(Main().NoMoveBtn->isChecked());

    // A change of the board forgets the move shown.
    QTest::mouseClick(Main().Move1Btn, Qt::LeftButton);
    QVERIFY(Main().ShownMove());
    ChooseInMenu(OpenSquareMenu("h1"), "SquareEmptyAct");
    QVERIFY(!Main().ShownMove());
    QVERIFY(!Outlined("c3"));
}

void BoardDeskTest::figurinesNameThePiecesOfExportAndAnalysis()
{
    // The function that writes a move's piece, in either notation.
    QCOMPARE(AlgebraicMove("D2858"), std::string("Db8-e8"));
    QCOMPARE(AlgebraicMove("D2858", TPieceNotation::Figurines), std::string("\u2655b8-e8"));
    QCOMPARE(AlgebraicMove("!C4748", TPieceNotation::Figurines), std::string("d7-d8=\u2658"));
    QCOMPARE(AlgebraicMove("P5254", TPieceNotation::Figurines), std::string("e2-e4"));

    PlaceBoard(Main(), KingWalk);
    Solve();
    TAnalysisWnd& analysis = *FWindows->forms->AnalysisWnd;
    FWindows->Command("AnalysisAct")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!analysis.ShownLines().empty(), 20000);
    QVERIFY(analysis.ShownLines().front().find("Rd3-c3") != std::string::npos);

    QVERIFY(!Data().FigurineAct->isChecked());
    Data().FigurineAct->trigger();
    QCOMPARE(Data().PieceNotation(), TPieceNotation::Figurines);
    QCOMPARE(ui::Settings().ReadString("1.0", "Figurines"), QString("1"));
    // The analysis shown is written again, in its list too.
    QVERIFY(analysis.ShownLines().front().find("\u2654d3-c3") != std::string::npos);
    QVERIFY(analysis.AnalysisTree->model()->index(0, 0).data().toString().contains(QString::fromUtf8("\u2654d3-c3")));
    const std::vector<std::string> lines = SolutionLines(Main().Problem().Solution(), Data().PieceNotation());
    QCOMPARE(lines.front(), std::string("1.\u2654d3-c3!"));
    analysis.close();
}

void BoardDeskTest::theOtherWindowsComeBackWhereTheyWereLeft()
{
    const QRect workArea = Main().screen()->availableGeometry();
    // Moved and resized, then hidden: the next run shows them there.
    QWidget& setup = *Find<QWidget>(Main(), "SetupFrm");
    QWidget& analysis = *FWindows->forms->AnalysisWnd;
    const QRect setupPlace(workArea.topLeft() + QPoint(40, 30), setup.minimumSizeHint().expandedTo(setup.size()));
    const QRect analysisPlace(workArea.topLeft() + QPoint(100, 50),
                              analysis.minimumSizeHint().expandedTo(QSize(460, 380)));
    for (auto [window, place] : {std::pair{&setup, setupPlace}, std::pair{&analysis, analysisPlace}}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->setGeometry(place);
        QTRY_COMPARE(window->geometry(), place);
        window->hide();
    }
    FWindows->forms.reset();
    FWindows->Start();
    QWidget& setupAgain = *Find<QWidget>(Main(), "SetupFrm");
    setupAgain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setupAgain));
    QCOMPARE(setupAgain.geometry(), setupPlace);
    // The analysis opens where it was left, not beside the main window.
    PlaceBoard(Main(), KingWalk);
    FWindows->Command("AnalysisAct")->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(FWindows->forms->AnalysisWnd));
    QCOMPARE(FWindows->forms->AnalysisWnd->geometry(), analysisPlace);
    QTRY_VERIFY_WITH_TIMEOUT(!FWindows->forms->AnalysisWnd->Running(), 20000);
    FWindows->forms->AnalysisWnd->hide();
    setupAgain.hide();

    // A place left beyond the screen's work area (a screen gone, or smaller
    // now) comes back onto it.
    setupAgain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setupAgain));
    const QRect beyond(workArea.right() + 200, workArea.top() + 50, setupPlace.width(), setupPlace.height());
    setupAgain.setGeometry(beyond);
    QTRY_COMPARE(setupAgain.geometry(), beyond);
    setupAgain.hide();
    FWindows->forms.reset();
    FWindows->Start();
    QWidget& setupThird = *Find<QWidget>(Main(), "SetupFrm");
    setupThird.show();
    QVERIFY(QTest::qWaitForWindowExposed(&setupThird));
    QVERIFY(workArea.contains(setupThird.geometry()));
    QCOMPARE(setupThird.size(), setupPlace.size());
    setupThird.hide();
}

void BoardDeskTest::theArrowsStepThroughALineOfTheAnalysis()
{
    PlaceBoard(Main(), KingWalk);
    TAnalysisWnd& analysis = *FWindows->forms->AnalysisWnd;
    FWindows->Command("AnalysisAct")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!analysis.ShownLines().empty(), 20000);
    const std::vector<std::string> lines = analysis.ShownLines();
    const auto variation = std::find_if(lines.begin(), lines.end(),
                                        [](const std::string& line) { return line.rfind("1...Ra3-a2", 0) == 0; });
    QVERIFY(variation != lines.end());
    // The tree's lines one under the other are the lines shown.
    QList<QModelIndex> rows;
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < analysis.AnalysisTree->model()->rowCount(parent); ++row) {
            rows << analysis.AnalysisTree->model()->index(row, 0, parent);
            walk(rows.back());
        }
    };
    walk({});
    const QModelIndex chosen = rows.at(static_cast<int>(variation - lines.begin()));
    analysis.AnalysisTree->setFocus();
    analysis.AnalysisTree->setCurrentIndex(chosen);
    // The line's end: White's mate, outlined.
    const std::string mate = "r12,D22,R33";
    QCOMPARE(ShownBoard(Main()), mate);
    QVERIFY(Outlined("b8") && Outlined("b2"));
    QTest::keyClick(analysis.AnalysisTree, Qt::Key_Left);
    QCOMPARE(ShownBoard(Main()), std::string("r12,D28,R33"));
    QVERIFY(Outlined("a3") && Outlined("a2"));
    QTest::keyClick(analysis.AnalysisTree, Qt::Key_Left);
    QTest::keyClick(analysis.AnalysisTree, Qt::Key_Left);
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
    QVERIFY(!Main().ShownMove());
    // Before the diagram and past the end nothing moves; the row stays.
    QVERIFY(!analysis.StepInLine(-1));
    QTest::keyClick(analysis.AnalysisTree, Qt::Key_Right);
    QCOMPARE(ShownBoard(Main()), std::string("r13,D28,R33"));
    QVERIFY(analysis.StepInLine(1));
    QVERIFY(analysis.StepInLine(1));
    QVERIFY(!analysis.StepInLine(1));
    QCOMPARE(ShownBoard(Main()), mate);
    QCOMPARE(analysis.AnalysisTree->currentIndex(), chosen);
    analysis.close();
}

QTEST_MAIN(BoardDeskTest)
#include "BoardDeskTest.moc"
