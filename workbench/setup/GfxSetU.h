// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace workbench {

// A colour in the 0x00BBGGRR layout of the description files.
using TColor = int32_t;

// One graphics set: the pictures of pieces and chessboard and where in them
// each piece and square lies. Copied as a whole between the settings window
// and the main window.
struct TGfxSet {
    bool Valid = false;
    std::string Description;
    std::string PiecesFile;
    TColor PiecesTransparentColor = 0;
    int32_t PiecesLeftBorder = 0;
    int32_t PiecesTopBorder = 0;
    int32_t PieceWidth = 0;
    int32_t PieceHeight = 0;
    int32_t PiecesHSeparation = 0;
    int32_t PiecesVSeparation = 0;
    std::string ChessboardFile;
    int32_t SquareWidth = 0;
    int32_t SquareHeight = 0;
    int32_t ChessboardLeftBorder = 0;
    int32_t ChessboardTopBorder = 0;
    int32_t ChessboardHSeparation = 0;
    int32_t ChessboardVSeparation = 0;
    std::string TextureFile;
    std::string CursorFile1;
    std::string CursorFile2;

    bool operator==(const TGfxSet&) const = default;
};

// A colour name ("clBlack", "clWhite", ..., any letter case) or an integer
// by the StrToInt rules; anything else raises
// "'<text>' non è un valore intero valido".
TColor StringToColor(const std::string& text);

// Reads a description file into gfx, checking it step by step; the first
// failed check raises its message and leaves the fields read so far.
void ReadGfxSetFile(const std::string& fileName, TGfxSet& gfx);

// A rectangle of a picture; wide enough that no file value can overflow it.
struct TPictureRect {
    int64_t Left;
    int64_t Top;
    int64_t Width;
    int64_t Height;
};

// The piece of colour 0 (black, upper row) or 1 (white, lower row) and kind
// 0..5 (rook, knight, bishop, queen, king, pawn) in the pieces picture.
TPictureRect PieceRect(const TGfxSet& gfx, int colour, int kind);

// Square 1 (a8) .. 64 (h1) of the chessboard picture.
TPictureRect SquareRect(const TGfxSet& gfx, int square);

// Whether all twelve pieces, and all 64 squares, lie inside pictures of the
// given sizes: a set whose numbers do not match its pictures is refused
// before anything is cut out of them.
bool PiecesFitPicture(const TGfxSet& gfx, int64_t pictureWidth, int64_t pictureHeight);
bool SquaresFitPicture(const TGfxSet& gfx, int64_t pictureWidth, int64_t pictureHeight);

}  // namespace workbench
