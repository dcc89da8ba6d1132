// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of collections: one collection of known problems written in
// each of the four formats reads into the same problems; each format's
// own ways of writing are taken; bad files are refused or read in bounded
// time, one broken problem never stopping the rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "Collection.h"
#include "CollectionTestProblems.h"
#include "ErrorOf.h"
#include "PublishedKeys.h"
#include "UnansweredPipe.h"

using namespace workbench;
using namespace collection_test;

namespace {

// Feeds collections to the readers and compares the problems that come out. Files on disk go
// through OpenCollection, texts written in the tests through ReadText; either way a reader is
// drained with Next until it returns false. The four fixture files and the table KnownProblems
// depend on each other: the problem at place i of each file is compared with row i of the table.
// The tests of published keys skip the files and give move texts and solution texts straight to
// the functions that read them. The tests of bad input ask for a refusal, or for one broken
// problem followed by a sound one.
const std::string Fixtures = COLLECTION_FIXTURES;

// The numbers of the lines of a file that begin with one of the prefixes.
std::vector<size_t> LinesStartingWith(const std::string& path, const std::vector<std::string>& prefixes)
{
    std::ifstream in(path);
    std::vector<size_t> lines;
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        for (const std::string& prefix : prefixes)
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(number);
                // A line that matches two prefixes must be counted once, or the list would no
                // longer have one entry for each problem.
                break;
            }
    }
    return lines;
}

// Rows stand in the order of the problems in the files. A problem added to the fixtures needs its
// row at the same place here and its text in all four files.
struct TKnownProblem {
    const char* Placement;  // as Placement gives it; empty for the broken one
    // A broken row is compared by its reason and reason line alone; its Placement and Key are not
    // looked at.
    TReadState State;
    const char* Key;  // the published key as a move; empty for none
};

// Eight problems: sound ones, a cooked one, one whose published key is not
// the key, a helpmate (not checked), one with two white kings (broken), one
// without solution, one with a key promoting to a rook.
const TKnownProblem KnownProblems[] = {
    {"ra1,Th2,Rc3", TReadState::Supported, "c3b3"},
    {"rh8,Ta1,Ac3,Rf6", TReadState::Supported, "f6f7"},
    {"re8,pf7,Tg6,Th1,Df6,Re1", TReadState::Supported, "g6g8"},
    {"rd8,Tc4,Th1,Cb6,Re1", TReadState::Supported, "h1h7"},
    {"rh8,pa2,Rb1", TReadState::Unsupported, ""},
    {"", TReadState::Broken, ""},
    {"ra1,Ce5,Rh8", TReadState::Supported, ""},
    {"rh1,Rf2,Pb7", TReadState::Supported, "b7b8r"},
};

// What differs between the fixture files. Everything not told here is expected to read the same
// from all four.
struct TFixture {
    const char* File;
    std::vector<std::string> ProblemStarts;  // what the first line of a problem begins with
    // Where this is false, a problem that is not broken must come out with no published key at
    // all, even if its row names one.
    bool HasKeys;
    bool HasAuthors;
};

}  // namespace

TEST(CollectionFiles, EveryFormatReadsTheSameProblems)
{
    // The prefixes must match the first line of each problem and no other line of the file. In the
    // plain text a problem is one line, so they are the characters a FEN or a list of pieces
    // begins with there.
    const TFixture fixtures[] = {
        {"problems.olv", {"authors:"}, true, true},
        {"problems.pgn", {"[Event"}, true, true},
        {"problems.inp", {"Author", "auth"}, false, true},
        {"problems.txt", {"8", "7", "4", "r"}, false, false},
    };
    for (const TFixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.File);
        const std::string path = Fixtures + "/" + fixture.File;
        // The reading's progress goes from the first problem to the file's end.
        const std::unique_ptr<TCollectionReader> reader = OpenCollection(path);
        EXPECT_EQ(reader->FileSize(), std::filesystem::file_size(path));
        std::vector<TProblem> problems;
        // The same TProblem is handed to each call of Next, so a field left over from the problem
        // before would show up in the comparisons below.
        for (TProblem problem; reader->Next(problem);) {
            problems.push_back(problem);
            EXPECT_GT(reader->BytesRead(), 0u);
            EXPECT_LE(reader->BytesRead(), reader->FileSize());
        }
        EXPECT_EQ(reader->BytesRead(), reader->FileSize());
        // Must stop the test here: the loop below indexes KnownProblems by the place in what was
        // read, and more problems than rows would run past its end.
        ASSERT_EQ(problems.size(), std::size(KnownProblems));
        const std::vector<size_t> starts = LinesStartingWith(path, fixture.ProblemStarts);
        // Guards starts[i] in the same way, and fails if the prefixes of the fixture match a line
        // too many or too few.
        ASSERT_EQ(starts.size(), problems.size());
        for (size_t i = 0; i < problems.size(); ++i) {
            SCOPED_TRACE("problem " + std::to_string(i + 1));
            const TProblem& problem = problems[i];
            const TKnownProblem& known = KnownProblems[i];
            EXPECT_EQ(problem.Number, i + 1);
            EXPECT_EQ(problem.Line, starts[i]);
            EXPECT_EQ(problem.State, known.State) << problem.Reason;
            if (known.State == TReadState::Broken) {
                EXPECT_NE(problem.Reason.find("due re bianchi"), std::string::npos) << problem.Reason;
                // The fault may lie on a later line than the first one of the problem, but not
                // before it.
                EXPECT_GE(problem.ReasonLine, problem.Line);
                // There is no position to compare once the reading failed, so placement and keys
                // are passed over.
                continue;
            }
            // Placement sorts the pieces first; the formats need not list them in the same order.
            EXPECT_EQ(Placement(problem), known.Placement);
            if (fixture.HasKeys && *known.Key != '\0')
                EXPECT_EQ(KeyMoves(problem), std::vector<std::string>{known.Key});
            else
                EXPECT_TRUE(problem.PublishedKeys.empty());
        }
        if (fixture.HasAuthors) {
            EXPECT_EQ(problems[0].Authors, std::vector<std::string>{"Rossi, Anna"});
            EXPECT_EQ(problems[0].Source, "Il Problemista");
            // Written in Latin-1 in the PGN file, in UTF-8 in the others.
            EXPECT_EQ(problems[1].Authors.at(0), "Bianchi, Nicolò");
            EXPECT_EQ(problems[2].Source, "Europe Échecs");
        }
        // White is counted first and kings are included: Ta1, Ac3 and Rf6 against rh8 give 3+1.
        EXPECT_EQ(problems[1].PieceCount(), "3+1");
    }
}

TEST(CollectionFiles, TheDatabaseExportKeepsWhatItsFieldsSay)
{
    const std::vector<TProblem> problems = ReadAll(OpenCollection(Fixtures + "/problems.olv"));
    EXPECT_EQ(problems[0].Date, "1951-03");  // unquoted, as written
    EXPECT_EQ(problems[0].Distinction, "1st Prize");
    EXPECT_EQ(problems[0].Solution, "1.Kc3-b3 ! zugzwang.\n    1...Ka1-b1 2.Rh2-h1 #");
    EXPECT_EQ(problems[1].Authors, (std::vector<std::string>{"Bianchi, Nicolò", "Кузнецов, Иван"}));
    EXPECT_EQ(problems[2].Date, "1974-11-02");
    // The try before the key is no published key; the theme mark is left out.
    EXPECT_EQ(problems[3].PublishedKeys, (std::vector<TPublishedKey>{{"Rh1-h7", "h1h7"}}));
    EXPECT_EQ(problems[0].SourceId, "101");
    EXPECT_TRUE(problems[0].Keywords.empty());  // keywords: ''
    EXPECT_EQ(problems[1].IntendedSolutions, "1");
    EXPECT_EQ(problems[3].Keywords, std::vector<std::string>{"Miniature"});
    EXPECT_EQ(problems[3].Options, std::vector<std::string>{"SetPlay"});
    EXPECT_TRUE(problems[0].Details.empty());
    EXPECT_NE(problems[4].Reason.find("h=2"), std::string::npos);
}

TEST(CollectionFiles, ProblemDatabaseWaysOfWriting)
{
    const std::string text = R"(---
authors: Solo, Uno
date: 1914-04-12
algebraic:
  white: [Kc3, Rh2, Nb3, Gd4]
  black: [Ka1]
stipulation: "#2"
---
algebraic: {white: [Kc3, Rh2], black: [Ka1]}
stipulation: "#2"
twins:
  b: Move h2 h3
  c: Exchange c3 a1
---
algebraic: {white: [Kc3, Rh2], black: [Ka1]}
stipulation: "#2"
options:
  - Circe
---
algebraic: {white: [Kc3, Rh2], black: [Ka1]}
stipulation: '#2'
options: [SetPlay, Duplex]
---
algebraic:
  white: Kc3 Rh2
  black: [Ka1]
stipulation: '#2'
solution: 1.Kc3-b3 zugzwang
intended-solutions: '2.1...'
keywords: ''
---
algebraic: {white: [Kc3, Rz2], black: [Ka1]}
stipulation: "#2"
---
algebraic: {white: [Kc3, Rh2], black: [Ka1]
stipulation: "#2"
---
- just
- a list
...
---
algebraic: {white: [Kc3, Rh2], black: [Ka1]}
stipulation: "#3"
)";
    const std::vector<TProblem> problems = ReadText(text, TCollectionFormat::ProblemDatabase);
    ASSERT_EQ(problems.size(), 9u);
    // Fairy pieces are counted and shown; the problem is not checked.
    EXPECT_EQ(problems[0].State, TReadState::Unsupported);
    EXPECT_EQ(problems[0].PieceCount(), "4+1");
    EXPECT_EQ(problems[0].Authors, std::vector<std::string>{"Solo, Uno"});
    EXPECT_EQ(problems[0].Date, "1914-04-12");
    // Twins are read into their changes, each keeping its label and text.
    EXPECT_EQ(problems[1].State, TReadState::Supported);
    ASSERT_EQ(problems[1].Twins.size(), 2u);
    EXPECT_EQ(problems[1].Twins[0].Name, "b");
    EXPECT_EQ(problems[1].Twins[0].Text, "Move h2 h3");
    EXPECT_EQ(problems[1].Twins[0].Changes.at(0).Kind, TTwinChangeKind::Move);
    EXPECT_EQ(problems[1].Twins[1].Name, "c");
    EXPECT_EQ(problems[1].Twins[1].Text, "Exchange c3 a1");
    EXPECT_EQ(problems[1].Twins[1].Changes.at(0).Kind, TTwinChangeKind::Exchange);
    EXPECT_EQ(problems[2].State, TReadState::Unsupported);
    EXPECT_EQ(problems[3].State, TReadState::Unsupported);
    EXPECT_NE(problems[3].Reason.find("Duplex"), std::string::npos);
    // A key with no mark at all; pieces written in one text.
    EXPECT_EQ(problems[4].PieceCount(), "2+1");
    EXPECT_EQ(problems[4].State, TReadState::Supported);
    EXPECT_EQ(problems[4].PublishedKeys, (std::vector<TPublishedKey>{{"Kc3-b3", "c3b3"}}));
    // A bad square, a YAML error, a document that is no mapping: each is
    // one broken problem at its line, and the reading goes on.
    EXPECT_EQ(problems[5].State, TReadState::Broken);
    EXPECT_NE(problems[5].Reason.find("Rz2"), std::string::npos);
    EXPECT_EQ(problems[5].ReasonLine, 32u);
    EXPECT_EQ(problems[6].State, TReadState::Broken);
    EXPECT_NE(problems[6].Reason.find("YAML"), std::string::npos);
    EXPECT_GE(problems[6].ReasonLine, 35u);
    EXPECT_LE(problems[6].ReasonLine, 36u);
    EXPECT_EQ(problems[7].State, TReadState::Broken);
    EXPECT_EQ(problems[7].Line, 38u);
    // A three-mover is checked as any other stipulation the solver solves.
    EXPECT_EQ(problems[8].State, TReadState::Supported);
    EXPECT_EQ(StipulationTextOf(problems[8]), "#3");
    EXPECT_EQ(problems[8].Number, 9u);
}

TEST(CollectionFiles, PgnWaysOfWriting)
{
    // A Latin-1 name and a UTF-8 one in the same file, as files put
    // together from several sources have them.
    std::string text = "[Event \"Kniga\"]\n[White \"\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\"]\n"
                       "[FEN \"8/8/8/8/8/2K5/7R/k7 w - - 0 1\"]\n\n"
                       "{Comment; before} 1.Kb3 $1 (1. Rh1+?) *\n\n"
                       "[White \"M\xFCller\"]\n[Date \"1914.04.??\"]\n"
                       "[FEN \"4k3/8/8/8/8/8/8/4K2R w - - 0 1\"]\n1. O-O *\n"
                       "[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n1. O-O *\n"
                       "[FEN \"4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1\"]\n1. dxe6 e.p. *\n"
                       "[FEN \"4k3/8/8/3Pp3/8/8/8/4K3 w - - 0 1\"]\n1. d5xe6 *\n"
                       "[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 1\"]\n1... Kd7 *\n"
                       "[FEN \"8/8/8/8/8/2K5/7R/k7 w - - 0 1\"]\n1. Kb3 {a comment that is never closed\n"
                       "[FEN \"8/8/8/8/8/2K5/7R/k7 w - - 0 1\"]\n( 1. Kb3 an open variation\n"
                       "[Event \"no position\"]\n1. e4 e5 *\n";
    const std::vector<TProblem> problems = ReadText(text, TCollectionFormat::Pgn);
    // A tag after the moves begins a new game even without an [Event] tag, as most of the games
    // here do, and even when the game before has no closing "*".
    ASSERT_EQ(problems.size(), 9u);
    EXPECT_EQ(problems[0].Authors, std::vector<std::string>{"Петров"});
    // The move in the parentheses is a variation and gives no second key; the comment before the
    // first move and the $1 after it are skipped.
    EXPECT_EQ(problems[0].PublishedKeys, (std::vector<TPublishedKey>{{"Kb3", "c3b3"}}));
    EXPECT_EQ(problems[1].Authors, std::vector<std::string>{"Müller"});
    EXPECT_EQ(problems[1].Date, "1914.04");
    EXPECT_EQ(problems[1].Line, 7u);
    // The castling field decides, although king and rook stand at home.
    EXPECT_EQ(problems[1].Castling, "-");
    // One entry with an empty move: a key was published, but its text fits no move of the
    // position. That differs from having no published key, where the list itself is empty.
    EXPECT_EQ(KeyMoves(problems[1]), std::vector<std::string>{""});
    // Castling is given as the king's move, from e1 to g1.
    EXPECT_EQ(KeyMoves(problems[2]), std::vector<std::string>{"e1g1"});
    // En passant only where the FEN says so.
    EXPECT_EQ(problems[3].EnPassant, "e6");
    EXPECT_EQ(KeyMoves(problems[3]), std::vector<std::string>{"d5e6"});
    // The same pawns as in the game before, but with "-" in the en passant field, so the capture
    // is no move here.
    EXPECT_EQ(KeyMoves(problems[4]), std::vector<std::string>{""});
    EXPECT_EQ(problems[5].State, TReadState::Unsupported);
    EXPECT_TRUE(problems[5].BlackToMove);
    EXPECT_EQ(problems[5].PieceCount(), "2+1");
    // An unclosed comment or variation spoils its own game only.
    EXPECT_EQ(KeyMoves(problems[6]), std::vector<std::string>{"c3b3"});
    // The move stands inside the open variation, so it is no key; the position is sound all the
    // same.
    EXPECT_TRUE(problems[7].PublishedKeys.empty());
    EXPECT_EQ(problems[7].State, TReadState::Supported);
    // Without a FEN there is no position to check, which counts as not supported and not as
    // broken.
    EXPECT_EQ(problems[8].State, TReadState::Unsupported);
}

TEST(CollectionFiles, SolverInputWaysOfWriting)
{
    const std::string text = "beginproblem\n"
                             "author One\nauthor Two\n"
                             "pieces white Kc3 Rh2 Pa2b2 black Ka1 neutral Pd4\n"
                             "stip #2\nnext\n"
                             "pieces white Kc3 Rh2 black Ka1 stip #2 cond circe\n"
                             "next\n"
                             "pieces white Kc3 Rh2 black Ka1 stip #2 nonsense\n"
                             "next\n"
                             "pieces white Kc3 LIh2 black Ka1 stip #2\n"
                             "next\n"
                             "pieces white Kc3 Rh9 black Ka1 stip #2\n";
    const std::vector<TProblem> problems = ReadText(text, TCollectionFormat::SolverInput);
    // The text has no closing statement: the last problem ends with the text itself.
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0].Authors, (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(problems[0].State, TReadState::Unsupported);
    // Pa2b2 is two pawns, so white has four pieces with the king and the rook. The neutral pawn is
    // added on white's side: 5+1.
    EXPECT_EQ(problems[0].PieceCount(), "5+1");
    EXPECT_EQ(problems[1].State, TReadState::Unsupported);
    // An unknown word breaks the problem, while the known condition of the problem before makes it
    // unsupported.
    EXPECT_EQ(problems[2].State, TReadState::Broken);
    EXPECT_NE(problems[2].Reason.find("nonsense"), std::string::npos);
    EXPECT_EQ(problems[2].ReasonLine, 9u);
    // The two letters LI are taken as a piece that is not checked, not as an error.
    EXPECT_EQ(problems[3].State, TReadState::Unsupported);
    EXPECT_EQ(problems[4].State, TReadState::Broken);
    EXPECT_EQ(problems[4].ReasonLine, 13u);
}

TEST(CollectionFiles, EveryReaderReadsTheStipulationOnce)
{
    // The same stipulation text in each format's own place for it.
    const auto textIn = [](TCollectionFormat format, const std::string& stipulation) -> std::string {
        switch (format) {
        case TCollectionFormat::PlainText:
            return "# Condizione: " + stipulation + "\n8/8/8/8/8/2K5/7R/k7 w - - 0 1\n";
        case TCollectionFormat::Pgn:
            return "[Stipulation \"" + stipulation + "\"]\n[FEN \"8/8/8/8/8/2K5/7R/k7 w - - 0 1\"]\n\n*\n";
        case TCollectionFormat::SolverInput:
            return "beginproblem\npieces white Kc3 Rh2 black Ka1\nstipulation " + stipulation + "\nendproblem\n";
        case TCollectionFormat::ProblemDatabase:
        case TCollectionFormat::Latex:  // written, never read
            break;
        }
        return "---\nalgebraic: {white: [Kc3, Rh2], black: [Ka1]}\nstipulation: \"" + stipulation + "\"\n";
    };
    struct TCase {
        const char* Text;
        const char* Read;  // the value's text; empty for none
        const char* Reason;  // a part of the reason for a stipulation not read
    };
    const TCase cases[] = {
        {"#2", "#2", ""},
        {"S#2", "s#2", ""},
        {"r#3", "r#3", ""},
        {"h#2.5", "h#2.5", ""},
        {"ser-h#3", "", "serie"},
        {"#25", "", "20"},
        {"#0", "", "#0"},
    };
    for (const TCollectionFormat format : {TCollectionFormat::PlainText, TCollectionFormat::Pgn,
                                           TCollectionFormat::SolverInput, TCollectionFormat::ProblemDatabase}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(textIn(format, c.Text));
            const std::vector<TProblem> problems = ReadText(textIn(format, c.Text), format);
            ASSERT_EQ(problems.size(), 1u);
            const TProblem& problem = problems[0];
            EXPECT_EQ(StipulationTextOf(problem), *c.Read != 0 ? c.Read : c.Text);
            EXPECT_EQ(problem.Stipulation.has_value(), *c.Read != 0);
            if (*c.Read == 0) {
                // Kept as written, and never checked.
                EXPECT_EQ(problem.UnreadStipulation, c.Text);
                EXPECT_EQ(problem.State, TReadState::Unsupported);
                EXPECT_NE(problem.Reason.find(c.Reason), std::string::npos) << problem.Reason;
                EXPECT_EQ(problem.Reason, ReadStipulation(c.Text).Reason);
            }
        }
    }
}

TEST(CollectionFiles, PlainTextGoesOnAfterABrokenLine)
{
    const std::vector<TProblem> problems =
        ReadText("# comment\n\n8/8/9/8/8/2K5/7R/k7 w - - 0 1\r\nr11,R33,T82\n", TCollectionFormat::PlainText);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].State, TReadState::Broken);
    EXPECT_EQ(problems[0].ReasonLine, 3u);
    // In this notation a piece is followed by column and row: r11 is a1, R33 is c3, T82 is h2.
    EXPECT_EQ(problems[1].State, TReadState::Supported);
    EXPECT_EQ(problems[1].Line, 4u);
}

// A position with two knights that reach d2, a pawn to promote, castling
// on both wings and a pawn to take en passant.
TEST(PublishedKeys, MoveTextsReadAsMoves)
{
    TProblem problem;
    ReadFenInto(problem, "4k3/1P6/8/3Pp3/8/1N3N2/8/R3K2R w KQ e6 0 1", 1);
    ASSERT_EQ(problem.State, TReadState::Supported) << problem.Reason;
    // The moves possible in this position; ReadMoveText looks for the single one among them that
    // the text fits.
    const std::vector<TFirstMove> moves = FirstMoves(problem);
    // An empty second text means that no move, or more than one, fits. "Nd2" fits the knights on
    // b3 and f3 alike, and "N3d2" does not help, as both stand on the third rank; "b8" names no
    // piece to promote to. N and S both stand for a knight. A capture sign is no condition: "Rxa8"
    // is read although a8 is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"Nbd2", "b3d2"},     {"Sfd2", "f3d2"},    {"Nd2", ""},        {"Sb3-d2", "b3d2"},  {"N3d2", ""},
        {"Nf3xd5", ""},       {"Ng5+!", "f3g5"},   {"Sf3*g5", "f3g5"}, {"N:g5", "f3g5"},    {"b8=Q", "b7b8q"},
        {"b8Q+", "b7b8q"},    {"b7-b8=R", "b7b8r"}, {"b8/B", "b7b8b"}, {"b8(N)", "b7b8n"},  {"b8=S#", "b7b8n"},
        {"b8", ""},           {"O-O", "e1g1"},     {"0-0-0", "e1c1"},  {"O-O-O!?", "e1c1"}, {"Ke1-g1", "e1g1"},
        {"dxe6 e.p.", "d5e6"}, {"d5:e6ep.", "d5e6"}, {"d6", "d5d6"},   {"Pd5-d6", "d5d6"},  {"Zz9", ""},
        {"", ""},             {"Qd1", ""},          {"Rxa8", "a1a8"},       {"Ra1-a8+", "a1a8"}, {"e4", ""},
    };
    for (const auto& [text, move] : cases)
        EXPECT_EQ(ReadMoveText(text, moves), move) << text;
    // Castling that the field denies, en passant onto no stated square.
    problem.Castling = "Q";
    problem.EnPassant = "-";
    // The list made above still holds the old castling and en passant moves, so it has to be made
    // again after the fields change.
    const std::vector<TFirstMove> denied = FirstMoves(problem);
    EXPECT_EQ(ReadMoveText("O-O", denied), "");
    EXPECT_EQ(ReadMoveText("O-O-O", denied), "e1c1");
    EXPECT_EQ(ReadMoveText("dxe6", denied), "");
}

TEST(PublishedKeys, KeysFoundInSolutionTexts)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"1.Sc5-d7 ! threat:\n   2.Ba2*b3 #\n  1...Be1-c3\n", {"Sc5-d7"}},
        {"1.Qd5 ? but 1...Kb1 !\n1.Qe5 !", {"Qe5"}},
        {"1.Qd5?? 1.Qe5! 1.Qe5!", {"Qe5"}},
        {"1.Qd5 {theme: 1.Qh1!} [1.Qa1!]", {"Qd5"}},
        {"1. Nxb3! (2.Qd4#)", {"Nxb3"}},
        {"1.Qd5! 1.Qe5!", {"Qd5", "Qe5"}},
        {"1...Kb1 2.Rh1#", {}},
        {"11.Qd5! 21.Qe1!", {}},
        {"", {}},
    };
    for (const auto& [solution, keys] : cases)
        EXPECT_EQ(KeyTextsOfSolution(solution), keys) << solution;
}

TEST(CollectionBadInput, WhatIsNoCollectionIsRefused)
{
    // The process number in the name keeps test runs going on at the same time out of each other's
    // folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("brivana-collection-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string empty = (folder / "empty.pgn").string();
    std::ofstream(empty).close();
    const std::string binary = (folder / "binary.olv").string();
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 17 characters for the two lines and the three bytes after them make 20.
    std::ofstream(binary, std::ios::binary) << std::string("---\nauthors: [a]\n\0\x01\x02", 20);
    testcommon::UnansweredPipe pipe((folder / "pipe.txt").string());
    const std::pair<std::string, std::string> cases[] = {
        {(folder / "missing.pgn").string(), "il file non esiste"},
        {folder.string(), "è una cartella"},
        {pipe.Path(), "non è un file normale"},
        {empty, "il file è vuoto"},
        {binary, "non è un file di testo"},
    };
    // The checks are EXPECT and not ASSERT, so that the folder is still removed after one of them
    // fails.
    for (const auto& [path, reason] : cases) {
        const std::string error = testcommon::ErrorOf([&] { OpenCollection(path); });
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        // The message has to name the file as well as the reason.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // Opening a pipe for reading normally waits until someone opens it for writing. The refusal
    // has to come without such a wait.
    EXPECT_FALSE(pipe.ReaderHadToBeReleased());
    std::filesystem::remove_all(folder);
}

TEST(CollectionBadInput, HugeLinesBreakOneProblemEach)
{
    // One line of 1 MiB, put where each format has a name or a position.
    const std::string huge(1024 * 1024, 'K');
    const std::pair<TCollectionFormat, std::string> cases[] = {
        {TCollectionFormat::ProblemDatabase,
         "authors: [" + huge + "]\n---\nalgebraic: {white: [Kc3, Rh2], black: [Ka1]}\nstipulation: '#2'\n"},
        {TCollectionFormat::Pgn,
         "[Event \"" + huge + "\"]\n1. e4 *\n[FEN \"8/8/8/8/8/2K5/7R/k7 w - - 0 1\"]\n1. Kb3 *\n"},
        {TCollectionFormat::SolverInput,
         "begi\nauth " + huge + "\nnext\npiec whit Kc3 Rh2 blac Ka1 stip #2\nendp\n"},
        {TCollectionFormat::PlainText, huge + "\nr11,R33,T82\n"},
    };
    // In each text a sound problem follows the huge line; reading it proves that the reader found
    // the start of the next problem again.
    for (const auto& [format, text] : cases) {
        const std::vector<TProblem> problems = ReadText(text, format);
        ASSERT_EQ(problems.size(), 2u);
        EXPECT_EQ(problems[0].State, TReadState::Broken);
        EXPECT_NE(problems[0].Reason.find("riga troppo lunga"), std::string::npos) << problems[0].Reason;
        EXPECT_EQ(problems[1].State, TReadState::Supported) << problems[1].Reason;
    }
}

// Problems made of endless short lines: a YAML document, a solver's
// statements. Each is cut short and the next problem is read.
TEST(CollectionBadInput, EndlessProblemsBreakOneProblemEach)
{
    std::string authors;
    std::string statements;
    // Each line is short, 17 and 12 bytes with its end, so it is the length of the whole problem,
    // 340000 and 240000 bytes, that has to stop the reading.
    for (int i = 0; i < 20000; ++i) {
        authors += "  - Author, Name\n";
        statements += "Author Name\n";
    }
    const std::pair<TCollectionFormat, std::string> cases[] = {
        {TCollectionFormat::ProblemDatabase,
         "authors:\n" + authors + "---\nalgebraic: {white: [Kc3, Rh2], black: [Ka1]}\nstipulation: '#2'\n"},
        {TCollectionFormat::SolverInput,
         "begi\n" + statements + "next\npiec whit Kc3 Rh2 blac Ka1 stip #2\nendp\n"},
    };
    for (const auto& [format, text] : cases) {
        const std::vector<TProblem> problems = ReadText(text, format);
        ASSERT_EQ(problems.size(), 2u);
        EXPECT_EQ(problems[0].State, TReadState::Broken);
        EXPECT_NE(problems[0].Reason.find("problema troppo lungo"), std::string::npos) << problems[0].Reason;
        // Far fewer than the 20000 written: the problem is cut short while it is read, not
        // collected whole and refused afterwards.
        EXPECT_LT(problems[0].Authors.size(), 5000u);
        EXPECT_EQ(problems[1].State, TReadState::Supported) << problems[1].Reason;
    }
}

TEST(CollectionBadInput, YamlBombsAndDepthsStayBounded)
{
    // Each level refers nine times to the one before: expanded, the last
    // would hold 9^9 texts.
    std::string bomb = "a0: &a0 [lol]\n";
    for (int level = 1; level <= 9; ++level) {
        const std::string before = "*a" + std::to_string(level - 1);
        bomb += "a" + std::to_string(level) + ": &a" + std::to_string(level) + " [" + before;
        for (int i = 1; i < 9; ++i)
            bomb += ", " + before;
        bomb += "]\n";
    }
    const std::string text = "---\n" + bomb + "authors: *a9\nsource: *a9\nkeywords: *a9\ntwins: *a9\n"
                             "algebraic: {white: *a9, black: *a9}\n"
                             "---\n" + std::string(30000, '[') + "\n"
                             "---\nalgebraic: {white: [Kc3, Rh2], black: [Ka1]}\nstipulation: '#2'\n";
    const std::vector<TProblem> problems = ReadText(text, TCollectionFormat::ProblemDatabase);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].State, TReadState::Supported);
    EXPECT_EQ(problems[1].State, TReadState::Broken);
    EXPECT_NE(problems[1].Reason.find("annidamento troppo profondo"), std::string::npos) << problems[1].Reason;
    EXPECT_EQ(problems[2].State, TReadState::Supported);
}

TEST(CollectionBadInput, WhatAliasesExpandToIsCapped)
{
    // One long text, named once and repeated by its alias in the fields: a
    // document of 60 KB that would expand to 15 MB.
    const std::string big = std::string(60000, 'x');
    std::string bomb = "---\nauthors: [Rossi, Anna]\nsource: &big " + big + "\nkeywords: [*big";
    for (int i = 1; i < 256; ++i)
        bomb += ", *big";
    bomb += "]\nalgebraic: {white: [Kc3, Rh2], black: [Ka1]}\nstipulation: '#2'\n";
    // A few aliases, as exports use them, stay what they name.
    const std::string fair = "---\nsource: &s Il Problemista\ncomments: [*s, *s]\n"
                             "algebraic: &w {white: [Kc3, Rh2], black: [Ka1]}\nstipulation: '#2'\n"
                             "---\nsource: *nowhere\nalgebraic: {white: [Kc3, Rh2], black: [Ka1]}\n";
    const std::vector<TProblem> problems = ReadText(bomb + fair, TCollectionFormat::ProblemDatabase);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].State, TReadState::Broken);
    EXPECT_EQ(problems[0].Reason, "problema troppo lungo con gli alias espansi (oltre 1024 KB)");
    EXPECT_EQ(problems[0].ReasonLine, 4u);  // the line of the keywords
    EXPECT_EQ(problems[1].State, TReadState::Supported);
    EXPECT_EQ(problems[1].Source, "Il Problemista");
    EXPECT_EQ(problems[1].Comments, (std::vector<std::string>{"Il Problemista", "Il Problemista"}));
    EXPECT_EQ(problems[1].Line, 8u);
    EXPECT_EQ(problems[2].State, TReadState::Broken);
    EXPECT_EQ(problems[2].Reason, "YAML non valido: alias *nowhere senza la sua ancora");
    EXPECT_EQ(problems[2].ReasonLine, 13u);
}

// A real collection, written by another program: FENs ending "1 0" (move
// number 0) and the stipulation in the Termination tag. Every game is read,
// its position and its key.
TEST(CollectionFiles, ARealPgnCollectionReadsWhole)
{
    const std::vector<TProblem> problems = ReadAll(OpenCollection(Fixtures + "/real-mate_in_4.pgn"));
    ASSERT_EQ(problems.size(), 25u);
    for (const TProblem& problem : problems) {
        // A four-mover the solver solves: checked as any other.
        EXPECT_EQ(problem.State, TReadState::Supported) << problem.Number << ": " << problem.Reason;
        EXPECT_EQ(StipulationTextOf(problem), "#4") << problem.Number;
        EXPECT_FALSE(problem.Pieces.empty()) << problem.Number;
        ASSERT_FALSE(problem.PublishedKeys.empty()) << problem.Number;
        EXPECT_FALSE(problem.PublishedKeys[0].Move.empty()) << problem.Number << ": " << problem.PublishedKeys[0].Text;
    }
    // Further on in the same file, a quote left unescaped inside a value.
    const std::vector<TProblem> quoted =
        ReadText("[White \"\"Mephisto\"\"]\n[FEN \"8/8/8/8/8/2K5/7R/k7 w - - 1 0\"]\n\n1. Kb3 *\n",
                 TCollectionFormat::Pgn);
    ASSERT_EQ(quoted.size(), 1u);
    EXPECT_EQ(quoted[0].State, TReadState::Supported) << quoted[0].Reason;
    EXPECT_EQ(quoted[0].Authors, std::vector<std::string>{"\"Mephisto\""});
}

// A FEN whose fields a control character other than a space or a tab
// parts is wrong in that field, in every reader that reads FENs; the
// problem is broken with its reason and line, and the next one is read.
TEST(CollectionBadInput, ControlCharactersInAFenBreakOneProblem)
{
    const std::string good = "8/8/8/8/8/2K5/7R/k7 w - - 0 1";
    for (const std::string blank : {"\f", "\v", "\r", "\x1b"}) {
        const std::string bad = "8/8/8/8/8/2K5/7R/k7 w - -" + blank + "0 1";
        const std::pair<TCollectionFormat, std::string> cases[] = {
            {TCollectionFormat::PlainText, "# Chiave: Kb3\n" + bad + "\n# Chiave: Kb3\n" + good + "\n"},
            {TCollectionFormat::Pgn, "[FEN \"" + bad + "\"]\n\n1. Kb3 *\n[FEN \"" + good + "\"]\n\n1. Kb3 *\n"},
        };
        for (const auto& [format, text] : cases) {
            const std::vector<TProblem> problems = ReadText(text, format);
            ASSERT_EQ(problems.size(), 2u);
            EXPECT_EQ(problems[0].State, TReadState::Broken);
            EXPECT_NE(problems[0].Reason.find("la casa di presa en passant \"-" + blank + "0\""), std::string::npos)
                << problems[0].Reason;
            EXPECT_EQ(problems[0].ReasonLine, format == TCollectionFormat::PlainText ? 2u : 1u);
            EXPECT_EQ(problems[1].State, TReadState::Supported) << problems[1].Reason;
            EXPECT_EQ(KeyMoves(problems[1]), std::vector<std::string>{"c3b3"});
        }
    }
    // Black to move is read for the table, its castling field checked all
    // the same, a carriage return in it included.
    for (const std::string castling : {"\v", "\r"}) {
        const std::vector<TProblem> problems =
            ReadText("[FEN \"7k/8/8/8/8/8/p7/1K6 b " + castling + " - 0 1\"]\n", TCollectionFormat::Pgn);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].State, TReadState::Broken) << problems[0].Reason;
        EXPECT_NE(problems[0].Reason.find("l'arrocco"), std::string::npos) << problems[0].Reason;
    }
    // The other formats have no FEN; their words and values take the same
    // characters without stopping.
    const std::pair<TCollectionFormat, std::string> others[] = {
        {TCollectionFormat::SolverInput, "begi\fpiec whit Kc3\vRh2 blac\rKa1 stip\f#2\nendp\n"},
        {TCollectionFormat::ProblemDatabase, "---\nalgebraic: {white: [Kc3, Rh2], black: [Ka1]}\n"
                                             "stipulation: \"#\\v\\v2\"\n"},
    };
    for (const auto& [format, text] : others) {
        const std::vector<TProblem> problems = ReadText(text, format);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].State, TReadState::Broken) << static_cast<int>(format) << problems[0].Reason;
    }
}

// A stipulation is a mate in two written with or without spaces and tabs;
// other control characters are no blanks of a real file.
TEST(CollectionFiles, OnlySpacesAndTabsAreBlanksOfAStipulation)
{
    const std::pair<std::string, TReadState> cases[] = {
        {"#2", TReadState::Supported},
        {"# 2", TReadState::Supported},
        {"#\t2", TReadState::Supported},
        {"#\v\v2", TReadState::Unsupported},
        {"#\f2", TReadState::Unsupported},
    };
    for (const auto& [stipulation, state] : cases) {
        const std::vector<TProblem> problems =
            ReadText("# Condizione: " + stipulation + "\n8/8/8/8/8/2K5/7R/k7 w - - 0 1\n", TCollectionFormat::PlainText);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].State, state) << stipulation;
    }
}

TEST(CollectionFiles, SolverInputWithoutStatementsIsNoProblem)
{
    const std::pair<std::string, size_t> cases[] = {
        {"r. begi begi to #4\n", 1},
        {"BeginProblem\nNextProblem\nPieces White Kc3 Rh2 Black Ka1 Stipulation #2\nEndProblem\n", 1},
        {"BeginProblem\nEndProblem\n", 0},
        {"BeginProblem\nPieces White Kc3 Rh2 Black Ka1 Stipulation #2\nNextProblem\nNextProblem\n"
         "Pieces White Kc3 Rh2 Black Ka1 Stipulation #2\nEndProblem\n",
         2},
    };
    for (const auto& [text, count] : cases) {
        const std::vector<TProblem> problems = ReadText(text, TCollectionFormat::SolverInput);
        EXPECT_EQ(problems.size(), count) << text;
        for (const TProblem& problem : problems)
            EXPECT_NE(problem.Line, 0u);
    }
}

// Problems of many short lines that together hold more text than a
// problem keeps, in each format: each is broken with the reason, keeps no
// more than the cap, and the next problem is read.
TEST(CollectionBadInput, ProblemsOverTheTextCapBreakOneProblemEach)
{
    const std::string value(60000, 'x');
    std::string keys;
    for (int i = 0; i < 100000; ++i)
        keys += "# Chiave: Kb3 Rh1 Kb2\n";
    std::string authors;
    std::string tags;
    for (int i = 0; i < 40; ++i) {
        authors += "Author " + value + "\n";
        tags += "[Tag" + std::to_string(i) + " \"" + value + "\"]\n";
    }
    // A field that repeats an alias of a long text: a small file whose
    // texts, expanded, would take gigabytes.
    std::string aliases = "anchor: &long " + value + "\n";
    for (const char* field : {"authors", "source", "keywords", "solution", "comments"}) {
        aliases += std::string(field) + ": [*long";
        for (int i = 1; i < 256; ++i)
            aliases += ", *long";
        aliases += "]\n";
    }
    const std::string next = "8/8/8/8/8/2K5/7R/k7 w - - 0 1";
    const std::pair<TCollectionFormat, std::string> cases[] = {
        {TCollectionFormat::PlainText, keys + next + "\n" + next + "\n"},
        {TCollectionFormat::SolverInput,
         "begi\n" + authors + "piec whit Kc3 Rh2 blac Ka1 stip #2\nnext\npiec whit Kc3 Rh2 blac Ka1 stip #2\nendp\n"},
        {TCollectionFormat::Pgn, tags + "[FEN \"" + next + "\"]\n1. Kb3 *\n[FEN \"" + next + "\"]\n1. Kb3 *\n"},
        {TCollectionFormat::ProblemDatabase,
         "---\n" + aliases + "algebraic: {white: [Kc3, Rh2], black: [Ka1]}\nstipulation: '#2'\n"
         "---\nalgebraic: {white: [Kc3, Rh2], black: [Ka1]}\nstipulation: '#2'\n"},
    };
    for (const auto& [format, text] : cases) {
        const std::vector<TProblem> problems = ReadText(text, format);
        ASSERT_EQ(problems.size(), 2u);
        EXPECT_EQ(problems[0].State, TReadState::Broken);
        // The YAML reader counts the texts its aliases expand to on its own.
        EXPECT_EQ(problems[0].Reason, format == TCollectionFormat::ProblemDatabase
                                          ? "problema troppo lungo con gli alias espansi (oltre 1024 KB)"
                                          : "problema troppo lungo (oltre 1024 KB di testo)");
        EXPECT_NE(problems[0].ReasonLine, 0u);
        // The cap, and at most the position that ends the problem.
        EXPECT_LE(TextSize(problems[0]), MaxProblemText + 100) << static_cast<int>(format);
        EXPECT_EQ(problems[1].State, TReadState::Supported) << problems[1].Reason;
    }
    // Below the cap a long problem is read as it is.
    const std::vector<TProblem> long_ =
        ReadText("begi\n" + authors.substr(0, 10 * (value.size() + 8)) + "piec whit Kc3 Rh2 blac Ka1 stip #2\nendp\n",
                 TCollectionFormat::SolverInput);
    ASSERT_EQ(long_.size(), 1u);
    EXPECT_EQ(long_[0].State, TReadState::Supported) << long_[0].Reason;
    EXPECT_EQ(long_[0].Authors.size(), 10u);
}
