// SPDX-License-Identifier: GPL-3.0-or-later
// The printed diagram: white and grey squares, black-inked pieces, drawn as
// shapes from the board document whatever set the window shows.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "DiagramPainter.h"
#include "Game.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;

namespace {

// A diagram of 808 pixels: a frame of 10, squares of 98.5.
constexpr int DiagramSide = 808;
constexpr double Frame = DiagramSide * DiagramFrameShare;
constexpr double Side = (DiagramSide - 2 * Frame) / 8;

QImage Painted(const TDiagram& diagram)
{
    QImage image(DiagramSide, DiagramSide, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    PaintDiagram(painter, QRectF(0, 0, DiagramSide, DiagramSide), diagram);
    return image;
}

// The square's pixels, 2 pixels in from its edges, where antialiasing of
// the neighbours does not reach.
QRect SquareInside(int square)
{
    const int row = (square - 1) / 8;
    const int column = (square - 1) % 8;
    return QRect(static_cast<int>(Frame + column * Side) + 2, static_cast<int>(Frame + row * Side) + 2,
                 static_cast<int>(Side) - 4, static_cast<int>(Side) - 4);
}

struct TInk {
    int Black = 0;
    int White = 0;
    int Grey = 0;
    int Other = 0;
    // Height of the rows and width of the columns holding black ink.
    int InkHeight = 0;
    int InkWidth = 0;
};

TInk InkOf(const QImage& image, const QRect& area)
{
    TInk ink;
    int top = area.bottom();
    int bottom = area.top() - 1;
    int left = area.right();
    int right = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::black) {
                ++ink.Black;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            } else if (c == DiagramLightSquare) {
                ++ink.White;
            } else if (c == DiagramDarkSquare) {
                ++ink.Grey;
            } else {
                ++ink.Other;
            }
        }
    ink.InkHeight = std::max(0, bottom - top + 1);
    ink.InkWidth = std::max(0, right - left + 1);
    return ink;
}

}  // namespace

class DiagramTest : public QObject {
    Q_OBJECT

private slots:
    void squaresAlternateFromALightA8InsideABlackFrame();
    void piecesAreInkedByColourOnEitherSquare_data();
    void piecesAreInkedByColourOnEitherSquare();
    void everyPieceSharesTheKingsScale();
    void onlyThePiecesOnTheBoardAreOnTheDiagram();
};

void DiagramTest::squaresAlternateFromALightA8InsideABlackFrame()
{
    const QImage image = Painted(TDiagram{});
    // Nothing of the background shows: the frame covers the edges.
    for (const QPoint edge : {QPoint(0, 0), QPoint(DiagramSide - 1, DiagramSide - 1), QPoint(5, DiagramSide / 2),
                              QPoint(DiagramSide / 2, DiagramSide - 5)})
        QCOMPARE(image.pixelColor(edge), DiagramFrame);
    // a8, b8, a7, h1, g1, d4, e4 by their number 1..64.
    const struct {
        int square;
        QColor colour;
    } squares[] = {{1, DiagramLightSquare}, {2, DiagramDarkSquare}, {9, DiagramDarkSquare}, {64, DiagramLightSquare},
                   {63, DiagramDarkSquare}, {36, DiagramDarkSquare}, {37, DiagramLightSquare}};
    for (const auto& [square, colour] : squares) {
        const TInk ink = InkOf(image, SquareInside(square));
        const int all = SquareInside(square).width() * SquareInside(square).height();
        QCOMPARE(colour == DiagramLightSquare ? ink.White : ink.Grey, all);
    }
}

void DiagramTest::piecesAreInkedByColourOnEitherSquare_data()
{
    QTest::addColumn<int>("square");
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("kind");
    QTest::newRow("white king on a light square") << 1 << int(chess::White) << int(chess::King);
    QTest::newRow("white king on a dark square") << 2 << int(chess::White) << int(chess::King);
    QTest::newRow("black king on a light square") << 1 << int(chess::Black) << int(chess::King);
    QTest::newRow("black king on a dark square") << 2 << int(chess::Black) << int(chess::King);
    QTest::newRow("white knight on a dark square") << 63 << int(chess::White) << int(chess::Knight);
    QTest::newRow("black queen on a light square") << 64 << int(chess::Black) << int(chess::Queen);
}

void DiagramTest::piecesAreInkedByColourOnEitherSquare()
{
    QFETCH(int, square);
    QFETCH(int, colour);
    QFETCH(int, kind);
    TDiagram diagram;
    diagram[square - 1] = TDiagramPiece{static_cast<uint8_t>(colour), static_cast<chess::TPieceKind>(kind)};
    const QImage image = Painted(diagram);
    const QRect inside = SquareInside(square);
    const TInk ink = InkOf(image, inside);
    const int area = inside.width() * inside.height();
    const bool lightSquare = square == 1 || square == 64;

    // Black ink in every piece; a black piece is mostly ink, a white one
    // mostly paper inside its outline.
    QVERIFY2(ink.Black > area / 40, qPrintable(QString::number(ink.Black)));
    if (colour == chess::Black)
        QVERIFY2(ink.Black > area / 4, qPrintable(QString::number(ink.Black)));
    if (colour == chess::White && !lightSquare)
        QVERIFY2(ink.White > ink.Black, qPrintable(QString("%1 %2").arg(ink.White).arg(ink.Black)));
    // The square still shows around the piece, and nothing but black,
    // white, the square's grey and their smoothed edges.
    const int squareColour = lightSquare ? ink.White : ink.Grey;
    QVERIFY(squareColour > area / 4);
    // On a light square no more grey than a smoothed edge may happen to hit.
    if (lightSquare)
        QVERIFY2(ink.Grey < area / 200, qPrintable(QString::number(ink.Grey)));
    QVERIFY2(ink.Other < area / 10, qPrintable(QString::number(ink.Other)));
    // The corners of the square hold no ink.
    QCOMPARE(InkOf(image, QRect(inside.topLeft(), QSize(4, 4))).Black, 0);
    QCOMPARE(InkOf(image, QRect(inside.bottomRight() - QPoint(3, 3), QSize(4, 4))).Black, 0);
}

void DiagramTest::everyPieceSharesTheKingsScale()
{
    TDiagram diagram;
    diagram[0] = TDiagramPiece{chess::White, chess::King};
    diagram[1] = TDiagramPiece{chess::White, chess::Pawn};
    const QImage image = Painted(diagram);
    const TInk king = InkOf(image, SquareInside(1));
    const TInk pawn = InkOf(image, SquareInside(2));
    // The king fills 86% of its square: 84.7 of 98.5 pixels, give or take
    // a smoothed edge.
    QVERIFY2(king.InkHeight >= 83 && king.InkHeight <= 86, qPrintable(QString::number(king.InkHeight)));
    // The pawn, drawn at the king's scale rather than filling its square
    // as well, is narrower.
    QVERIFY2(pawn.InkWidth < king.InkWidth - 5, qPrintable(QString("%1 %2").arg(pawn.InkWidth).arg(king.InkWidth)));
}

void DiagramTest::onlyThePiecesOnTheBoardAreOnTheDiagram()
{
    // Black king a8 (1 8), white queen e4 (5 4), white king h1 (8 1); the
    // other pieces stay in the trays.
    TBoard board;
    workbench_test::SetUpBoard(board, "r18,D54,R81");
    const TDiagram diagram = DiagramOfBoard(board);
    TDiagram expected;
    expected[0] = TDiagramPiece{chess::Black, chess::King};
    expected[36] = TDiagramPiece{chess::White, chess::Queen};
    expected[63] = TDiagramPiece{chess::White, chess::King};
    QVERIFY(diagram == expected);
    board.ResetBoard();
    QVERIFY(DiagramOfBoard(board) == TDiagram{});
}

QTEST_MAIN(DiagramTest)
#include "DiagramTest.moc"
