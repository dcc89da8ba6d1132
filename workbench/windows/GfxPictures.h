// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures of a graphics set, loaded from the "Graphics sets" folder
// beside the program and cut into what the windows draw.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

#include "BoardViewU.h"
#include "GfxSetU.h"

class QPainter;
class QRect;

namespace workbench {

// The folder "Graphics sets" with a separator after it: every file of a set
// is named relative to it. It is the one beside the program where there is
// one (the build folder), else the one in the program's installed data
// folder (<bin>/../share/brivana).
QString GfxSetsFolder();

// Whether the program runs with its data beside it, as in its build folder,
// rather than installed with its data in share/.
bool DataBesideProgram();

// The "Graphics sets" folder in the first of the data folders that has one;
// in the first data folder when none has.
QString GfxSetsFolderAmong(const QStringList& dataFolders);

struct TGfxPictures {
    // One per piece, index colour × 6 + kind (colour 0 black, 1 white); the
    // set's transparent colour is fully transparent in them.
    std::array<QImage, 12> PieceBitmaps;
    QImage ChessboardBitmap;
    QImage TextureBitmap;
};

// Loads the pictures gfx names from folder: each named file replaces its
// pictures; a picture whose file the set leaves empty keeps what it held.
// Raises searchcore::Error, with pictures left as they were, for a file that
// cannot be opened, one that is not a picture, and numbers of the set that
// do not fit its pictures.
void LoadGfxPictures(const TGfxSet& gfx, const QString& folder, TGfxPictures& pictures);

// The pictures as the board view draws them at the zoom, scaled smoothly
// to the lengths of ZoomedGfx; scaled down, the chessboard's frame has its
// files and ranks written anew at a size that can still be read.
TGfxPictures ZoomedPictures(const TGfxPictures& pictures, const TGfxSet& gfx, TZoom zoom);

// A colour of the description files as a colour to draw with; the byte
// above blue is not part of the colour.
QColor ToQColor(TColor colour);

// Fills area with the texture tiled from the painter's origin, or with
// fallback where the set has no texture.
void FillWithTexture(QPainter& painter, const QRect& area, const QImage& texture, const QColor& fallback);

}  // namespace workbench
