// SPDX-License-Identifier: GPL-3.0-or-later
// The twin forms of the collections read into their changes, in the
// problem database's YAML and in solver input; a form not known is named.

#include <gtest/gtest.h>

#include <sstream>

#include "Collection.h"
#include "TwinReader.h"

using namespace workbench;

namespace {

// Runs the whole text through one reader and gathers the problems in the order they stand. The
// reader takes over the stream, so the text can be a temporary of the caller.
std::vector<TProblem> ReadAllOf(const std::string& text, TCollectionFormat format)
{
    const std::unique_ptr<TCollectionReader> reader = ReadCollection(std::make_unique<std::istringstream>(text), format);
    std::vector<TProblem> problems;
    // Next fills the problem it is given and returns false at the end. Each round starts from a
    // fresh TProblem, so that twins or pieces of one problem can't show up in the next.
    for (TProblem problem; reader->Next(problem); problem = TProblem())
        problems.push_back(problem);
    return problems;
}

// Squares are file and rank counted from 1, so {8, 1} is h1. Kinds that name no square keep the
// empty defaults.
TTwinChange Expected(TTwinChangeKind kind, chess::TSquare from = {}, chess::TSquare to = {})
{
    TTwinChange change;
    change.Kind = kind;
    change.From = from;
    change.To = to;
    return change;
}

}  // namespace

TEST(TwinRead, EveryFormReadsIntoItsChange)
{
    // An added piece has its square in two places, To and the piece itself, and both must say f7,
    // that is {6, 7}.
    TTwinChange add = Expected(TTwinChangeKind::Add, {}, {6, 7});
    add.Piece = {chess::Rook, chess::Black, 6, 7};
    TTwinChange substitute = Expected(TTwinChangeKind::Substitute);
    // A substitution names kinds and not squares. The {1, 1} here is what the reader is expected
    // to put in both pieces, not a place on the board.
    substitute.Piece = {chess::Pawn, chess::White, 1, 1};
    substitute.NewPiece = {chess::Knight, chess::White, 1, 1};
    TTwinChange anyColour = substitute;
    // Without a colour letter, as in "P==>S", the change is for either colour. The pieces still
    // carry White, so the flag alone tells this case from "wP==>wS".
    anyColour.AnyColour = true;
    anyColour.Piece.Colour = chess::White;
    TTwinChange rotate = Expected(TTwinChangeKind::Rotate);
    rotate.Degrees = 270;
    TTwinChange mirror = Expected(TTwinChangeKind::Mirror);
    mirror.Axis = TMirrorAxis::Diagonal;
    TTwinChange ranks = Expected(TTwinChangeKind::Mirror);
    ranks.Axis = TMirrorAxis::Ranks;
    TTwinChange stipulation = Expected(TTwinChangeKind::Stipulation);
    stipulation.NewStipulation = {TPlay::Help, TGoal::Mate, 3, false};
    struct TCase {
        const char* Text;
        TTwinChange Change;
    };
    // Between them the cases also hold the reader to its leniency: keywords in capitals or small
    // letters, arrows with or without spaces, and both S and N for the knight.
    const TCase cases[] = {
        {"Move a1 h1", Expected(TTwinChangeKind::Move, {1, 1}, {8, 1})},
        {"remove c8", Expected(TTwinChangeKind::Remove, {3, 8})},
        {"Add black rf7", add},
        {"Exchange a1 h8", Expected(TTwinChangeKind::Exchange, {1, 1}, {8, 8})},
        {"Substitute wP==>wS", substitute},
        {"substitute wP ==> wN", substitute},
        {"Substitute P==>S", anyColour},
        {"Rotate 270", rotate},
        {"Mirror a1<-->h8", mirror},
        {"Mirror a8 <--> a1", ranks},
        {"Shift a1 b2", Expected(TTwinChangeKind::Shift, {1, 1}, {2, 2})},
        {"Stipulation h#3", stipulation},
        {"PolishType", Expected(TTwinChangeKind::PolishType)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TTwin twin = ReadTwin("b", c.Text);
        EXPECT_EQ(twin.Unsupported, "");
        EXPECT_FALSE(twin.Continued);
        // An assertion that stops the test, as the next line takes the first element.
        ASSERT_EQ(twin.Changes.size(), 1u);
        EXPECT_EQ(twin.Changes[0], c.Change);
    }
    // Several changes, built on the twin before.
    const TTwin continued = ReadTwin("d", "Continued move d7 d8 remove g2 add black pf2");
    EXPECT_TRUE(continued.Continued);
    EXPECT_EQ(continued.Text, "Continued move d7 d8 remove g2 add black pf2");
    ASSERT_EQ(continued.Changes.size(), 3u);
    // The last of three changes is checked down to its square: "black pf2" is a black pawn on file
    // 6, rank 2.
    EXPECT_EQ(continued.Changes[2].Piece, (chess::TPlacedPiece{chess::Pawn, chess::Black, 6, 2}));
}

TEST(TwinRead, AFormNotKnownIsKeptAndNamed)
{
    // Known keywords fail here too when what follows doesn't fit: an angle of 45, a move with one
    // square, a mirror between a1 and b2. An empty text must also give a reason and not pass as a
    // twin without changes.
    for (const char* text : {"Rotate 45", "Move a1", "Twin Condition Circe", "Mirror a1<-->b2", "Stipulation ser-h#3",
                             "Add grey Kf7", ""}) {
        SCOPED_TRACE(text);
        EXPECT_NE(ReadTwin("b", text).Unsupported, "");
    }
    // What was read before the form stays read.
    const TTwin partly = ReadTwin("b", "Move a1 h1 Imitator a2");
    // "Move a1 h1" gives the one change. Reading ends at the first word that starts no form, and
    // the text from there on, "Imitator a2", is what gets reported.
    EXPECT_EQ(partly.Changes.size(), 1u);
    EXPECT_EQ(partly.Unsupported, "Imitator a2");
    EXPECT_EQ(NextTwinName("b"), "c");
}

TEST(TwinRead, SolverInputTwinsAreNamedFromBOrFromAZeroPosition)
{
    // Three problems on the same diagram: one with a plain and a continued twin, one whose first
    // twin is a zero position, and one with a twin form that is not known.
    const std::vector<TProblem> problems =
        ReadAllOf("BeginProblem\nPieces White Kc3 Rh2 Black Ka1\nStipulation #2\n"
                  "Twin Move h2 h3\nTwin Continued Add Black Pa2 Stipulation h#2\n"
                  "NextProblem\nPieces White Kc3 Rh2 Black Ka1\nStipulation #2\n"
                  "Twin ZeroPosition Rotate 90\nTwin Mirror a1<-->h1\n"
                  "NextProblem\nPieces White Kc3 Rh2 Black Ka1\nStipulation #2\nTwin Lengthen 1\nEndProblem\n",
                  TCollectionFormat::SolverInput);
    ASSERT_EQ(problems.size(), 3u);
    ASSERT_EQ(problems[0].Twins.size(), 2u);
    EXPECT_EQ(problems[0].State, TReadState::Supported) << problems[0].Reason;
    // The twin's own "Black" and "Stipulation" are not the problem's.
    EXPECT_EQ(problems[0].Stipulation, kDirectMateInTwo);
    // Kc3, Rh2 and Ka1. The black pawn on a2 belongs to the second twin and would make four.
    EXPECT_EQ(problems[0].Pieces.size(), 3u);
    EXPECT_EQ(problems[0].Twins[0].Name, "b");
    EXPECT_EQ(problems[0].Twins[1].Name, "c");
    EXPECT_TRUE(problems[0].Twins[1].Continued);
    ASSERT_EQ(problems[0].Twins[1].Changes.size(), 2u);
    EXPECT_EQ(problems[0].Twins[1].Changes[1].Kind, TTwinChangeKind::Stipulation);
    ASSERT_EQ(problems[1].Twins.size(), 2u);
    // With ZeroPosition the diagram itself is no position to solve, so the names begin at "a" and
    // not at "b".
    EXPECT_EQ(problems[1].Twins[0].Name, "a");
    // The number of changes is not checked before, so at() is used: on an empty list it throws,
    // which fails the test.
    EXPECT_EQ(problems[1].Twins[0].Changes.at(0).Kind, TTwinChangeKind::Rotate);
    // One unknown twin makes the whole problem unsupported, and the reason must quote the form so
    // that the user can find it.
    EXPECT_EQ(problems[2].State, TReadState::Unsupported);
    EXPECT_NE(problems[2].Reason.find("Lengthen 1"), std::string::npos) << problems[2].Reason;
}
