// SPDX-License-Identifier: GPL-3.0-or-later
#include "GfxPictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "Error.h"
#include "FileErrorU.h"

namespace workbench {

namespace {

// The picture returned is never null: a file that cannot be opened and one that cannot be decoded
// both raise searchcore::Error, with different messages.
QImage LoadPicture(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw searchcore::Error(CannotOpenFileMessage(fileName.toStdString(), file.errorString().toStdString()));
    // The reader refuses pictures too large to hold, so a hostile header
    // cannot make it allocate without bound.
    QImageReader reader(&file);
    QImage picture = reader.read();
    if (picture.isNull())
        throw searchcore::Error("File \"" + fileName.toStdString() + "\": bitmap image is not valid");
    // CutPiece walks the scan lines as QRgb values, so whatever format the file had must become 32
    // bits a pixel with an alpha channel here.
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// The piece's rectangle of the pieces picture, with the transparent colour
// taken out.
QImage CutPiece(const QImage& pieces, const TPictureRect& r, QRgb transparent)
{
    // The copy has pixels of its own, so clearing some of them leaves the pieces picture intact
    // for the next cut.
    QImage piece = pieces.copy(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Width),
                               static_cast<int>(r.Height));
    for (int y = 0; y < piece.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(y));
        // Alpha is masked out of the comparison, so only red, green and blue decide; a match
        // becomes 0, which is fully transparent in ARGB32.
        for (int x = 0; x < piece.width(); ++x)
            if ((line[x] & RGB_MASK) == (transparent & RGB_MASK))
                line[x] = 0;
    }
    return piece;
}

// Files and ranks smaller than this many pixels cannot be read.
constexpr int MinimumCoordinatePixels = 9;

// A chessboard picture scaled down shrinks the files and ranks of its frame
// with it, past reading: the frame, where it has room for them, is filled
// anew with its corner's colour and they are written there at a readable
// size, as the shipped sets write them. The pixel beside the grid, its
// line, stays.
void WriteReadableCoordinates(QImage& board, const TGfxSet& view)
{
    const int left = view.ChessboardLeftBorder;
    const int top = view.ChessboardTopBorder;
    const int square = view.SquareWidth;
    const int rank = view.SquareHeight;
    // The right and bottom borders are what the eight squares leave, so they may differ from the
    // left and top ones. A board 280 pixels wide with a left border of 20 and squares of 30 leaves
    // 280 - 20 - 240 = 20.
    const int right = board.width() - left - 8 * square;
    const int bottom = board.height() - top - 8 * rank;
    const int room = std::min({left, top, right, bottom}) - 1;
    if (room < MinimumCoordinatePixels)
        return;
    const QColor frame = board.pixelColor(0, 0);
    QPainter painter(&board);
    // Each strip stops a pixel short of the grid. With a top border of 20 and ranks of 30, rows 0
    // to 18 are filled and row 19 stays; below, row 260 stays and filling starts at 261.
    painter.fillRect(0, 0, board.width(), top - 1, frame);
    painter.fillRect(0, top + 8 * rank + 1, board.width(), bottom - 1, frame);
    painter.fillRect(0, 0, left - 1, board.height(), frame);
    painter.fillRect(left + 8 * square + 1, 0, right - 1, board.height(), frame);
    painter.setPen(qGray(frame.rgb()) < 128 ? Qt::white : Qt::black);
    QFont font = painter.font();
    // A room of 19 gives 19 * 6 / 10 = 11 pixels; a room of 9 would give 5, so the minimum of 9
    // applies.
    font.setPixelSize(std::max(MinimumCoordinatePixels, room * 6 / 10));
    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < 8; ++i) {
        const QString file(QChar('a' + i));
        const QString rankName(QChar('8' - i));
        painter.drawText(QRect(left + i * square, 0, square, top - 1), Qt::AlignCenter, file);
        painter.drawText(QRect(left + i * square, top + 8 * rank + 1, square, bottom - 1), Qt::AlignCenter, file);
        painter.drawText(QRect(0, top + i * rank, left - 1, rank), Qt::AlignCenter, rankName);
        painter.drawText(QRect(left + 8 * square + 1, top + i * rank, right - 1, rank), Qt::AlignCenter, rankName);
    }
}

}  // namespace

// The first folder holding the sets wins. When none does, the path in the first folder is returned
// although it does not exist. The closing slash is needed because LoadGfxPictures appends file
// names directly.
QString GfxSetsFolderAmong(const QStringList& dataFolders)
{
    for (const QString& data : dataFolders) {
        const QString folder = QDir(data).filePath("Graphics sets");
        if (QFileInfo(folder).isDir())
            return QDir::cleanPath(folder) + "/";
    }
    return QDir::cleanPath(QDir(dataFolders.value(0)).filePath("Graphics sets")) + "/";
}

bool DataBesideProgram()
{
    return QFileInfo(QDir(QCoreApplication::applicationDirPath()).filePath("Graphics sets")).isDir();
}

QString GfxSetsFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return GfxSetsFolderAmong({programFolder, QDir(programFolder).filePath(BRIVANA_DATA_FROM_BIN)});
}

QColor ToQColor(TColor colour)
{
    // Red is in the lowest byte, the reverse of QRgb: 0xFF8000 becomes red 0, green 128, blue 255.
    // The top byte is ignored.
    const auto c = static_cast<uint32_t>(colour);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void LoadGfxPictures(const TGfxSet& gfx, const QString& folder, TGfxPictures& pictures)
{
    // Work goes on in a copy, assigned only at the end, so an error in any file leaves the
    // caller's pictures as they were. A picture whose file name is empty keeps its previous value.
    TGfxPictures loaded = pictures;
    if (!gfx.PiecesFile.empty()) {
        const QImage pieces = LoadPicture(folder + QString::fromStdString(gfx.PiecesFile));
        if (!PiecesFitPicture(gfx, pieces.width(), pieces.height()))
            throw searchcore::Error("I pezzi descritti non stanno nell'immagine dei pezzi \"" + gfx.PiecesFile + "\"");
        const QRgb transparent = ToQColor(gfx.PiecesTransparentColor).rgb();
        // Pieces are stored six to a colour: colour 1, kind 2 goes to index 8.
        for (int colour = 0; colour < 2; ++colour)
            for (int kind = 0; kind < 6; ++kind)
                loaded.PieceBitmaps[colour * 6 + kind] = CutPiece(pieces, PieceRect(gfx, colour, kind), transparent);
    }
    if (!gfx.ChessboardFile.empty()) {
        loaded.ChessboardBitmap = LoadPicture(folder + QString::fromStdString(gfx.ChessboardFile));
        if (!SquaresFitPicture(gfx, loaded.ChessboardBitmap.width(), loaded.ChessboardBitmap.height()))
            throw searchcore::Error("Le caselle descritte non stanno nell'immagine della scacchiera \"" +
                                    gfx.ChessboardFile + "\"");
    }
    if (!gfx.TextureFile.empty())
        loaded.TextureBitmap = LoadPicture(folder + QString::fromStdString(gfx.TextureFile));
    pictures = std::move(loaded);
}

TGfxPictures ZoomedPictures(const TGfxPictures& pictures, const TGfxSet& gfx, TZoom zoom)
{
    if (zoom == TZoom::Normal)
        return pictures;
    // A picture not loaded stays null, so users of the result can still test for it.
    const auto scaled = [](const QImage& picture, QSize size) {
        return picture.isNull() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const auto zoomed = [zoom](QSize size) {
        return QSize(ZoomedLength(size.width(), zoom), ZoomedLength(size.height(), zoom));
    };
    const TGfxSet view = ZoomedGfx(gfx, zoom);
    TGfxPictures result;
    for (size_t i = 0; i < pictures.PieceBitmaps.size(); ++i)
        result.PieceBitmaps[i] = scaled(pictures.PieceBitmaps[i], QSize(view.PieceWidth, view.PieceHeight));
    result.ChessboardBitmap = scaled(pictures.ChessboardBitmap, zoomed(pictures.ChessboardBitmap.size()));
    // Scaling comes first, since the coordinates are written at the final size, using the zoomed
    // measures in view.
    if (zoom == TZoom::Half && !result.ChessboardBitmap.isNull())
        WriteReadableCoordinates(result.ChessboardBitmap, view);
    result.TextureBitmap = scaled(pictures.TextureBitmap, zoomed(pictures.TextureBitmap.size()));
    return result;
}

// The texture tiles from the painter's brush origin, not from the area's corner, so neighbouring
// areas filled under one origin join without a seam.
void FillWithTexture(QPainter& painter, const QRect& area, const QImage& texture, const QColor& fallback)
{
    if (texture.isNull())
        painter.fillRect(area, fallback);
    else
        painter.fillRect(area, QBrush(texture));
}

}  // namespace workbench
