// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BeepCounter.h"
#include "Game.h"
#include "SolutionU.h"

using namespace workbench;
using chess::Black;
using chess::White;

namespace {

// Keeps the lines it is given in a public vector, so a test can both preload the list and compare
// its whole content after FillDetails has written to it through the TStrings interface.
class LineList : public searchcore::TStrings {
public:
    void Clear() override { Lines.clear(); }
    void Add(const std::string& line) override { Lines.push_back(line); }
    std::vector<std::string> Lines;
};

// Turns a name such as "e7" into column 5 and row 7, both counted from 1, before XYToSquare packs
// them. The name is not checked: it must be a lower-case column letter followed by a row digit.
uint8_t Square(const char* name)
{
    return XYToSquare(name[0] - 'a' + 1, name[1] - '0');
}

// What stands on a square, as its board string letter, or '.' for nothing.
char PieceOn(const TBoard& board, const char* name)
{
    // FindSquare fills these two in; they are read only when it reports a piece on the square.
    uint8_t colour = 0;
    int slot = 0;
    if (!board.FindSquare(Square(name), colour, slot))
        return '.';
    return board.SlotLetter(colour, slot);
}

// Slots of the standard set: Black's king 4, White's pawns 0..7, White's
// queen 11 and king 12.
constexpr int BlackKing = 4;
constexpr int WhiteQueen = 11;
constexpr int WhiteKing = 12;

// GoogleTest builds a new fixture object for each test, so board, solution and beep count never
// carry over from one test to the next. A test that loops over several cases has to reset the
// board itself.
class SolutionTest : public ::testing::Test {
protected:
    // White: Qb8, Kd3; Black: Ka3. White mates in two with Kc3: Ka2 Qb2#,
    // Ka4 Qb4#.
    void SetUpKingWalk()
    {
        // Only the squares are written. What stands in each slot comes from the board's standard
        // set, so the slot number decides that b8 holds a queen and d3 a king.
        Board.BoardSquares[Black][BlackKing] = Square("a3");
        Board.BoardSquares[White][WhiteQueen] = Square("b8");
        Board.BoardSquares[White][WhiteKing] = Square("d3");
    }

    // Shows an answer as the window does once its dialog is closed.
    TAnswerOutcome Show(const std::string& answer, bool askTime)
    {
        // TakeAnswer works without the board and hands back the key move, if there is one to play.
        // An empty KeyMoveToPlay skips ShowKeyMove, which is why a verdict or an unreadable answer
        // leaves the position as it stands.
        TAnswerOutcome outcome = Solution.TakeAnswer(answer, askTime);
        if (!outcome.KeyMoveToPlay.empty())
            Solution.ShowKeyMove(Board, outcome.KeyMoveToPlay);
        return outcome;
    }

    TBoard Board;
    TShownSolution Solution;
    testcommon::BeepCounter Beeps;
};

}  // namespace

TEST(MoveDisplayText, ShowsEveryKindOfMove)
{
    struct Case {
        const char* moveText;
        const char* display;
    };
    // Digits are column and row pairs, from square first: A1234 goes from 1,2 to 3,4, shown as
    // a2-c4. The pair after x is the captured square, which may differ from the target: P4453x54
    // lands on e3 but takes on e4. Playable moves fill nine characters, castling being padded with
    // spaces, so that the columns of the detail lines stay aligned.
    const Case cases[] = {
        {"A1234", " A a2-c4 "},      {"T2132", " T b1-c2 "},     {"C1326", " C a3-b6 "},
        {"R8171", " R h1-g1 "},      {"!D5758", "!D e7-e8 "},    {"P4453x54", " P d4-e3x"},
        {"D2822x22", " D b8-b2x"},   {"!C5768x68", "!C e7-f8x"}, {"t2122", " t b1-b2 "},
        {"o-o", " o-o     "},        {"o-o-o", " o-o-o   "},     {"nil", "(nessuna mossa)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveDisplayText(c.moveText), c.display) << c.moveText;
}

TEST(MoveDisplayText, TextsTheBoardCannotPlayAreMoveErrors)
{
    // Covers texts cut short, an unknown letter, columns or rows outside 1 to 8 (A1294, A0234,
    // x59), an incomplete or overlong capture, a doubled promotion mark and castling written in
    // capitals.
    for (const char* text : {"", "A123", "!D575", "Z1234", "A1294", "A0234", "A1234x5", "A1234y55", "A12345",
                             "A1234x59", "!!D5758", "O-O", "o-o-o-o", "A1234x55x"}) {
        EXPECT_FALSE(IsPlayableMoveText(text)) << text;
        EXPECT_EQ(MoveDisplayText(text), "errore nella mossa") << text;
    }
    // "nil" is the odd one out: it has a display text of its own, yet it can't be played, so a
    // caller must not take a readable display text as proof of a playable move.
    EXPECT_FALSE(IsPlayableMoveText("nil"));
}

// Ties the text check to the board: whatever IsPlayableMoveText accepts must go through
// ApplyMoveText without an exception. Each text gets a new board, so no move depends on the one
// before it.
TEST(MoveDisplayText, EveryPlayableTextIsPlayedByTheBoardWithoutError)
{
    for (const char* text : {"A1234", "!D5758", "P4453x54", "o-o", "o-o-o", "c1122"}) {
        ASSERT_TRUE(IsPlayableMoveText(text)) << text;
        TBoard board;
        EXPECT_NO_THROW(board.ApplyMoveText(White, text)) << text;
    }
}

// LF, CR and CR LF each count as one line break and come out as CR LF. The pair must not be
// counted twice, while two LFs in a row keep their empty line.
TEST(AnswerOfCommand, JoinsTheLinesOfAnExecutedAnswerByCrLf)
{
    const struct {
        const char* command;
        const char* answer;
    } cases[] = {
        {"ok,A1234,12", "ok,A1234,12"},
        {"", ""},
        {"ok,A1234\n,12", "ok,A1234\r\n,12"},
        {"a\r\nb\rc\nd", "a\r\nb\r\nc\r\nd"},
        // No line break after the last line.
        {"patta\r\n", "patta"},
        {"patta\n", "patta"},
        {"a\n\nb", "a\r\n\r\nb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnswerOfCommand(c.command), c.answer) << c.command;
}

TEST(Details, LinesPairBlackRepliesWithWhiteMates)
{
    EXPECT_EQ(DetailsLine("T2132", "C1326"), " T b1-c2 , C a3-b6 #");
    // Two moves of nine characters each, plus the comma and the closing #, make 20.
    EXPECT_EQ(DetailsLine("T2132", "C1326").size(), 20u);

    LineList list;
    // The leftover line shows that FillDetails empties the list before it adds anything, even when
    // there are no details.
    list.Lines = {"a line of an earlier answer"};
    // Five fields give two lines; the fifth is a reply without a mate and is dropped.
    FillDetails({"R1312", "D2822", "R1314", "D2824", "R1322"}, list);
    EXPECT_EQ(list.Lines, (std::vector<std::string>{" R a3-a2 , D b8-b2 #", " R a3-a4 , D b8-b4 #"}));

    FillDetails({}, list);
    EXPECT_TRUE(list.Lines.empty());
}

TEST(Details, PairOfALineIsTakenFromItsTwoFields)
{
    const std::vector<std::string> details{"R1312", "D2822", "R1314", "D2824", "R1322"};
    std::string reply;
    std::string mate;
    ASSERT_TRUE(DetailPair(details, 1, reply, mate));
    EXPECT_EQ(reply, "R1314");
    EXPECT_EQ(mate, "D2824");
    // The odd last field has no line, so no pair.
    EXPECT_FALSE(DetailPair(details, 2, reply, mate));
    // A negative line, as when nothing is selected, has to be refused before it is turned into an
    // index.
    EXPECT_FALSE(DetailPair(details, -1, reply, mate));
}

TEST(Answer, FieldsAreTakenByPositionWithTheTimeOnlyWhenAsked)
{
    struct Case {
        const char* answer;
        bool askTime;
        TAnswerFields fields;
    };
    // The details start at the fourth field when the time was asked for and at the third when it
    // was not, so the flag must match the request that produced the answer. Missing fields stay
    // empty, but a trailing comma still yields a field: "ok,,," has one empty detail.
    const Case cases[] = {
        {"ok,A1234,1200", true, {"ok", "A1234", "1200", {}}},
        {"ok,A1234,1200,R1312,D2822", true, {"ok", "A1234", "1200", {"R1312", "D2822"}}},
        // Without the time asked for, the third field is the first reply.
        {"ok,A1234,R1312,D2822", false, {"ok", "A1234", "", {"R1312", "D2822"}}},
        {"ok,A1234", true, {"ok", "A1234", "", {}}},
        {"ok", false, {"ok", "", "", {}}},
        {"scacchiera vuota", true, {"scacchiera vuota", "", "", {}}},
        {"il bianco matta in 1 mossa,D2822", true, {"il bianco matta in 1 mossa", "D2822", "", {}}},
        {"ok,,,", true, {"ok", "", "", {""}}},
    };
    for (const Case& c : cases) {
        const TAnswerFields split = SplitAnswer(c.answer, c.askTime);
        EXPECT_EQ(split.Phrase, c.fields.Phrase) << c.answer;
        EXPECT_EQ(split.KeyMove, c.fields.KeyMove) << c.answer;
        EXPECT_EQ(split.SolveTime, c.fields.SolveTime) << c.answer;
        EXPECT_EQ(split.Details, c.fields.Details) << c.answer;
    }
}

TEST(Answer, DialogTextNamesTheMoveTheTimeOrTheVerdict)
{
    struct Case {
        TAnswerFields fields;
        const char* text;
    };
    // The phrase picks the form: "ok" gives the move and, if present, the time; any other phrase
    // becomes an error with the move in brackets. "nil" therefore reads as a move error after "ok"
    // but as "(nessuna mossa)" after a verdict. A time must consist of digits, so -5 is rejected
    // like abc.
    const Case cases[] = {
        {{"ok", "A1234", "1200", {}}, "Mossa:  A a2-c4 \r\nTempo: 1200 millisecondi"},
        {{"ok", "o-o", "", {"R1312", "D2822"}}, "Mossa:  o-o     "},
        {{"ok", "", "", {}}, "Mossa: errore nella mossa"},
        {{"ok", "nil", "7", {}}, "Mossa: errore nella mossa\r\nTempo: 7 millisecondi"},
        {{"ok", "Q9999", "", {}}, "Mossa: errore nella mossa"},
        {{"ok", "A1234", "abc", {}}, "Mossa:  A a2-c4 \r\nTempo: non è un numero (abc)"},
        {{"ok", "A1234", "-5", {}}, "Mossa:  A a2-c4 \r\nTempo: non è un numero (-5)"},
        {{"scacchiera vuota", "", "", {}}, "Errore: scacchiera vuota"},
        {{"il bianco matta in 1 mossa", "D2822", "", {}}, "Errore: il bianco matta in 1 mossa ( D b8-b2 )"},
        {{"il nero matta", "nil", "", {}}, "Errore: il nero matta ((nessuna mossa))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultText(c.fields), c.text) << c.fields.Phrase << "," << c.fields.KeyMove;
}

TEST_F(SolutionTest, SavedPositionKeepsSquaresAndKinds)
{
    Board.BoardSquares[White][4] = Square("e7");
    // A plain copy has to hold the kinds as well as the squares, because the promotion changes the
    // kind in White's slot 4. With the squares alone, a queen would come back on e7.
    const TBoard saved = Board;
    Board.ApplyMoveText(White, "!D5758");
    EXPECT_EQ(PieceOn(Board, "e8"), 'D');
    Board = saved;
    EXPECT_EQ(PieceOn(Board, "e8"), '.');
    EXPECT_EQ(PieceOn(Board, "e7"), 'P');
}

TEST_F(SolutionTest, AnOkAnswerPlaysTheKeyMoveAndEnablesTheSteps)
{
    SetUpKingWalk();
    const TAnswerOutcome outcome = Show("ok,R4333,15,R1312,D2822,R1314,D2824", true);

    EXPECT_EQ(outcome.DialogText, "Mossa:  R d3-c3 \r\nTempo: 15 millisecondi");
    EXPECT_EQ(Solution.KeyMove, "R4333");
    EXPECT_EQ(Solution.SolveTime, "15");
    EXPECT_EQ(Solution.Label, " R d3-c3 ");
    EXPECT_EQ(Solution.LineCount(), 2);
    // The button that is down comes first, then the enabled flags. The last two depend on there
    // being at least one reply and mate pair.
    EXPECT_EQ(Solution.Buttons, (TStepButtons{TStep::KeyMove, true, true, true}));
    EXPECT_EQ(Board.BoardToString(), "r13,D28,R33");
}

TEST_F(SolutionTest, EachStepShowsItsPositionFromTheSolvedOne)
{
    SetUpKingWalk();
    Show("ok,R4333,R1312,D2822,R1314,D2824", false);

    struct Case {
        TStep step;
        int line;
        const char* board;
    };
    const Case cases[] = {
        {TStep::NoMove, 0, "r13,D28,R43"},       {TStep::WhiteMate, 0, "r12,D22,R33"},
        {TStep::BlackReply, 1, "r14,D28,R33"},   {TStep::KeyMove, 1, "r13,D28,R33"},
        {TStep::WhiteMate, 1, "r14,D24,R33"},    {TStep::BlackReply, 0, "r12,D28,R33"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Solution.Step(Board, c.step, c.line));
        EXPECT_EQ(Solution.Buttons.Down, c.step);
        EXPECT_EQ(Board.BoardToString(), c.board) << static_cast<int>(c.step) << " line " << c.line;
    }
    EXPECT_EQ(Beeps.Count(), 0);
}

TEST_F(SolutionTest, ChoosingALinePlaysTheReplyOrMateStepAgain)
{
    SetUpKingWalk();
    Show("ok,R4333,R1312,D2822,R1314,D2824", false);

    // With the key move's button down another line changes nothing.
    EXPECT_FALSE(Solution.ChooseLine(Board, 1));
    EXPECT_EQ(Board.BoardToString(), "r13,D28,R33");

    // ChooseLine repeats whichever step is down, so the same call shows only the reply here and
    // reply plus mate further on.
    Solution.Step(Board, TStep::BlackReply, 0);
    EXPECT_TRUE(Solution.ChooseLine(Board, 1));
    EXPECT_EQ(Board.BoardToString(), "r14,D28,R33");

    Solution.Step(Board, TStep::WhiteMate, 1);
    EXPECT_TRUE(Solution.ChooseLine(Board, 0));
    EXPECT_EQ(Board.BoardToString(), "r12,D22,R33");
}

TEST_F(SolutionTest, AReplyStepNeedsALineWithAPair)
{
    SetUpKingWalk();
    // A single detail field makes no pair: the key move is still played, but there is no line to
    // step through.
    Show("ok,R4333,R1312", false);
    EXPECT_EQ(Solution.LineCount(), 0);
    EXPECT_EQ(Solution.Buttons, (TStepButtons{TStep::KeyMove, true, false, false}));

    EXPECT_FALSE(Solution.Step(Board, TStep::BlackReply, 0));
    EXPECT_EQ(Board.BoardToString(), "r13,D28,R33");
}

TEST_F(SolutionTest, APromotedKeyMoveShowsThePawnAgainBeforeIt)
{
    Board.BoardSquares[Black][BlackKing] = Square("a8");
    Board.BoardSquares[White][4] = Square("e7");
    Board.BoardSquares[White][WhiteKing] = Square("c7");
    Show("ok,!D5758", false);
    EXPECT_EQ(PieceOn(Board, "e8"), 'D');

    // Going back before the key move needs no line, so -1 is accepted here.
    ASSERT_TRUE(Solution.Step(Board, TStep::NoMove, -1));
    EXPECT_EQ(PieceOn(Board, "e7"), 'P');
    EXPECT_EQ(PieceOn(Board, "e8"), '.');
    EXPECT_EQ(Board.BoardKinds[White][4], chess::Pawn);
}

// No answer has been taken, so there is no solved position to return to. Each step must refuse
// before it touches the board.
TEST_F(SolutionTest, WithoutASolutionTheStepsLeaveTheBoardAlone)
{
    SetUpKingWalk();
    for (TStep step : {TStep::NoMove, TStep::KeyMove, TStep::BlackReply, TStep::WhiteMate})
        EXPECT_FALSE(Solution.Step(Board, step, 0));
    EXPECT_EQ(Board.BoardToString(), "r13,D28,R43");
}

TEST_F(SolutionTest, VerdictsAndBrokenAnswersClearTheDisplayAndLeaveTheBoard)
{
    struct Case {
        const char* answer;
        const char* dialog;
        const char* label;
    };
    const Case cases[] = {
        {"scacchiera vuota", "Errore: scacchiera vuota", ""},
        {"il bianco non matta in 2 mosse", "Errore: il bianco non matta in 2 mosse", ""},
        {"il bianco matta in 1 mossa,D2822", "Errore: il bianco matta in 1 mossa ( D b8-b2 )", ""},
        {"ok", "Mossa: errore nella mossa", "errore nella mossa"},
        {"ok,nil,3", "Mossa: errore nella mossa\r\nTempo: 3 millisecondi", "errore nella mossa"},
        {"ok,R43,5,R1312,D2822", "Mossa: errore nella mossa\r\nTempo: 5 millisecondi", "errore nella mossa"},
    };
    for (const Case& c : cases) {
        Board.ResetBoard();
        SetUpKingWalk();
        Show("ok,R4333,R1312,D2822,R1314,D2824", false);
        Solution.Step(Board, TStep::WhiteMate, 1);
        const std::string shown = Board.BoardToString();

        const TAnswerOutcome outcome = Show(c.answer, true);
        EXPECT_EQ(outcome.DialogText, c.dialog) << c.answer;
        EXPECT_EQ(outcome.KeyMoveToPlay, "") << c.answer;
        // The label tells the two failures apart: empty for a verdict, the move error for an "ok"
        // whose key move can't be played.
        EXPECT_EQ(Solution.Label, c.label) << c.answer;
        EXPECT_EQ(Solution.KeyMove, "") << c.answer;
        EXPECT_EQ(Solution.Buttons, TStepButtons{}) << c.answer;
        EXPECT_EQ(Board.BoardToString(), shown) << c.answer;
        // Nothing is put back from the earlier solution afterwards.
        EXPECT_FALSE(Solution.Step(Board, TStep::NoMove, 0)) << c.answer;
        EXPECT_EQ(Board.BoardToString(), shown) << c.answer;
    }
}

TEST_F(SolutionTest, AReplyTheBoardCannotPlayBeepsAndIsLeftOut)
{
    SetUpKingWalk();
    Show("ok,R4333,R1312,D2822,Q1314,D2824", false);
    ASSERT_TRUE(Solution.Step(Board, TStep::WhiteMate, 1));
    EXPECT_EQ(Beeps.Count(), 1);
    EXPECT_EQ(Board.BoardToString(), "r13,D24,R33");
}
