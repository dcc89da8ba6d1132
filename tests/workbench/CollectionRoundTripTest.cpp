// SPDX-License-Identifier: GPL-3.0-or-later
// Round trips through every format that is written: each collection of
// the tests (made-up problems, awkward data, real exports) read, written
// and read again gives the same problems field by field, as far as the
// format holds them; the problem database's YAML holds every field, and
// writing what it read back gives the same text again.

#include <gtest/gtest.h>

#include "CollectionFormats.h"
#include "CollectionTestProblems.h"
#include "CollectionWriters.h"
#include "Readers.h"

using namespace workbench;
using namespace collection_test;

namespace {

const std::string Fixtures = COLLECTION_FIXTURES;

const char* const kCollections[] = {"problems.olv",      "awkward.olv",      "real-alekhine.olv", "real-bron.olv",
                                    "problems.pgn",      "problems.inp",     "problems.txt",
                                    "real-mate_in_4.pgn"};

std::vector<std::string> Keys(const TProblem& problem)
{
    std::vector<std::string> keys;
    for (const TPublishedKey& key : problem.PublishedKeys)
        keys.push_back(key.Move.empty() ? "text " + key.Text : key.Move);
    return keys;
}

// The keys that are moves of the diagram: a game's movetext holds no
// other.
std::vector<std::string> KeyMovesOnly(const TProblem& problem)
{
    std::vector<std::string> keys = KeyMoves(problem);
    std::erase(keys, std::string());
    return keys;
}

// PGN writes a date in its own form: "1951-03" comes back as "1951.03".
std::string DateAsPgnWritesIt(std::string date)
{
    std::replace(date.begin(), date.end(), '-', '.');
    return date;
}

bool FromProblemDatabase(const std::string& collection)
{
    return collection.ends_with(".olv");
}

// What every format keeps of a problem.
void ExpectSameCommonFields(const TProblem& back, const TProblem& original, TCollectionFormat format)
{
    EXPECT_EQ(Placement(back), Placement(original));
    EXPECT_EQ(back.WhiteCount, original.WhiteCount);
    EXPECT_EQ(back.BlackCount, original.BlackCount);
    EXPECT_EQ(back.State, original.State);
    EXPECT_EQ(back.Reason, original.Reason);
    EXPECT_EQ(back.Authors, original.Authors);
    EXPECT_EQ(back.Source, original.Source);
    EXPECT_EQ(back.Distinction, original.Distinction);
    EXPECT_EQ(back.Stipulation, original.Stipulation);
    if (format == TCollectionFormat::Pgn && SolutionGivesTheKeys(original)) {
        // The solution in a tag of its own, on one line, gives the keys.
        EXPECT_EQ(Keys(back), Keys(original));
        EXPECT_EQ(back.Solution, JoinedTexts({original.Solution}));
    } else if (format == TCollectionFormat::Pgn) {
        // The first key is the game's move; the others, variations, are
        // not read back as keys.
        std::vector<std::string> first = KeyMovesOnly(original);
        first.resize(std::min<size_t>(first.size(), 1));
        EXPECT_EQ(KeyMovesOnly(back), first);
    } else {
        EXPECT_EQ(Keys(back), Keys(original));
    }
}

// The problems written in the format and read back, with those left out.
std::vector<TProblem> WrittenAndReadBack(const std::vector<TProblem>& problems, TCollectionFormat format,
                                         std::vector<TLeftOut>& leftOut, std::string* text = nullptr)
{
    TWrittenCollection written = WriteCollection(problems, format);
    leftOut = written.LeftOut;
    if (text != nullptr)
        *text = written.Text;
    return ReadText(written.Text, format);
}

// The problems that were written, in order.
std::vector<const TProblem*> Written(const std::vector<TProblem>& problems, const std::vector<TLeftOut>& leftOut)
{
    std::vector<const TProblem*> written;
    for (const TProblem& problem : problems)
        if (std::none_of(leftOut.begin(), leftOut.end(), [&](const TLeftOut& l) { return l.Number == problem.Number; }))
            written.push_back(&problem);
    return written;
}

}  // namespace

TEST(CollectionRoundTrip, TheProblemDatabaseKeepsEveryField)
{
    for (const char* collection : kCollections) {
        SCOPED_TRACE(collection);
        const std::vector<TProblem> originals = ReadAll(OpenCollection(Fixtures + "/" + collection));
        ASSERT_FALSE(originals.empty());
        std::vector<TLeftOut> leftOut;
        std::string text;
        const std::vector<TProblem> back = WrittenAndReadBack(originals, TCollectionFormat::ProblemDatabase, leftOut, &text);
        const std::vector<const TProblem*> written = Written(originals, leftOut);
        ASSERT_EQ(back.size(), written.size());
        for (const TLeftOut& problem : leftOut)
            EXPECT_FALSE(problem.Reason.empty());
        for (size_t i = 0; i < back.size(); ++i) {
            const TProblem& original = *written[i];
            SCOPED_TRACE("problem " + std::to_string(original.Number));
            ExpectSameCommonFields(back[i], original, TCollectionFormat::ProblemDatabase);
            EXPECT_EQ(back[i].Date, original.Date);
            EXPECT_EQ(back[i].SourceId, original.SourceId);
            EXPECT_EQ(back[i].Award, original.Award);
            EXPECT_EQ(back[i].IntendedSolutions, original.IntendedSolutions);
            EXPECT_EQ(back[i].Twins, original.Twins);
            EXPECT_EQ(back[i].Options, original.Options);
            EXPECT_EQ(back[i].Keywords, original.Keywords);
            EXPECT_EQ(back[i].Comments, original.Comments);
            // Other formats keep the keys alone, which the solution written gives.
            if (FromProblemDatabase(collection)) {
                EXPECT_EQ(back[i].Solution, original.Solution);
            }
            EXPECT_EQ(back[i].Details, original.Details);
            EXPECT_EQ(NumberOf(back[i]), NumberOf(original) == std::to_string(original.Number)
                                             ? std::to_string(i + 1)
                                             : NumberOf(original));
        }
        // What was read back is written as it was.
        std::vector<TLeftOut> again;
        std::string textAgain;
        WrittenAndReadBack(back, TCollectionFormat::ProblemDatabase, again, &textAgain);
        EXPECT_TRUE(again.empty());
        EXPECT_EQ(textAgain, text);
    }
}

TEST(CollectionRoundTrip, WhatEachFormatCannotHoldIsLeftOutWithItsReason)
{
    const std::vector<TProblem> awkward = ReadAll(OpenCollection(Fixtures + "/awkward.olv"));
    ASSERT_EQ(awkward.size(), 3u);
    const std::vector<TProblem> games = ReadAll(OpenCollection(Fixtures + "/problems.pgn"));
    // Rights that only a FEN states: Black to move, no castling where the
    // placement allows it, an en passant capture.
    const std::vector<TProblem> rights = ReadText("4k3/8/8/8/8/8/8/4K2R b K - 0 1\n"
                                                  "4k3/8/8/8/8/8/8/4K2R w - - 0 1\n"
                                                  "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1\n"
                                                  "4k3/8/8/8/8/8/8/4K2R w K - 0 1\n",
                                                  TCollectionFormat::PlainText);
    struct TCase {
        const std::vector<TProblem>* Problems;
        TCollectionFormat Format;
        std::vector<size_t> LeftOut;
        const char* Reason;  // in the reason of the first left out
    };
    const TCase cases[] = {
        // The neutral queen: the database names it, no FEN does.
        {&awkward, TCollectionFormat::ProblemDatabase, {}, ""},
        {&awkward, TCollectionFormat::Pgn, {2}, "pezzi eterodossi"},
        {&awkward, TCollectionFormat::PlainText, {2}, "pezzi eterodossi"},
        {&awkward, TCollectionFormat::Latex, {2}, "pezzi eterodossi"},
        // Two white kings.
        {&games, TCollectionFormat::Pgn, {6}, "due re bianchi"},
        {&games, TCollectionFormat::ProblemDatabase, {6}, "due re bianchi"},
        {&rights, TCollectionFormat::ProblemDatabase, {1, 2, 3}, "il tratto al nero"},
        {&rights, TCollectionFormat::Pgn, {}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(FormatInfo(c.Format).Name);
        const std::vector<TLeftOut> leftOut = WriteCollection(*c.Problems, c.Format).LeftOut;
        std::vector<size_t> numbers;
        for (const TLeftOut& problem : leftOut)
            numbers.push_back(problem.Number);
        EXPECT_EQ(numbers, c.LeftOut);
        if (!leftOut.empty()) {
            EXPECT_NE(leftOut[0].Reason.find(c.Reason), std::string::npos) << leftOut[0].Reason;
        }
    }
}

TEST(CollectionRoundTrip, PgnAndPlainTextKeepWhatTheyHold)
{
    for (const char* collection : kCollections) {
        const std::vector<TProblem> originals = ReadAll(OpenCollection(Fixtures + "/" + collection));
        for (const TCollectionFormat format : {TCollectionFormat::Pgn, TCollectionFormat::PlainText}) {
            SCOPED_TRACE(std::string(collection) + " as " + FormatInfo(format).Name);
            std::vector<TLeftOut> leftOut;
            const std::vector<TProblem> back = WrittenAndReadBack(originals, format, leftOut);
            const std::vector<const TProblem*> written = Written(originals, leftOut);
            ASSERT_EQ(back.size(), written.size());
            for (size_t i = 0; i < back.size(); ++i) {
                const TProblem& original = *written[i];
                SCOPED_TRACE("problem " + std::to_string(original.Number));
                ExpectSameCommonFields(back[i], original, format);
                EXPECT_EQ(back[i].BlackToMove, original.BlackToMove);
                EXPECT_EQ(FullFenOf(back[i]), FullFenOf(original));
                // The database's fields in tags or comment lines of their
                // own, each on one line.
                EXPECT_EQ(back[i].SourceId, original.SourceId);
                EXPECT_EQ(back[i].Award, original.Award);
                EXPECT_EQ(back[i].IntendedSolutions, original.IntendedSolutions);
                EXPECT_EQ(TwinsText(back[i]), TwinsText(original));
                EXPECT_EQ(back[i].Options, original.Options);
                EXPECT_EQ(back[i].Keywords, original.Keywords);
                EXPECT_EQ(JoinedTexts(back[i].Comments), JoinedTexts(original.Comments));
                if (format == TCollectionFormat::Pgn) {
                    EXPECT_EQ(back[i].Date, DateAsPgnWritesIt(original.Date));
                } else {
                    EXPECT_EQ(back[i].Date, original.Date);
                }
            }
        }
    }
}

TEST(CollectionRoundTrip, TheTableMakesTheDialogsAndFindsTheFormats)
{
    EXPECT_EQ(SaveDialogFilter(), "Banca dati di problemi (*.olv *.yaml *.yml);;Partite PGN (*.pgn);;"
                                  "Testo, una posizione a riga (*.txt);;Documento LaTeX (*.tex)");
    EXPECT_EQ(DefaultSaveSuffix(), "olv");
    EXPECT_EQ(OpenDialogFilter(), "Raccolte di problemi (*.olv *.yaml *.yml *.pgn *.inp *.txt);;"
                                  "Banca dati di problemi (*.olv *.yaml *.yml);;Partite PGN (*.pgn);;"
                                  "Input di solutori (*.inp);;Testo, una posizione a riga (*.txt);;Tutti i file (*)");
    const std::pair<const char*, TCollectionFormat> saved[] = {
        {"a.olv", TCollectionFormat::ProblemDatabase}, {"a.YML", TCollectionFormat::ProblemDatabase},
        {"a.pgn", TCollectionFormat::Pgn},             {"a.tex", TCollectionFormat::Latex},
        {"a.txt", TCollectionFormat::PlainText},       {"a.inp", TCollectionFormat::PlainText},
        {"a", TCollectionFormat::PlainText}};
    for (const auto& [path, format] : saved)
        EXPECT_EQ(SaveFormatOf(path), format) << path;
    EXPECT_EQ(WritableFormatNamedBy("a.inp"), nullptr);
    const std::tuple<const char*, const char*, TCollectionFormat> read[] = {
        {"a.yaml", "", TCollectionFormat::ProblemDatabase}, {"a.tex", "---", TCollectionFormat::ProblemDatabase},
        {"a", "Authors: x", TCollectionFormat::ProblemDatabase}, {"a", "[Event \"x\"]", TCollectionFormat::Pgn},
        {"a", "BeginProblem", TCollectionFormat::SolverInput}, {"a.dat", "8/8/8", TCollectionFormat::PlainText},
        {"a.tex", "\\documentclass", TCollectionFormat::PlainText}};
    for (const auto& [path, line, format] : read)
        EXPECT_EQ(FormatOf(path, line), format) << path << " " << line;
}
