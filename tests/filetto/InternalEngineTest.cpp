// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include "Error.h"
#include "InternalEngine.h"

using filetto::ProcessRequest;
using Lines = std::vector<std::string>;

namespace {

// A position is nine characters, the character at index n - 1 being cell n. The length is part of
// the contract: texts of eight and of ten blanks are refused further down.
const std::string kEmptyBoard(9, ' ');

// Receives the trace of a search in memory. Clear is kept apart from Add because a traced search
// empties the list before its first line, and the minimax trace test proves that by filling the
// list beforehand.
class LineList : public searchcore::TStrings {
public:
    Lines lines;
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
};

struct Answer {
    // The start values lie outside what the engine gives in these tests (moves 0 to 9, values -1
    // to 1, a time of digits or nothing), so a field that was never written can be told from a
    // real answer.
    int32_t move = -99;
    int32_t value = -99;
    std::string timeText = "untouched";
};

// Runs one request on a fresh Answer, by default untraced. An exception from ProcessRequest passes
// straight through and the Answer is lost with it, so the refusal test calls ProcessRequest
// itself.
Answer Ask(const std::string& request, const std::string& position, uint8_t level = 0, LineList* lines = nullptr)
{
    Answer a;
    ProcessRequest(request, position, a.move, a.value, a.timeText, level, lines);
    return a;
}

bool IsWholeNumber(const std::string& text)
{
    // regex_match has to match the whole text, so an empty time, a sign or a unit after the digits
    // fails.
    return std::regex_match(text, std::regex("[0-9]+"));
}

// O to move with cells 8 and 9 empty: 8 leads to a full board without a
// line, 9 completes the diagonal 1-5-9.
const std::string kTwoLeft = "OXXXOOX  ";

}  // namespace

// The side to move is not passed but follows from the marks: "XX OO    " has two of each, so X
// moves, completes 1-2-3 with cell 3 and gets value 1. Values are seen from the side to move,
// which is why a game already won by the other side gives -1.
TEST(FilettoEngine, AnswersRequests)
{
    const struct {
        // Algorithm name, depth and optional further fields, parted by commas. A blank before the
        // depth is accepted, as "alfabeta, 2" shows, while one after it is refused in the next
        // test.
        std::string request;
        std::string position;
        int32_t move;
        int32_t value;
        bool timed;
    } cases[] = {
        // Every first move draws; ties go to the lowest cell.
        {"alfabeta,9,T", kEmptyBoard, 1, 0, true},
        {"minimax,9,T", kEmptyBoard, 1, 0, true},
        {"minimax,9", kEmptyBoard, 1, 0, false},
        // Any third field asks for the time, an empty one too; more fields
        // change nothing.
        {"alfabeta,9,", kEmptyBoard, 1, 0, true},
        {"alfabeta,9,T,x,y", kEmptyBoard, 1, 0, true},
        // Depths past the end of the game are cut to the empty cells.
        {"minimax,20", kEmptyBoard, 1, 0, false},
        {"alfabeta,2147483647", kEmptyBoard, 1, 0, false},
        // Depth 0 searches nothing.
        {"minimax,0", kEmptyBoard, 0, 0, false},
        {"alfabeta,0,T", "XX OO    ", 0, 0, true},
        {"minimax,9", "XX OO    ", 3, 1, false},
        {"alfabeta,9", "XX OO    ", 3, 1, false},
        // O to move against X's two threats (3 and 7): every move loses, so
        // the lowest cell is chosen.
        {"minimax,9", "XX XO   O", 3, -1, false},
        {"alfabeta,9", "XX XO   O", 3, -1, false},
        // A game already won by the last mover: no move, lost for the side to move.
        {"minimax,9", "XXXOO    ", 0, -1, false},
        {"alfabeta,5", "XXXOO    ", 0, -1, false},
        {"minimax,1", kTwoLeft, 9, 1, false},
        {"alfabeta, 2", kTwoLeft, 9, 1, false},
        // Full board without a line: a draw found at depth 0.
        {"alfabeta,9", "XOXXOOOXX", 0, 0, false},
    };
    for (const auto& c : cases) {
        // Names the case in each failure message. The EXPECT checks do not stop the loop, so one
        // bad row does not hide the rows after it.
        SCOPED_TRACE(c.request + " '" + c.position + "'");
        const Answer a = Ask(c.request, c.position);
        EXPECT_EQ(a.move, c.move);
        EXPECT_EQ(a.value, c.value);
        // The elapsed time differs from run to run, so its form alone is checked. Without a third
        // field the text must become empty, which also shows that "untouched" was overwritten.
        if (c.timed)
            EXPECT_TRUE(IsWholeNumber(a.timeText)) << a.timeText;
        else
            EXPECT_EQ(a.timeText, "");
    }
}

// Feeds requests that must throw searchcore::Error, and checks both the message and that the three
// output arguments keep their start values. A caller can therefore go on using its previous answer
// after a refusal.
TEST(FilettoEngine, RefusesBadRequestsAndPositionsLeavingTheAnswerUntouched)
{
    const struct {
        std::string request;
        std::string position;
        // Compared as a whole, accents included, so the encoding of this source and that of the
        // engine's messages must agree.
        std::string message;
    } cases[] = {
        {"Minimax,9", kEmptyBoard, "Algoritmo sconosciuto"},
        {"alfabeta ,9", kEmptyBoard, "Algoritmo sconosciuto"},
        {"", kEmptyBoard, "Algoritmo sconosciuto"},
        {"alfabeta", kEmptyBoard, "'' non è un valore intero valido"},
        {"alfabeta,nove", kEmptyBoard, "'nove' non è un valore intero valido"},
        {"minimax,9 ,T", kEmptyBoard, "'9 ' non è un valore intero valido"},
        {"minimax,-3", kEmptyBoard, "Profondità negativa non ammessa: -3"},
        {"alfabeta,-1,T", "XX OO    ", "Profondità negativa non ammessa: -1"},
        {"alfabeta,9", "        ", "cannot initialize position: wrong string"},
        {"alfabeta,9", "          ", "cannot initialize position: wrong string"},
        // A 9-character text with a foreign mark is not searched, and no move
        // text comes back to convert.
        {"minimax,9,T", "x        ", "'' non è un valore intero valido"},
        {"alfabeta,9", "X   O   .", "'' non è un valore intero valido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request + " '" + c.position + "'");
        // Declared outside the try block so that it can still be inspected after the exception.
        Answer a;
        try {
            ProcessRequest(c.request, c.position, a.move, a.value, a.timeText, 0, nullptr);
            // Reached when nothing was thrown. It records a failure without leaving the loop, so
            // the checks below still show what was written.
            ADD_FAILURE() << "accepted";
        } catch (const searchcore::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(a.move, -99);
        EXPECT_EQ(a.value, -99);
        EXPECT_EQ(a.timeText, "untouched");
    }
}

// Pins the full minimax trace. The number in a node line is the depth left, the letter is the side
// that moved last, and a pair such as (9,1) is a move with its value. O is to move at the start,
// so the first line shows X.
TEST(FilettoEngine, MinimaxTracesEveryNodeAndMoveAtLevelTwo)
{
    LineList list;
    list.lines = {"left from before"};
    // Depth 9 is cut to the two empty cells, so the trace starts at 2.
    const Answer a = Ask("minimax,9", kTwoLeft, 2, &list);
    EXPECT_EQ(a.move, 9);
    EXPECT_EQ(a.value, 1);
    // The best pair starts at (0,-1000), which any real value beats: move 8 with value 0 replaces
    // it, then move 9 with value 1 replaces (8,0). A value of 1 is a win that cannot be bettered,
    // hence the "taglio vittoria" line before the node closes.
    EXPECT_EQ(list.lines, (Lines{
                              "Interno  2: X, OXXXOOX  ",
                              "1: ora entro in minimax per la mossa 8",
                              "Interno  1: O, OXXXOOXO ",
                              "0: ora entro in minimax per la mossa 9",
                              "Foglia   0: X, OXXXOOXOX = 0",
                              "0: minimax ha ritornato 0 per la mossa 9",
                              "valutazione (0,-1000) --> (9,0)",
                              "Chiudi   0  - sceglie (9,0)",
                              "1: minimax ha ritornato 0 per la mossa 8",
                              "valutazione (0,-1000) --> (8,0)",
                              "1: ora entro in minimax per la mossa 9",
                              "VITTORIA 1: O, OXXXOOX O = 1",
                              "1: minimax ha ritornato 1 per la mossa 9",
                              "valutazione (8,0) --> (9,1)",
                              "taglio vittoria (9,1)",
                              "Chiudi   1  - sceglie (9,1)",
                          }));
}

// Follows the same tree as the minimax trace, but node lines also carry the alfa and beta window.
// The time asked for with T adds no line to the trace.
TEST(FilettoEngine, AlfaBetaTracesEveryNodeAndMoveAtLevelTwo)
{
    LineList list;
    const Answer a = Ask("alfabeta,2,T", kTwoLeft, 2, &list);
    EXPECT_EQ(a.move, 9);
    EXPECT_EQ(a.value, 1);
    // The window starts at -1000,1000. Move 8 returns 0 and raises alfa to 0, then move 9 returns
    // 1, which lies inside 0 to 1000, so it becomes the best move. The padding before the arrows
    // is compared too.
    EXPECT_EQ(list.lines, (Lines{
                              "Interno  2: X, OXXXOOX       --> -1000,1000",
                              "1: ora entro in alfabeta per la mossa 8",
                              "Interno  1: O, OXXXOOXO      --> -1000,1000",
                              "0: ora entro in alfabeta per la mossa 9",
                              "Foglia   0: X, OXXXOOXOX = 0 --> -1000,1000",
                              "0: alfabeta ha ritornato 0 per la mossa 9",
                              "0: valutazione: -1000<0<1000 --> alfa := 0; Best := 9 (continua)",
                              "Chiudi   0  - sceglie (9,0)",
                              "1: alfabeta ha ritornato 0 per la mossa 8",
                              "1: valutazione: -1000<0<1000 --> alfa := 0; Best := 8 (continua)",
                              "1: ora entro in alfabeta per la mossa 9",
                              "VITTORIA 1: O, OXXXOOX O = 1",
                              "1: alfabeta ha ritornato 1 per la mossa 9",
                              "1: valutazione: 0<1<1000 --> alfa := 1; Best := 9 (continua)",
                              "Chiudi   1  - sceglie (9,1)",
                          }));
}

// Level 1 keeps the lines about nodes and drops those about single moves, so the sixteen lines of
// the level 2 minimax trace shrink to six.
TEST(FilettoEngine, TraceLevelsFilterTheLines)
{
    LineList list;
    Ask("minimax,2", kTwoLeft, 1, &list);
    EXPECT_EQ(list.lines, (Lines{
                              "Interno  2: X, OXXXOOX  ",
                              "Interno  1: O, OXXXOOXO ",
                              "Foglia   0: X, OXXXOOXOX = 0",
                              "Chiudi   0  - sceglie (9,0)",
                              "VITTORIA 1: O, OXXXOOX O = 1",
                              "Chiudi   1  - sceglie (9,1)",
                          }));

    // Level 0 keeps nothing and leaves the list as it was.
    list.lines = {"kept"};
    Ask("alfabeta,2", kTwoLeft, 0, &list);
    EXPECT_EQ(list.lines, Lines{"kept"});
}

// Runs a test inside a folder of its own, because the trace file is opened by a relative name and
// would otherwise land in, or be found in, the folder the tests were started from. The current
// folder belongs to the whole process, so it has to be put back afterwards.
class FilettoEngineInFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOld = std::filesystem::current_path();
        // The test's name keeps the two tests of this fixture apart. The seed can be the same in
        // two runs, so a folder left by an aborted run may already exist and is removed first.
        FDir = std::filesystem::temp_directory_path() /
               ("filetto-engine-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FDir);
        std::filesystem::create_directories(FDir);
        std::filesystem::current_path(FDir);
    }
    void TearDown() override
    {
        // The process must leave the folder before it is deleted, since some platforms refuse to
        // remove the current folder.
        std::filesystem::current_path(FOld);
        std::filesystem::remove_all(FDir);
    }

    std::filesystem::path FOld;
    std::filesystem::path FDir;
};

// With a trace level but no list, the lines go to debug.txt in the current folder. The file is
// read while the process still runs, so the search must have written it out by the time it
// returns.
TEST_F(FilettoEngineInFolder, TraceWithoutListGoesToDebugFile)
{
    Ask("minimax,2", kTwoLeft, 1);
    // Binary mode keeps the line ends as they are on disk; in text mode some platforms would turn
    // each \r\n into \n and the comparison would fail.
    std::ifstream file("debug.txt", std::ios::binary);
    ASSERT_TRUE(file.is_open());
    // The extra parentheses around the first argument keep this from being parsed as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text,
              "Interno  2: X, OXXXOOX  \r\n"
              "Interno  1: O, OXXXOOXO \r\n"
              "Foglia   0: X, OXXXOOXOX = 0\r\n"
              "Chiudi   0  - sceglie (9,0)\r\n"
              "VITTORIA 1: O, OXXXOOX O = 1\r\n"
              "Chiudi   1  - sceglie (9,1)\r\n");
}

// Level 0 must not even create an empty file, also when the time is asked for.
TEST_F(FilettoEngineInFolder, UntracedSearchWritesNoFile)
{
    Ask("alfabeta,9,T", kEmptyBoard);
    EXPECT_FALSE(std::filesystem::exists("debug.txt"));
}

// The time is a text, so "0" is a real time and stays, whereas an empty text drops the last field
// together with its comma.
TEST(FilettoEngine, AnswerStringCarriesTheTimeOnlyWhenAskedFor)
{
    EXPECT_EQ(filetto::AnswerString(3, 1, "12"), "3,1,12");
    EXPECT_EQ(filetto::AnswerString(1, 0, "0"), "1,0,0");
    EXPECT_EQ(filetto::AnswerString(0, -1, ""), "0,-1");
}
