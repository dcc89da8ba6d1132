// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the graphics sets that ship with the workbench: for each set a
// pieces picture, a chessboard picture with its frame and coordinates, and
// the description file naming them. The pieces are the chess symbols of the
// DejaVu Sans font. Run by hand; the generated files are kept in the
// project:   gfxgen "data/Graphics sets"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>

#include "ChessSymbols.h"

namespace {

// Draws two graphics sets and writes each as BMP pictures plus a text file of measurements. main
// starts Qt, loads the font and passes one SetStyle per set to WriteSet, which draws and saves the
// pictures and then writes the text. The style and PiecesMargin feed both the drawing and the
// text, so that a reader of the text can cut pieces and squares out of the pictures at the right
// pixels. Failures travel as exceptions to main, which reports them.
const char* const DejaVuSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// main fills this by position, so a field added or moved here needs the same change in both
// initialisers.
struct SetStyle {
    QString name;         // file names start with it
    QString description;
    int square;           // square and piece size, pixels
    int frame;            // width of the frame that holds the coordinates
    QColor light;
    QColor dark;
    QColor frameColor;
    QRgb transparent;     // background colour of the pieces picture
    QString transparentText;  // how the description file names it
    bool texture;
};

// Gap around and between the pieces of the pieces picture.
constexpr int PiecesMargin = 2;

// One piece of size x size on the transparent colour, with hard edges so
// that no blended pixel shows as a fringe once the colour is taken out.
QImage DrawPiece(const QFont& font, int size, int colour, int kind, const SetStyle& style)
{
    // The symbol is first drawn smoothly on a fully transparent ground, so that each pixel's alpha
    // tells how much of it the symbol covers.
    QImage smooth(size, size, QImage::Format_ARGB32);
    smooth.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels of smooth are read.
        QPainter painter(&smooth);
        painter.setRenderHint(QPainter::Antialiasing);
        workbench::DrawChessSymbol(painter, font, QRectF(0, 0, size, size), static_cast<uint8_t>(colour), kind);
    }
    QImage piece(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb p = smooth.pixel(x, y);
            // Half coverage decides: alpha 128 becomes a solid pixel in its own colour, alpha 127
            // becomes background.
            piece.setPixel(x, y, qAlpha(p) >= 128 ? qRgb(qRed(p), qGreen(p), qBlue(p)) : style.transparent);
        }
    return piece;
}

// One row per colour and one column per kind, on a ground of the transparent colour that also
// fills the gaps.
QImage DrawPiecesPicture(const QFont& font, const SetStyle& style)
{
    const int s = style.square;
    // With squares of 40 and a margin of 2 this is 4 + 240 + 10 = 254 pixels wide and 4 + 80 + 2 =
    // 86 high.
    QImage picture(2 * PiecesMargin + 6 * s + 5 * PiecesMargin, 2 * PiecesMargin + 2 * s + PiecesMargin,
                   QImage::Format_RGB32);
    picture.fill(style.transparent);
    QPainter painter(&picture);
    // Each step is a piece plus one gap: at size 40, kind 3 of colour 1 lands at x = 2 + 3 * 42 =
    // 128, y = 2 + 42 = 44.
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind)
            painter.drawImage(PiecesMargin + kind * (s + PiecesMargin), PiecesMargin + colour * (s + PiecesMargin),
                              DrawPiece(font, s, colour, kind, style));
    return picture;
}

QImage DrawChessboardPicture(const QFont& font, const SetStyle& style)
{
    const int s = style.square;
    const int f = style.frame;
    // A frame of 20 around squares of 40 gives 360 x 360 pixels.
    QImage picture(2 * f + 8 * s, 2 * f + 8 * s, QImage::Format_RGB32);
    picture.fill(style.frameColor);
    QPainter painter(&picture);
    // Row 0 is rank 8, matching the coordinates below. An even sum is light, so a8 (0 + 0) and h1
    // (7 + 7) both come out light.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            painter.fillRect(f + column * s, f + row * s, s, s, (row + column) % 2 == 0 ? style.light : style.dark);
    painter.setPen(QPen(Qt::black, 1));
    // The outline lies just outside the squares. With frame 20 and square 40 they cover pixels 20
    // to 339 and the line runs at 19 and 340, since a one-pixel pen draws the far edge at start
    // plus width.
    painter.drawRect(f - 1, f - 1, 8 * s + 1, 8 * s + 1);

    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont coordinates = font;
    // The text takes six tenths of the frame, rounded down: 12 pixels in a frame of 20, 14 in one
    // of 24.
    coordinates.setPixelSize(f * 6 / 10);
    painter.setFont(coordinates);
    // Files are written below and above the board, ranks left and right, each centred in the strip
    // of frame beside its square.
    for (int i = 0; i < 8; ++i) {
        const QString file(QChar('a' + i));
        const QString rank(QChar('8' - i));
        painter.drawText(QRect(f + i * s, f + 8 * s, s, f), Qt::AlignCenter, file);
        painter.drawText(QRect(f + i * s, 0, s, f), Qt::AlignCenter, file);
        painter.drawText(QRect(0, f + i * s, f, s), Qt::AlignCenter, rank);
        painter.drawText(QRect(f + 8 * s, f + i * s, f, s), Qt::AlignCenter, rank);
    }
    return picture;
}

// A quiet woven pattern that tiles without seams.
QImage DrawTexture()
{
    QImage texture(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // In cells of 4 x 4 pixels, even cells get a dark top row and odd cells a dark left
            // column. The pattern repeats every 8 pixels, and 16 is a multiple of that, which is
            // why the edges meet.
            const bool thread = ((x / 4) + (y / 4)) % 2 == 0 ? (y % 4 == 0) : (x % 4 == 0);
            texture.setPixel(x, y, thread ? qRgb(196, 178, 150) : qRgb(214, 198, 172));
        }
    return texture;
}

void Save(const QImage& image, const QString& fileName)
{
    if (!image.convertToFormat(QImage::Format_RGB888).save(fileName, "BMP"))
        throw std::runtime_error("cannot write " + fileName.toStdString());
}

// The pictures are saved first: if one fails, the exception leaves before the description is
// opened, so no new description names a picture that was not written.
void WriteSet(const QString& folder, const QFont& font, const SetStyle& style)
{
    const QString piecesFile = style.name + " pezzi.bmp";
    const QString boardFile = style.name + " scacchiera.bmp";
    const QString textureFile = style.name + " trama.bmp";
    Save(DrawPiecesPicture(font, style), folder + '/' + piecesFile);
    Save(DrawChessboardPicture(font, style), folder + '/' + boardFile);
    if (style.texture)
        Save(DrawTexture(), folder + '/' + textureFile);

    QFile file(folder + '/' + style.name + ".txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    // Declared after file and so destroyed before it, which flushes the buffered text while the
    // file is still open.
    QTextStream out(&file);
    // The file is opened without QIODevice::Text, so these line ends reach the disk as they are on
    // every platform.
    const auto line = [&out](const QString& text) { out << text << "\r\n"; };
    line("[Header]");
    line("Description=" + style.description);
    line("");
    line("[Pieces]");
    line("Filename=" + piecesFile);
    // This text must denote the same colour as style.transparent, which filled the background of
    // the picture.
    line("BackGroundColor=" + style.transparentText);
    line(QString("LeftBorder=%1").arg(PiecesMargin));
    line(QString("TopBorder=%1").arg(PiecesMargin));
    line(QString("PieceWidth=%1").arg(style.square));
    line(QString("PieceHeight=%1").arg(style.square));
    line(QString("HSeparation=%1").arg(PiecesMargin));
    line(QString("VSeparation=%1").arg(PiecesMargin));
    line("");
    line("[ChessBoard]");
    line("Filename=" + boardFile);
    line(QString("SquareWidth=%1").arg(style.square));
    line(QString("SquareHeight=%1").arg(style.square));
    // The borders skip the frame with its coordinates, so the first square starts at (frame,
    // frame).
    line(QString("LeftBorder=%1").arg(style.frame));
    line(QString("TopBorder=%1").arg(style.frame));
    // The squares were painted edge to edge, hence no separation.
    line("HSeparation=0");
    line("VSeparation=0");
    if (style.texture) {
        line("");
        line("[Textures]");
        line("Filename=" + textureFile);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    // Must come before the QGuiApplication, which picks its platform when constructed; offscreen
    // lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Tested after the application is built, because Qt takes the options it recognises out of
    // argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: gfxgen OUTPUT-FOLDER\n");
        return 2;
    }
    try {
        // Needs the QGuiApplication above; a font that cannot be loaded gives -1.
        const int fontId = QFontDatabase::addApplicationFont(DejaVuSansFile);
        if (fontId < 0)
            throw std::runtime_error(std::string("cannot load the font ") + DejaVuSansFile);
        QFont font(QFontDatabase::applicationFontFamilies(fontId).value(0));
        font.setPixelSize(100);
        const QString folder = QString::fromLocal8Bit(argv[1]);
        // mkpath also succeeds when the folder already exists, so a set can be generated again in
        // place.
        if (!QDir().mkpath(folder))
            throw std::runtime_error("cannot create " + folder.toStdString());

        WriteSet(folder, font,
                 {"Legno 40", "Pezzi DejaVu su scacchiera di legno, caselle di 40 pixel", 40, 20, QColor(240, 217, 181),
                  QColor(181, 136, 99), QColor(224, 206, 176), qRgb(255, 0, 255), "clFuchsia", true});
        WriteSet(folder, font,
                 {"Stampa 60", "Pezzi DejaVu come su un diagramma stampato, caselle di 60 pixel", 60, 24,
                  QColor(255, 255, 255), QColor(168, 168, 168), QColor(255, 255, 255), qRgb(0, 255, 0), "$0000FF00",
                  false});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gfxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
