// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <iostream>
#include <memory>
#include <sstream>

#include "About.h"
#include "CursorsU.h"
#include "ErrorBox.h"
#include "Game.h"
#include "GfxPictures.h"
#include "ImageU.h"
#include "Main.h"
#include "ModuloDati.h"
#include "PanelU.h"
#include "Settings.h"
#include "Setup.h"
#include "WidgetTexts.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using workbench_test::Drag;
using workbench_test::Find;
using workbench_test::PlaceBoard;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// The first shipped set by name, which a first start chooses: squares and
// pieces of 40 pixels on a chessboard picture of 360 × 360 with a frame of 20.
const QString FirstSetFile = "Legno 40.txt";
constexpr int SquareSize = 40;
constexpr int Frame = 20;
constexpr int BoardSize = 2 * Frame + 8 * SquareSize;
// A row of tray places: a margin of 4, eight pieces 2 apart, a margin of 4.
constexpr int TrayRowWidth = 4 + 8 * SquareSize + 7 * 2 + 4;

// Square numbers of the board document.
constexpr int A8 = 1;
constexpr int E8 = 5;
constexpr int E2 = 53;
constexpr int E1 = 61;
constexpr int F1 = 62;
// Slots of the standard set.
constexpr int BlackKing = 4;
constexpr int WhiteKing = 12;

QImage Shot(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class MainFrmTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartChoosesSavesAndDrawsTheFirstShippedSet();
    void savedSetIsDrawnAtTheFirstShowing();
    void aLargerSetGrowsTheWindowForTheWholeBoardAndTrays();
    void withoutAnySetNothingIsDrawnAndTheUserIsTold();
    void anUnreadableSettingsFileStartsAsTheFirstTime_data();
    void anUnreadableSettingsFileStartsAsTheFirstTime();
    void badSavedValuesAreToldOnceAndTheFirstSetTakesOver_data();
    void badSavedValuesAreToldOnceAndTheFirstSetTakesOver();

    void pieceGoesFromTrayToSquareToSquareAndBack();
    void dropsThatBreakTheRulesChangeNothing_data();
    void dropsThatBreakTheRulesChangeNothing();
    void pressesOnEmptyPlacesStartNoDrag_data();
    void pressesOnEmptyPlacesStartNoDrag();
    void gridEdgesBelongToNoSquare();
    void aDropClearsTheSolution();
    void piecesGoneDuringADragGiveTheirErrors();
    void theDraggedPieceIsThePointerAndItsPlaceIsMarked();

    void numEdtTakesDigitsOnly_data();
    void numEdtTakesDigitsOnly();
    void numEdtShowsSixDigitsAndPasteObeysItsFilter();
    void authorEdtShowsFortyCharactersWhole_data();
    void authorEdtShowsFortyCharactersWhole();
    void enterMovesToTheNextControl();
    void theStipulationIsEditedBesideNumberAndAuthor();
    void hintsSplitIntoToolTipAndStatusBar();

    void resizingKeepsTheBoardCentredAndTheMinimumWidth();
    void altF12MovesToTheCornerAtMinimumSize();
    void theWindowKeepsItsPlaceBetweenRuns();

    void aboutWindowShowsTheProgramAndCloses();
    void everyWindowShowsTheProgramsIcon();
    void cursorsComeFromTheResources();

private:
    // Starts the program's windows as the program does and shows the main
    // window.
    void Start() { FWindows->Start(); }
    TMainFrm& Main() const { return FWindows->Main(); }
    // Where a square's piece is drawn in ChessBoardImg, and a point inside it.
    QPoint SquareCorner(int square) const;
    QPoint SquarePoint(int square) const { return SquareCorner(square) + QPoint(SquareSize / 2, SquareSize / 2); }
    QPoint TrayPoint(int slot) const;
    // The piece picture of colour and kind, as the set's file holds it.
    QImage PiecePicture(int colour, int kind) const;
    // Every pixel of the square shows the piece where it is opaque and the
    // chessboard picture elsewhere; without a piece, the picture alone.
    void VerifySquare(int square, const QImage* piece);
    // The tray place shows the piece over the texture, or the texture alone.
    void VerifyTrayPlace(TImage* tray, int slot, const QImage* piece);

    std::unique_ptr<WorkbenchTestWindows> FWindows;
};

void MainFrmTest::init()
{
    FWindows = std::make_unique<WorkbenchTestWindows>();
}

void MainFrmTest::cleanup()
{
    FWindows.reset();
}

QPoint MainFrmTest::SquareCorner(int square) const
{
    const TImage* board = Main().ChessBoardImg;
    const QPoint picture((board->width() - BoardSize) / 2, (board->height() - BoardSize) / 2);
    return picture + QPoint(Frame + (square - 1) % 8 * SquareSize, Frame + (square - 1) / 8 * SquareSize);
}

QPoint MainFrmTest::TrayPoint(int slot) const
{
    // The row of places is centred in the tray.
    const int rowLeft = (Main().WhitePiecesImg->width() - TrayRowWidth) / 2;
    return QPoint(rowLeft + 4 + slot % 8 * (SquareSize + 2), slot < 8 ? 4 : SquareSize + 6) +
           QPoint(SquareSize / 2, SquareSize / 2);
}

QImage MainFrmTest::PiecePicture(int colour, int kind) const
{
    TGfxPictures pictures;
    LoadGfxPictures(Main().Gfx, GfxSetsFolder(), pictures);
    return pictures.PieceBitmaps[colour * 6 + kind];
}

void MainFrmTest::VerifySquare(int square, const QImage* piece)
{
    const QImage chessboard(GfxSetsFolder() + "Legno 40 scacchiera.bmp");
    QVERIFY(!chessboard.isNull());
    const QPoint inPicture(Frame + (square - 1) % 8 * SquareSize, Frame + (square - 1) / 8 * SquareSize);
    QImage expected = chessboard.copy(QRect(inPicture, QSize(SquareSize, SquareSize))).convertToFormat(QImage::Format_RGB32);
    if (piece != nullptr) {
        QPainter painter(&expected);
        painter.drawImage(0, 0, *piece);
    }
    const QImage shown = Shot(Main().ChessBoardImg).copy(QRect(SquareCorner(square), QSize(SquareSize, SquareSize)));
    QCOMPARE(shown, expected);
}

void MainFrmTest::VerifyTrayPlace(TImage* tray, int slot, const QImage* piece)
{
    const QImage texture = QImage(GfxSetsFolder() + "Legno 40 trama.bmp").convertToFormat(QImage::Format_RGB32);
    QVERIFY(!texture.isNull());
    const QPoint corner = TrayPoint(slot) - QPoint(SquareSize / 2, SquareSize / 2);
    QImage expected(SquareSize, SquareSize, QImage::Format_RGB32);
    for (int y = 0; y < SquareSize; ++y)
        for (int x = 0; x < SquareSize; ++x)
            expected.setPixel(x, y, texture.pixel((corner.x() + x) % texture.width(), (corner.y() + y) % texture.height()));
    if (piece != nullptr) {
        QPainter painter(&expected);
        painter.drawImage(0, 0, *piece);
    }
    QCOMPARE(Shot(tray).copy(QRect(corner, QSize(SquareSize, SquareSize))), expected);
}

void MainFrmTest::firstStartChoosesSavesAndDrawsTheFirstShippedSet()
{
    QVERIFY(!ui::Settings().KeyExists("1.0"));
    Start();
    QCOMPARE(Main().windowTitle(), QString("Senza nome[*] - Brivana"));
    QCOMPARE(ui::ProgramTitle(), QString("Brivana"));

    QVERIFY(Main().Gfx.Valid);
    QCOMPARE(Main().Gfx.PiecesFile, std::string("Legno 40 pezzi.bmp"));
    QCOMPARE(Main().Gfx.SquareWidth, SquareSize);
    // Saved with the settings window's defaults for the engine.
    const ui::Settings saved;
    QCOMPARE(saved.ReadString("1.0/Gfx set", "Chessboard file"), QString("Legno 40 scacchiera.bmp"));
    QCOMPARE(saved.ReadInteger("1.0/Gfx set", "Pieces right border"), 2);
    QCOMPARE(saved.ReadBool("1.0", "Internal engine"), true);
    QCOMPARE(saved.ReadString("1.0", "DDE Service"), QString("Taveloq"));

    // Drawn, with the window grown for the whole board as far as the screen
    // allows, and the trays holding every piece.
    QVERIFY(Main().ChessBoardImg->width() >= BoardSize);
    const QRect screen = Main().screen()->availableGeometry();
    QVERIFY(Main().ChessBoardImg->height() >= BoardSize || Main().frameGeometry().height() == screen.height());
    VerifySquare(A8, nullptr);
    const QImage blackKing = PiecePicture(chess::Black, chess::King);
    VerifyTrayPlace(Main().BlackPiecesImg, BlackKing, &blackKing);
    const QImage whiteRook = PiecePicture(chess::White, chess::Rook);
    VerifyTrayPlace(Main().WhitePiecesImg, 8, &whiteRook);

    // The next start finds the saved set.
    FWindows->forms.reset();
    Start();
    QCOMPARE(Main().Gfx, FWindows->Setup().Gfx);
    QCOMPARE(Main().Gfx.PiecesFile, std::string("Legno 40 pezzi.bmp"));
}

void MainFrmTest::savedSetIsDrawnAtTheFirstShowing()
{
    {
        workbench::TEngineSettingsStore engine;
        TSetupFrm setup(engine);
        setup.ReadGfxSetFile(setup.GfxFolder + "Stampa 60.txt");
        setup.SaveSettings();
    }
    Start();
    QCOMPARE(Main().Gfx.PieceWidth, 60);
    QCOMPARE(Main().Gfx.ChessboardFile, std::string("Stampa 60 scacchiera.bmp"));
    QCOMPARE(Main().Pictures.PieceBitmaps[0].size(), QSize(60, 60));
    // Two rows of 60, the panel's border of 2 above and below, and 14.
    QCOMPARE(Find<QWidget>(Main(), "WhitePiecesPnl")->height(), 138);
}

void MainFrmTest::aLargerSetGrowsTheWindowForTheWholeBoardAndTrays()
{
    Start();
    QCOMPARE(Main().Gfx.PieceWidth, 40);
    const QSize before = Main().size();
    FWindows->prompts.ExpectDialog("SetupFrm", [](QDialog& dialog) {
        auto& setup = static_cast<TSetupFrm&>(dialog);
        setup.FileListBox1->setCurrentItem(setup.FileListBox1->findItems("Stampa 60.txt", Qt::MatchExactly).value(0));
        QTest::mouseClick(setup.OkBtn, Qt::LeftButton);
        return setup.result();
    });
    FWindows->Data().GfxSetupAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(Main().Gfx.PieceWidth, 60);
    QVERIFY(Main().width() > before.width());

    // The whole chessboard, or as much of its height as the screen allows.
    const QImage& board = Main().Pictures.ChessboardBitmap;
    const QRect screen = Main().screen()->availableGeometry();
    QVERIFY(Main().ChessBoardImg->width() >= board.width());
    QVERIFY(Main().ChessBoardImg->height() >= board.height() || Main().frameGeometry().height() >= screen.height());
    QVERIFY(screen.contains(Main().frameGeometry().topLeft()));

    // Each tray shows its eight places of a row whole, with the margin
    // after the last, now and at the window's smallest size; the eighth
    // piece can be taken.
    // The places 60 wide and 2 apart behind a margin of 4: the eighth
    // starts at 4 + 7 x 62 = 438 and ends at 498, and the margin follows.
    const int eighthLeft = 438;
    const int rowWidth = 502;
    for (const bool smallest : {false, true}) {
        if (smallest)
            Main().resize(1, 1);
        QApplication::processEvents();
        for (TImage* tray : {Main().BlackPiecesImg, Main().WhitePiecesImg})
            QVERIFY2(tray->width() >= rowWidth, qPrintable(QString("%1 at %2").arg(tray->width()).arg(Main().width())));
    }
    // The row is centred in the tray, which is as wide as the row at the
    // window's smallest size.
    const QPoint eighth((Main().WhitePiecesImg->width() - rowWidth) / 2 + eighthLeft + 30, 30);
    QTest::mousePress(Main().WhitePiecesImg, Qt::LeftButton, {}, eighth);
    QCOMPARE(Main().DragSource, Main().WhitePiecesImg);
    QTest::mouseRelease(Main().WhitePiecesImg, Qt::LeftButton, {}, eighth);
}

void MainFrmTest::withoutAnySetNothingIsDrawnAndTheUserIsTold()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    FWindows->Create();
    FWindows->Setup().GfxFolder = empty.path() + "/";
    FWindows->prompts.ExpectError("Nessun set grafico nella cartella \"" + QDir::toNativeSeparators(empty.path() + "/") +
                          "\": scegline uno con Strumenti, Set grafico.");
    Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    QVERIFY(FWindows->prompts.VerifyDone());

    QVERIFY(!Main().Gfx.Valid);
    QVERIFY(!ui::Settings().KeyExists("1.0/Gfx set"));
    QVERIFY(Main().ChessBoardImg->Picture.isNull());
    QVERIFY(Main().WhitePiecesImg->Picture.isNull());
    // Nothing to drag either.
    QTest::mousePress(Main().WhitePiecesImg, Qt::LeftButton, {}, TrayPoint(WhiteKing));
    QCOMPARE(Main().DragSource, nullptr);
    QTest::mouseRelease(Main().WhitePiecesImg, Qt::LeftButton, {}, TrayPoint(WhiteKing));
}

void MainFrmTest::anUnreadableSettingsFileStartsAsTheFirstTime_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a NUL byte") << QByteArray(1, '\0');
    QTest::newRow("FF FE") << QByteArray("\xFF\xFE");
    QTest::newRow("an unclosed section") << QByteArray("x\n[a\n");
}

void MainFrmTest::anUnreadableSettingsFileStartsAsTheFirstTime()
{
    QFETCH(QByteArray, content);
    QFile file(FWindows->settings.FileName());
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    // No prompt is expected: none may come.
    Start();
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(Main().Gfx.PiecesFile, std::string("Legno 40 pezzi.bmp"));
    QCOMPARE(ui::Settings().ReadString("1.0/Gfx set", "Pieces file"), QString("Legno 40 pezzi.bmp"));
}

namespace {

const QString Reset = " Le impostazioni salvate sono sostituite con quelle di partenza.";

}  // namespace

void MainFrmTest::badSavedValuesAreToldOnceAndTheFirstSetTakesOver_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("a set's value missing") << "1.0/Gfx set/Pieces width" << QVariant()
                                           << "Impossibile leggere il valore 'Pieces width'." + Reset;
    QTest::newRow("a set's value of the wrong type") << "1.0/Gfx set/Squares height" << QVariant("alto")
                                                     << "Tipo di dato non valido per 'Squares height'." + Reset;
    QTest::newRow("the engine choice missing") << "1.0/Internal engine" << QVariant()
                                               << "Impossibile leggere il valore 'Internal engine'." + Reset;
    // Values that can be read but not drawn.
    const QString pieces = "I pezzi descritti non stanno nell'immagine dei pezzi ";
    const QString firstSet = " Il set grafico salvato è sostituito con il primo dei set grafici.";
    for (const int size : {0, -1, 2147483647})
        QTest::addRow("pieces %d wide", size) << "1.0/Gfx set/Pieces width" << QVariant(size)
                                              << pieces + "\"Stampa 60 pezzi.bmp\"." + firstSet;
    QTest::newRow("squares 0 high") << "1.0/Gfx set/Squares height" << QVariant(0)
                                    << "Le caselle descritte non stanno nell'immagine della scacchiera "
                                       "\"Stampa 60 scacchiera.bmp\"." + firstSet;
    QTest::newRow("a pieces file that is no picture")
        << "1.0/Gfx set/Pieces file" << QVariant("Stampa 60.txt")
        << "File \"" + GfxSetsFolder() + "Stampa 60.txt\": bitmap image is not valid." + firstSet;
    QTest::newRow("a pieces file that is not there") << "1.0/Gfx set/Pieces file" << QVariant("/etc/passwd")
                                                     << "Cannot open file \"" + GfxSetsFolder() +
                                                            "/etc/passwd\". No such file or directory." + firstSet;
}

void MainFrmTest::badSavedValuesAreToldOnceAndTheFirstSetTakesOver()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    QFETCH(QString, error);
    {
        workbench::TEngineSettingsStore engine;
        TSetupFrm setup(engine);
        setup.ReadGfxSetFile(setup.GfxFolder + "Stampa 60.txt");
        setup.SaveSettings();
    }
    {
        QSettings raw(FWindows->settings.FileName(), QSettings::IniFormat);
        raw.setValue("1.0/DDE Service", "Proprio");
        if (value.isValid())
            raw.setValue(name, value);
        else
            raw.remove(name);
    }

    FWindows->prompts.ExpectError(error);
    // Told on stderr too, for a start without a screen.
    std::ostringstream told;
    std::streambuf* const stderrBuffer = std::cerr.rdbuf(told.rdbuf());
    Start();
    std::cerr.rdbuf(stderrBuffer);
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(QString::fromStdString(told.str()), "brivana: " + error + "\n");
    QCOMPARE(Main().Gfx.PiecesFile, std::string("Legno 40 pezzi.bmp"));
    QVERIFY(!Main().ChessBoardImg->Picture.isNull());
    // Settings that could be read keep their engine; the others are those
    // of a first start.
    const std::string engine = error.endsWith(Reset) ? "Taveloq" : "Proprio";
    QCOMPARE(FWindows->EngineSettings().Engine().ServiceName, engine);

    // Rewritten: the next start finds the first set without a word.
    FWindows->forms.reset();
    Start();
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(Main().Gfx.PiecesFile, std::string("Legno 40 pezzi.bmp"));
}

void MainFrmTest::pieceGoesFromTrayToSquareToSquareAndBack()
{
    Start();
    TImage* board = Main().ChessBoardImg;
    TImage* whiteTray = Main().WhitePiecesImg;
    const QImage king = PiecePicture(chess::White, chess::King);
    VerifyTrayPlace(whiteTray, WhiteKing, &king);

    Drag(whiteTray, TrayPoint(WhiteKing), board, SquarePoint(E1));
    QCOMPARE(ShownBoard(Main()), std::string("R51"));
    VerifySquare(E1, &king);
    VerifyTrayPlace(whiteTray, WhiteKing, nullptr);
    QCOMPARE(Main().DragSource, nullptr);

    Drag(board, SquarePoint(E1), board, SquarePoint(E2));
    QCOMPARE(ShownBoard(Main()), std::string("R52"));
    VerifySquare(E2, &king);
    VerifySquare(E1, nullptr);

    // Anywhere on its own tray puts it back in its own place.
    Drag(board, SquarePoint(E2), whiteTray, TrayPoint(0));
    QCOMPARE(ShownBoard(Main()), std::string(""));
    VerifySquare(E2, nullptr);
    VerifyTrayPlace(whiteTray, WhiteKing, &king);
    // Back on the empty board it started from: nothing to save.
    QVERIFY(!Main().isWindowModified());

    // Each drag is undone and redone on its own, drawn and marked.
    QAction* undo = Main().findChild<QAction*>("UndoAct");
    QAction* redo = Main().findChild<QAction*>("RedoAct");
    QVERIFY(undo->isEnabled() && !redo->isEnabled());
    undo->trigger();
    QCOMPARE(ShownBoard(Main()), std::string("R52"));
    VerifySquare(E2, &king);
    QVERIFY(Main().isWindowModified());
    undo->trigger();
    QCOMPARE(ShownBoard(Main()), std::string("R51"));
    undo->trigger();
    QCOMPARE(ShownBoard(Main()), std::string(""));
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    redo->trigger();
    QCOMPARE(ShownBoard(Main()), std::string("R51"));
    VerifySquare(E1, &king);
    // A new drag drops what could be redone.
    Drag(board, SquarePoint(E1), board, SquarePoint(E2));
    QVERIFY(!redo->isEnabled());
    undo->trigger();
    QCOMPARE(ShownBoard(Main()), std::string("R51"));
    Drag(board, SquarePoint(E1), whiteTray, TrayPoint(0));

    // A release that reaches the image under the mouse works the same.
    QTest::mousePress(whiteTray, Qt::LeftButton, {}, TrayPoint(WhiteKing));
    QTest::mouseRelease(board, Qt::LeftButton, {}, SquarePoint(F1));
    QCOMPARE(ShownBoard(Main()), std::string("R61"));
    QCOMPARE(FWindows->beeps.Count(), 0);
}

void MainFrmTest::dropsThatBreakTheRulesChangeNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("end");
    // The board holds the black king on e8 and the white king on e1. Tray
    // points are slots, board points squares.
    QTest::newRow("white king to the black tray") << "board" << E1 << "black" << 0;
    QTest::newRow("black king to the white tray") << "board" << E8 << "white" << 0;
    QTest::newRow("onto an occupied square") << "board" << E1 << "board" << E8;
    QTest::newRow("onto its own square") << "board" << E1 << "board" << E1;
    QTest::newRow("from a tray onto an occupied square") << "white" << 0 << "board" << E8;
    QTest::newRow("from a tray to a tray") << "white" << 0 << "white" << 3;
    QTest::newRow("outside every image") << "board" << E1 << "none" << 0;
}

void MainFrmTest::dropsThatBreakTheRulesChangeNothing()
{
    QFETCH(QString, from);
    QFETCH(int, start);
    QFETCH(QString, to);
    QFETCH(int, end);
    Start();
    PlaceBoard(Main(), "r58,R51");
    const auto image = [this](const QString& name) -> TImage* {
        if (name == "board")
            return Main().ChessBoardImg;
        return name == "black" ? Main().BlackPiecesImg : Main().WhitePiecesImg;
    };
    const auto point = [this](const QString& name, int place) {
        if (name == "none")  // on the right-hand panel
            return QPoint(Main().ChessBoardImg->width() + 30, 10);
        return name == "board" ? SquarePoint(place) : TrayPoint(place);
    };
    const QImage before = Shot(Main().ChessBoardImg);
    Drag(image(from), point(from, start), to == "none" ? Main().ChessBoardImg : image(to), point(to, end));
    QCOMPARE(ShownBoard(Main()), std::string("r58,R51"));
    QCOMPARE(Shot(Main().ChessBoardImg), before);
    QCOMPARE(Main().DragSource, nullptr);
}

void MainFrmTest::pressesOnEmptyPlacesStartNoDrag_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QPoint>("point");
    QTest::newRow("empty square") << "board" << QPoint(0, 0);
    QTest::newRow("frame of the chessboard") << "frame" << QPoint(0, 0);
    QTest::newRow("empty tray place") << "white" << QPoint(0, 0);
    QTest::newRow("beyond the tray places") << "black" << QPoint(8 * (SquareSize + 2) + 2, 10);
}

void MainFrmTest::pressesOnEmptyPlacesStartNoDrag()
{
    QFETCH(QString, image);
    QFETCH(QPoint, point);
    Start();
    PlaceBoard(Main(), "R51");
    TImage* source = Main().ChessBoardImg;
    if (image == "board")
        point = SquarePoint(E2);
    else if (image == "frame")
        point = SquareCorner(A8) - QPoint(Frame / 2, Frame / 2);
    else if (image == "white")
        source = Main().WhitePiecesImg, point = TrayPoint(WhiteKing);
    else {
        // Counted from the row, centred in the tray.
        source = Main().BlackPiecesImg;
        point += QPoint((source->width() - TrayRowWidth) / 2, 0);
    }

    QTest::mousePress(source, Qt::LeftButton, {}, point);
    QCOMPARE(Main().DragSource, nullptr);
    // Its release drops nothing, even on a free square.
    QTest::mouseRelease(source, Qt::LeftButton, {}, source->mapFromGlobal(Main().ChessBoardImg->mapToGlobal(SquarePoint(A8))));
    QCOMPARE(ShownBoard(Main()), std::string("R51"));
}

void MainFrmTest::gridEdgesBelongToNoSquare()
{
    Start();
    const QPoint a8 = SquareCorner(A8);
    const QPoint h1End = SquareCorner(64) + QPoint(SquareSize, SquareSize);
    QCOMPARE(Main().SquareAt(a8.x(), a8.y()), uint8_t{1});
    QCOMPARE(Main().SquareAt(h1End.x() - 1, h1End.y() - 1), uint8_t{64});
    QCOMPARE(Main().SquareAt(h1End.x(), a8.y()), uint8_t{0});
    QCOMPARE(Main().SquareAt(a8.x(), h1End.y()), uint8_t{0});
    QCOMPARE(Main().SquareAt(a8.x() - 1, a8.y()), uint8_t{0});

    // A piece let go on the right edge of h8 stays in its tray.
    Drag(Main().WhitePiecesImg, TrayPoint(WhiteKing), Main().ChessBoardImg, QPoint(h1End.x(), a8.y() + 5));
    QCOMPARE(ShownBoard(Main()), std::string(""));
    Drag(Main().WhitePiecesImg, TrayPoint(WhiteKing), Main().ChessBoardImg, QPoint(h1End.x() - 1, a8.y() + 5));
    QCOMPARE(ShownBoard(Main()), std::string("R88"));
}

void MainFrmTest::aDropClearsTheSolution()
{
    Start();
    // A solution shown, its key move played: the bishop a2-c4.
    PlaceBoard(Main(), "A12");
    TEngineSettings engine = FWindows->EngineSettings().Engine();
    engine.AskTime = false;
    FWindows->EngineSettings().SetEngine(engine);
    FWindows->prompts.ExpectDialog("ShowSolFrm", [](QDialog&) { return int(QDialog::Accepted); });
    Main().ShowAnswer("ok,A1234,T2132,C1326");
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(Main().Problem().SolutionShown());
    QCOMPARE(Main().SolutionLbl->text(), QString(" A a2-c4 "));
    QCOMPARE(Main().SolDetailsList->count(), 1);
    QVERIFY(Main().Move1Btn->isChecked());

    Drag(Main().WhitePiecesImg, TrayPoint(WhiteKing), Main().ChessBoardImg, SquarePoint(E1));
    QVERIFY(!Main().Problem().SolutionShown());
    QCOMPARE(Main().SolutionLbl->text(), QString());
    QCOMPARE(Main().SolDetailsList->count(), 0);
    QVERIFY(Main().NoMoveBtn->isChecked());
    QVERIFY(!Main().Move1Btn->isEnabled());
    QVERIFY(!Main().Move2Btn->isEnabled());
    QVERIFY(!Main().Move3Btn->isEnabled());
}

void MainFrmTest::piecesGoneDuringADragGiveTheirErrors()
{
    Start();
    // The black king leaves its tray while it is being dragged.
    QTest::mousePress(Main().BlackPiecesImg, Qt::LeftButton, {}, TrayPoint(BlackKing));
    PlaceBoard(Main(), "r58");
    FWindows->prompts.ExpectError("Non hai selezionato nessun pezzo.");
    QTest::mouseRelease(Main().ChessBoardImg, Qt::LeftButton, {}, SquarePoint(A8));
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(ShownBoard(Main()), std::string("r58"));

    // The black king leaves the board while it is being dragged.
    QTest::mousePress(Main().ChessBoardImg, Qt::LeftButton, {}, SquarePoint(E8));
    PlaceBoard(Main(), "");
    FWindows->prompts.ExpectError("Hai pisciato fuori.");
    QTest::mouseRelease(Main().ChessBoardImg, Qt::LeftButton, {}, SquarePoint(A8));
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(ShownBoard(Main()), std::string(""));
    QCOMPARE(Main().DragSource, nullptr);
}

void MainFrmTest::theDraggedPieceIsThePointerAndItsPlaceIsMarked()
{
    Start();
    TImage* tray = Main().WhitePiecesImg;
    TImage* board = Main().ChessBoardImg;
    const QImage king = PiecePicture(chess::White, chess::King).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto pointer = [tray] { return tray->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); };
    const QColor mark = Main().palette().color(QPalette::Highlight);
    const auto marked = [&mark](const TImage* image, QPoint corner) { return image->Picture.pixelColor(corner + QPoint(1, 1)) == mark; };

    // Taken a little off its middle: the piece itself is the pointer, held
    // where it was taken, and its place shows empty. Over the tray it came
    // from, which does not take it back, the piece is faded.
    const QPoint taken = TrayPoint(WhiteKing) + QPoint(5, -3);
    QTest::mousePress(tray, Qt::LeftButton, {}, taken);
    QCOMPARE(pointer().size(), king.size());
    QVERIFY(pointer() != king);
    QCOMPARE(tray->cursor().hotSpot(), QPoint(SquareSize / 2 + 5, SquareSize / 2 - 3));
    VerifyTrayPlace(tray, WhiteKing, nullptr);

    // Over a free square, the piece whole and the square marked.
    QTest::mouseMove(tray, tray->mapFromGlobal(board->mapToGlobal(SquarePoint(E1))));
    QCOMPARE(pointer(), king);
    QVERIFY(marked(board, SquareCorner(E1)));
    // Back over its tray: faded again, no place marked.
    QTest::mouseMove(tray, TrayPoint(0));
    QVERIFY(pointer() != king);
    QCOMPARE(pointer().size(), king.size());
    VerifySquare(E1, nullptr);
    QTest::mouseRelease(tray, Qt::LeftButton, {}, TrayPoint(0));
    QCOMPARE(tray->cursor().shape(), Qt::PointingHandCursor);
    VerifyTrayPlace(tray, WhiteKing, &king);
    QCOMPARE(Main().cursor().pixmap().toImage(), ResourceCursor("CURSOR1").pixmap().toImage());

    // From a square back to the tray: the piece's own tray place is marked.
    Drag(tray, TrayPoint(WhiteKing), board, SquarePoint(E1));
    QTest::mousePress(board, Qt::LeftButton, {}, SquarePoint(E1));
    VerifySquare(E1, nullptr);
    QTest::mouseMove(board, board->mapFromGlobal(tray->mapToGlobal(TrayPoint(0))));
    QVERIFY(marked(tray, TrayPoint(WhiteKing) - QPoint(SquareSize / 2, SquareSize / 2)));
    QTest::mouseRelease(board, Qt::LeftButton, {}, board->mapFromGlobal(tray->mapToGlobal(TrayPoint(0))));
    VerifyTrayPlace(tray, WhiteKing, &king);
    VerifySquare(E1, nullptr);
}

void MainFrmTest::theWindowKeepsItsPlaceBetweenRuns()
{
    Start();
    const QRect area = Main().screen()->availableGeometry();
    Main().move(area.topLeft() + QPoint(40, 30));
    const QRect placed = Main().geometry();
    QVERIFY(Main().close());
    FWindows->forms.reset();
    Start();
    QCOMPARE(Main().geometry(), placed);

    // Left beyond the screen, it comes back whole on its work area.
    Main().move(area.bottomRight() + QPoint(200, 200));
    QVERIFY(Main().close());
    FWindows->forms.reset();
    Start();
    QVERIFY2(area.contains(Main().frameGeometry()), qPrintable(QString("%1,%2 %3x%4").arg(Main().x()).arg(Main().y())
                                                                   .arg(Main().width()).arg(Main().height())));
    QCOMPARE(Main().size(), placed.size());
}

void MainFrmTest::numEdtTakesDigitsOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits") << "0123" << "0123" << 0;
    QTest::newRow("letters beep") << "1a2B" << "12" << 2;
    QTest::newRow("signs and blanks beep") << "-1 .5" << "15" << 3;
    QTest::newRow("a seventh digit is refused") << "1234567" << "123456" << 0;
    QTest::newRow("backspace passes") << "12\b3" << "13" << 0;
}

void MainFrmTest::numEdtTakesDigitsOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    Start();
    QLineEdit* edit = Find<QLineEdit>(Main(), "NumEdt");
    for (const QChar c : typed) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, QString(c));
    }
    QCOMPARE(edit->text(), text);
    QCOMPARE(FWindows->beeps.Count(), beeps);
}

void MainFrmTest::authorEdtShowsFortyCharactersWhole_data()
{
    QTest::addColumn<QString>("author");
    QTest::newRow("two names") << "Comins Mansfield e Alain Campbell White";
    QTest::newRow("name and column") << "Antonio Bottacchi, L'Italia Scacchistica";
    QTest::newRow("name, paper and town") << "Giorgio Guidelli, Il Secolo XIX, Genova";
}

void MainFrmTest::authorEdtShowsFortyCharactersWhole()
{
    QFETCH(QString, author);
    Start();
    QLineEdit* edit = Find<QLineEdit>(Main(), "AuthorEdt");
    edit->setText(author);
    QCOMPARE(edit->text(), author);
    // The cursor stands at the end and the first character is still in
    // sight: the edit has not scrolled the text.
    QCOMPARE(edit->cursorPosition(), author.size());
    QCOMPARE(edit->cursorPositionAt(QPoint(edit->contentsRect().left() + 4, edit->height() / 2)), 0);
    // The header is a row above the board and the solution, inside the
    // window at its smallest, which stays as wide as before.
    Main().resize(Main().minimumSize());
    QTRY_COMPARE(Main().width(), Main().minimumWidth());
    QCOMPARE(Main().minimumWidth(), WindowMinWidth(TrayPanelMinWidth(Main().Gfx), BoardImgMinWidth(BoardSize)));
    const QRect field(edit->mapTo(&Main(), QPoint(0, 0)), edit->size());
    const QRect board(Main().BoardScroll->mapTo(&Main(), QPoint(0, 0)), Main().BoardScroll->size());
    const QWidget* rightPanel = Find<QWidget>(Main(), "RightPnl");
    const QRect panel(rightPanel->mapTo(&Main(), QPoint(0, 0)), rightPanel->size());
    QVERIFY(field.right() < Main().width());
    QVERIFY(field.bottom() < board.top() && field.bottom() < panel.top());
    QVERIFY(panel.left() > board.right());
}

void MainFrmTest::numEdtShowsSixDigitsAndPasteObeysItsFilter()
{
    Start();
    QLineEdit* edit = Find<QLineEdit>(Main(), "NumEdt");
    QLineEdit* author = Find<QLineEdit>(Main(), "AuthorEdt");
    // Six of the widest digit inside the frame and the edit's own margin of
    // two pixels a side; the author's field beside it, in the header.
    const QFontMetrics metrics(edit->font());
    int widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QString(6, QLatin1Char(digit))));
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    QVERIFY2(edit->width() >= widest + 2 * frame + 4, qPrintable(QString::number(edit->width())));
    QVERIFY(author->geometry().left() > edit->geometry().right());
    QVERIFY(author->geometry().right() < Find<QWidget>(Main(), "HeaderPnl")->width());

    // Pasting: digits go in up to six, anything else beeps and changes
    // nothing, wherever the cursor stands.
    const struct {
        const char* clipboard;
        const char* text;
        int beeps;
    } pastes[] = {{"12", "12", 0}, {"ab", "12", 1}, {"3x4", "12", 2}, {" 5", "12", 3}, {"34567", "123456", 3}};
    edit->setFocus();
    for (const auto& paste : pastes) {
        QApplication::clipboard()->setText(paste.clipboard);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QString(paste.text));
        QCOMPARE(FWindows->beeps.Count(), paste.beeps);
    }
    // The same through the edit menu's paste, in the middle of the number.
    edit->setText("1256");
    edit->setCursorPosition(2);
    QApplication::clipboard()->setText("z");
    edit->paste();
    QCOMPARE(edit->text(), QString("1256"));
    QCOMPARE(edit->cursorPosition(), 2);
    QCOMPARE(FWindows->beeps.Count(), 4);
    QApplication::clipboard()->setText("34");
    edit->paste();
    QCOMPARE(edit->text(), QString("123456"));
    QCOMPARE(FWindows->beeps.Count(), 4);

    // A loaded file's number is shown as it is, without a beep.
    edit->setText("12a");
    QCOMPARE(edit->text(), QString("12a"));
    QCOMPARE(FWindows->beeps.Count(), 4);
}

void MainFrmTest::enterMovesToTheNextControl()
{
    Start();
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QLineEdit* number = Find<QLineEdit>(Main(), "NumEdt");
    QLineEdit* author = Find<QLineEdit>(Main(), "AuthorEdt");
    number->setFocus();
    QTest::keyClicks(number, "12");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), author);
    QCOMPARE(number->text(), QString("12"));

    QTest::keyClicks(author, "Rossi, G.");
    QTest::keyClick(author, Qt::Key_Enter);
    QVERIFY(QApplication::focusWidget() != author);
    QCOMPARE(author->text(), QString("Rossi, G."));
    QCOMPARE(FWindows->beeps.Count(), 0);

    author->clear();
    QTest::keyClicks(author, QString(45, QLatin1Char('x')));
    QCOMPARE(author->text(), QString(40, QLatin1Char('x')));
}

void MainFrmTest::theStipulationIsEditedBesideNumberAndAuthor()
{
    Start();
    Main().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Main()));
    QLineEdit* stipulation = Find<QLineEdit>(Main(), "StipulationEdit");
    QLabel* name = Find<QLabel>(Main(), "StipulationNameLbl");
    // A new board asks a mate in two.
    QCOMPARE(stipulation->text(), QString("#2"));
    QCOMPARE(stipulation->toolTip(), QString("Matto in 2 mosse"));
    QCOMPARE(name->text(), QString("Matto in 2 mosse"));
    QVERIFY(name->isVisible() && stipulation->isVisible());

    // Typed as people write it, taken as the problem's, shown in one form.
    QAction* undo = Main().findChild<QAction*>("UndoAct");
    QAction* redo = Main().findChild<QAction*>("RedoAct");
    stipulation->setFocus();
    stipulation->selectAll();
    QTest::keyClicks(stipulation, "S# 3");
    QTest::keyClick(stipulation, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != stipulation);
    QCOMPARE(StipulationText(Main().Problem().Stipulation()), std::string("s#3"));
    QCOMPARE(stipulation->text(), QString("s#3"));
    QCOMPARE(name->text(), QString("Automatto in 3 mosse"));
    // No change of what a board file can hold.
    QVERIFY(!Main().isWindowModified());

    // Undone and redone with the board's changes, in their order.
    Main().ChangeBoard([](TBoard& board) { workbench_test::SetUpBoard(board, "r11,R33,T82"); });
    undo->trigger();
    QCOMPARE(ShownBoard(Main()), std::string(""));
    QCOMPARE(stipulation->text(), QString("s#3"));
    undo->trigger();
    QCOMPARE(stipulation->text(), QString("#2"));
    QCOMPARE(Main().Problem().Stipulation(), kDirectMateInTwo);
    QVERIFY(!undo->isEnabled());
    redo->trigger();
    QCOMPARE(stipulation->text(), QString("s#3"));
    QCOMPARE(name->text(), QString("Automatto in 3 mosse"));

    // Anything else is refused with the reason, and the field put back.
    for (const char* refused : {"#25", "ser-h#3", "+", "mate"}) {
        // The error box ends the reason as a sentence.
        FWindows->prompts.ExpectError(QString::fromStdString(ReadStipulation(refused).Reason + "."));
        stipulation->setFocus();
        stipulation->selectAll();
        QTest::keyClicks(stipulation, refused);
        QTest::keyClick(stipulation, Qt::Key_Return);
        QVERIFY(FWindows->prompts.VerifyDone());
        QCOMPARE(stipulation->text(), QString("s#3"));
        QCOMPARE(StipulationText(Main().Problem().Stipulation()), std::string("s#3"));
    }

    // "Cerca soluzione" answers a mate in two only.
    FWindows->prompts.ExpectError("\"Cerca soluzione\" chiede al motore un matto in 2 mosse: per \"s#3\" usa "
                                  "\"Analisi completa\"");
    QTest::mouseClick(Find<QPushButton>(Main(), "FindSolutionBtn"), Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());

    // A new problem asks a mate in two again.
    FWindows->Data().NewAct->trigger();
    QCOMPARE(stipulation->text(), QString("#2"));
}

void MainFrmTest::hintsSplitIntoToolTipAndStatusBar()
{
    Start();
    QLineEdit* number = Find<QLineEdit>(Main(), "NumEdt");
    QCOMPARE(number->toolTip(), QString("Numero dell'esercizio"));
    const QString numberLong =
        "Numero identificativo dell'esercizio fornito dalla Vortiquiz (solo per scopi documentativi)";
    QCOMPARE(number->statusTip(), numberLong);
    QCOMPARE(Find<QLineEdit>(Main(), "AuthorEdt")->toolTip(), QString("Autore dell'esercizio"));
    QWidget* blackTray = Find<QWidget>(Main(), "BlackPiecesPnl");
    QCOMPARE(blackTray->toolTip(), QString("Qui vanno i pezzi neri"));
    QCOMPARE(blackTray->statusTip(), QString("Qui vanno i pezzi neri"));

    QStatusBar* status = Find<QStatusBar>(Main(), "StatusBar1");
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), number->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(number, &enter);
    QCOMPARE(status->currentMessage(), numberLong);
    // The tray image has no hint of its own: its panel's stays.
    QEnterEvent enterTray(QPointF(2, 2), QPointF(2, 2), blackTray->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(blackTray, &enterTray);
    QApplication::sendEvent(Main().BlackPiecesImg, &enterTray);
    QCOMPARE(status->currentMessage(), QString("Qui vanno i pezzi neri"));
}

void MainFrmTest::resizingKeepsTheBoardCentredAndTheMinimumWidth()
{
    Start();
    PlaceBoard(Main(), "R51");
    const QImage king = PiecePicture(chess::White, chess::King);
    // The tray panels set the width: the eighth place of a row ends at
    // 4 + 7 x 42 + 40 = 338, with the tray's margin of 4 and the panel's
    // frame of 4 on each side 350, more than the 320 of the board's
    // smallest view; then the right-hand panel of 167 and the layout's 16.
    QCOMPARE(Main().minimumWidth(), 533);

    // The smaller size is the least height the window takes: trays, board,
    // the header with its row of number and author and its row of the
    // stipulation.
    for (const QSize size : {QSize(900, 700), QSize(651, 623)}) {
        Main().resize(size);
        QTRY_COMPARE(Main().size(), size);
        TImage* board = Main().ChessBoardImg;
        QCOMPARE(Main().Board.Left, (board->width() - BoardSize) / 2);
        QCOMPARE(Main().Board.Top, (board->height() - BoardSize) / 2);
        QCOMPARE(board->Picture.size(), board->size());
        VerifySquare(E1, &king);
        VerifySquare(A8, nullptr);
    }

    Main().resize(100, 100);
    QCOMPARE(Main().width(), Main().minimumWidth());
    QVERIFY(Main().BoardScroll->width() >= 320);
    QVERIFY(Main().BoardScroll->height() >= 300);
    // Smaller than the board, the window scrolls the whole picture rather
    // than cutting it.
    QVERIFY(Main().ChessBoardImg->width() >= BoardSize && Main().ChessBoardImg->height() >= BoardSize);
    QCOMPARE(Main().Board.Left, (Main().ChessBoardImg->width() - BoardSize) / 2);
    QVERIFY(Main().BoardScroll->horizontalScrollBar()->isVisible());
    QVERIFY(Main().BoardScroll->verticalScrollBar()->isVisible());
}

void MainFrmTest::altF12MovesToTheCornerAtMinimumSize()
{
    Start();
    Main().move(120, 80);
    Main().resize(900, 700);
    QVERIFY(!Main().HandleHotKey(Qt::Key_F12, Qt::AltModifier | Qt::ControlModifier));
    QVERIFY(!Main().HandleHotKey(Qt::Key_F11, Qt::AltModifier));
    QCOMPARE(Main().size(), QSize(900, 700));

    QTest::keyClick(Find<QLineEdit>(Main(), "NumEdt"), Qt::Key_F12, Qt::AltModifier);
    QCOMPARE(Main().size(), Main().minimumSize());
    QCOMPARE(Main().frameGeometry().topLeft(), Main().screen()->geometry().topLeft());
}

void MainFrmTest::everyWindowShowsTheProgramsIcon()
{
    Start();
    // Every window and dialog, shown or not, carries the program's own
    // picture in its title bar: the SVG is found and drawn.
    const testcommon::TitleBarIcons icons = testcommon::CheckTitleBarIcons(":/icons/brivana.svg");
    QVERIFY(icons.IconDrawn);
    QVERIFY2(icons.Windows >= 5, qPrintable(QString::number(icons.Windows)));
    QCOMPARE(icons.Without, QStringList());
}

void MainFrmTest::aboutWindowShowsTheProgramAndCloses()
{
    Start();
    TFormAbout& about = *FWindows->forms->FormAbout;
    QVERIFY(!about.isVisible());
    QCOMPARE(about.windowTitle(), QString("Informazioni su.l programma"));
    const QStringList lines = Find<QTextEdit>(about, "RichEdit1")->toPlainText().split('\n');
    QCOMPARE(lines.mid(0, 3), QStringList({"Brivana", QString(27, '-'), "Progetto di Intelligenza Artificiale"}));
    QCOMPARE(lines.constLast(), QString("Software libero: GNU GPL versione 3 o successiva"));
    QVERIFY(Find<QTextEdit>(about, "RichEdit2")->toPlainText().endsWith("(e se) il bianco matta in 2 mosse"));
    QVERIFY(!Find<QLabel>(about, "Image1")->pixmap().isNull());

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    // Every line whole, at its own font, and the window may be enlarged.
    for (const char* text : {"RichEdit1", "RichEdit2"})
        QCOMPARE(testcommon::CutText(*Find<QTextEdit>(about, text)), QString());
    QCOMPARE(testcommon::CutText(*Find<QLabel>(about, "Image1")), QString());
    QVERIFY(about.maximumWidth() > about.width() && about.maximumHeight() > about.height());
    QTest::mouseClick(Find<QPushButton>(about, "BitBtn1"), Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void MainFrmTest::cursorsComeFromTheResources()
{
    const QCursor cursor = ResourceCursor("CURSOR1");
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.pixmap().size(), QSize(32, 32));
    QCOMPARE(ResourceCursor("CURSORX").shape(), Qt::ArrowCursor);
}

QTEST_MAIN(MainFrmTest)
#include "MainFrmTest.moc"
