// SPDX-License-Identifier: GPL-3.0-or-later
// The board and the trays drawn at 1:2, 1:1 and 2:1: pictures, dragging and
// the window's size follow the zoom, which the settings keep.

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QEnterEvent>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <memory>

#include "BoardViewU.h"
#include "CursorsU.h"
#include "Game.h"
#include "GfxPictures.h"
#include "ImageU.h"
#include "Main.h"
#include "ModuloDati.h"
#include "Settings.h"
#include "SimpleStatusBar.h"
#include "Setup.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using workbench_test::Drag;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// The first shipped set: squares and pieces of 40 pixels behind a frame of
// 20, a chessboard picture of 360.
constexpr int SquareSize = 40;
constexpr int Frame = 20;
constexpr int BoardSize = 2 * Frame + 8 * SquareSize;

// The shipped sets' sizes, as their description files give them.
struct SetSizes {
    int square;
    int frame;
};
constexpr SetSizes FirstSet{SquareSize, Frame};
constexpr SetSizes PrintedSet{60, 24};

// Squares in the middle, which show even where the screen is too small for
// the whole board at 2:1.
constexpr int D5 = 28;
constexpr int E5 = 29;
constexpr int E4 = 37;
constexpr int A8 = 1;
constexpr int H1 = 64;
constexpr int WhiteKing = 12;
constexpr int WhiteQueen = 11;

const char* const ZoomRadioNames[] = {"ZoomHalfRadio", "ZoomNormalRadio", "ZoomDoubleRadio"};

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dragsLandOnTheSquaresOfTheZoom_data();
    void dragsLandOnTheSquaresOfTheZoom();
    void zoomScalesThePicturesAndFitsTheWindow();
    void aColumnTooLargeForTheScreenScrolls_data();
    void aColumnTooLargeForTheScreenScrolls();
    void theZoomIsKeptForTheNextStart();
    void theZoomChoicesShowWhole();
    void theWindowFollowsTheBoardThroughSetsAndZooms();
    void boardAndTraysStayCentredInALargerWindow();
    void theCoordinatesStayReadableAtHalfSize_data();
    void theCoordinatesStayReadableAtHalfSize();
    void aSetWithoutATextureShowsNoneInTheTrays();
    void aLongHintShowsWholeInTheNarrowWindow();

private:
    TMainFrm& Main() { return FWindows->Main(); }
    void ChooseZoom(int percent);
    // Chooses the set in the settings window, as the user does.
    void ChooseSet(const QString& file);
    // Checks that the window lies whole on the screen's work area.
    void VerifyOnTheWorkArea();
    // Checks that the board and the trays' rows lie centred across their
    // images, and the board up and down too where its image is larger.
    void VerifyCentred();
    // A point inside a square of the board, and inside a tray place, at the
    // zoom chosen: near the bottom right corner, or in the middle.
    QPoint SquarePoint(int square) const;
    QPoint TrayPoint(int slot) const;
    QPoint SquareMiddle(int square) const;
    QPoint TrayMiddle(int slot) const;
    // The square's or place's top left corner and its size, of the set in
    // use at the zoom chosen.
    QPoint SquareCorner(int square) const;
    QPoint TrayCorner(int slot) const;
    int Scaled(int length) const { return length * FPercent / 100; }
    // Turns the mouse wheel over the board until the column has scrolled
    // to its bottom right corner.
    void ScrollToTheEnd();
    bool Shows(const TImage* image, QPoint point) const;
    // Whether the pointer of the image a drag began in is White's piece of
    // that slot, whole: the piece goes where it points.
    bool Carried(const TImage& source, int slot);
    bool ScrollBarsShow() const;

    std::unique_ptr<WorkbenchTestWindows> FWindows;
    int FPercent = 100;
    SetSizes FSet = FirstSet;
};

void ZoomTest::init()
{
    FWindows = std::make_unique<WorkbenchTestWindows>();
    FWindows->Start();
}

void ZoomTest::cleanup()
{
    FWindows.reset();
}

void ZoomTest::ChooseZoom(int percent)
{
    FPercent = percent;
    const int index = percent == 50 ? 0 : percent == 100 ? 1 : 2;
    QTest::mouseClick(workbench_test::Find<QRadioButton>(Main(), ZoomRadioNames[index]), Qt::LeftButton);
}

QPoint ZoomTest::SquareCorner(int square) const
{
    const TImage* board = FWindows->Main().ChessBoardImg;
    const int size = Scaled(FSet.square);
    const int frame = Scaled(FSet.frame);
    const int boardSize = 2 * frame + 8 * size;
    // The picture stands in the middle of the image.
    const QPoint picture((board->width() - boardSize) / 2, (board->height() - boardSize) / 2);
    return picture + QPoint(frame + (square - 1) % 8 * size, frame + (square - 1) / 8 * size);
}

QPoint ZoomTest::TrayCorner(int slot) const
{
    // The places of a row 2 pixels apart behind a margin of 4, the row
    // with its margins centred in the tray; the second row 2 pixels below
    // the first.
    const int piece = Scaled(FSet.square);
    const int row = 4 + 8 * piece + 7 * 2 + 4;
    const int left = std::max(0, (FWindows->Main().WhitePiecesImg->width() - row) / 2);
    return QPoint(left + 4 + slot % 8 * (piece + 2), slot < 8 ? 4 : piece + 6);
}

QPoint ZoomTest::SquarePoint(int square) const
{
    // Near the square's bottom right corner: a point that belongs to the
    // square only at the right scale.
    const int size = Scaled(FSet.square);
    return SquareCorner(square) + QPoint(size - 2, size - 2);
}

QPoint ZoomTest::TrayPoint(int slot) const
{
    const int piece = Scaled(FSet.square);
    return TrayCorner(slot) + QPoint(piece - 2, piece - 2);
}

bool ZoomTest::Carried(const TImage& source, int slot)
{
    const int kind = Main().Problem().Board().BoardKinds[chess::White][slot];
    const QImage piece = Main().Pictures.PieceBitmaps[chess::White * 6 + kind];
    constexpr QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    return source.cursor().pixmap().toImage().convertToFormat(format) == piece.convertToFormat(format);
}

QPoint ZoomTest::SquareMiddle(int square) const
{
    const int size = Scaled(FSet.square);
    return SquareCorner(square) + QPoint(size / 2, size / 2);
}

QPoint ZoomTest::TrayMiddle(int slot) const
{
    const int piece = Scaled(FSet.square);
    return TrayCorner(slot) + QPoint(piece / 2, piece / 2);
}

void ZoomTest::ScrollToTheEnd()
{
    QScrollArea* scroll = Main().BoardScroll;
    QWidget* viewport = scroll->viewport();
    const QPoint at(viewport->width() / 2, viewport->height() / 2);
    for (const QPoint notch : {QPoint(0, -120), QPoint(-120, 0)})
        for (int turn = 0; turn < 100; ++turn) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), notch, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
    QCOMPARE(scroll->verticalScrollBar()->value(), scroll->verticalScrollBar()->maximum());
    QCOMPARE(scroll->horizontalScrollBar()->value(), scroll->horizontalScrollBar()->maximum());
}

bool ZoomTest::Shows(const TImage* image, QPoint point) const
{
    return image->visibleRegion().contains(point);
}

void ZoomTest::ChooseSet(const QString& file)
{
    FWindows->prompts.ExpectDialog("SetupFrm", [file](QDialog& dialog) {
        auto& setup = static_cast<TSetupFrm&>(dialog);
        setup.FileListBox1->setCurrentItem(setup.FileListBox1->findItems(file, Qt::MatchExactly).value(0));
        QTest::mouseClick(setup.OkBtn, Qt::LeftButton);
        return setup.result();
    });
    FWindows->Data().GfxSetupAct->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());
}

void ZoomTest::VerifyOnTheWorkArea()
{
    const QRect workArea = Main().screen()->availableGeometry();
    QVERIFY2(workArea.contains(Main().frameGeometry()),
             qPrintable(QString("%1,%2 %3x%4")
                            .arg(Main().frameGeometry().x())
                            .arg(Main().frameGeometry().y())
                            .arg(Main().frameGeometry().width())
                            .arg(Main().frameGeometry().height())));
}

void ZoomTest::VerifyCentred()
{
    QApplication::processEvents();
    const TImage* board = Main().ChessBoardImg;
    const QSize picture = Main().Pictures.ChessboardBitmap.size();
    // Halves are truncated: at most one pixel more on the right or below.
    const int right = board->width() - static_cast<int>(Main().Board.Left) - picture.width();
    QVERIFY2(right - Main().Board.Left == 0 || right - Main().Board.Left == 1,
             qPrintable(QString("%1 | %2").arg(Main().Board.Left).arg(right)));
    if (board->height() >= picture.height()) {
        const int below = board->height() - static_cast<int>(Main().Board.Top) - picture.height();
        QVERIFY2(below - Main().Board.Top == 0 || below - Main().Board.Top == 1,
                 qPrintable(QString("%1 | %2").arg(Main().Board.Top).arg(below)));
    }
    // The row of eight places: the margin, eight pieces with a gap after
    // all but the last, the margin.
    const int piece = Main().ViewGfx.PieceWidth;
    const int row = 4 + 8 * piece + 7 * 2 + 4;
    for (const TImage* tray : {Main().BlackPiecesImg, Main().WhitePiecesImg}) {
        const int left = Main().TrayPlacesLeft();
        const int trayRight = tray->width() - left - row;
        QVERIFY2(trayRight - left == 0 || trayRight - left == 1, qPrintable(QString("%1 | %2").arg(left).arg(trayRight)));
    }
}

void ZoomTest::theWindowFollowsTheBoardThroughSetsAndZooms()
{
    // Start with Legno 40 at 1:1, the window as small as the column lets it.
    const QSize legno = Main().size();
    VerifyOnTheWorkArea();
    VerifyCentred();
    QVERIFY(!ScrollBarsShow());

    // Stampa 60 and then 2:1 need more than the screen: the window takes
    // the whole work area or less, and the column scrolls.
    ChooseSet("Stampa 60.txt");
    FSet = PrintedSet;
    QCOMPARE(Main().Gfx.PieceWidth, 60);
    QVERIFY(Main().width() > legno.width());
    VerifyOnTheWorkArea();
    VerifyCentred();
    ChooseZoom(200);
    VerifyOnTheWorkArea();
    VerifyCentred();

    // Back at 1:1 and at Legno 40, the window shrinks back to the size it
    // had, with the whole column shown again.
    ChooseZoom(100);
    VerifyOnTheWorkArea();
    ChooseSet("Legno 40.txt");
    FSet = FirstSet;
    QCOMPARE(Main().Gfx.PieceWidth, 40);
    QCOMPARE(Main().size(), legno);
    VerifyOnTheWorkArea();
    VerifyCentred();
    QVERIFY(!ScrollBarsShow());

    // 1:2 makes it smaller still; 1:1 brings it back to the same size.
    ChooseZoom(50);
    QVERIFY(Main().width() < legno.width() && Main().height() < legno.height());
    VerifyCentred();
    ChooseZoom(100);
    QCOMPARE(Main().size(), legno);
}

void ZoomTest::boardAndTraysStayCentredInALargerWindow()
{
    Main().resize(Main().size() + QSize(150, 90));
    QApplication::processEvents();
    QVERIFY(Main().TrayPlacesLeft() > 0);
    VerifyCentred();

    // The pieces are drawn and taken where the centred rows show them: the
    // white king, from the middle of its place, onto e4.
    TImage* whiteTray = Main().WhitePiecesImg;
    const QPoint king = TrayMiddle(WhiteKing);
    const QImage& kingPicture = Main().Pictures.PieceBitmaps[chess::White * 6 + chess::King];
    const QPoint kingCorner = king - QPoint(kingPicture.width() / 2, kingPicture.height() / 2);
    int kingPixels = 0;
    for (int y = 0; y < kingPicture.height(); ++y)
        for (int x = 0; x < kingPicture.width(); ++x)
            if (qAlpha(kingPicture.pixel(x, y)) == 255) {
                ++kingPixels;
                QCOMPARE(whiteTray->Picture.pixel(kingCorner + QPoint(x, y)), kingPicture.pixel(x, y));
            }
    QVERIFY(kingPixels > 0);
    Drag(whiteTray, king, Main().ChessBoardImg, SquareMiddle(E4));
    QCOMPARE(ShownBoard(Main()), std::string("R54"));
    // A point left of the row holds no place.
    QTest::mousePress(whiteTray, Qt::LeftButton, {}, QPoint(Main().TrayPlacesLeft() / 2, king.y()));
    QCOMPARE(Main().DragSource, nullptr);
    QTest::mouseRelease(whiteTray, Qt::LeftButton, {}, QPoint(Main().TrayPlacesLeft() / 2, king.y()));

    // The change of zoom then fits the window to the board again.
    ChooseZoom(50);
    ChooseZoom(100);
    QCOMPARE(Main().TrayPlacesLeft(), (Main().WhitePiecesImg->width() - (4 + 8 * SquareSize + 7 * 2 + 4)) / 2);
    VerifyCentred();
}

bool ZoomTest::ScrollBarsShow() const
{
    const QScrollArea* scroll = FWindows->Main().BoardScroll;
    return scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible();
}

void ZoomTest::dragsLandOnTheSquaresOfTheZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("1:2") << 50;
    QTest::newRow("2:1") << 200;
}

void ZoomTest::dragsLandOnTheSquaresOfTheZoom()
{
    QFETCH(int, percent);
    ChooseZoom(percent);
    TImage* board = Main().ChessBoardImg;
    TImage* whiteTray = Main().WhitePiecesImg;
    // Where the screen is too small for the column, the white tray is
    // scrolled into view; the middle squares show with it.
    Main().BoardScroll->ensureWidgetVisible(whiteTray, 0, 0);
    QVERIFY(Shows(whiteTray, TrayPoint(0)) && Shows(whiteTray, TrayPoint(WhiteKing)));
    QVERIFY(Shows(board, SquarePoint(D5)) && Shows(board, SquarePoint(E4)));

    // The pointer that carries the piece is the piece at the zoom's scale,
    // held where it was taken.
    QTest::mousePress(whiteTray, Qt::LeftButton, {}, TrayPoint(WhiteKing));
    QTest::mouseMove(whiteTray, whiteTray->mapFromGlobal(board->mapToGlobal(SquarePoint(E5))));
    const QCursor carrying = whiteTray->cursor();
    QCOMPARE(carrying.pixmap().size(), QSize(Scaled(FSet.square), Scaled(FSet.square)));
    QCOMPARE(carrying.hotSpot(), TrayPoint(WhiteKing) - TrayCorner(WhiteKing));
    QTest::mouseRelease(whiteTray, Qt::LeftButton, {}, whiteTray->mapFromGlobal(board->mapToGlobal(SquarePoint(E5))));
    QCOMPARE(ShownBoard(Main()), std::string("R55"));
    Drag(whiteTray, TrayPoint(WhiteQueen), board, SquarePoint(D5));
    QCOMPARE(ShownBoard(Main()), std::string("D45,R55"));
    Drag(board, SquarePoint(D5), board, SquarePoint(E4));
    QCOMPARE(ShownBoard(Main()), std::string("D54,R55"));
    // Back into the tray, from the square under the point.
    Drag(board, SquarePoint(E5), whiteTray, TrayPoint(0));
    QCOMPARE(ShownBoard(Main()), std::string("D54"));
    QCOMPARE(Main().DragSource, nullptr);
}

namespace {

// How many rows of the area hold a pixel of ink (dark on the light frames
// of the shipped sets): the height the written figures stand.
int InkHeight(const QImage& picture, const QRect& area)
{
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool ink = false;
        for (int x = area.left(); x <= area.right() && !ink; ++x)
            ink = qGray(picture.pixel(x, y)) < 110;
        rows += ink ? 1 : 0;
    }
    return rows;
}

}  // namespace

void ZoomTest::theCoordinatesStayReadableAtHalfSize_data()
{
    QTest::addColumn<QString>("set");
    QTest::newRow("Legno 40") << "Legno 40.txt";
    QTest::newRow("Stampa 60") << "Stampa 60.txt";
}

void ZoomTest::theCoordinatesStayReadableAtHalfSize()
{
    QFETCH(QString, set);
    ChooseSet(set);
    ChooseZoom(50);
    const TGfxSet& view = Main().ViewGfx;
    const QImage& board = Main().Pictures.ChessboardBitmap;
    // The rank "8" left of the grid and the file "h" below it, written at
    // least 6 pixels high; the grid itself is the set's, halved.
    const QRect rank8(0, view.ChessboardTopBorder, view.ChessboardLeftBorder - 1, view.SquareHeight);
    QVERIFY2(InkHeight(board, rank8) >= 6, qPrintable(QString::number(InkHeight(board, rank8))));
    const int gridBottom = view.ChessboardTopBorder + 8 * view.SquareHeight;
    const QRect fileH(view.ChessboardLeftBorder + 7 * view.SquareWidth, gridBottom + 1, view.SquareWidth,
                      board.height() - gridBottom - 1);
    QVERIFY(InkHeight(board, fileH) >= 5);
    const QImage normal = QImage(GfxSetsFolder() + QString::fromStdString(Main().Gfx.ChessboardFile))
                              .scaled(board.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(board.format());
    const QRect grid(view.ChessboardLeftBorder, view.ChessboardTopBorder, 8 * view.SquareWidth, 8 * view.SquareHeight);
    QCOMPARE(board.copy(grid), normal.copy(grid));
}

void ZoomTest::aSetWithoutATextureShowsNoneInTheTrays()
{
    // Chosen after the set with a texture, the printed set has none: its
    // trays show the window's colour beside the places.
    QVERIFY(!Main().Pictures.TextureBitmap.isNull());
    ChooseSet("Stampa 60.txt");
    QVERIFY(Main().Pictures.TextureBitmap.isNull());
    const QColor window = Main().palette().color(QPalette::Window);
    for (const TImage* image : {Main().WhitePiecesImg, Main().BlackPiecesImg})
        QCOMPARE(image->Picture.pixelColor(1, 1), window);
}

void ZoomTest::aLongHintShowsWholeInTheNarrowWindow()
{
    ChooseZoom(50);
    QWidget* details = workbench_test::Find<QWidget>(Main(), "SolDetailsList");
    const QString hint = details->statusTip();
    QVERIFY(QFontMetrics(Main().font()).horizontalAdvance(hint) > Main().width());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), details->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(details, &enter);
    auto* status = workbench_test::Find<ui::THintStatusBar>(Main(), "StatusBar1");
    QCOMPARE(status->ShownText(), hint);
    QApplication::processEvents();
    // Wrapped within the window, every line of it in sight.
    const QLabel* label = status->findChild<QLabel*>();
    QVERIFY(label != nullptr);
    QVERIFY(label->mapTo(&Main(), QPoint(label->width(), 0)).x() <= Main().width());
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, hint);
    QVERIFY2(needed.height() <= label->height(),
             qPrintable(QString("%1 > %2").arg(needed.height()).arg(label->height())));
}

void ZoomTest::zoomScalesThePicturesAndFitsTheWindow()
{
    const QSize normal = Main().size();
    QCOMPARE(Main().Pictures.ChessboardBitmap.size(), QSize(BoardSize, BoardSize));

    ChooseZoom(50);
    QCOMPARE(Main().Pictures.ChessboardBitmap.size(), QSize(BoardSize / 2, BoardSize / 2));
    QCOMPARE(Main().Pictures.PieceBitmaps[0].size(), QSize(SquareSize / 2, SquareSize / 2));
    QCOMPARE(Main().ViewGfx.SquareWidth, SquareSize / 2);
    QVERIFY2(Main().width() < normal.width() && Main().height() < normal.height(),
             qPrintable(QString("%1x%2").arg(Main().width()).arg(Main().height())));

    ChooseZoom(200);
    QCOMPARE(Main().Pictures.ChessboardBitmap.size(), QSize(2 * BoardSize, 2 * BoardSize));
    QCOMPARE(Main().Pictures.PieceBitmaps[11].size(), QSize(2 * SquareSize, 2 * SquareSize));
    // As large as the board needs, as far as the screen allows.
    const QSize screen = Main().screen()->availableGeometry().size();
    QVERIFY(Main().ChessBoardImg->width() >= 2 * BoardSize || Main().frameGeometry().width() >= screen.width());
    QVERIFY(Main().ChessBoardImg->height() >= 2 * BoardSize || Main().frameGeometry().height() >= screen.height());
    // The set itself is not changed: the settings window gets it as saved.
    QCOMPARE(Main().Gfx.SquareWidth, SquareSize);

    // Back at 1:1 the window is no larger than it started, with the whole
    // board shown.
    ChooseZoom(100);
    QCOMPARE(Main().Pictures.ChessboardBitmap.size(), QSize(BoardSize, BoardSize));
    QVERIFY2(Main().width() <= normal.width() && Main().height() <= normal.height(),
             qPrintable(QString("%1x%2").arg(Main().width()).arg(Main().height())));
    QVERIFY(Main().ChessBoardImg->width() >= BoardSize && Main().ChessBoardImg->height() >= BoardSize);
    QVERIFY(!ScrollBarsShow());
}

void ZoomTest::aColumnTooLargeForTheScreenScrolls_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("square");
    QTest::addColumn<int>("frame");
    QTest::newRow("Legno 40") << "Legno 40.txt" << FirstSet.square << FirstSet.frame;
    QTest::newRow("Stampa 60") << "Stampa 60.txt" << PrintedSet.square << PrintedSet.frame;
}

void ZoomTest::aColumnTooLargeForTheScreenScrolls()
{
    QFETCH(QString, set);
    QFETCH(int, square);
    QFETCH(int, frame);
    FSet = {square, frame};
    FWindows->forms.reset();
    {
        workbench::TEngineSettingsStore engine;
        TSetupFrm setup(engine);
        setup.ReadGfxSetFile(setup.GfxFolder + set);
        setup.SaveSettings();
    }
    FWindows->Start();
    ChooseZoom(200);
    TImage* board = Main().ChessBoardImg;
    TImage* whiteTray = Main().WhitePiecesImg;

    // The window stays on the screen, too small for the column, which
    // keeps the whole board and scrolls.
    const QRect screen = Main().screen()->availableGeometry();
    QVERIFY2(screen.contains(Main().frameGeometry()),
             qPrintable(QString("%1x%2").arg(Main().frameGeometry().width()).arg(Main().frameGeometry().height())));
    const QSize picture = Main().Pictures.ChessboardBitmap.size();
    QVERIFY(board->width() >= picture.width() && board->height() >= picture.height());
    QVERIFY(Main().BoardScroll->verticalScrollBar()->isVisible());
    const QPoint h1 = SquareMiddle(H1);
    const QPoint lastTrayPlace = TrayMiddle(15);
    QVERIFY(!Shows(board, h1) || !Shows(whiteTray, lastTrayPlace));

    // The wheel reaches the bottom right square and the whole white tray.
    ScrollToTheEnd();
    QVERIFY(Shows(board, h1));
    QVERIFY(Shows(whiteTray, lastTrayPlace));
    QVERIFY(Shows(whiteTray, QPoint(whiteTray->width() - 1, whiteTray->height() - 1)));

    // A piece dragged onto the square scrolled into view lands there, with
    // the cursor that takes it on the way.
    const QPoint h1Point = whiteTray->mapFromGlobal(board->mapToGlobal(h1));
    QTest::mousePress(whiteTray, Qt::LeftButton, {}, TrayMiddle(WhiteKing));
    QTest::mouseMove(whiteTray, h1Point);
    QVERIFY(Carried(*whiteTray, WhiteKing));
    QTest::mouseRelease(whiteTray, Qt::LeftButton, {}, h1Point);
    QCOMPARE(ShownBoard(Main()), std::string("R81"));

    // Over a square scrolled out of view the piece is not taken: the point
    // is the window's, not the board's.
    const QPoint a8 = SquareMiddle(A8);
    QVERIFY(!Shows(board, a8));
    QTest::mousePress(whiteTray, Qt::LeftButton, {}, TrayMiddle(WhiteQueen));
    const QPoint a8Point = whiteTray->mapFromGlobal(board->mapToGlobal(a8));
    QTest::mouseMove(whiteTray, a8Point);
    QVERIFY(!Carried(*whiteTray, WhiteQueen));
    QTest::mouseRelease(whiteTray, Qt::LeftButton, {}, a8Point);
    QCOMPARE(ShownBoard(Main()), std::string("R81"));
    QCOMPARE(Main().DragSource, nullptr);
}

void ZoomTest::theZoomIsKeptForTheNextStart()
{
    QVERIFY(workbench_test::Find<QRadioButton>(Main(), "ZoomNormalRadio")->isChecked());
    QVERIFY(Main().ZoomRadio->isEnabled());
    ChooseZoom(200);
    QCOMPARE(ui::Settings().ReadString("1.0", "Zoom"), QString("2"));

    FWindows->forms.reset();
    FWindows->Start();
    QVERIFY(workbench_test::Find<QRadioButton>(Main(), "ZoomDoubleRadio")->isChecked());
    QCOMPARE(Main().Zoom, TZoom::Double);
    QCOMPARE(Main().Pictures.ChessboardBitmap.size(), QSize(2 * BoardSize, 2 * BoardSize));

    // A value that is no zoom starts at 1:1.
    ui::Settings settings;
    settings.WriteString("1.0", "Zoom", "7");
    settings.Flush();
    FWindows->forms.reset();
    FWindows->Start();
    QCOMPARE(Main().Zoom, TZoom::Normal);
}

void ZoomTest::theZoomChoicesShowWhole()
{
    // Each button as high as it asks to be, circle and text, inside the
    // box below its title.
    const QRect inside = Main().ZoomRadio->contentsRect();
    for (const char* name : ZoomRadioNames) {
        const auto* radio = workbench_test::Find<QRadioButton>(Main(), name);
        QVERIFY2(radio->height() >= radio->sizeHint().height(), name);
        QVERIFY2(inside.contains(radio->geometry()), name);
    }
}

QTEST_MAIN(ZoomTest)
#include "ZoomTest.moc"
