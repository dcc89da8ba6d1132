// SPDX-License-Identifier: GPL-3.0-or-later
// Collections written as plain text and as PGN: each of the collections of
// known problems, written in either format, reads back into the same
// problems (position, data, keys); keys are written in standard algebraic
// notation that reads back as the same move; the main board's position
// becomes a problem with its number, authors and rights.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CollectionTestProblems.h"
#include "CollectionWriters.h"
#include "PublishedKeys.h"
#include "Readers.h"

using namespace workbench;
using namespace collection_test;

namespace {

// The tests join a file name to this with a "/" of their own.
const std::string Fixtures = COLLECTION_FIXTURES;

// A folder of its own for the files a test writes, removed after it.
class TScratchFolder {
public:
    // The name takes in the running test's name, so tests of this suite don't share a folder.
    // current_test_info() is null outside a running test, so an object of this class has to be
    // made inside a test body.
    TScratchFolder()
        : FPath(std::filesystem::temp_directory_path() /
                ("collection-write-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // No error if the folder already exists, as one left by an interrupted run would.
        std::filesystem::create_directories(FPath);
    }
    // Runs on an early return too, so a failed ASSERT, which returns from the test, still removes
    // the files.
    ~TScratchFolder() { std::filesystem::remove_all(FPath); }
    std::string File(const std::string& name) const { return (FPath / name).string(); }

private:
    std::filesystem::path FPath;
};

// Goes through the plain text reader, so a problem made here has passed the same reading as one
// from a file. ASSERT can't be used in a function that returns a value; at() throws on an empty
// list instead of reading past its end.
TProblem ProblemOf(const std::string& fen)
{
    std::vector<TProblem> problems = ReadText(fen + "\n", TCollectionFormat::PlainText);
    EXPECT_EQ(problems.size(), 1u);
    return problems.at(0);
}

// The keys as what they say: the move where one fits, else the text.
std::vector<std::string> Keys(const TProblem& problem)
{
    // The text of a key that has a move is left out on purpose: writing may turn "Kc3-b3" into
    // "Kb3" and it is still the same key. The "text " prefix keeps an unread text from passing for
    // a move: text "c3b3" without a move gives "text c3b3", not "c3b3".
    std::vector<std::string> keys;
    for (const TPublishedKey& key : problem.PublishedKeys)
        keys.push_back(key.Move.empty() ? "text " + key.Text : key.Move);
    return keys;
}

// PGN writes a date in its own form: "1951-03" comes back as "1951.03".
std::string DateAsWritten(std::string date, TCollectionFormat format)
{
    // Plain text keeps the date as it stands, so there it has to come back unchanged.
    if (format == TCollectionFormat::Pgn)
        std::replace(date.begin(), date.end(), '-', '.');
    return date;
}

}  // namespace

TEST(CollectionWriting, EveryCollectionReadsBackTheSameInEitherFormat)
{
    // One folder serves all the fixtures, so saved.txt and saved.pgn are written again for each. A
    // save has to replace what the file held, or the count of problems read back would be too
    // high.
    const TScratchFolder folder;
    for (const char* fixture : {"problems.olv", "problems.pgn", "problems.inp", "problems.txt"}) {
        const std::vector<TProblem> originals = ReadAll(OpenCollection(Fixtures + "/" + fixture));
        for (const TCollectionFormat format : {TCollectionFormat::PlainText, TCollectionFormat::Pgn}) {
            const std::string path = folder.File(format == TCollectionFormat::Pgn ? "saved.pgn" : "saved.txt");
            SCOPED_TRACE(std::string(fixture) + " -> " + path);
            // Reading back gets only the path, not the format, so the extension has to stand for
            // the format the file is saved in.
            ASSERT_EQ(SaveFormatOf(path), format);
            // The sixth problem, with two white kings, has no position to write.
            const std::vector<TLeftOut> leftOut = SaveCollection(path, originals, format);
            ASSERT_EQ(leftOut.size(), 1u);
            EXPECT_EQ(leftOut[0].Number, 6u);
            const std::vector<TProblem> read = ReadAll(OpenCollection(path));
            ASSERT_EQ(read.size(), originals.size() - 1);
            // i runs over the originals and j over what was read back, where the sixth is absent.
            // With number 6 at index 5, originals[6] is compared with read[5]. The size check
            // above keeps j in range as long as exactly one original is skipped.
            for (size_t i = 0, j = 0; i < originals.size(); ++i) {
                const TProblem& original = originals[i];
                if (original.Number == 6)
                    continue;
                const TProblem& back = read[j++];
                SCOPED_TRACE("problem " + std::to_string(original.Number));
                EXPECT_EQ(FullFenOf(back), FullFenOf(original));
                EXPECT_EQ(back.State, original.State);
                EXPECT_EQ(back.Reason, original.Reason);
                EXPECT_EQ(back.Authors, original.Authors);
                EXPECT_EQ(back.Source, original.Source);
                EXPECT_EQ(back.Date, DateAsWritten(original.Date, format));
                EXPECT_EQ(back.Distinction, original.Distinction);
                EXPECT_EQ(back.Stipulation, original.Stipulation);
                EXPECT_EQ(back.UnreadStipulation, original.UnreadStipulation);
                EXPECT_EQ(Keys(back), Keys(original));
            }
        }
    }
}

TEST(CollectionWriting, DataTheFormatsHardlyHoldSurvive)
{
    // Both rooks stand at home but only the queen's side right is given, so a reader or writer
    // that took the rights from the placement would be caught.
    TProblem problem = ProblemOf("4k3/8/8/8/8/8/8/R3K2R w Q - 0 1");
    // Each name holds something that could break a format: quotes and a backslash inside a quoted
    // PGN tag, a comma although "; " is what parts the authors, and letters outside ASCII.
    problem.Authors = {"O'Neil \"Zio\", Anna", "Back\\slash, Bo", "Кузнецов, Иван"};
    // Braces enclose comments in PGN. The tab is the one character here that does not survive: it
    // comes back as a space.
    problem.Source = "Rivista {speciale}\tnumero 3";
    problem.Date = "1914-04";
    problem.Distinction = "1° premio";
    SetStipulationText(problem, "ser-h#10", 1);
    // "77a" is not a plain number, so it can only travel as text; it is what NumberOf gives back,
    // not the Number of 1 set below.
    problem.Details = {{NumberDetail, "77a"}, {"intended-solutions", "2"}};
    problem.PublishedKeys = {{"O-O-O", "e1c1"}, {"Sd4*b3!", ""}};
    problem.Number = 1;
    const TScratchFolder folder;
    for (const char* name : {"data.txt", "data.pgn"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.File(name);
        // The list returned holds the problems left out, so empty means that the problem was
        // written.
        EXPECT_TRUE(SaveCollection(path, {problem}, SaveFormatOf(path)).empty());
        const std::vector<TProblem> read = ReadAll(OpenCollection(path));
        ASSERT_EQ(read.size(), 1u);
        const TProblem& back = read[0];
        EXPECT_EQ(back.Authors, problem.Authors);
        EXPECT_EQ(back.Source, "Rivista {speciale} numero 3");
        EXPECT_EQ(back.Distinction, problem.Distinction);
        EXPECT_FALSE(back.Stipulation.has_value());
        EXPECT_EQ(back.UnreadStipulation, "ser-h#10");
        EXPECT_EQ(back.State, TReadState::Unsupported);
        EXPECT_EQ(NumberOf(back), "77a");
        // Castling only on the queen's side, as the field said; the key
        // that is no move of the diagram kept as its text.
        EXPECT_EQ(back.Castling, "Q");
        // The key without a move comes back from plain text but not from PGN: two keys from
        // data.txt, one from data.pgn. This is an ASSERT because the next line indexes the list.
        ASSERT_EQ(back.PublishedKeys.size(), std::string(name) == "data.pgn" ? 1u : 2u);
        EXPECT_EQ(back.PublishedKeys[0], (TPublishedKey{"O-O-O", "e1c1"}));
        if (back.PublishedKeys.size() > 1) {
            EXPECT_EQ(back.PublishedKeys[1], (TPublishedKey{"Sd4*b3!", ""}));
        }
    }
}

TEST(CollectionWriting, APgnGameAsOtherProgramsReadIt)
{
    TProblem problem = ProblemOf("8/8/8/8/8/2K5/7R/k7 w - - 0 1");
    problem.Authors = {"Rossi, Anna", "Neri, Paolo"};
    problem.Source = "Il Problemista";
    problem.Date = "1951-03";
    // Only Annotator passes through as it is. Event comes from the source and Result is "*", so
    // the "old" and "1-0" given here must not reach the game or add a second tag of the same name.
    problem.Details = {{"Annotator", "Gialli"}, {"Result", "1-0"}, {"Event", "old"}};
    // The texts are in long notation while the game has Kb3 and Rh1+: the notation is made anew
    // from the moves. The first key becomes the main line and the second a variation in brackets.
    problem.PublishedKeys = {{"Kc3-b3", "c3b3"}, {"Rh2-h1", "h2h1"}};
    EXPECT_EQ(PgnGameOf(problem), "[Event \"Il Problemista\"]\n"
                                  "[Site \"?\"]\n"
                                  "[Date \"1951.03.??\"]\n"
                                  "[Round \"?\"]\n"
                                  "[White \"Rossi, Anna; Neri, Paolo\"]\n"
                                  "[Black \"#2\"]\n"
                                  "[Result \"*\"]\n"
                                  "[Annotator \"Gialli\"]\n"
                                  "[SetUp \"1\"]\n"
                                  "[FEN \"8/8/8/8/8/2K5/7R/k7 w - - 0 1\"]\n"
                                  "\n"
                                  "1. Kb3 (1. Rh1+) *\n\n");
    // Black to move: the move number says so.
    TProblem black = ProblemOf("7k/8/8/8/8/8/p7/1K6 b - - 0 1");
    // A key with a text and no move: its text stands in the game as given.
    black.PublishedKeys = {{"a1=Q+", ""}};
    const std::string game = PgnGameOf(black);
    EXPECT_NE(game.find("[FEN \"7k/8/8/8/8/8/p7/1K6 b - - 0 1\"]"), std::string::npos) << game;
    EXPECT_NE(game.find("\n1... a1=Q+ *\n"), std::string::npos) << game;
}

TEST(CollectionWriting, KeysInStandardAlgebraicNotation)
{
    struct TCase {
        const char* Fen;
        const char* Move;
        const char* San;
    };
    // Two rooks on one rank are told apart by file (Rfd1), two on one file by rank (R1a4). The
    // queen on a1 shares its file with a3 and its rank with c1, so it needs both (Qa1b2), while
    // the one on c1 is alone on its file (Qcb2). Ra8 is mate only where the pawns on f7, g7 and h7
    // shut the king in.
    const TCase cases[] = {
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", "O-O"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1c1", "O-O-O"},
        {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "a1a8", "Ra8+"},
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "Ra8#"},
        {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", "f1d1", "Rfd1"},
        {"4k3/R7/8/8/8/8/8/R5K1 w - - 0 1", "a1a4", "R1a4"},
        {"4k3/R7/8/8/8/8/8/R5K1 w - - 0 1", "a7a4", "R7a4"},
        {"6k1/8/8/8/8/Q7/8/Q1Q3K1 w - - 0 1", "a1b2", "Qa1b2"},
        {"6k1/8/8/8/8/Q7/8/Q1Q3K1 w - - 0 1", "c1b2", "Qcb2"},
        {"7k/8/8/8/8/8/8/1N4K1 w - - 0 1", "b1c3", "Nc3"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", "exd6"},
        {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7a8r", "bxa8=R+"},
        {"r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1", "b7b8n", "b8=N"},
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2e4", "e4"},
        {"4k3/8/3p4/8/8/1B6/8/4K3 w - - 0 1", "b3f7", "Bf7+"},
        {"4k3/8/8/8/8/8/8/R3K2R w - - 0 1", "e1g1", ""},  // no castling right
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Fen) + " " + c.Move);
        EXPECT_EQ(SanOfMove(ProblemOf(c.Fen), c.Move), c.San);
    }
}

TEST(CollectionWriting, EveryFirstMoveWrittenReadsBackAsTheSameMove)
{
    // Positions rich in moves that are easily confused: the first has castling on both sides,
    // promotions with and without capture, en passant and two knights that both reach d2 and d4;
    // the others have four knights and four queens.
    for (const char* fen : {"r3k2r/1P4P1/8/2pP4/8/1N3N2/Q1Q5/R3K2R w KQkq c6 0 1",
                            "4k3/8/8/2N1N3/8/2N1N3/8/R3K2R w K - 0 1", "6k1/8/8/8/8/Q1Q5/8/Q1Q3K1 w - - 0 1"}) {
        SCOPED_TRACE(fen);
        const TProblem problem = ProblemOf(fen);
        const std::vector<TFirstMove> moves = FirstMoves(problem);
        // Without a fair number of moves the loop below would pass while proving little.
        ASSERT_GT(moves.size(), 20u);
        for (const TFirstMove& move : moves) {
            const std::string san = SanOfMove(problem, move.Uci);
            // The text is matched against all the first moves, so one that is ambiguous or fits
            // another move fails here.
            EXPECT_EQ(ReadMoveText(san, moves), move.Uci) << san;
        }
    }
}

TEST(CollectionWriting, PlainTextCommentsGiveTheirDataToTheNextPosition)
{
    const std::vector<TProblem> problems = ReadText("# a collection of my own\n"
                                                    "# Numero: 12\n"
                                                    "# Autori: Rossi, Anna; Neri, Paolo\n"
                                                    "# Fonte: Il Problemista\n"
                                                    "# Data: 1951-03\n"
                                                    "# Distinzione: 1° premio\n"
                                                    "# Condizione: =2\n"
                                                    "# Chiave: Kb3\n"
                                                    "# Chiave: Rh1+\n"
                                                    "# Nota: not a datum\n"
                                                    "8/8/8/8/8/2K5/7R/k7 w - - 0 1\n"
                                                    "\n"
                                                    "# Chiave: Kb3\n"
                                                    "8/8/8/8/8/2K5/7R/k7 w - - 0 1\n"
                                                    "8/8/8/8/8/2K5/7R/k7 w - - 0 1\n",
                                                    TCollectionFormat::PlainText);
    ASSERT_EQ(problems.size(), 3u);
    const TProblem& first = problems[0];
    EXPECT_EQ(NumberOf(first), "12");
    EXPECT_EQ(first.Authors, (std::vector<std::string>{"Rossi, Anna", "Neri, Paolo"}));
    EXPECT_EQ(first.Source, "Il Problemista");
    EXPECT_EQ(first.Date, "1951-03");
    EXPECT_EQ(first.Distinction, "1° premio");
    EXPECT_EQ(StipulationTextOf(first), "=2");
    EXPECT_EQ(first.State, TReadState::Unsupported);
    // Repeated key lines add up, in their order, instead of the last replacing the first.
    EXPECT_EQ(KeyMoves(first), (std::vector<std::string>{"c3b3", "h2h1"}));
    // The one detail is the number; neither the free comment nor the "Nota" line leaves anything
    // behind.
    EXPECT_EQ(first.Details.size(), 1u);
    // Each position takes the data written before it, and no other's.
    EXPECT_EQ(NumberOf(problems[1]), "2");
    // With no stipulation given, a position is read as a mate in two.
    EXPECT_EQ(problems[1].Stipulation, kDirectMateInTwo);
    EXPECT_EQ(KeyMoves(problems[1]), std::vector<std::string>{"c3b3"});
    EXPECT_TRUE(problems[2].PublishedKeys.empty());
    EXPECT_TRUE(problems[2].Authors.empty());
    // Lines count from 1, comments and blank ones included: the first position is on 11, the
    // second on 14.
    EXPECT_EQ(problems[2].Line, 15u);
}

TEST(CollectionWriting, TheBoardBecomesAProblemWithItsNumberAuthorsAndRights)
{
    // The board's FEN carries its rights: no castling, where the placement
    // would allow it, and en passant.
    const TProblem problem =
        ProblemOfBoard("4k3/8/8/3pP3/8/8/8/4K2R w - d6 0 1", "77", "Rossi, Anna; Neri, Paolo", kDirectMateInTwo);
    EXPECT_EQ(problem.State, TReadState::Supported);
    EXPECT_EQ(problem.Stipulation, kDirectMateInTwo);
    EXPECT_EQ(NumberOf(problem), "77");
    EXPECT_EQ(problem.Authors, (std::vector<std::string>{"Rossi, Anna", "Neri, Paolo"}));
    EXPECT_EQ(FullFenOf(problem), "4k3/8/8/3pP3/8/8/8/4K2R w - d6 0 1");
    // d6 is empty, so the pawn can go there only by the en passant right.
    EXPECT_FALSE(SanOfMove(problem, "e5d6").empty());
    // King and rook are at home with nothing between them; only the "-" in the FEN rules castling
    // out.
    EXPECT_TRUE(SanOfMove(problem, "e1g1").empty());

    // No number, no author; Black to move is kept with its en passant, in
    // plain text and in PGN alike.
    const TProblem blackToMove = ProblemOfBoard("4k3/8/8/8/3pP3/8/8/4K2R b K e3 0 1", "", "", kDirectMateInTwo);
    EXPECT_EQ(FullFenOf(blackToMove), "4k3/8/8/8/3pP3/8/8/4K2R b K e3 0 1");
    EXPECT_TRUE(blackToMove.Authors.empty());
    // An empty number leaves no detail at all, not one with an empty value.
    EXPECT_TRUE(blackToMove.Details.empty());
    EXPECT_NE(PlainTextEntryOf(blackToMove).find("4k3/8/8/8/3pP3/8/8/4K2R b K e3 0 1\n"), std::string::npos);
    EXPECT_NE(PgnGameOf(blackToMove).find("[FEN \"4k3/8/8/8/3pP3/8/8/4K2R b K e3 0 1\"]"), std::string::npos);

    // There is no white king, so the position is broken even though a number and a stipulation are
    // given.
    const TProblem broken = ProblemOfBoard("4k3/8/8/8/8/8/8/8 w - - 0 1", "1", "", kDirectMateInTwo);
    EXPECT_EQ(broken.State, TReadState::Broken);
    EXPECT_FALSE(CanBeWritten(broken));
}
