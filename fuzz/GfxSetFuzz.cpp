// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics set description reader. A refused file leaves a set that is
// not valid (and the cursor files, which no file names, untouched); a taken
// one passes every check of the format; and a set whose squares are said to
// fit a chessboard picture has all 64 of them inside it.

#include "Error.h"
#include "FuzzSupport.h"
#include "GfxSetU.h"

using namespace workbench;

namespace {

TGfxSet ValidSet()
{
    TGfxSet gfx;
    gfx.Valid = true;
    gfx.PiecesFile = "pezzi.bmp";
    gfx.ChessboardFile = "scacchiera.bmp";
    gfx.PieceWidth = gfx.PieceHeight = gfx.SquareWidth = gfx.SquareHeight = 40;
    gfx.CursorFile1 = "uno.cur";
    gfx.CursorFile2 = "due.cur";
    return gfx;
}

bool Inside(const TPictureRect& r, int64_t width, int64_t height)
{
    return r.Left >= 0 && r.Top >= 0 && r.Width > 0 && r.Height > 0 && r.Left + r.Width <= width &&
           r.Top + r.Height <= height;
}

void RequireSquaresInsideWhenTheyFit(const TGfxSet& gfx, int64_t width, int64_t height)
{
    if (!SquaresFitPicture(gfx, width, height))
        return;
    for (int square = 1; square <= 64; ++square)
        fuzz::Require(Inside(SquareRect(gfx, square), width, height), "squares said to fit lie inside the picture");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = fuzz::ScratchFile("set.txt");
    fuzz::WriteScratchFile(file, fuzz::Text(data, size));

    TGfxSet gfx = ValidSet();
    try {
        ReadGfxSetFile(file, gfx);
    } catch (const searchcore::Error&) {
        fuzz::Require(!gfx.Valid, "a refused description leaves the set not valid");
        fuzz::Require(gfx.CursorFile1 == "uno.cur" && gfx.CursorFile2 == "due.cur", "cursor files never change");
        return 0;
    }
    fuzz::Require(gfx.Valid, "a taken description gives a valid set");
    fuzz::Require(!gfx.PiecesFile.empty() && !gfx.ChessboardFile.empty(), "a valid set names both pictures");
    fuzz::Require(gfx.PiecesLeftBorder != -1 && gfx.PiecesTopBorder != -1 && gfx.ChessboardLeftBorder != -1 &&
                      gfx.ChessboardTopBorder != -1,
                  "a valid set has its borders");
    fuzz::Require(gfx.PieceWidth != 0 && gfx.PieceHeight != 0 && gfx.SquareWidth != 0 && gfx.SquareHeight != 0,
                  "a valid set has its sizes");
    fuzz::Require(gfx.PiecesHSeparation != -1 && gfx.PiecesVSeparation != -1 && gfx.ChessboardHSeparation != -1 &&
                      gfx.ChessboardVSeparation != -1,
                  "a valid set has its separations");
    fuzz::Require(gfx.CursorFile1 == "uno.cur" && gfx.CursorFile2 == "due.cur", "cursor files never change");

    // The picture the numbers describe exactly, and one of a fixed size.
    RequireSquaresInsideWhenTheyFit(gfx, int64_t{gfx.ChessboardLeftBorder} + 8 * int64_t{gfx.SquareWidth},
                                    int64_t{gfx.ChessboardTopBorder} + 8 * int64_t{gfx.SquareHeight});
    RequireSquaresInsideWhenTheyFit(gfx, 360, 360);
    return 0;
}
