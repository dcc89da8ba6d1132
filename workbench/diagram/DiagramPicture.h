// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The diagram as a picture to mail or to put on a web page: the printed
// diagram (black and white, the pieces drawn from the font's chess
// symbols) with the stipulation and the count of pieces under it, as a
// raster picture of a chosen width or as a drawing in SVG.

#include <QImage>
#include <QString>

#include "DiagramPainter.h"

namespace workbench {

struct TCaptionedDiagram {
    TDiagram Diagram;
    // Under the diagram: at the left, at the right ("Matto in 2 mosse", "(8+4)").
    QString Stipulation;
    QString PieceCount;
};

// The widths a picture may have, in pixels, and the one first offered.
inline constexpr int DiagramSmallestWidth = 64;
inline constexpr int DiagramLargestWidth = 4096;
inline constexpr int DiagramDefaultWidth = 400;

// The height of a picture of the diagram of the given width, the caption included.
int CaptionedDiagramHeight(int width);

// The picture at width pixels, on white.
QImage DiagramImage(const TCaptionedDiagram& diagram, int width);

// The picture as a PNG of width pixels, or as an SVG drawing, written
// through a temporary file so that a failed write leaves an older file as
// it was. Raises searchcore::Error naming the file when it cannot be written.
void WriteDiagramPng(const QString& fileName, const TCaptionedDiagram& diagram, int width);
void WriteDiagramSvg(const QString& fileName, const TCaptionedDiagram& diagram);

}  // namespace workbench
