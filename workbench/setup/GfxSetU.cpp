// SPDX-License-Identifier: GPL-3.0-or-later
#include "GfxSetU.h"

#include <array>
#include <filesystem>
#include <utility>

#include "Error.h"
#include "IniFileU.h"
#include "StrToIntU.h"

namespace workbench {

namespace {

// Fixed colours a description file may name; the system colours of a
// desktop theme are left out, as a picture's transparent colour must not
// change with the theme.
constexpr std::array<std::pair<const char*, TColor>, 20> NamedColors{{
    {"clBlack", 0x000000},   {"clMaroon", 0x000080}, {"clGreen", 0x008000},  {"clOlive", 0x008080},
    {"clNavy", 0x800000},    {"clPurple", 0x800080}, {"clTeal", 0x808000},   {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},  {"clRed", 0x0000FF},    {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
}};

bool SameText(const std::string& a, const char* b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return i == a.size() && b[i] == '\0';
}

void Check(bool ok, const char* message)
{
    if (!ok)
        throw searchcore::Error(message);
}

bool Inside(const TPictureRect& r, int64_t width, int64_t height)
{
    return r.Width > 0 && r.Height > 0 && r.Left >= 0 && r.Top >= 0 && r.Left + r.Width <= width &&
           r.Top + r.Height <= height;
}

}  // namespace

TColor StringToColor(const std::string& text)
{
    for (const auto& [name, colour] : NamedColors)
        if (SameText(text, name))
            return colour;
    return searchcore::StrToInt(text);
}

void ReadGfxSetFile(const std::string& fileName, TGfxSet& gfx)
{
    std::error_code ec;
    Check(std::filesystem::is_regular_file(fileName, ec), "File di configurazione non trovato");
    const TIniFile ini = TIniFile::Load(fileName);

    gfx.Valid = false;
    // A file describes its whole set: what it leaves out, the set has not,
    // whatever the set read before it had.
    gfx.Description = ini.ReadString("Header", "Description", "");

    Check(ini.SectionExists("Pieces"), "Dov'è la sezione dedicata ai pezzi?");
    gfx.PiecesFile = ini.ReadString("Pieces", "Filename", "");
    Check(!gfx.PiecesFile.empty(), "File dei pezzi non specificato");
    const std::string background = ini.ReadString("Pieces", "BackGroundColor", "");
    Check(!background.empty(), "Colore di background non trovato o errato");
    gfx.PiecesTransparentColor = StringToColor(background);
    gfx.PiecesLeftBorder = ini.ReadInteger("Pieces", "LeftBorder", -1);
    gfx.PiecesTopBorder = ini.ReadInteger("Pieces", "TopBorder", -1);
    Check(gfx.PiecesLeftBorder != -1 && gfx.PiecesTopBorder != -1, "Bordi dei pezzi non specificati o fuori range");
    gfx.PieceWidth = ini.ReadInteger("Pieces", "PieceWidth", 0);
    gfx.PieceHeight = ini.ReadInteger("Pieces", "PieceHeight", 0);
    Check(gfx.PieceWidth != 0 && gfx.PieceHeight != 0, "Dimensioni dei pezzi non specificate o fuori range");
    gfx.PiecesHSeparation = ini.ReadInteger("Pieces", "HSeparation", -1);
    gfx.PiecesVSeparation = ini.ReadInteger("Pieces", "VSeparation", -1);
    Check(gfx.PiecesHSeparation != -1 && gfx.PiecesVSeparation != -1,
          "Separatori tra i pezzi non specificati o fuori range");

    Check(ini.SectionExists("Chessboard"), "Dov'è la sezione dedicata alla scacchiera?");
    gfx.ChessboardFile = ini.ReadString("ChessBoard", "Filename", "");
    Check(!gfx.ChessboardFile.empty(), "Scacchiera non specificata");
    gfx.SquareWidth = ini.ReadInteger("ChessBoard", "SquareWidth", 0);
    gfx.SquareHeight = ini.ReadInteger("ChessBoard", "SquareHeight", 0);
    Check(gfx.SquareWidth != 0 && gfx.SquareHeight != 0, "Dimensioni delle caselle non trovate o fuori range");
    gfx.ChessboardLeftBorder = ini.ReadInteger("ChessBoard", "LeftBorder", -1);
    gfx.ChessboardTopBorder = ini.ReadInteger("ChessBoard", "TopBorder", -1);
    Check(gfx.ChessboardLeftBorder != -1 && gfx.ChessboardTopBorder != -1,
          "Bordi della scacchiera non specificati o fuori range");
    gfx.ChessboardHSeparation = ini.ReadInteger("ChessBoard", "HSeparation", -1);
    gfx.ChessboardVSeparation = ini.ReadInteger("ChessBoard", "VSeparation", -1);
    Check(gfx.ChessboardHSeparation != -1 && gfx.ChessboardVSeparation != -1,
          "Separatori tra le caselle non specificati o fuori range");

    gfx.TextureFile = ini.ReadString("Textures", "Filename", "");
    gfx.Valid = true;
}

TPictureRect PieceRect(const TGfxSet& gfx, int colour, int kind)
{
    return {int64_t{gfx.PiecesLeftBorder} + int64_t{kind} * (int64_t{gfx.PieceWidth} + gfx.PiecesHSeparation),
            int64_t{gfx.PiecesTopBorder} + int64_t{colour} * (int64_t{gfx.PieceHeight} + gfx.PiecesVSeparation),
            gfx.PieceWidth, gfx.PieceHeight};
}

TPictureRect SquareRect(const TGfxSet& gfx, int square)
{
    return {int64_t{gfx.ChessboardLeftBorder} + int64_t{(square - 1) % 8} * gfx.SquareWidth,
            int64_t{gfx.ChessboardTopBorder} + int64_t{(square - 1) / 8} * gfx.SquareHeight, gfx.SquareWidth,
            gfx.SquareHeight};
}

bool PiecesFitPicture(const TGfxSet& gfx, int64_t pictureWidth, int64_t pictureHeight)
{
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind)
            if (!Inside(PieceRect(gfx, colour, kind), pictureWidth, pictureHeight))
                return false;
    return true;
}

bool SquaresFitPicture(const TGfxSet& gfx, int64_t pictureWidth, int64_t pictureHeight)
{
    return Inside(SquareRect(gfx, 1), pictureWidth, pictureHeight) &&
           Inside(SquareRect(gfx, 64), pictureWidth, pictureHeight);
}

}  // namespace workbench
