// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <vector>

#include "AboutU.h"
#include "BoardGeometryU.h"
#include "DdeRequestU.h"
#include "EngineRequestU.h"
#include "ErrorOf.h"
#include "GameU.h"

using namespace filetto;
using testcommon::ErrorOf;

namespace {

// Plays cells 1..9 in the order given, each by the player to move.
TGame Played(int gameType, const std::vector<int32_t>& cells)
{
    // The move list is checked as it is played: PlayMove returns the cell it marked, so a cell
    // that is refused fails here and not in some later check.
    TGame game;
    game.Start(gameType);
    // Cells count from 1 along the rows, while PlayMove takes a column and a row counted from 0.
    // Cell 6 gives column (6 - 1) % 3 = 2 and row (6 - 1) / 3 = 1.
    for (int32_t cell : cells)
        EXPECT_EQ(game.PlayMove((cell - 1) % 3, (cell - 1) / 3), cell);
    return game;
}

// A conversation whose engine answers from a table of items.
class ScriptedConversation : public TEngineConversation {
public:
    bool linkWorks = true;
    // Keyed by the exact item text. An item without an entry gets no answer, which is how a test
    // makes a request fail.
    std::map<std::string, std::string> answers;
    // Calls in the order they came, failed ones included, so that a test can compare the whole
    // conversation at once.
    std::vector<std::string> seen;
    bool open = false;

    // The wait limit is ignored: the link succeeds or fails at once, as linkWorks says.
    bool SetLink(const std::string& service, const std::string& topic, const enginelink::TWaitLimit&) override
    {
        seen.push_back("link " + service + " " + topic);
        open = linkWorks;
        return open;
    }
    // The filetto never executes commands on the link.
    bool ExecuteMacro(const std::string&) override { return false; }
    std::optional<std::string> RequestData(const std::string& item) override
    {
        seen.push_back("request " + item);
        // Looked up with find because operator[] would add an empty answer for an unknown item and
        // turn the failure into a success.
        const auto answer = answers.find(item);
        if (answer == answers.end())
            return std::nullopt;
        return answer->second;
    }
    void CloseLink() override
    {
        seen.push_back("close");
        open = false;
    }
};

}  // namespace

// The opening state follows from the first player alone: HumanVsComputer starts with HumanToMove
// although its second player is the computer.
TEST(FilettoGame, StartsEachGameTypeWithTheRightPlayers)
{
    const struct {
        int type;
        bool firstIsComputer;
        bool secondIsComputer;
        TGameState state;
    } cases[] = {
        {HumanVsHuman, false, false, HumanToMove},
        {HumanVsComputer, false, true, HumanToMove},
        {ComputerVsHuman, true, false, ComputerToMove},
        {ComputerVsComputer, true, true, ComputerToMove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A game in progress is discarded.
        TGame game = Played(HumanVsHuman, {1, 2, 3});
        // Three marks are on the board at this point, so the checks below show that Start resets
        // the board and the count as well as the players.
        game.Start(c.type);
        EXPECT_EQ(game.IsComputer[0], c.firstIsComputer);
        EXPECT_EQ(game.IsComputer[1], c.secondIsComputer);
        EXPECT_EQ(game.GameState, c.state);
        EXPECT_EQ(game.MoveCount, 0);
        EXPECT_EQ(game.Board, std::string(9, ' '));
        // The status numbers the players from 1, while IsComputer is indexed from 0.
        EXPECT_EQ(game.StatusText(), "Tocca al giocatore 1");
    }
}

TEST(FilettoGame, PlaysMovesAndHandsTheTurnOver)
{
    TGame game;
    game.Start(HumanVsComputer);
    // Column 1, row 1 is cell 1 * 3 + 1 + 1 = 5, found at index 4 of the board string.
    EXPECT_EQ(game.PlayMove(1, 1), 5);
    EXPECT_EQ(game.Board, "    X    ");
    EXPECT_EQ(game.MoveCount, 1);
    EXPECT_EQ(game.GameState, ComputerToMove);
    EXPECT_EQ(game.StatusText(), "Tocca al giocatore 2");
    // PlayMove marks for whichever player is to move, so the test can play the computer's turn by
    // hand without an engine.
    EXPECT_EQ(game.PlayMove(2, 0), 3);
    EXPECT_EQ(game.Board, "  O X    ");
    EXPECT_EQ(game.GameState, HumanToMove);

    // A taken cell changes nothing.
    EXPECT_EQ(game.PlayMove(1, 1), 0);
    // The refused move, reported as 0, must leave the turn where it was; otherwise a click on a
    // taken cell would cost the player a move.
    EXPECT_EQ(game.Board, "  O X    ");
    EXPECT_EQ(game.MoveCount, 2);
    EXPECT_EQ(game.GameState, HumanToMove);
}

// Each row is a complete game in playing order, X on the odd places and O on the even ones. In the
// second, O holds 2, 5 and 8 after six moves, the middle column.
TEST(FilettoGame, EndsWithAWinOrADraw)
{
    const struct {
        const char* name;
        std::vector<int32_t> cells;
        TGameState state;
        std::string status;
    } cases[] = {
        {"X's row on move 5", {1, 4, 2, 5, 3}, Won, "Ha vinto il giocatore 1"},
        {"O's column on move 6", {1, 2, 4, 5, 9, 8}, Won, "Ha vinto il giocatore 2"},
        {"X's anti-diagonal", {3, 1, 5, 2, 7}, Won, "Ha vinto il giocatore 1"},
        // The last mark fills the board and a line: the line counts.
        {"X's row with the ninth mark", {1, 4, 2, 5, 6, 8, 7, 9, 3}, Won, "Ha vinto il giocatore 1"},
        {"full board without a line", {1, 5, 9, 2, 8, 7, 3, 6, 4}, Drawn, "Partita patta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Played also checks that each cell is accepted, so a game that ended too early would
        // already fail here.
        TGame game = Played(HumanVsHuman, c.cells);
        EXPECT_EQ(game.GameState, c.state);
        EXPECT_EQ(game.StatusText(), c.status);
        // CheckGameOver answers true for a draw as well as for a win; the state tells the two
        // apart.
        EXPECT_TRUE(game.CheckGameOver());
    }
}

TEST(FilettoGame, AnInterruptedGameSaysSoAndTakesNoMoreMoves)
{
    // After the one human move it is the computer's turn, so the game is interrupted while it
    // waits for an answer.
    TGame game = Played(HumanVsComputer, {5});
    game.Interrupt();
    EXPECT_EQ(game.GameState, Interrupted);
    EXPECT_EQ(game.StatusText(), "Partita interrotta");
    // Start leads out of the interrupted state and clears the mark on cell 5.
    game.Start(HumanVsHuman);
    EXPECT_EQ(game.StatusText(), "Tocca al giocatore 1");
    EXPECT_EQ(game.Board, std::string(9, ' '));
}

TEST(FilettoGame, KnowsFreeCellsAndRefusesStatusWithoutAGame)
{
    TGame game;
    // A TGame on which Start was never called has no status to give, and StatusText raises an
    // error instead of returning an empty text.
    EXPECT_EQ(ErrorOf([&] { game.StatusText(); }), "Errore");
    game.Start(HumanVsHuman);
    game.PlayMove(0, 0);
    EXPECT_FALSE(game.IsFreeCell(1));
    EXPECT_TRUE(game.IsFreeCell(2));
    EXPECT_TRUE(game.IsFreeCell(9));
    // Valid cells are 1 to 9. Numbers outside that range are answered with false, so a caller may
    // pass on a number it has not checked.
    for (int32_t outside : {0, -1, 10, 1000})
        EXPECT_FALSE(game.IsFreeCell(outside)) << outside;
    EXPECT_FALSE(game.CheckGameOver());
    EXPECT_EQ(game.GameState, HumanToMove);
}

TEST(FilettoGame, WritesTheMoveListTimes)
{
    using namespace std::chrono;
    // Parts of a second are cut off, not rounded: 2999 milliseconds give 2. Minutes are not split
    // off either, so two minutes and a half second give 120.
    EXPECT_EQ(HumanMoveTimeText(milliseconds(0)), "0 sec.");
    EXPECT_EQ(HumanMoveTimeText(milliseconds(2999)), "2 sec.");
    EXPECT_EQ(HumanMoveTimeText(seconds(3)), "3 sec.");
    EXPECT_EQ(HumanMoveTimeText(minutes(2) + milliseconds(500)), "120 sec.");
    // The engine's time is text and is put before the unit as it came. Without a time the unit
    // stands alone after its blank.
    EXPECT_EQ(ComputerMoveTimeText("12"), "12 millisec.");
    EXPECT_EQ(ComputerMoveTimeText(""), " millisec.");
}

// The cell is a third of the shorter side, rounded down: 200 / 3 = 66. Three cells take 198, so
// 102 pixels are spare across and 51 go to the left, while both spare pixels of the height go
// above the board. The mark's point size is half the cell.
TEST(FilettoBoardGeometry, FitsTheBoardIntoThePicture)
{
    const struct {
        int32_t width, height;
        int32_t left, top, cell, points;
    } cases[] = {
        {300, 200, 51, 2, 66, 33},
        {200, 300, 2, 51, 66, 33},
        {300, 300, 0, 0, 100, 50},
        {301, 301, 0, 1, 100, 50},
        {170, 140, 16, 2, 46, 23},
        {2, 2, 1, 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const TBoardGeometry board = FitBoard(c.width, c.height);
        EXPECT_EQ(board.BoardLeft, c.left);
        EXPECT_EQ(board.BoardTop, c.top);
        EXPECT_EQ(board.CellSize, c.cell);
        EXPECT_EQ(board.MarkPointSize(), c.points);
    }
}

TEST(FilettoBoardGeometry, FindsTheCellUnderAPoint)
{
    // The board starts at (51, 2) with cells of 66, so it covers x from 51 to 248 and y from 2 to
    // 199. The points below lie on both sides of these edges and of the borders between cells: 116
    // is the last x of column 0, 117 the first of column 1.
    const TBoardGeometry board = FitBoard(300, 200);
    const struct {
        int32_t x, y;
        bool inside;
        int32_t column, row;
    } cases[] = {
        {51, 2, true, 0, 0},     {116, 67, true, 0, 0},  {117, 68, true, 1, 1},
        {248, 199, true, 2, 2},  {50, 100, false, 0, 0}, {249, 100, false, 0, 0},
        {100, 1, false, 0, 0},   {100, 200, false, 0, 0}, {182, 67, true, 1, 0},
        {183, 68, true, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        // Neither value is a valid index, so the checks on a hit fail unless CellAt has written
        // both.
        int32_t column = -1;
        int32_t row = -1;
        EXPECT_EQ(board.CellAt(c.x, c.y, column, row), c.inside);
        if (c.inside) {
            EXPECT_EQ(column, c.column);
            EXPECT_EQ(row, c.row);
        }
    }
    // A picture too small for any cell has no board to click.
    int32_t column = 0;
    int32_t row = 0;
    // The point (1, 2) is the very corner that FitBoard gives for this picture, but with a cell
    // size of 0 no point counts as inside.
    EXPECT_FALSE(FitBoard(2, 2).CellAt(1, 2, column, row));
}

TEST(FilettoEngineTexts, BuildsRequestsAndReadsAnswers)
{
    // The request is the method, the depth and, when the time is wanted, a final T. The depth is
    // written without a range check, as -2 shows.
    EXPECT_EQ(BuildRequest(AlfaBeta, 9, true), "alfabeta,9,T");
    EXPECT_EQ(BuildRequest(Minimax, 4, false), "minimax,4");
    EXPECT_EQ(BuildRequest(Minimax, -2, true), "minimax,-2,T");

    // The time is optional and anything after it is dropped. A number may have a leading blank or
    // be written in hexadecimal after a dollar sign.
    const struct {
        std::string answer;
        int32_t cell, value;
        std::string time;
    } cases[] = {
        {"3,1,12", 3, 1, "12"},
        {"5,-1", 5, -1, ""},
        {"7,0,", 7, 0, ""},
        {"1,0,40,extra", 1, 0, "40"},
        {" 9,$0", 9, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        const TEngineAnswer answer = ParseAnswer(c.answer);
        EXPECT_EQ(answer.Cell, c.cell);
        EXPECT_EQ(answer.Value, c.value);
        EXPECT_EQ(answer.TimeText, c.time);
    }
    EXPECT_EQ(ErrorOf([] { ParseAnswer("x,0"); }), "'x' non è un valore intero valido");
    // The value is required: the missing second field is read as an empty text, which is why the
    // error quotes nothing between its marks.
    EXPECT_EQ(ErrorOf([] { ParseAnswer("5"); }), "'' non è un valore intero valido");
    EXPECT_EQ(ErrorOf([] { ParseAnswer(""); }), "'' non è un valore intero valido");
}

TEST(FilettoEngineTexts, AsksTheInternalEngine)
{
    // Two marks each means X is to move, and cell 3 completes the row 1, 2, 3; the value 1 goes
    // with that win.
    const TEngineAnswer answer = AskInternalEngine("minimax,9", "XX OO    ");
    EXPECT_EQ(answer.Cell, 3);
    EXPECT_EQ(answer.Value, 1);
    EXPECT_EQ(answer.TimeText, "");
    // With depth 0 the engine looks at no move and answers cell 0, which is not a cell of the
    // board.
    EXPECT_EQ(AskInternalEngine("alfabeta,0,T", std::string(9, ' ')).Cell, 0);
}

TEST(FilettoEngineConversation, RequestsTheAnswerAndAlwaysCloses)
{
    ScriptedConversation engine;
    engine.answers["X   O    "] = "3,0,12";
    // The request goes out as the topic of the link and the position as the item asked for.
    EXPECT_EQ(DdeRequest(engine, "Morrenquil", "alfabeta,9,T", "X   O    "), "3,0,12");
    EXPECT_EQ(engine.seen,
              (std::vector<std::string>{"link Morrenquil alfabeta,9,T", "request X   O    ", "close"}));
    EXPECT_FALSE(engine.open);

    engine.seen.clear();
    // The empty board has no entry in the table, so the link opens and the request fails. The link
    // must be closed before the error leaves DdeRequest.
    EXPECT_EQ(ErrorOf([&] { DdeRequest(engine, "Morrenquil", "alfabeta,9,T", "         "); }),
              "Errore nella ricezione dei dati");
    EXPECT_EQ(engine.seen.back(), "close");
    EXPECT_FALSE(engine.open);

    engine.seen.clear();
    engine.linkWorks = false;
    EXPECT_EQ(ErrorOf([&] { DdeRequest(engine, "Morrenquil", "alfabeta,9,T", "X   O    "); }),
              "Connessione al motore fallita");
    // The whole list is compared: after a failed link there is neither a request nor a close,
    // since nothing was opened.
    EXPECT_EQ(engine.seen, std::vector<std::string>{"link Morrenquil alfabeta,9,T"});
}

TEST(FilettoAbout, NamesTheAuthorsByDate)
{
    using namespace std::chrono;
    // The text changes once, between 1 and 2 January 2003; dates on the same side of that step
    // give the same message.
    const std::string before = AboutMessage(year_month_day{2002y, December, 31d});
    const std::string onTheDay = AboutMessage(year_month_day{2003y, January, 1d});
    const std::string after = AboutMessage(year_month_day{2003y, January, 2d});
    EXPECT_EQ(before, onTheDay);
    EXPECT_NE(onTheDay, after);
    EXPECT_EQ(after, AboutMessage(year_month_day{2026y, June, 15d}));
    // With position 0, rfind can match at the start alone, so this tests the beginning of the
    // message.
    for (const std::string& message : {onTheDay, after})
        EXPECT_EQ(message.rfind("Gioco del filetto\n\r", 0), 0u) << message;
    EXPECT_GT(onTheDay.size(), after.size());
}
