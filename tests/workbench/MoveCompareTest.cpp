// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ErrorOf.h"
#include "MoveCompareU.h"
#include "ProgramLookupU.h"

using namespace workbench;
using enginelink::FindProgram;
using enginelink::TNameCase;
namespace fs = std::filesystem;

namespace {

using Moves = std::vector<std::string>;

// Gives each test an empty folder of its own and removes it afterwards. The aliases below are all
// this one class; they just give the tests suite names that say what is being tested.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process number and test name together keep tests that run at the same time apart, as in
        // "move-compare-4321-AMissingFileIsAnError".
        folder = fs::temp_directory_path() /
                 ("move-compare-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same number may have left; a folder that is not
        // there is no error for remove_all.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text, fs::perms perms = fs::perms::owner_read |
                                                                                           fs::perms::owner_write)
    {
        const fs::path file = folder / name;
        fs::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of the statement, which closes the file, so
        // the text is complete before the mode is set. An existing file is replaced, not extended.
        std::ofstream(file, std::ios::binary) << text;
        // Set after the writing, so a file can end up without write permission. The given mode
        // replaces the old one entirely.
        fs::permissions(file, perms);
        return file.string();
    }

    fs::path folder;
};

using MovesFile = TempFolder;
using ProgramSearch = TempFolder;
using ComparisonFolders = TempFolder;

constexpr fs::perms kExecutable = fs::perms::owner_all;

}  // namespace

TEST(MoveCompare, TheExerciseIsNamedAfterTheBoardFile)
{
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"/home/u/Esercizi/1234.kvb", "1234"},
        {"problema.7.kvb", "problema.7"},
        {"/home/u/senza estensione", "senza estensione"},
        {"", "Senza nome"},
        {"/home/u/Esercizi/.kvb", "Senza nome"},
    };
    // Only the last suffix is dropped, so "problema.7.kvb" keeps its ".7". When nothing is left,
    // as for ".kvb" or an empty name, the title of an untitled board is used.
    for (const auto& c : cases)
        EXPECT_EQ(ExerciseName(c.file), c.name) << c.file;
}

TEST(MoveCompare, TheProgramGetsBothFilesWithRedirectionMarks)
{
    const TComparisonFiles files = ComparisonFiles("/home/u/sviluppo", "1234");
    EXPECT_EQ(files.Exercise, "/home/u/sviluppo/Esercizi/1234.txt");
    EXPECT_EQ(files.Moves, "/home/u/sviluppo/Mosse/1234_mosse.txt");
    // The mark and its path form one argument, and "--" comes before both.
    EXPECT_EQ(ComparisonArguments(files),
              (Moves{"--", "</home/u/sviluppo/Esercizi/1234.txt", "#>/home/u/sviluppo/Mosse/1234_mosse.txt"}));
}

TEST_F(ComparisonFolders, MissingSubfoldersAreMade)
{
    // The parent "nuova" is missing too, so the whole chain has to be made.
    const std::string developer = (folder / "nuova" / "sviluppo").string();
    MakeComparisonFolders(developer);
    EXPECT_TRUE(fs::is_directory(folder / "nuova" / "sviluppo" / "Esercizi"));
    EXPECT_TRUE(fs::is_directory(folder / "nuova" / "sviluppo" / "Mosse"));
    // Made again, nothing changes and nothing fails.
    MakeComparisonFolders(developer);

    // A plain file stands where the developer folder should be; the error has to name that path.
    const std::string blocked = Write("file", "not a folder");
    EXPECT_NE(testcommon::ErrorOf([&] { MakeComparisonFolders(blocked); }).find(blocked), std::string::npos);
}

TEST_F(MovesFile, TwoLinesBecomeWhitesAndBlacksMoves)
{
    const struct {
        const char* text;
        Moves white;
        Moves black;
    } cases[] = {
        {"P2324,R5152\nr1112,p3736\n", {"P2324", "R5152"}, {"r1112", "p3736"}},
        {"P2324\r\nr1112\r\n", {"P2324"}, {"r1112"}},
        {"P2324,R5152", {"P2324", "R5152"}, {}},
        {"\nr1112", {}, {"r1112"}},
        {"", {}, {}},
        {"a,,b\nthird line ignored\nc", {"a", "", "b"}, {"third line ignored"}},
    };
    // The same file is rewritten for each case. A carriage return before the line end is dropped,
    // an empty line gives no moves at all, but an empty place between commas stays: "a,,b" is
    // three moves.
    for (const auto& c : cases) {
        const TComparisonMoves moves = ReadMovesFile(Write("mosse.txt", c.text));
        EXPECT_EQ(moves.White, c.white) << c.text;
        EXPECT_EQ(moves.Black, c.black) << c.text;
        EXPECT_EQ(moves.CutLine, 0) << c.text;
    }
}

TEST_F(MovesFile, OnlyALineLongerThanAnyMoveListIsCutAndNamed)
{
    // The White moves of a composed problem run well past 255 characters.
    const Moves many(45, "A1537x37");
    std::string manyLine;
    for (const std::string& move : many)
        manyLine += (manyLine.empty() ? "" : ",") + move;
    const TComparisonMoves whole = ReadMovesFile(Write("mosse.txt", manyLine + "\nr1112\n"));
    EXPECT_EQ(whole.White, many);
    EXPECT_EQ(whole.CutLine, 0);

    // Moves beyond the longest line on the first line, then Black's line
    // whole. A line is read up to 4096 characters.
    constexpr size_t LongestLine = 4096;
    std::string white;
    // Stops at 691 repetitions, 4146 characters, which is 50 beyond the limit.
    while (white.size() < LongestLine + 50)
        white += "P2324,";
    const TComparisonMoves first = ReadMovesFile(Write("mosse.txt", white + "\nr1112\n"));
    EXPECT_EQ(first.CutLine, 1);
    // Adds up the length of the kept line again, one comma for each move. 682 whole moves take
    // 4092 characters and the cut one keeps "P232", so the sum is 4097; less the comma that the
    // last move does not have, that is 4096.
    size_t kept = 0;
    for (const std::string& move : first.White)
        kept += move.size() + 1;
    EXPECT_EQ(kept - 1, LongestLine);
    EXPECT_EQ(first.Black, Moves{"r1112"});

    // The second line has no comma, so it is one move, cut from 5096 to 4096 characters; CutLine
    // then counts from 1 and says 2.
    const TComparisonMoves second = ReadMovesFile(Write("mosse.txt", "P2324\n" + std::string(LongestLine + 1000, 'r')));
    EXPECT_EQ(second.CutLine, 2);
    EXPECT_EQ(second.Black, Moves{std::string(LongestLine, 'r')});
}

TEST_F(MovesFile, AMissingFileIsAnError)
{
    const std::string missing = (folder / "nessuno.txt").string();
    // The text after the path is the system's own message for a missing file.
    EXPECT_EQ(testcommon::ErrorOf([&] { ReadMovesFile(missing); }), missing + ": No such file or directory");
}

// Each step adds a program in a place that is searched earlier, so the result moves from the
// search path to the installed folder and then to the program's own. Nothing found gives an empty
// string.
TEST_F(ProgramSearch, TheFirstFolderWithAnExecutableWins)
{
    const std::string own = (folder / "bin").string();
    const std::string installed = (folder / "libexec").string();
    const std::string onPath = (folder / "path").string();
    Write("path/test", "", kExecutable);
    EXPECT_EQ(FindProgram("test", {own, installed}, "/nonexistent:" + onPath), onPath + "/test");
    Write("libexec/test", "", kExecutable);
    EXPECT_EQ(FindProgram("test", {own, installed}, onPath), installed + "/test");
    // A file that cannot be run is passed over.
    Write("bin/test", "", fs::perms::owner_read);
    EXPECT_EQ(FindProgram("test", {own, installed}, onPath), installed + "/test");
    Write("bin/test", "", kExecutable);
    EXPECT_EQ(FindProgram("test", {own, installed}, onPath), own + "/test");
    EXPECT_EQ(FindProgram("absent", {own, installed}, onPath), "");
}

TEST_F(ProgramSearch, AnEmptyEntryOfTheSearchPathIsNotTheCurrentFolder)
{
    // Shells take an empty entry of the search path for the current folder. The program is put
    // there on purpose, and the entries before the first and after the last colon are empty.
    Write("test", "", kExecutable);
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    const std::string found = FindProgram("test", {}, ":/nonexistent:");
    // The current folder belongs to the whole process, so it is put back before the result is
    // checked and before the fixture removes the folder.
    fs::current_path(before);
    EXPECT_EQ(found, "");
}

TEST_F(ProgramSearch, TheLowerCaseNameIsTriedOnlyWhenAskedAfterTheNameAsWrittenInEachGroup)
{
    const std::string own = (folder / "bin").string();
    const std::string onPath = (folder / "path").string();
    // The two files differ in the case of one letter, so the test needs a file system that tells
    // upper and lower case apart.
    Write("bin/motore", "", kExecutable);
    Write("path/Motore", "", kExecutable);
    struct Case {
        std::string name;
        TNameCase nameCase;
        std::string found;
    };
    // The name is only ever turned to lower case, never the other way: "motore" in the folder that
    // holds "Motore" finds nothing.
    for (const Case& c : {
             // The lower-case name beside the program comes before the name
             // as written along the path.
             Case{"Motore", TNameCase::AsWrittenThenLower, own + "/motore"},
             Case{"Motore", TNameCase::AsWritten, onPath + "/Motore"},
             Case{"MOTORE", TNameCase::AsWritten, ""},
             Case{"MOTORE", TNameCase::AsWrittenThenLower, own + "/motore"},
             // A name with a folder names the file itself, in either case.
             Case{onPath + "/Motore", TNameCase::AsWritten, onPath + "/Motore"},
             Case{own + "/MOTORE", TNameCase::AsWrittenThenLower, own + "/motore"},
             Case{own + "/MOTORE", TNameCase::AsWritten, ""},
             Case{onPath + "/motore", TNameCase::AsWrittenThenLower, ""},
             Case{"", TNameCase::AsWrittenThenLower, ""},
         })
        EXPECT_EQ(FindProgram(c.name, {own}, onPath, c.nameCase), c.found) << c.name;
}

TEST_F(ProgramSearch, AGroupIsSearchedUnderTheNameAsWrittenBeforeTheLowerCaseName)
{
    const std::string first = (folder / "first").string();
    const std::string second = (folder / "second").string();
    Write("first/motore", "", kExecutable);
    Write("second/Motore", "", kExecutable);
    // The whole group is gone through for "Motore" before "motore" is tried, so the second folder
    // wins over the first. The next line expects the same when the two folders come as the search
    // path.
    EXPECT_EQ(FindProgram("Motore", {first, second}, "", TNameCase::AsWrittenThenLower), second + "/Motore");
    EXPECT_EQ(FindProgram("Motore", {}, first + ":" + second, TNameCase::AsWrittenThenLower), second + "/Motore");
}

TEST(MoveCompare, MovesSortAlphabeticallyLetterCaseAside)
{
    // Plain character order would put all capitals first and give "P2324" before "c2133"; with
    // case set aside it comes after "o-o".
    EXPECT_EQ(SortedMoves({"r5152", "P2324", "o-o", "c2133", "A3142", "!D5758"}),
              (Moves{"!D5758", "A3142", "c2133", "o-o", "P2324", "r5152"}));
}
