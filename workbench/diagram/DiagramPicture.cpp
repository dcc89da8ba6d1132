// SPDX-License-Identifier: GPL-3.0-or-later
#include "DiagramPicture.h"

#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "Error.h"

namespace workbench {

namespace {

// The caption's line takes this share of the width; the text fills most of it.
constexpr double CaptionShare = 0.09;
// A share of the caption line's height, not of the diagram's width.
constexpr double CaptionTextShare = 0.6;
// The drawing's own width in SVG user units.
constexpr int SvgWidth = 400;

void Paint(QPainter& painter, const TCaptionedDiagram& diagram, int width)
{
    const int height = CaptionedDiagramHeight(width);
    // A new QImage starts with undefined pixels, so the caption strip, which the diagram does not
    // cover, has to be filled before the text is drawn.
    painter.fillRect(QRect(0, 0, width, height), Qt::white);
    PaintDiagram(painter, QRectF(0, 0, width, width), diagram.Diagram);
    QFont font("DejaVu Serif");
    font.setStyleHint(QFont::Serif);
    // Qt accepts only pixel sizes above zero, and the cast rounds down: a width of 10 would give 0
    // without the lower limit.
    font.setPixelSize(std::max(1, static_cast<int>(width * CaptionShare * CaptionTextShare)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // In line with the squares, inside the frame's width.
    const int inset = static_cast<int>(width * DiagramFrameShare);
    const QRect caption(inset, width, width - 2 * inset, height - width);
    // Both texts share one rectangle and are kept apart only by their alignment to opposite ends.
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, diagram.Stipulation);
    painter.drawText(caption, Qt::AlignRight | Qt::AlignVCenter, diagram.PieceCount);
}

[[noreturn]] void RefuseWrite(const QString& fileName, const QString& reason)
{
    throw searchcore::Error("Impossibile scrivere il file \"" + fileName.toStdString() + "\": " +
                            reason.toStdString());
}

// Writes through a temporary file beside the file, which takes its place
// only once written whole.
template <class Write>
void WriteThroughTemporary(const QString& fileName, Write write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        RefuseWrite(fileName, file.errorString());
    if (!write(file))
        RefuseWrite(fileName, file.errorString());
    // Until this call the file of that name is unchanged. An exception raised earlier destroys the
    // QSaveFile uncommitted, which discards the temporary.
    if (!file.commit())
        RefuseWrite(fileName, file.errorString());
}

}  // namespace

int CaptionedDiagramHeight(int width)
{
    return width + static_cast<int>(width * CaptionShare);
}

QImage DiagramImage(const TCaptionedDiagram& diagram, int width)
{
    QImage image(width, CaptionedDiagramHeight(width), QImage::Format_RGB32);
    QPainter painter(&image);
    Paint(painter, diagram, width);
    return image;
}

void WriteDiagramPng(const QString& fileName, const TCaptionedDiagram& diagram, int width)
{
    // The picture is drawn in full before the file is opened, so only encoding and writing happen
    // while the temporary exists.
    const QImage image = DiagramImage(diagram, width);
    WriteThroughTemporary(fileName, [&image](QSaveFile& file) { return image.save(&file, "PNG"); });
}

void WriteDiagramSvg(const QString& fileName, const TCaptionedDiagram& diagram)
{
    WriteThroughTemporary(fileName, [&diagram](QSaveFile& file) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(QSize(SvgWidth, CaptionedDiagramHeight(SvgWidth)));
        // The view box equals the size, so Paint's coordinates are SVG user units one to one, in a
        // drawing of 400 by 436.
        svg.setViewBox(QRect(0, 0, SvgWidth, CaptionedDiagramHeight(SvgWidth)));
        svg.setTitle("Diagramma");
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        Paint(painter, diagram, SvgWidth);
        // The generator writes its document to the device when painting ends, so end must come
        // before the error is read, and both before WriteThroughTemporary commits.
        return painter.end() && file.error() == QFileDevice::NoError;
    });
}

}  // namespace workbench
