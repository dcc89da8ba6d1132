// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Error.h"
#include "GfxSetU.h"
#include "IniFileU.h"

namespace fs = std::filesystem;
using namespace workbench;

namespace {

// One line of a description file: "[Section]", "Key=Value" or anything else.
using Lines = std::vector<std::string>;

// The tests built on a description file start from these lines and drop or replace some of them.
// The twelve numbers all differ, so a value read into the wrong field shows up. No line may be
// empty, because Without looks at the first character of each, and "[ChessBoard]" must stay at
// index 11 for the test on letter case.
const Lines CompleteFile = {
    "[Header]",           "Description=Prova",
    "[Pieces]",           "Filename=pezzi.bmp",
    "BackGroundColor=clFuchsia",
    "LeftBorder=2",       "TopBorder=3",
    "PieceWidth=40",      "PieceHeight=41",
    "HSeparation=4",      "VSeparation=5",
    "[ChessBoard]",       "Filename=scacchiera.bmp",
    "SquareWidth=42",     "SquareHeight=43",
    "LeftBorder=20",      "TopBorder=21",
    "HSeparation=0",      "VSeparation=1",
    "[Textures]",         "Filename=trama.bmp",
};

// The file with every line for which drop holds left out.
Lines Without(const std::function<bool(const std::string&, const std::string&)>& drop)
{
    Lines lines;
    std::string section;
    for (const std::string& line : CompleteFile) {
        // The section changes before drop is asked, so a header counts as part of its own section
        // and goes out together with its keys.
        if (line.front() == '[')
            section = line;
        if (!drop(section, line))
            lines.push_back(line);
    }
    return lines;
}

// Takes the section name without brackets. The section has to match too, since Filename occurs in
// three of them, and the "=" in the prefix keeps a longer key with the same beginning.
Lines WithoutKey(const std::string& section, const std::string& key)
{
    return Without([=](const std::string& s, const std::string& line) {
        return s == "[" + section + "]" && line.starts_with(key + "=");
    });
}

// The new line goes directly under the header, not where the old one stood, so the order of keys
// within the section changes. The section must be one of those in CompleteFile: the search result
// is used without a test for end().
Lines WithValue(const std::string& section, const std::string& key, const std::string& value)
{
    Lines lines = WithoutKey(section, key);
    const auto at = std::find(lines.begin(), lines.end(), "[" + section + "]");
    lines.insert(at + 1, key + "=" + value);
    return lines;
}

// The line itself is ignored, so the header goes as well as the keys.
Lines WithoutSection(const std::string& section)
{
    return Without([=](const std::string& s, const std::string&) { return s == "[" + section + "]"; });
}

// Gives each test an empty folder of its own and removes it afterwards. The process id in the name
// keeps test processes running at the same time apart.
class GfxSetFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("gfxset-test-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const Lines& lines, const std::string& name = "set.txt")
    {
        const fs::path file = folder / name;
        // Binary mode keeps the "\r\n" exactly as written on any platform. Truncation lets one
        // test write the same name repeatedly, each call replacing the file before.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << "\r\n";
        // The stream closes as the function returns, so the text is on disk before the caller
        // opens the path.
        return file.string();
    }

    // The message ReadGfxSetFile raises, or "" when it accepts the file.
    std::string Refusal(const std::string& file, TGfxSet& gfx)
    {
        // Only searchcore::Error becomes a message; any other exception leaves the helper and
        // fails the test. The set stays as the reader left it, so callers can inspect it after a
        // refusal.
        try {
            ReadGfxSetFile(file, gfx);
        } catch (const searchcore::Error& e) {
            return e.what();
        }
        return "";
    }

    fs::path folder;
};

TEST_F(GfxSetFile, ACompleteFileFillsEveryField)
{
    TGfxSet gfx;
    gfx.CursorFile1 = "c1.cur";
    ReadGfxSetFile(Write(CompleteFile), gfx);

    // Fields not named below keep their defaults, so the comparison of whole sets also catches a
    // field the reader should not have touched.
    TGfxSet expected;
    expected.Valid = true;
    expected.Description = "Prova";
    expected.PiecesFile = "pezzi.bmp";
    expected.PiecesTransparentColor = 0xFF00FF;
    expected.PiecesLeftBorder = 2;
    expected.PiecesTopBorder = 3;
    expected.PieceWidth = 40;
    expected.PieceHeight = 41;
    expected.PiecesHSeparation = 4;
    expected.PiecesVSeparation = 5;
    expected.ChessboardFile = "scacchiera.bmp";
    expected.SquareWidth = 42;
    expected.SquareHeight = 43;
    expected.ChessboardLeftBorder = 20;
    expected.ChessboardTopBorder = 21;
    expected.ChessboardHSeparation = 0;
    expected.ChessboardVSeparation = 1;
    expected.TextureFile = "trama.bmp";
    expected.CursorFile1 = "c1.cur";  // cursors are never read from a description file
    EXPECT_EQ(gfx, expected);
}

TEST_F(GfxSetFile, EachCheckRefusesWithItsMessage)
{
    // Each case spoils one thing in an otherwise complete file, so only the check under test can
    // refuse. A missing number and its default give the same message: -1 for borders and gaps, 0
    // for sizes. "$FFFFFFFF" is -1 in 32 bits and is refused likewise. 4294967296 is 2^32: cut to
    // 32 bits it would become 0, a gap CompleteFile itself uses, so the refusal shows that it does
    // not wrap.
    const struct {
        const char* name;
        Lines lines;
        const char* message;
    } cases[] = {
        {"no pieces section", WithoutSection("Pieces"), "Dov'è la sezione dedicata ai pezzi?"},
        {"no pieces file", WithoutKey("Pieces", "Filename"), "File dei pezzi non specificato"},
        {"empty pieces file", WithValue("Pieces", "Filename", ""), "File dei pezzi non specificato"},
        {"no background", WithoutKey("Pieces", "BackGroundColor"), "Colore di background non trovato o errato"},
        {"unknown colour", WithValue("Pieces", "BackGroundColor", "clMagenta"),
         "'clMagenta' non è un valore intero valido"},
        {"left border -1", WithValue("Pieces", "LeftBorder", "-1"), "Bordi dei pezzi non specificati o fuori range"},
        {"no top border", WithoutKey("Pieces", "TopBorder"), "Bordi dei pezzi non specificati o fuori range"},
        {"width in letters", WithValue("Pieces", "PieceWidth", "quaranta"),
         "Dimensioni dei pezzi non specificate o fuori range"},
        {"height 0", WithValue("Pieces", "PieceHeight", "0"), "Dimensioni dei pezzi non specificate o fuori range"},
        {"no horizontal gap", WithoutKey("Pieces", "HSeparation"),
         "Separatori tra i pezzi non specificati o fuori range"},
        {"vertical gap -1 in hex", WithValue("Pieces", "VSeparation", "$FFFFFFFF"),
         "Separatori tra i pezzi non specificati o fuori range"},
        {"no chessboard section", WithoutSection("ChessBoard"), "Dov'è la sezione dedicata alla scacchiera?"},
        {"no chessboard file", WithoutKey("ChessBoard", "Filename"), "Scacchiera non specificata"},
        {"square width 0", WithValue("ChessBoard", "SquareWidth", "0"),
         "Dimensioni delle caselle non trovate o fuori range"},
        {"square height 1.5", WithValue("ChessBoard", "SquareHeight", "1.5"),
         "Dimensioni delle caselle non trovate o fuori range"},
        {"board top border -1", WithValue("ChessBoard", "TopBorder", "-1"),
         "Bordi della scacchiera non specificati o fuori range"},
        {"no board vertical gap", WithoutKey("ChessBoard", "VSeparation"),
         "Separatori tra le caselle non specificati o fuori range"},
        {"board horizontal gap beyond 32 bits", WithValue("ChessBoard", "HSeparation", "4294967296"),
         "Separatori tra le caselle non specificati o fuori range"},
    };
    for (const auto& c : cases) {
        TGfxSet gfx;
        // Set beforehand so that the check below proves a refusal clears the flag.
        gfx.Valid = true;
        EXPECT_EQ(Refusal(Write(c.lines), gfx), c.message) << c.name;
        EXPECT_FALSE(gfx.Valid) << c.name;
    }
}

TEST_F(GfxSetFile, FieldsReadBeforeTheFailedCheckKeepTheirNewValues)
{
    TGfxSet gfx;
    gfx.PiecesFile = "vecchi.bmp";
    gfx.ChessboardFile = "vecchia.bmp";
    // WithValue puts PieceWidth=0 first in the section, yet the file name and left border are
    // still taken over: the reader's own order decides, not the order in the file. The width is
    // stored before it is checked, and the chessboard section is not reached.
    EXPECT_EQ(Refusal(Write(WithValue("Pieces", "PieceWidth", "0")), gfx),
              "Dimensioni dei pezzi non specificate o fuori range");
    EXPECT_EQ(gfx.PiecesFile, "pezzi.bmp");
    EXPECT_EQ(gfx.PiecesLeftBorder, 2);
    EXPECT_EQ(gfx.PieceWidth, 0);
    EXPECT_EQ(gfx.ChessboardFile, "vecchia.bmp");
}

// Unlike a failed check, a file that cannot be found leaves even Valid as it was.
TEST_F(GfxSetFile, AMissingFileChangesNothing)
{
    TGfxSet gfx;
    gfx.Valid = true;
    gfx.Description = "attuale";
    const TGfxSet before = gfx;
    EXPECT_EQ(Refusal((folder / "nessuno.txt").string(), gfx), "File di configurazione non trovato");
    // A path that exists but is a folder counts as not found.
    EXPECT_EQ(Refusal(folder.string(), gfx), "File di configurazione non trovato");
    EXPECT_EQ(gfx, before);
}

// Only -1 for a border and 0 for a size mean "missing"; other negative numbers pass the reader.
// PiecesFitPicture turns them down later, as the geometry test shows with the same -2 and -40.
TEST_F(GfxSetFile, OnlyTheDefaultValuesCountAsMissing)
{
    TGfxSet gfx;
    ASSERT_EQ(Refusal(Write(WithValue("Pieces", "LeftBorder", "-2")), gfx), "");
    EXPECT_EQ(gfx.PiecesLeftBorder, -2);
    ASSERT_EQ(Refusal(Write(WithValue("Pieces", "PieceWidth", "-40")), gfx), "");
    EXPECT_EQ(gfx.PieceWidth, -40);
    // The blank after "=" is skipped and "$" marks hexadecimal, so " $10" reads as 16.
    ASSERT_EQ(Refusal(Write(WithValue("Pieces", "HSeparation", " $10")), gfx), "");
    EXPECT_EQ(gfx.PiecesHSeparation, 16);
}

TEST_F(GfxSetFile, NamesMatchWithoutRegardToCase)
{
    Lines lines;
    for (std::string line : CompleteFile) {
        // Only names are lowered: a header whole, a key up to its "=". Values such as "clFuchsia"
        // keep their case. Every line that is not a header must contain "=", or the range below
        // would run past its end.
        const size_t nameEnd = line.front() == '[' ? line.size() : line.find('=');
        std::transform(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(nameEnd), line.begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
        lines.push_back(line);
    }
    // Makes sure the loop really lowered the names before the reader is tried on them.
    ASSERT_EQ(lines[11], "[chessboard]");
    TGfxSet gfx;
    ASSERT_EQ(Refusal(Write(lines), gfx), "");
    EXPECT_TRUE(gfx.Valid);
    EXPECT_EQ(gfx.ChessboardFile, "scacchiera.bmp");
    EXPECT_EQ(gfx.SquareHeight, 43);
}

TEST_F(GfxSetFile, OptionalSectionsLeftOutLeaveTheirFieldsEmpty)
{
    // Read over the set before, as choosing another set does: a set without
    // a texture shows none, not the texture of the set before it.
    TGfxSet gfx;
    gfx.Description = "precedente";
    gfx.TextureFile = "precedente.bmp";
    ReadGfxSetFile(Write(WithoutSection("Textures")), gfx);
    EXPECT_EQ(gfx.TextureFile, "");
    EXPECT_EQ(gfx.Description, "Prova");
    ReadGfxSetFile(Write(WithoutSection("Header")), gfx);
    EXPECT_EQ(gfx.Description, "");
    EXPECT_EQ(gfx.TextureFile, "trama.bmp");
    EXPECT_TRUE(gfx.Valid);
    // A section that is present without its key empties the field just as a missing section does.
    // The read before had filled it with "trama.bmp", so the change is visible.
    ReadGfxSetFile(Write(WithoutKey("Textures", "Filename")), gfx);
    EXPECT_EQ(gfx.TextureFile, "");
}

TEST(StringToColor, NamesAndIntegersInTheBlueGreenRedLayout)
{
    // Red is the lowest byte, so clRed is 0x0000FF and clBlue 0xFF0000. Plain integers use the
    // same layout: 16711935 is 255 * 65536 + 255, or 0xFF00FF.
    const struct {
        const char* text;
        TColor colour;
    } cases[] = {
        {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000},  {"clPurple", 0x800080}, {"clTeal", 0x808000},  {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},   {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},  {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
        {"CLWHITE", 0xFFFFFF}, {"$00FF00", 0x00FF00},  {"255", 0x0000FF},     {"16711935", 0xFF00FF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToColor(c.text), c.colour) << c.text;
    // Hexadecimal is accepted with "$" only, not with "0x" or "#".
    for (const std::string text : {"clPink", "#FF00FF", "0xFF", "bianco"}) {
        try {
            StringToColor(text);
            // Without this line a text that raises nothing would pass unnoticed.
            ADD_FAILURE() << "accepted " << text;
        } catch (const searchcore::Error& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' non è un valore intero valido");
        }
    }
}

TEST(IniFile, ReadsTheFormAsDescriptionFilesAreWritten)
{
    // Mixes a byte order mark, both line endings, a comment, blanks around names and a line
    // without "=". Of repeated keys or sections the first counts, so neither "ignorato.bmp" nor
    // Extra may be found.
    const TIniFile ini = TIniFile::Parse(
        "\xEF\xBB\xBF; commento\n"
        "[ Pieces ]\r\n"
        "  Filename =  pezzi nuovi.bmp  \r\n"
        "Quoted=\"  tra virgolette  \"\n"
        "Empty=\n"
        "Filename=ignorato.bmp\n"
        "senza uguale\n"
        "[Pieces]\n"
        "Extra=ignorato\n"
        "[Vuota]\n");
    EXPECT_TRUE(ini.SectionExists("pieces"));
    EXPECT_TRUE(ini.SectionExists("Vuota"));
    EXPECT_FALSE(ini.SectionExists("Header"));
    EXPECT_EQ(ini.ReadString("PIECES", "filename", "x"), "pezzi nuovi.bmp");
    // Quotes are removed but protect the blanks inside them, which are otherwise trimmed.
    EXPECT_EQ(ini.ReadString("Pieces", "Quoted", "x"), "  tra virgolette  ");
    // A key with an empty value is present, so the default is not used.
    EXPECT_EQ(ini.ReadString("Pieces", "Empty", "x"), "");
    EXPECT_EQ(ini.ReadString("Pieces", "Extra", "assente"), "assente");
    EXPECT_EQ(ini.ReadString("Vuota", "Filename", "assente"), "assente");
    // Text that is no number yields the default.
    EXPECT_EQ(ini.ReadInteger("Pieces", "Filename", -1), -1);
}

TEST(PictureGeometry, PiecesAndSquaresFollowTheSetsNumbers)
{
    TGfxSet gfx;
    gfx.PiecesLeftBorder = 2;
    gfx.PiecesTopBorder = 3;
    gfx.PieceWidth = 40;
    gfx.PieceHeight = 41;
    gfx.PiecesHSeparation = 4;
    gfx.PiecesVSeparation = 5;
    gfx.ChessboardLeftBorder = 20;
    gfx.ChessboardTopBorder = 21;
    gfx.SquareWidth = 42;
    gfx.SquareHeight = 43;

    // Row 1, column 4, both counted from 0. One step is size plus gap: 40 + 4 = 44 across and 41 +
    // 5 = 46 down.
    const TPictureRect whiteKing = PieceRect(gfx, 1, 4);
    EXPECT_EQ(whiteKing.Left, 2 + 4 * 44);
    EXPECT_EQ(whiteKing.Top, 3 + 46);
    EXPECT_EQ(whiteKing.Width, 40);
    EXPECT_EQ(whiteKing.Height, 41);
    // Squares count from 1, row by row from the top left: 53 - 1 = 52 = 6 * 8 + 4, so row 6,
    // column 4. The board's gaps keep their defaults, and the expected values hold with gaps of 0.
    const TPictureRect e2 = SquareRect(gfx, 53);
    EXPECT_EQ(e2.Left, 20 + 4 * 42);
    EXPECT_EQ(e2.Top, 21 + 6 * 43);

    // The last piece ends at 2 + 5 * 44 + 40 = 262 and 3 + 46 + 41 = 90.
    EXPECT_TRUE(PiecesFitPicture(gfx, 262, 90));
    EXPECT_FALSE(PiecesFitPicture(gfx, 261, 90));
    EXPECT_FALSE(PiecesFitPicture(gfx, 262, 89));
    EXPECT_TRUE(SquaresFitPicture(gfx, 20 + 8 * 42, 21 + 8 * 43));
    // One pixel too narrow, with height to spare, so only the width can cause the refusal.
    EXPECT_FALSE(SquaresFitPicture(gfx, 20 + 8 * 42 - 1, 1000));

    // Each case starts again from the good set and spoils one field. The 1000 by 1000 picture has
    // ample room for the good set, so the refusal comes from that field.
    TGfxSet bad = gfx;
    bad.PiecesLeftBorder = -2;
    EXPECT_FALSE(PiecesFitPicture(bad, 1000, 1000));
    bad = gfx;
    bad.PieceWidth = -40;
    EXPECT_FALSE(PiecesFitPicture(bad, 1000, 1000));
    bad = gfx;
    bad.PiecesHSeparation = 2147483647;  // would overflow 32 bits
    EXPECT_FALSE(PiecesFitPicture(bad, 1000, 1000));
    bad = gfx;
    bad.SquareHeight = -43;
    EXPECT_FALSE(SquaresFitPicture(bad, 1000, 1000));
}

}  // namespace
