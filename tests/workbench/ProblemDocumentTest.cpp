// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "BeepCounter.h"
#include "Error.h"
#include "ProblemDocumentU.h"

namespace fs = std::filesystem;
using namespace workbench;
using chess::Black;
using chess::White;

namespace {

// Slots of the standard set: Black's king 4, White's queen 11 and king 12.
constexpr int BlackKing = 4;
constexpr int WhiteQueen = 11;
constexpr int WhiteKing = 12;

// White: Qb8, Kd3; Black: Ka3. White mates in two with Kc3, and the engine's
// answer names two replies: Ka2 Qb2#, Ka4 Qb4#.
const std::string KingWalk = "r13,D28,R43";
const std::string KingWalkAnswer = "ok,R4333,R1314,D2824,R1312,D2822";

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TBoard KingWalkBoard()
{
    TBoard board;
    board.BoardSquares[Black][BlackKing] = XYToSquare(1, 3);
    board.BoardSquares[White][WhiteQueen] = XYToSquare(2, 8);
    board.BoardSquares[White][WhiteKing] = XYToSquare(4, 3);
    return board;
}

class ProblemDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "problem-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Folder = pattern;
    }

    void TearDown() override { fs::remove_all(Folder); }

    // The king walk with its solution shown: the key move played.
    void ShowKingWalkSolution()
    {
        Problem.SetPosition(KingWalkBoard());
        const TAnswerOutcome outcome = Problem.TakeAnswer(KingWalkAnswer, false);
        ASSERT_EQ(outcome.KeyMoveToPlay, "R4333");
        Problem.ShowKeyMove(outcome.KeyMoveToPlay);
        ASSERT_EQ(Problem.Board().BoardToString(), "r13,D28,R33");
    }

    std::string File(const char* name) const { return (Folder / name).string(); }

    TProblemDocument Problem;
    fs::path Folder;
    testcommon::BeepCounter Beeps;
};

}  // namespace

TEST_F(ProblemDocumentTest, ANewProblemIsAnEmptyBoardWithNothingToSave)
{
    EXPECT_EQ(Problem.Board(), TBoard{});
    EXPECT_EQ(Problem.Board().BoardKinds, StandardKinds());
    EXPECT_EQ(Problem.Number(), "");
    EXPECT_EQ(Problem.Author(), "");
    EXPECT_EQ(Problem.FileName(), "");
    EXPECT_FALSE(Problem.SolutionShown());
    EXPECT_FALSE(Problem.Modified());
}

TEST_F(ProblemDocumentTest, APieceSetGoesOnItsSquareOrBackIntoItsTray)
{
    Problem.PutPiece(White, WhiteKing, XYToSquare(5, 1));
    Problem.PutPiece(Black, BlackKing, XYToSquare(5, 8));
    EXPECT_EQ(Problem.Board().BoardToString(), "r58,R51");
    EXPECT_TRUE(Problem.Modified());

    Problem.PutPiece(Black, BlackKing, XYToSquare(4, 8));
    EXPECT_EQ(Problem.Board().BoardToString(), "r48,R51");
    Problem.PutPiece(White, WhiteKing, 0);
    EXPECT_EQ(Problem.Board().BoardToString(), "r48");
    Problem.PutPiece(Black, BlackKing, 0);
    // Back to the position its file holds: nothing left to save.
    EXPECT_FALSE(Problem.Modified());
}

TEST_F(ProblemDocumentTest, NumberAndAuthorKeepAsManyCharactersAsTheFileHolds)
{
    struct Case {
        const char* text;
        const char* number;
        const char* author;
    };
    const Case cases[] = {
        {"", "", ""},
        {"123456", "123456", "123456"},
        {"1234567", "123456", "1234567"},
        // Characters, not bytes: each of these takes two bytes in UTF-8.
        {"àèìòùéç", "àèìòùé", "àèìòùéç"},
        {"Castellani-Torregrossa, Massimiliano Bartolomeo", "Castel", "Castellani-Torregrossa, Massimiliano Bar"},
        {"€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€", "€€€€€€", "€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€€"},
    };
    for (const Case& c : cases) {
        TProblemDocument problem;
        problem.SetNumber(c.text);
        problem.SetAuthor(c.text);
        EXPECT_EQ(problem.Number(), c.number) << c.text;
        EXPECT_EQ(problem.Author(), c.author) << c.text;
    }
}

TEST_F(ProblemDocumentTest, EditsOfTheTextsAreChangesUntilTheNextSave)
{
    Problem.SetNumber("");
    Problem.SetAuthor("");
    EXPECT_FALSE(Problem.Modified()) << "the same texts are no change";

    Problem.SetNumber("7");
    EXPECT_TRUE(Problem.Modified());
    // Typing the text back as it was still counts: the field was edited.
    Problem.SetNumber("");
    EXPECT_TRUE(Problem.Modified());

    Problem.Save(File("a.kvb"));
    EXPECT_FALSE(Problem.Modified());
    Problem.SetAuthor("Rossi");
    EXPECT_TRUE(Problem.Modified());
    Problem.Save(File("a.kvb"));
    EXPECT_FALSE(Problem.Modified());
    Problem.SetAuthor("Rossi");
    EXPECT_FALSE(Problem.Modified());
}

TEST_F(ProblemDocumentTest, SaveWritesTheBoardFileInLatin1AndLoadReadsItBack)
{
    Problem.SetPosition(KingWalkBoard());
    Problem.SetNumber("12");
    Problem.SetAuthor("Müller, Šára");
    Problem.Save(File("re.kvb"));
    EXPECT_EQ(Problem.FileName(), File("re.kvb"));
    EXPECT_FALSE(Problem.Modified());

    const std::string bytes = ReadBytes(File("re.kvb"));
    ASSERT_EQ(bytes.size(), 112u);
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x02" "12"));
    // ü and á have their Latin-1 bytes; Š has none and becomes "?".
    EXPECT_EQ(bytes.substr(7, 13), std::string("\x0C" "M\xFCller, ?\xE1ra"));

    TProblemDocument loaded;
    ASSERT_TRUE(loaded.Load(File("re.kvb")));
    EXPECT_EQ(loaded.Board().BoardToString(), KingWalk);
    EXPECT_EQ(loaded.Number(), "12");
    EXPECT_EQ(loaded.Author(), "Müller, ?ára");
    EXPECT_EQ(loaded.FileName(), File("re.kvb"));
    EXPECT_FALSE(loaded.Modified());
}

TEST_F(ProblemDocumentTest, TheBoardFileHasNoRoomForTheStipulation)
{
    // A new board asks a mate in two; what else it asks is no change of
    // the file, which is written byte for byte as for a mate in two.
    EXPECT_EQ(Problem.Stipulation(), kDirectMateInTwo);
    Problem.SetPosition(KingWalkBoard());
    Problem.SetNumber("12");
    Problem.Save(File("two.kvb"));
    Problem.SetStipulation(*ReadStipulation("r#4").Value);
    EXPECT_FALSE(Problem.Modified());
    Problem.Save(File("four.kvb"));
    EXPECT_EQ(ReadBytes(File("four.kvb")), ReadBytes(File("two.kvb")));

    ASSERT_TRUE(Problem.Load(File("four.kvb")));
    EXPECT_EQ(Problem.Stipulation(), kDirectMateInTwo);
    Problem.SetStipulation(*ReadStipulation("#3").Value);
    Problem.StartNewProblem();
    EXPECT_EQ(Problem.Stipulation(), kDirectMateInTwo);
}

TEST_F(ProblemDocumentTest, LoadDropsTheSolutionAndTheChanges)
{
    Problem.SetPosition(KingWalkBoard());
    Problem.Save(File("re.kvb"));
    ShowKingWalkSolution();
    Problem.SetNumber("9");
    ASSERT_TRUE(Problem.Modified());

    ASSERT_TRUE(Problem.Load(File("re.kvb")));
    EXPECT_FALSE(Problem.SolutionShown());
    EXPECT_EQ(Problem.Board().BoardToString(), KingWalk);
    EXPECT_EQ(Problem.Number(), "");
    EXPECT_FALSE(Problem.Modified());
}

TEST_F(ProblemDocumentTest, AFileThatCannotBeReadChangesNothing)
{
    Problem.SetPosition(KingWalkBoard());
    Problem.SetNumber("7");
    Problem.Save(File("re.kvb"));
    Problem.SetAuthor("Bianchi");
    std::ofstream(File("short.kvb")) << "0123456789";

    EXPECT_FALSE(Problem.Load(File("missing.kvb")));
    EXPECT_THROW(Problem.Load(File("short.kvb")), searchcore::Error);
    EXPECT_THROW(Problem.Save(File("no folder/re.kvb")), searchcore::Error);
    EXPECT_EQ(Problem.Board().BoardToString(), KingWalk);
    EXPECT_EQ(Problem.Number(), "7");
    EXPECT_EQ(Problem.Author(), "Bianchi");
    EXPECT_EQ(Problem.FileName(), File("re.kvb"));
    EXPECT_TRUE(Problem.Modified());
}

TEST_F(ProblemDocumentTest, TheSolutionSteppedIsNoChangeAndSaveWritesThePositionBeforeTheKey)
{
    ShowKingWalkSolution();
    Problem.Save(File("re.kvb"));
    EXPECT_FALSE(Problem.Modified());
    EXPECT_EQ(Problem.ProblemPosition().BoardToString(), KingWalk);

    ASSERT_TRUE(Problem.StepSolution(TStep::WhiteMate, 1));
    EXPECT_EQ(Problem.Board().BoardToString(), "r12,D22,R33");
    ASSERT_TRUE(Problem.ChooseSolutionLine(0));
    EXPECT_EQ(Problem.Board().BoardToString(), "r14,D24,R33");
    EXPECT_FALSE(Problem.Modified());
    Problem.Save(File("step.kvb"));
    EXPECT_EQ(ReadBytes(File("step.kvb")), ReadBytes(File("re.kvb")));
    EXPECT_TRUE(Problem.SolutionShown()) << "saving keeps the solution shown";
}

TEST_F(ProblemDocumentTest, AChangeOfThePositionDropsTheSolution)
{
    struct Case {
        const char* name;
        void (*change)(TProblemDocument&);
        const char* board;
    };
    const Case cases[] = {
        {"a piece set", [](TProblemDocument& p) { p.PutPiece(Black, 0, XYToSquare(8, 8)); }, "t88,r13,D28,R33"},
        {"a piece taken off", [](TProblemDocument& p) { p.PutPiece(White, WhiteQueen, 0); }, "r13,R33"},
        {"a position set", [](TProblemDocument& p) { p.SetPosition(KingWalkBoard()); }, "r13,D28,R43"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowKingWalkSolution();
        c.change(Problem);
        EXPECT_FALSE(Problem.SolutionShown());
        EXPECT_EQ(Problem.Solution().Label, "");
        EXPECT_EQ(Problem.Solution().Buttons, TStepButtons{});
        // The board keeps the step it showed, changed: it is the problem now.
        EXPECT_EQ(Problem.Board().BoardToString(), c.board);
        EXPECT_EQ(Problem.ProblemPosition().BoardToString(), c.board);
        EXPECT_FALSE(Problem.StepSolution(TStep::NoMove, 0));
        EXPECT_EQ(Problem.Board().BoardToString(), c.board);
    }
}

TEST_F(ProblemDocumentTest, APositionShownKeepsTheProblemAndItsSolution)
{
    ShowKingWalkSolution();
    Problem.Save(File("re.kvb"));
    TBoard line = KingWalkBoard();
    line.ApplyMoveText(White, "R4333");
    line.ApplyMoveText(Black, "R1314");
    Problem.ShowPosition(line);
    EXPECT_EQ(Problem.Board().BoardToString(), "r14,D28,R33");
    EXPECT_TRUE(Problem.SolutionShown());
    EXPECT_EQ(Problem.ProblemPosition().BoardToString(), KingWalk);
    EXPECT_EQ(Problem.SolutionBoard().BoardToString(), "r13,D28,R33");
    EXPECT_FALSE(Problem.Modified());

    // Hidden, it leaves the board showing the solution's step again.
    Problem.HidePosition();
    EXPECT_EQ(Problem.Board().BoardToString(), "r13,D28,R33");
    // A step asked for hides it as well.
    Problem.ShowPosition(line);
    ASSERT_TRUE(Problem.StepSolution(TStep::NoMove, 0));
    EXPECT_FALSE(Problem.PositionShown());
    EXPECT_EQ(Problem.Board().BoardToString(), KingWalk);
    // An edit made while it shows edits it: the position shown, changed,
    // is the problem now.
    Problem.ShowPosition(line);
    Problem.PutPiece(White, WhiteQueen, 0);
    EXPECT_FALSE(Problem.PositionShown());
    EXPECT_FALSE(Problem.SolutionShown());
    EXPECT_EQ(Problem.ProblemPosition().BoardToString(), "r14,R33");
}

TEST_F(ProblemDocumentTest, TheBoardHasTheRightsOfTheStepItShows)
{
    ShowKingWalkSolution();
    // After the key Black is to move, after Black's reply White again.
    EXPECT_EQ(Problem.Board().Rights.SideToMove, Black);
    ASSERT_TRUE(Problem.StepSolution(TStep::BlackReply, 0));
    EXPECT_EQ(Problem.Board().Rights.SideToMove, White);
    ASSERT_TRUE(Problem.StepSolution(TStep::WhiteMate, 0));
    EXPECT_EQ(Problem.Board().Rights.SideToMove, Black);
    ASSERT_TRUE(Problem.StepSolution(TStep::NoMove, 0));
    EXPECT_EQ(Problem.Board().Rights.SideToMove, White);
    // The rights count for nothing in the changes to save: the board file
    // holds none.
    Problem.Save(File("re.kvb"));
    TBoard blackToMove = Problem.Board();
    blackToMove.Rights.SideToMove = Black;
    Problem.SetPosition(blackToMove);
    EXPECT_FALSE(Problem.Modified());
}

TEST_F(ProblemDocumentTest, ANewProblemForgetsTextsFileAndSolutionButKeepsTheBoard)
{
    Problem.SetPosition(KingWalkBoard());
    Problem.SetNumber("7");
    Problem.SetAuthor("Rossi");
    Problem.Save(File("re.kvb"));
    ShowKingWalkSolution();

    Problem.StartNewProblem();
    EXPECT_EQ(Problem.Board().BoardToString(), "r13,D28,R33");
    EXPECT_EQ(Problem.Number(), "");
    EXPECT_EQ(Problem.Author(), "");
    EXPECT_EQ(Problem.FileName(), "");
    EXPECT_FALSE(Problem.SolutionShown());
    // A board without a file has something to save once it holds pieces.
    EXPECT_TRUE(Problem.Modified());
    Problem.SetPosition(TBoard{});
    Problem.StartNewProblem();
    EXPECT_FALSE(Problem.Modified());
}

TEST_F(ProblemDocumentTest, AProblemHandedOverCountsAsSavedWithoutAFile)
{
    Problem.SetNumber("77");
    Problem.Save(File("re.kvb"));
    Problem.TakeProblem(KingWalkBoard(), "1234567", "Castellani-Torregrossa, Massimiliano Bartolomeo",
                        *ReadStipulation("s#3").Value);
    EXPECT_EQ(Problem.Board().BoardToString(), KingWalk);
    EXPECT_EQ(StipulationText(Problem.Stipulation()), "s#3");
    EXPECT_EQ(Problem.Number(), "123456");
    EXPECT_EQ(Problem.Author(), "Castellani-Torregrossa, Massimiliano Bar");
    EXPECT_EQ(Problem.FileName(), "");
    EXPECT_FALSE(Problem.Modified());
    Problem.PutPiece(White, WhiteKing, 0);
    EXPECT_TRUE(Problem.Modified());
}

TEST_F(ProblemDocumentTest, ListenersHearOfEveryChangeOnceItIsMadeAndOfNothingShown)
{
    using P = TProblemPart;
    std::vector<TProblemChanges> heard;
    std::vector<std::string> boardsSeen;
    Problem.Listen([&](TProblemChanges changes) {
        heard.push_back(changes);
        boardsSeen.push_back(Problem.ProblemPosition().BoardToString());
    });
    // Each step, and what the listeners hear of it: nothing where the
    // problem stays as it was.
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<TProblemChanges> told;
    };
    const std::string file = File("ascolto.scc");
    const Step steps[] = {
        {"a piece set", [&] { Problem.PutPiece(White, WhiteKing, XYToSquare(5, 1)); }, {P::Position | P::Solution}},
        {"the position replaced", [&] { Problem.SetPosition(KingWalkBoard()); }, {P::Position | P::Solution}},
        {"the number typed", [&] { Problem.SetNumber("12"); }, {P::Number}},
        {"the same number again", [&] { Problem.SetNumber("12"); }, {}},
        {"the author typed", [&] { Problem.SetAuthor("Rossi"); }, {P::Author}},
        {"the stipulation changed", [&] { Problem.SetStipulation(*ReadStipulation("s#3").Value); }, {P::Stipulation}},
        {"the same stipulation again", [&] { Problem.SetStipulation(*ReadStipulation("s#3").Value); }, {}},
        {"a solution shown", [&] { ShowKingWalkSolution(); }, {P::Position | P::Solution, P::Solution, P::Solution}},
        {"a step of it", [&] { Problem.StepSolution(TStep::WhiteMate, 0); }, {}},
        {"a line of the play shown", [&] { Problem.ShowPosition(TBoard{}); }, {}},
        {"and hidden", [&] { Problem.HidePosition(); }, {}},
        {"the solution cleared", [&] { Problem.ClearSolution(); }, {P::Solution}},
        {"saved", [&] { Problem.Save(file); }, {P::File}},
        {"loaded", [&] { ASSERT_TRUE(Problem.Load(file)); }, {TProblemChanges::AnotherProblem()}},
        {"a file that is not there", [&] { EXPECT_FALSE(Problem.Load(File("assente.scc"))); }, {}},
        {"handed over",
         [&] { Problem.TakeProblem(TBoard{}, "3", "Bianchi", *ReadStipulation("h#2").Value); },
         {TProblemChanges::AnotherProblem()}},
        {"a new problem", [&] { Problem.StartNewProblem(); }, {TProblemChanges::AnotherProblem()}},
    };
    for (const Step& step : steps) {
        heard.clear();
        boardsSeen.clear();
        step.run();
        EXPECT_EQ(heard, step.told) << step.what;
    }
    // The listener is told once the change is made: it reads the new state.
    heard.clear();
    boardsSeen.clear();
    Problem.SetPosition(KingWalkBoard());
    EXPECT_EQ(boardsSeen, std::vector<std::string>{KingWalk});
    EXPECT_TRUE(heard.front().Has(P::Position) && !heard.front().Has(P::File));
    EXPECT_TRUE(TProblemChanges::AnotherProblem().Has(P::Position));
    EXPECT_TRUE(TProblemChanges::AnotherProblem().Has(P::Stipulation));

    // A copy is another object, with listeners of its own.
    TProblemDocument copy = Problem;
    heard.clear();
    copy.SetNumber("99");
    EXPECT_TRUE(heard.empty());
    Problem = copy;
    EXPECT_TRUE(heard.empty());
    Problem.SetNumber("100");
    EXPECT_EQ(heard, std::vector<TProblemChanges>{P::Number});
}
