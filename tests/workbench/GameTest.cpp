// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BeepCounter.h"
#include "Error.h"
#include "Game.h"
#include "ReplaceFileU.h"
#include "SmallFileLimit.h"
#include "UnansweredPipe.h"

namespace fs = std::filesystem;
using namespace workbench;
using chess::Black;
using chess::White;

namespace {

// A file that cannot be opened reads as an empty string, so a test that expects empty content must
// check separately that the file exists.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Earlier content is dropped, and the stream closes on return, so a load that follows at once sees
// all the bytes.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Takes a lower-case column letter and a row digit: "e8" gives x 5 and y 8, which is square 5, and
// "e1" gives square 61.
uint8_t Square(const char* name)
{
    return XYToSquare(name[0] - 'a' + 1, name[1] - '0');
}

// Writes the slot directly, without looking at what else stands on the square. The piece is
// whatever kind the slot holds, so the caller chooses it by the slot: White's slot 12 is the king,
// Black's slot 4 is the king.
void Place(TBoard& board, uint8_t colour, int slot, const char* square)
{
    board.BoardSquares[colour][slot] = Square(square);
}

// Files left in a folder besides the ones a test made on purpose.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives each test a new folder and a board in its starting state, and counts beeps, so that no
// test depends on what another one wrote or played.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so it needs a string of its own
        // that can be changed. Folder is set only once the directory exists.
        std::string pattern = (fs::temp_directory_path() / "game-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
    }

    void TearDown() override
    {
        // Symbolic links left by a test are removed as links, without following them.
        fs::remove_all(Folder);
    }

    // A board that uses every byte value a sound file can hold: pieces on
    // squares 1 and 64, promoted kinds, pieces in the trays.
    void SetUpVariedBoard()
    {
        // Black's pieces land on squares 2 to 15 and White's on 50 to 63, so no two share a
        // square, which the loader would refuse. Slots divisible by 3 for Black and by 5 for White
        // stay on square 0, the tray. White's kinds run through all values from 0 to 5.
        for (int slot = 0; slot < SlotCount; ++slot) {
            board.BoardSquares[Black][slot] = static_cast<uint8_t>(slot % 3 == 0 ? 0 : 1 + slot);
            board.BoardSquares[White][slot] = static_cast<uint8_t>(slot % 5 == 0 ? 0 : 64 - slot);
            board.BoardKinds[White][slot] = static_cast<uint8_t>(slot % 6);
        }
        // Slot 15 is a pawn by default and is in the tray here, so the file must also keep a
        // changed kind for a piece that is not on the board.
        board.BoardKinds[Black][15] = chess::Queen;
    }

    // Counts the beeps of each test.
    testcommon::BeepCounter Beeps;
    fs::path Folder;
    TBoard board;
};

}  // namespace

TEST(GameStart, BoardStartsEmptyWithTheStandardKinds)
{
    TBoard board;
    // The first row is Black, with pieces in slots 0 to 7 and pawns after them; the second is
    // White, with pawns first and pieces from slot 8. The numbers are rook 0, knight 1, bishop 2,
    // queen 3, king 4, pawn 5. The slots used in the other tests follow from this table.
    const TSlotTable standard{{
        {0, 1, 2, 3, 4, 2, 1, 0, 5, 5, 5, 5, 5, 5, 5, 5},
        {5, 5, 5, 5, 5, 5, 5, 5, 0, 1, 2, 3, 4, 2, 1, 0},
    }};
    // Every slot has a kind from the start, but with all squares at 0 nothing is listed.
    EXPECT_EQ(board.BoardToString(), "");
    EXPECT_EQ(board.BoardSquares, TSlotTable{});
    EXPECT_EQ(board.BoardKinds, standard);

    // Slot 3 of White is a pawn by default. It gets both a square and another kind, so a reset
    // that restored only one of the two tables would fail.
    board.BoardSquares[White][3] = 12;
    board.BoardKinds[White][3] = chess::Queen;
    board.ResetBoard();
    EXPECT_EQ(board.BoardSquares, TSlotTable{});
    EXPECT_EQ(board.BoardKinds, standard);
}

TEST_F(GameTest, SquareNumbersRunFromA8ToH1)
{
    struct Case {
        uint8_t square;
        int32_t x, y;
    };
    // Rows count down from 8 and columns up from 1, so the number is (8 - y) * 8 + x: for square
    // 29, x 5 and y 5 give 3 * 8 + 5.
    for (const Case& c : {Case{1, 1, 8}, Case{8, 8, 8}, Case{9, 1, 7}, Case{57, 1, 1}, Case{64, 8, 1}, Case{29, 5, 5}}) {
        int32_t x = 0, y = 0;
        SquareToXY(c.square, x, y);
        EXPECT_EQ(x, c.x) << int(c.square);
        EXPECT_EQ(y, c.y) << int(c.square);
    }
    // The two conversions must undo each other on the whole board, not just on the corners and
    // edges checked above.
    for (int square = 1; square <= 64; ++square) {
        int32_t x = 0, y = 0;
        SquareToXY(static_cast<uint8_t>(square), x, y);
        EXPECT_EQ(XYToSquare(x, y), square);
    }
    // One step outside on each side gives 0, the number of the tray, instead of a square of a
    // neighbouring row.
    EXPECT_EQ(XYToSquare(0, 1), 0);
    EXPECT_EQ(XYToSquare(9, 1), 0);
    EXPECT_EQ(XYToSquare(1, 0), 0);
    EXPECT_EQ(XYToSquare(1, 9), 0);
}

TEST_F(GameTest, BoardStringListsBlackFirstInSlotOrder)
{
    // The king in slot 12 is placed before the rook in slot 8, yet the rook comes first in the
    // string: the order is that of the slots, not of the calls. Each entry is a letter, lower case
    // for Black, then column and row.
    Place(board, White, 12, "e1");
    Place(board, White, 8, "a1");
    Place(board, Black, 4, "e8");
    EXPECT_EQ(board.BoardToString(), "r58,T11,R51");

    // Neither value can come from a hit, so the checks below prove that both results were written.
    uint8_t colour = 9;
    int slot = -1;
    ASSERT_TRUE(board.FindPieceAt(1, 1, slot, colour));
    EXPECT_EQ(colour, White);
    EXPECT_EQ(slot, 8);
    // The results come here as colour and then slot, the reverse of FindPieceAt.
    ASSERT_TRUE(board.FindSquare(Square("e8"), colour, slot));
    EXPECT_EQ(colour, Black);
    EXPECT_EQ(slot, 4);
    EXPECT_FALSE(board.IsSquareFree(Square("e1")));
    EXPECT_TRUE(board.IsSquareFree(Square("e2")));
    // Square 0 is the tray, where most pieces are: it is never a hit.
    EXPECT_FALSE(board.FindSquare(0, colour, slot));
    EXPECT_FALSE(board.FindPieceAt(0, 0, slot, colour));

    EXPECT_EQ(board.SlotLetter(Black, 8), 'p');
    EXPECT_EQ(board.SlotLetter(White, 9), 'C');
    chess::TPieceKind kind = chess::Pawn;
    ASSERT_TRUE(LetterToKind('a', kind, colour));
    EXPECT_EQ(kind, chess::Bishop);
    EXPECT_EQ(colour, Black);
    // Letters are those of the board string, where the knight is C, so n names no piece.
    EXPECT_FALSE(LetterToKind('n', kind, colour));
    EXPECT_EQ(HomeRank(White), 1);
    EXPECT_EQ(HomeRank(Black), 8);
}

TEST_F(GameTest, BoardFileHoldsEveryByteAndLoadsBack)
{
    SetUpVariedBoard();
    const TSlotTable squares = board.BoardSquares;
    const TSlotTable kinds = board.BoardKinds;
    const fs::path file = Folder / "problema.kvb";
    board.SaveBoardFile(file.string(), "123", "Rossi");

    const std::string bytes = ReadBytes(file);
    // The size is fixed: a length byte and 6 bytes for the number, a length byte and 40 for the
    // author, then four tables of 16 bytes, so 7 + 41 + 64 = 112.
    ASSERT_EQ(bytes.size(), 112u);
    // The literal is split because the digits after \x03 would otherwise be read as part of the
    // hexadecimal escape. The number is filled up to 6 bytes with spaces, and the length byte
    // tells which of them count.
    EXPECT_EQ(bytes.substr(0, 7), std::string("\x03" "123   "));
    EXPECT_EQ(bytes.substr(7, 6), std::string("\x05" "Rossi"));
    EXPECT_EQ(bytes.substr(13, 35), std::string(35, ' '));
    // The tables follow each other from offset 48: Black's squares, White's squares, Black's
    // kinds, White's kinds. Comparing through uint8_t keeps the sign of char out of it.
    for (int slot = 0; slot < SlotCount; ++slot) {
        EXPECT_EQ(uint8_t(bytes[48 + slot]), squares[Black][slot]);
        EXPECT_EQ(uint8_t(bytes[64 + slot]), squares[White][slot]);
        EXPECT_EQ(uint8_t(bytes[80 + slot]), kinds[Black][slot]);
        EXPECT_EQ(uint8_t(bytes[96 + slot]), kinds[White][slot]);
    }

    // The board is emptied and the texts get other values, so what is found after the load can
    // only come from the file.
    board.ResetBoard();
    std::string number = "x", author = "y";
    ASSERT_TRUE(board.LoadBoardFile(file.string(), number, author));
    EXPECT_EQ(number, "123");
    EXPECT_EQ(author, "Rossi");
    EXPECT_EQ(board.BoardSquares, squares);
    EXPECT_EQ(board.BoardKinds, kinds);

    // Saving the loaded board again gives the same file, byte for byte.
    board.SaveBoardFile(file.string(), number, author);
    EXPECT_EQ(ReadBytes(file), bytes);
}

TEST_F(GameTest, LongTextsAreCutToTheirFieldsAndEightBitTextsSurvive)
{
    const fs::path file = Folder / "lungo.kvb";
    // Eleven bytes and 39 more make 50, ten beyond the field. The accented letter is a single byte
    // that is not valid UTF-8 here, so it survives only if the text is treated as plain bytes.
    const std::string author = "Universit\xe0 " + std::string(39, 'z');  // Latin-1, 50 bytes
    board.SaveBoardFile(file.string(), "12345678", author);
    const std::string bytes = ReadBytes(file);
    ASSERT_EQ(bytes.size(), 112u);
    // The length bytes hold the lengths after the cut, 6 and 40, not those of the texts passed in.
    EXPECT_EQ(bytes[0], 6);
    EXPECT_EQ(bytes[7], 40);

    std::string number, readAuthor;
    ASSERT_TRUE(board.LoadBoardFile(file.string(), number, readAuthor));
    EXPECT_EQ(number, "123456");
    EXPECT_EQ(readAuthor, author.substr(0, 40));

    // Empty texts have length 0. Loading them must clear the strings, which still hold the values
    // of the load before.
    board.SaveBoardFile(file.string(), "", "");
    ASSERT_TRUE(board.LoadBoardFile(file.string(), number, readAuthor));
    EXPECT_EQ(number, "");
    EXPECT_EQ(readAuthor, "");
}

TEST_F(GameTest, FileThatCannotBeOpenedGivesFalseAndChangesNothing)
{
    Place(board, Black, 4, "e8");
    const TSlotTable squares = board.BoardSquares;
    std::string number = "7", author = "Bianchi";
    // The second path is the folder itself: it exists but is no board file, and it gives false
    // like a missing one. Other unusable files raise an error instead.
    for (const fs::path& missing : {Folder / "manca.kvb", Folder}) {
        EXPECT_FALSE(board.LoadBoardFile(missing.string(), number, author)) << missing;
        EXPECT_EQ(board.BoardSquares, squares);
        EXPECT_EQ(number, "7");
        EXPECT_EQ(author, "Bianchi");
    }
}

TEST_F(GameTest, OnlyARegularFileIsRead)
{
    Place(board, Black, 4, "e8");
    const TSlotTable squares = board.BoardSquares;
    std::string number = "7", author = "Bianchi";
    // Opening a pipe to read normally waits until someone opens it to write. Nobody does so here,
    // so a loader that opened it in the plain way would hang.
    testcommon::UnansweredPipe pipe((Folder / "tubo.kvb").string());
    try {
        board.LoadBoardFile(pipe.Path(), number, author);
        ADD_FAILURE() << "a named pipe was read as a board file";
    } catch (const searchcore::Error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Il file \"" + pipe.Path() + "\" non è una scacchiera valida: non è un file regolare");
    }
    // The right error is not enough: it must come without the loader having been stuck on the pipe
    // first.
    EXPECT_FALSE(pipe.ReaderHadToBeReleased()) << "the board file reader waited for a writer";
    EXPECT_EQ(board.BoardSquares, squares);
    EXPECT_EQ(number, "7");
    EXPECT_EQ(author, "Bianchi");
}

TEST_F(GameTest, DamagedBoardFilesAreRefusedAsAWhole)
{
    SetUpVariedBoard();
    const fs::path good = Folder / "buono.kvb";
    board.SaveBoardFile(good.string(), "42", "Verdi");
    const std::string sound = ReadBytes(good);

    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    // Gives a copy of the sound file with one byte changed, so each case built with it has a
    // single defect. The offsets are those of the 112-byte layout: 0 and 7 for the text lengths,
    // 48 and 64 for squares, 80 and 96 for kinds.
    auto with = [&sound](size_t offset, uint8_t value) {
        std::string bytes = sound;
        bytes[offset] = static_cast<char>(value);
        return bytes;
    };
    std::string twoOnOneSquare = sound;
    // Square 20 is valid in either table and no other piece stands there, so this file can be
    // refused only by comparing the pieces with each other, across the two colours.
    twoOnOneSquare[48 + 1] = 20;       // Black slot 1
    twoOnOneSquare[64 + 7] = 20;       // White slot 7
    // Most of the bad values lie just past a limit: 7 for a field of 6, 41 for one of 40, square
    // 65, kind 6. The value 255 catches a byte taken as signed, which would be -1 and pass a check
    // of the upper limit alone.
    const std::vector<Case> cases = {
        {"empty", "", "0 byte"},
        {"one byte short", sound.substr(0, 111), "111 byte"},
        {"one byte long", sound + "x", "più lungo"},
        {"much longer", sound + std::string(5000, '\0'), "più lungo"},
        {"number length 7", with(0, 7), "numero"},
        {"author length 41", with(7, 41), "autore"},
        {"author length 255", with(7, 255), "autore"},
        {"black square 65", with(48, 65), "casa 65"},
        {"white square 255", with(64 + 15, 255), "casa 255"},
        {"black kind 6", with(80 + 2, 6), "tipo 6"},
        {"white kind 255", with(96 + 15, 255), "tipo 255"},
        {"two pieces on one square", twoOnOneSquare, "due pezzi"},
    };

    // The board now differs from the one in the files, so even a partial load would show in the
    // comparisons below.
    board.ResetBoard();
    Place(board, White, 12, "e1");
    const TSlotTable squares = board.BoardSquares;
    const TSlotTable kinds = board.BoardKinds;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Folder / "guasto.kvb";
        WriteBytes(file, c.bytes);
        std::string number = "1", author = "A";
        try {
            board.LoadBoardFile(file.string(), number, author);
            ADD_FAILURE() << "loaded";
        } catch (const searchcore::Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
        }
        // Some defects sit near the end of the file, such as the kind at offset 111. For the board
        // and both texts to stay as they were, everything must be checked before any of it is
        // handed over.
        EXPECT_EQ(board.BoardSquares, squares);
        EXPECT_EQ(board.BoardKinds, kinds);
        EXPECT_EQ(number, "1");
        EXPECT_EQ(author, "A");
    }
}

TEST_F(GameTest, TextExportIsTheBoardStringAlone)
{
    const fs::path file = Folder / "esercizio.txt";
    board.ExportBoardText(file.string());
    // Needed because ReadBytes gives the same empty string for a missing file and for an empty
    // one.
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(ReadBytes(file), "");

    Place(board, Black, 4, "e8");
    Place(board, White, 12, "e1");
    board.ExportBoardText(file.string());
    EXPECT_EQ(ReadBytes(file), "r58,R51");
    // The second export replaced the first, and no temporary file is left beside it.
    EXPECT_EQ(FolderEntries(Folder), std::vector<std::string>{"esercizio.txt"});
}

TEST_F(GameTest, SavingKeepsThePermissionsOfTheReplacedFile)
{
    const fs::path file = Folder / "condiviso.kvb";
    WriteBytes(file, "old");
    // The group may read but not write. A save puts a new file in the old one's place, so this
    // mode must be carried over, as a new file would not have it by itself.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    board.SaveBoardFile(file.string(), "1", "A");
    EXPECT_EQ(ReadBytes(file).size(), 112u);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(GameTest, FailedSaveRaisesTheSystemMessageAndKeepsThePreviousFile)
{
    // A folder that is a regular file: the temporary cannot even be made.
    const fs::path notAFolder = Folder / "file";
    // A path that goes through a regular file fails with the system's "Not a directory", which
    // must reach the caller as part of the error.
    WriteBytes(notAFolder, "contenuto");
    try {
        board.SaveBoardFile((notAFolder / "x.kvb").string(), "1", "A");
        ADD_FAILURE() << "saved";
    } catch (const searchcore::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Not a directory"), std::string::npos) << e.what();
    }
    EXPECT_THROW(board.ExportBoardText((notAFolder / "x.txt").string()), searchcore::Error);

    // A folder in the target's place: the finished temporary cannot be
    // renamed over it, and is removed again.
    const fs::path folderTarget = Folder / "cartella.kvb";
    fs::create_directory(folderTarget);
    // With an entry inside, the check after the failed save also shows that the folder was not
    // removed or emptied to make room.
    fs::create_directory(folderTarget / "dentro");
    EXPECT_THROW(board.SaveBoardFile(folderTarget.string(), "1", "A"), searchcore::Error);
    EXPECT_TRUE(fs::is_directory(folderTarget / "dentro"));

    // The disk refuses the bytes halfway (a file size limit): the previous
    // board file stays whole.
    SetUpVariedBoard();
    const fs::path file = Folder / "vecchio.kvb";
    board.SaveBoardFile(file.string(), "9", "Neri");
    const std::string previous = ReadBytes(file);
    // Changes the board after the first save, so the old and the new content differ and the
    // comparison can tell which one the file holds.
    Place(board, Black, 0, "a8");
    std::string message;
    try {
        // 50 bytes are fewer than the 112 of a board file, so the write stops in the middle. The
        // object lives only inside the try block, so the limit does not reach past the save.
        const testcommon::SmallFileLimit limit(50);
        board.SaveBoardFile(file.string(), "10", "Neri");
    } catch (const searchcore::Error& e) {
        message = e.what();
    }
    // The message must name the file the caller asked for, not the temporary the bytes were going
    // to.
    EXPECT_NE(message.find(file.string() + ": File too large"), std::string::npos) << message;
    EXPECT_EQ(ReadBytes(file), previous);

    // Only the entries made on purpose remain: none of the failed saves above left a temporary
    // behind.
    EXPECT_EQ(FolderEntries(Folder), (std::vector<std::string>{"cartella.kvb", "file", "vecchio.kvb"}));
}

TEST_F(GameTest, SavingOverALinkWritesTheFileItLeadsTo)
{
    fs::create_directory(Folder / "altrove");
    struct Case {
        const char* name;
        fs::path link;
        fs::path linkTarget;  // as written in the link
        fs::path file;        // where the board lands
    };
    // The order counts: the link to a link leads through assoluto.kvb, which the first case
    // creates. A relative target is read from the folder of the link, not from the working
    // directory. In the dangling case the file does not exist until the save makes it.
    const std::vector<Case> cases = {
        {"absolute", Folder / "assoluto.kvb", Folder / "altrove" / "vero.kvb", Folder / "altrove" / "vero.kvb"},
        {"relative", Folder / "relativo.kvb", "altrove/rel.kvb", Folder / "altrove" / "rel.kvb"},
        {"to a link", Folder / "catena.kvb", "assoluto.kvb", Folder / "altrove" / "vero.kvb"},
        {"dangling", Folder / "nuovo.kvb", "altrove/ancora-no.kvb", Folder / "altrove" / "ancora-no.kvb"},
    };
    WriteBytes(Folder / "altrove" / "vero.kvb", "old");
    WriteBytes(Folder / "altrove" / "rel.kvb", "old");
    SetUpVariedBoard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.linkTarget, c.link);
        board.SaveBoardFile(c.link.string(), "7", c.name);
        // Renaming the temporary over the link's own path would turn the link into a plain file,
        // so the link and its target text are both checked after the save.
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.linkTarget);
        EXPECT_EQ(ReadBytes(c.file).size(), 112u);
        TBoard loaded;
        std::string number;
        std::string author;
        ASSERT_TRUE(loaded.LoadBoardFile(c.file.string(), number, author));
        // The case name is saved as the author because two cases write the same vero.kvb: this
        // proves that the content comes from the present save and not from an earlier one.
        EXPECT_EQ(author, c.name);
    }
    EXPECT_EQ(FolderEntries(Folder),
              (std::vector<std::string>{"altrove", "assoluto.kvb", "catena.kvb", "nuovo.kvb", "relativo.kvb"}));
    // Both folders are listed, since a temporary could be left beside the link as well as beside
    // the file it leads to.
    EXPECT_EQ(FolderEntries(Folder / "altrove"), (std::vector<std::string>{"ancora-no.kvb", "rel.kvb", "vero.kvb"}));

    // A loop of links is refused with the system's words.
    fs::create_symlink("giro-b.kvb", Folder / "giro-a.kvb");
    // Each link now leads to the other, so following them never reaches a file.
    fs::create_symlink("giro-a.kvb", Folder / "giro-b.kvb");
    try {
        board.SaveBoardFile((Folder / "giro-a.kvb").string(), "1", "A");
        ADD_FAILURE() << "saved";
    } catch (const searchcore::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Too many levels of symbolic links"), std::string::npos) << e.what();
    }
}

TEST_F(GameTest, ASaveRemovesWhatSavesCutShortLeftBehind)
{
    const fs::path file = Folder / "esercizio.kvb";
    // A save that is killed halfway, as by a signal: the file size limit
    // ends the writer in the middle of its temporary.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const rlimit small{50, 50};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The default action ends the process at the write that passes the limit. If the signal
        // were ignored, the write would merely fail and the save could still remove its temporary.
        std::signal(SIGXFSZ, SIG_DFL);
        // The child must not return into the test runner, not even by an exception. If the save
        // ends without the signal, _exit leaves at once, and the parent's WIFSIGNALED check fails.
        try {
            board.SaveBoardFile(file.string(), "1", "A");
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    // Waiting also clears away the ended child, so its number no longer belongs to a process when
    // the next save is made.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> left = FolderEntries(Folder);
    ASSERT_EQ(left.size(), 1u);
    // The temporary's name is a dot, the target's name, the writer's process number and a further
    // part. rfind with position 0 compares only the beginning.
    EXPECT_EQ(left[0].rfind(".esercizio.kvb." + std::to_string(writer) + ".", 0), 0u) << left[0];

    // What a writer still at work has made, and the temporaries of other
    // files, stay.
    std::string working = TemporaryNameFor("esercizio.kvb", ::getppid());
    // The name comes with X characters to be filled in; replacing them makes it look like a
    // finished temporary. The number in it is that of the parent process, which is still running,
    // so this file must be kept.
    std::replace(working.begin(), working.end(), 'X', 'q');
    WriteBytes(Folder / working, "in corso");
    // The writer named here has ended, so only the other target name protects this file.
    std::string other = TemporaryNameFor("altro.kvb", writer);
    std::replace(other.begin(), other.end(), 'X', 'q');
    WriteBytes(Folder / other, "altro");

    board.SaveBoardFile(file.string(), "2", "B");
    EXPECT_EQ(ReadBytes(file).size(), 112u);
    std::vector<std::string> expected = {working, other, "esercizio.kvb"};
    // The names contain process numbers, so their order changes from run to run and must be sorted
    // as FolderEntries does.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(Folder), expected);
}

namespace {

// The slot decides the kind of piece, as in Place.
struct PlacedPiece {
    uint8_t colour;
    int slot;
    const char* square;
};

// A board, one move text played by the given colour, and what must follow: the board string
// afterwards and the number of beeps.
struct MoveCase {
    const char* name;
    std::vector<PlacedPiece> pieces;
    uint8_t colour;
    const char* text;
    const char* boardAfter;
    int beeps;
};

}  // namespace

TEST_F(GameTest, MoveTextsPlayOnTheBoard)
{
    // A missing rook in castling or a missing piece to capture costs a beep, but the move is
    // played. Without an own piece on the starting square, or with an occupied target and no
    // capture in the text, there is a beep and the board stays. In the en passant case the pawn
    // goes from d4 to e3 while "x54" removes the one on e4, which leaves "p53".
    const std::vector<MoveCase> cases = {
        {"white short castling", {{White, 12, "e1"}, {White, 15, "h1"}}, White, "o-o", "R71,T61", 0},
        {"castling without the rook still moves the king", {{White, 12, "e1"}}, White, "o-o", "R71", 1},
        {"black long castling", {{Black, 0, "a8"}, {Black, 4, "e8"}}, Black, "o-o-o", "t48,r38", 0},
        {"plain move", {{White, 4, "e2"}}, White, "P5254", "P54", 0},
        {"letter case does not matter", {{White, 4, "e2"}}, White, "p5254", "P54", 0},
        {"capture", {{White, 11, "d1"}, {Black, 3, "d8"}}, White, "D4148x48", "D48", 0},
        {"promotion", {{White, 4, "e7"}}, White, "!D5758", "D58", 0},
        {"promotion with capture", {{White, 4, "e7"}, {Black, 7, "f8"}}, White, "!C5768x68", "C68", 0},
        {"en passant", {{Black, 11, "d4"}, {White, 4, "e4"}}, Black, "P4453x54", "p53", 0},
        {"capture of an empty square beeps, the move is played", {{White, 11, "d1"}}, White, "D4148x48", "D48", 1},
        {"piece of the other colour stays", {{Black, 3, "d1"}}, White, "D4148", "d41", 1},
        {"no piece on the starting square", {{White, 11, "d1"}}, White, "D1121", "D41", 1},
        {"occupied target without capture", {{White, 11, "d1"}, {Black, 3, "d8"}}, White, "D4148", "d48,D41", 1},
        {"own piece on the target", {{White, 11, "d1"}, {White, 8, "d8"}}, White, "D4148", "T48,D41", 1},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting restores the kinds too; otherwise slot 4, promoted in one case, would no
        // longer be a pawn in the next ones.
        board.ResetBoard();
        Beeps.Reset();
        for (const PlacedPiece& piece : c.pieces)
            Place(board, piece.colour, piece.slot, piece.square);
        board.ApplyMoveText(c.colour, c.text);
        EXPECT_EQ(board.BoardToString(), c.boardAfter);
        EXPECT_EQ(Beeps.Count(), c.beeps);
    }
}

TEST_F(GameTest, PromotedSlotKeepsItsNewKind)
{
    Place(board, White, 4, "e7");
    board.ApplyMoveText(White, "!D5758");
    EXPECT_EQ(board.BoardKinds[White][4], chess::Queen);
    // The slot now answers to the letter D, and the board string shows it with that letter,
    // although it began as a pawn.
    board.ApplyMoveText(White, "D5851");
    EXPECT_EQ(board.BoardToString(), "D51");
}

TEST_F(GameTest, TextsThatAreNoMoveAreRefusedBeforeAnythingChanges)
{
    // The texts are too short, have a sign, space or letter where a digit belongs, leave the range
    // 1 to 8, or name no piece. The captured square is checked like the others: "x59" has row 9
    // and "x04" column 0. "nil" is refused too, although AlgebraicMove has a notation for it.
    const char* const refused[] = {
        "",          "P",         "P445",       "!D575",     "nil",       "o-o-",     "P44a3",
        "P4 53",     "P+453",     "P0453",      "P4493",     "P4459",     "X4453",    "!Z5758",
        "!!5758",    "P4453x59",  "P4453xa4",   "!C5768x6z", "P4453x04",
    };
    // These pieces stand where the texts point: White pawns on e7 and e4, a Black pawn on d4. A
    // text accepted in part would therefore find something to move or capture, and the change
    // would show.
    Place(board, White, 4, "e7");
    Place(board, Black, 11, "d4");
    Place(board, White, 3, "e4");
    const TSlotTable squares = board.BoardSquares;
    const TSlotTable kinds = board.BoardKinds;
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_THROW(board.ApplyMoveText(Black, text), searchcore::Error);
        EXPECT_THROW(board.ApplyMoveText(White, text), searchcore::Error);
        EXPECT_EQ(board.BoardSquares, squares);
        EXPECT_EQ(board.BoardKinds, kinds);
    }
    // A beep belongs to a readable move that does not fit the board; a text that is no move raises
    // an error instead.
    EXPECT_EQ(Beeps.Count(), 0);
}

TEST_F(GameTest, RefusedTextsSayWhatIsWrong)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The first bad thing found decides the message. For "P44a3" it comes from reading the number
    // and names just the character, while the others quote the whole move text.
    for (const Case& c : {Case{"P44", "Mossa \"P44\" non valida: è troppo corta"},
                          Case{"P44a3", "'a' non è un valore intero valido"},
                          Case{"P4493", "Mossa \"P4493\" non valida: la coordinata 9 è fuori dalla scacchiera"},
                          Case{"X4453", "Mossa \"X4453\" non valida: \"X\" non è la lettera di un pezzo"}}) {
        try {
            // The board is empty in this test, so the errors depend on the text alone and not on
            // any piece.
            board.ApplyMoveText(White, c.text);
            ADD_FAILURE() << c.text;
        } catch (const searchcore::Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}
