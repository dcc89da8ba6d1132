// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ErrorOf.h"
#include "ExportTextU.h"
#include "ProblemDocumentU.h"
#include "Game.h"
#include "InternalEngine.h"
#include "PositionTextU.h"
#include "Twins.h"

namespace fs = std::filesystem;
using namespace workbench;

namespace {

// B. P. Barnes, Schweizerische Schachzeitung 2008, #2: 1.d5! with a mate
// after every Black defence, a king's flight among them.
constexpr const char* kBarnesFen = "2n5/1Kp5/3kP3/B5Q1/2PP4/4p3/8/2RR4 w - - 0 1";

// The bytes come back unchanged, line ends included, and a file that cannot be opened gives an
// empty string, not an error.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own problem. The folder is only a path here: a test that writes files must
// call create_directories first, and TearDown does no harm when the folder was never made.
class Export : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    // The position of a text on the problem's board.
    void Import(const std::string& text)
    {
        TBoard position;
        ImportPositionText(position, text);
        problem.SetPosition(position);
    }

    // The problem solved by the internal engine with every defence, without
    // the time, which differs from run to run, and shown as the main
    // window shows it: the board after the key move.
    void SolveBarnes()
    {
        // The steps build on each other: the position must be set before its board string goes to
        // the engine, the answer must be taken before its key move is known, and the key move is
        // shown last.
        Import(kBarnesFen);
        std::string answer;
        ProcessRequest("alfabeta,n,y", problem.Board().BoardToString(), 0, nullptr, answer);
        const TAnswerOutcome outcome = problem.TakeAnswer(answer, false);
        // P4445 is a piece letter, then column and row of the start and of the target: from 4,4 to
        // 4,5, so d4-d5. A failed ASSERT leaves this helper only, and the calling test goes on
        // without the key move shown.
        ASSERT_EQ(outcome.KeyMoveToPlay, "P4445") << answer;
        problem.ShowKeyMove(outcome.KeyMoveToPlay);
    }

    TProblemDocument problem;
    // The process number keeps test programs that run side by side out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("export-test-" + std::to_string(::getpid()));
};

// One export and the name of its expected text. The name serves twice, for the file written in the
// test's folder and for the one read from EXPORT_FIXTURES.
struct Choice {
    TExportContent content;
    TExportNotation notation;
    const char* fixture;
};

}  // namespace

TEST_F(Export, EveryChoiceOfASolvedProblemIsItsFixture)
{
    SolveBarnes();
    fs::create_directories(folder);
    const Choice choices[] = {
        {TExportContent::Position, TExportNotation::Chess, "position.fen.txt"},
        {TExportContent::Solution, TExportNotation::Chess, "solution.algebraic.txt"},
        {TExportContent::Both, TExportNotation::Chess, "both.chess.txt"},
        {TExportContent::Position, TExportNotation::Proprietary, "position.board.txt"},
        {TExportContent::Solution, TExportNotation::Proprietary, "solution.answer.txt"},
        {TExportContent::Both, TExportNotation::Proprietary, "both.proprietary.txt"},
    };
    // Taken after the key move is shown, so an export that put the starting position on the board
    // and left it there would be noticed.
    const std::string shown = problem.Board().BoardToString();
    for (const Choice& choice : choices) {
        const fs::path file = folder / choice.fixture;
        ExportToFile(file.string(), choice.content, choice.notation, problem);
        EXPECT_EQ(ReadBytes(file), ReadBytes(fs::path(EXPORT_FIXTURES) / choice.fixture)) << choice.fixture;
        // Exporting the problem's position does not move the board.
        EXPECT_EQ(problem.Board().BoardToString(), shown) << choice.fixture;
    }
}

TEST_F(Export, PositionAloneInTheProgramsFormIsTheExportOfTheBoard)
{
    SolveBarnes();
    fs::create_directories(folder);
    // Both texts are made after SolveBarnes has shown the key move, so they are compared for the
    // same state of the board.
    problem.Board().ExportBoardText((folder / "board.txt").string());
    EXPECT_EQ(ExportText(TExportContent::Position, TExportNotation::Proprietary, problem),
              ReadBytes(folder / "board.txt"));
}

TEST_F(Export, ATwinnedProblemsPositionCarriesItsTwinsInChessNotationOnly)
{
    TBoard board;
    ImportPositionText(board, "4k3/8/8/8/8/8/7R/2K5 w - - 0 1");
    // The export writes each twin's label (or its letter) and text as read.
    TTwin moved;
    moved.Name = "b";
    moved.Text = "Move h2 h3";
    TTwin exchanged;
    // No Name is given here, so the label comes from the place in the list: the second twin is
    // expected as c), the letter a being left out.
    exchanged.Text = "Exchange c1 e8";
    problem.TakeProblem(board, "7", "", kDirectMateInTwo, {moved, exchanged});
    const std::string fen = BoardToFen(problem.Board());
    // The expected order is the FEN, one line with all the twins, a heading with the stipulation,
    // then the lines passed as the last argument, each with its own line end.
    EXPECT_EQ(ExportText(TExportContent::Position, TExportNotation::Chess, problem, {"gemello b) Move h2 h3", "1 soluzione"}),
              fen + "\nGemelli: b) Move h2 h3; c) Exchange c1 e8\n"
                    "Analisi completa: Matto in 2 mosse (#2)\ngemello b) Move h2 h3\n1 soluzione\n");
    // In this notation the text is the bare board string, with no twins and no line end.
    EXPECT_EQ(ExportText(TExportContent::Position, TExportNotation::Proprietary, problem),
              problem.Board().BoardToString());
    // Taken again without twins, the problem has none.
    problem.TakeProblem(board, "8", "", kDirectMateInTwo);
    // The board is the same as before, so the FEN can be reused. With neither twins nor analysis
    // lines, the FEN and a line end are all that remains.
    EXPECT_EQ(ExportText(TExportContent::Position, TExportNotation::Chess, problem), fen + "\n");
}

TEST_F(Export, SolutionWithoutOneShownIsRefusedAndWritesNothing)
{
    Import(kBarnesFen);
    fs::create_directories(folder);
    const fs::path file = folder / "kept.txt";
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so its
    // content is on disk before the first export is tried.
    std::ofstream(file) << "kept";
    for (TExportContent content : {TExportContent::Solution, TExportContent::Both}) {
        for (TExportNotation notation : {TExportNotation::Chess, TExportNotation::Proprietary}) {
            // Solution and Both need a solution to be shown, whatever the notation. The refusal
            // has to come before the target is opened for writing, or the text in it would be
            // lost.
            EXPECT_EQ(testcommon::ErrorOf([&] { ExportToFile(file.string(), content, notation, problem); }),
                      "Nessuna soluzione da esportare: premi prima \"Cerca soluzione\"");
            EXPECT_EQ(ReadBytes(file), "kept");
        }
    }
}

TEST_F(Export, SavingInEveryStepOfASolutionWritesTheProblem)
{
    // C. Mansfield: the key 1.Rd6-e6 must not be saved with the problem, or
    // the file holds a mate in one.
    Import("4R3/5p1Q/3R3B/2p1brnN/2K1k3/2p4p/4P1r1/2qN3B w - - 0 1");
    // Taken before the key move is shown: this is the position that each saved file must give
    // back.
    const std::string position = problem.Board().BoardToString();
    std::string answer;
    ProcessRequest("alfabeta,n,y", position, 0, nullptr, answer);
    const TAnswerOutcome outcome = problem.TakeAnswer(answer, false);
    ASSERT_FALSE(outcome.KeyMoveToPlay.empty()) << answer;
    problem.ShowKeyMove(outcome.KeyMoveToPlay);
    ASSERT_GT(problem.Solution().LineCount(), 0);
    problem.SetNumber("12");
    problem.SetAuthor("C. Mansfield");
    fs::create_directories(folder);
    const fs::path file = folder / "problema.sca";
    // The board shows a different moment of the line in each round, while the file, overwritten
    // each time, must hold the starting position.
    for (TStep step : {TStep::KeyMove, TStep::BlackReply, TStep::WhiteMate, TStep::NoMove}) {
        problem.StepSolution(step, 0);
        const std::string shown = problem.Board().BoardToString();
        problem.Save(file.string());
        // Saving leaves the board showing its step.
        EXPECT_EQ(problem.Board().BoardToString(), shown) << int(step);
        // A new board in each round, so nothing loaded from an earlier save can make the
        // comparison pass.
        TBoard saved;
        std::string number;
        std::string author;
        ASSERT_TRUE(saved.LoadBoardFile(file.string(), number, author));
        EXPECT_EQ(saved.BoardToString(), position) << int(step);
        EXPECT_EQ(number, "12");
        EXPECT_EQ(author, "C. Mansfield");
    }
}

TEST(AlgebraicMove, FigurinesTakeThePlaceOfThePieceLetters)
{
    // A letter after "!" is the piece the pawn becomes, so "!D5758" is written as a pawn move with
    // the queen at its end. The digits after "x" name the captured piece's square: in "P5546x45"
    // the pawn goes to d6 but takes on d5, and that difference makes it en passant.
    const std::pair<const char*, const char*> cases[] = {
        {"A1234", "\u2657a2-c4"}, {"P5254", "e2-e4"},         {"T2127x27", "\u2656b1xb7"}, {"!D5758", "e7-e8=\u2655"},
        {"!C5768x68", "e7xf8=\u2658"}, {"R5161", "\u2654e1-f1"}, {"P5546x45", "e5xd6 e.p."}, {"o-o", "0-0"},
    };
    for (const auto& [moveText, figurines] : cases)
        EXPECT_EQ(AlgebraicMove(moveText, TPieceNotation::Figurines), figurines) << moveText;
}

TEST(AlgebraicMove, MoveTextsInLongAlgebraicNotation)
{
    // Without a second argument the piece letters stay as they are in the move text. "P4445x45"
    // captures on its own target square and so gets no "e.p.", "nil" becomes two dashes, and a
    // text that cannot be read as a move, such as "Z12", comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"A1234", "Aa2-c4"},     {"P5254", "e2-e4"},        {"T2127x27", "Tb1xb7"},  {"!D5758", "e7-e8=D"},
        {"!C5768x68", "e7xf8=C"}, {"P5546x45", "e5xd6 e.p."}, {"P4445x45", "d4xd5"}, {"R5161", "Re1-f1"},
        {"o-o", "0-0"},          {"o-o-o", "0-0-0"},        {"nil", "--"},           {"Z12", "Z12"},
    };
    for (const auto& [moveText, algebraic] : cases)
        EXPECT_EQ(AlgebraicMove(moveText), algebraic) << moveText;
}
