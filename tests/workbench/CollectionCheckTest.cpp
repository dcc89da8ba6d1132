// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a collection: each problem of a collection of known problems
// gets its state, on one thread and on several alike, in file order; a
// stop leaves the problems checked so far.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "CollectionCheck.h"
#include "Problems.h"
#include "PublishedKeys.h"
#include "FenPlacementU.h"

using namespace workbench;

namespace {

const std::string Fixtures = COLLECTION_FIXTURES;

std::vector<TCheckedProblem> CheckFile(const std::string& file, unsigned threads)
{
    const std::unique_ptr<TCollectionReader> reader = OpenCollection(Fixtures + "/" + file);
    std::vector<TCheckedProblem> checked;
    CheckCollection(*reader, threads, [&](const TCheckedProblem& problem) { checked.push_back(problem); });
    return checked;
}

std::vector<TCheckedProblem> CheckProblems(std::vector<TProblem> problems, unsigned threads)
{
    TProblemListReader reader(std::move(problems));
    std::vector<TCheckedProblem> checked;
    CheckCollection(reader, threads, [&](const TCheckedProblem& problem) { checked.push_back(problem); });
    return checked;
}

// The result of a check, all but the problem's place in the list and the
// time it took.
std::string ResultWithoutPlace(const TCheckedProblem& checked)
{
    nlohmann::ordered_json result = nlohmann::ordered_json::parse(CheckedProblemJson(checked));
    result.erase("problem");
    result.erase("ms");
    return result.dump();
}

std::vector<std::string> States(const std::vector<TCheckedProblem>& checked)
{
    std::vector<std::string> states;
    for (const TCheckedProblem& problem : checked)
        states.push_back(StateName(problem.State));
    return states;
}

}  // namespace

TEST(CollectionCheck, KnownProblemsGetTheirStatesInEveryFormat)
{
    // Sound, cooked, a published key that is not the key, sound with a
    // try, a help-stalemate, two white kings, no solution, a key promoting to a
    // rook. Without published keys a sound problem is "corretto".
    const std::vector<std::string> withKeys = {"corretto",       "cotto",  "chiave diversa",  "corretto",
                                               "non supportato", "errore", "senza soluzione", "corretto"};
    const std::vector<std::string> withoutKeys = {"corretto",       "cotto",  "corretto",        "corretto",
                                                  "non supportato", "errore", "senza soluzione", "corretto"};
    EXPECT_EQ(States(CheckFile("problems.olv", 1)), withKeys);
    EXPECT_EQ(States(CheckFile("problems.pgn", 2)), withKeys);
    EXPECT_EQ(States(CheckFile("problems.inp", 3)), withoutKeys);
    EXPECT_EQ(States(CheckFile("problems.txt", 2)), withoutKeys);
}

TEST(CollectionCheck, ThreadsHandOnTheSameResultsInFileOrder)
{
    const std::vector<TCheckedProblem> one = CheckFile("problems.olv", 1);
    const std::vector<TCheckedProblem> four = CheckFile("problems.olv", 4);
    ASSERT_EQ(one.size(), four.size());
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(four[i].Problem.Number, i + 1);
        EXPECT_EQ(four[i].State, one[i].State);
        EXPECT_EQ(CheckedProblemLine(four[i]), CheckedProblemLine(one[i]));
    }
    EXPECT_EQ(CheckedProblemLine(one[1]), "2 cotto chiavi: f6f7 f6g6 pubblicate: f6f7");
    EXPECT_EQ(CheckedProblemLine(one[7]), "8 corretto chiavi: b7b8r pubblicate: b7b8r");
}

// Thousands of problems on four threads, real positions of every kind
// (sound, cooked, without solution, unsupported, broken) each many times
// over: every one gets the result a check on one thread gives it, in order.
TEST(CollectionCheck, ALargeCollectionOnFourThreadsGetsTheResultsOfOneThread)
{
    std::vector<TProblem> distinct;
    for (const char* file : {"problems.olv", "problems.pgn", "problems.inp", "problems.txt"}) {
        const std::unique_ptr<TCollectionReader> reader = OpenCollection(Fixtures + "/" + file);
        for (TProblem problem; reader->Next(problem);)
            distinct.push_back(problem);
    }
    std::string boards;
    for (std::string_view board : bench::kMateInTwoProblems)
        boards += std::string(board) + "\n";
    const std::unique_ptr<TCollectionReader> reader =
        ReadCollection(std::make_unique<std::istringstream>(boards), TCollectionFormat::PlainText);
    for (TProblem problem; reader->Next(problem);)
        distinct.push_back(problem);

    const std::vector<TCheckedProblem> alone = CheckProblems(distinct, 1);
    ASSERT_EQ(alone.size(), distinct.size());
    constexpr size_t kProblems = 2000;
    std::vector<TProblem> many;
    for (size_t i = 0; i < kProblems; ++i)
        many.push_back(distinct[i % distinct.size()]);
    const std::vector<TCheckedProblem> four = CheckProblems(std::move(many), 4);
    ASSERT_EQ(four.size(), kProblems);
    std::vector<size_t> differing;
    for (size_t i = 0; i < kProblems; ++i)
        if (four[i].Problem.Number != i + 1 ||
            ResultWithoutPlace(four[i]) != ResultWithoutPlace(alone[i % distinct.size()]))
            differing.push_back(i);
    ASSERT_TRUE(differing.empty()) << differing.size() << " differ, first " << CheckedProblemLine(four[differing[0]])
                                   << " instead of " << CheckedProblemLine(alone[differing[0] % distinct.size()]);
}

TEST(CollectionCheck, TheJsonObjectCarriesTheProblem)
{
    const std::vector<TCheckedProblem> checked = CheckFile("problems.olv", 1);
    const std::string json = CheckedProblemJson(checked[2]);
    for (const char* field : {"\"problem\":3", "\"state\":\"chiave diversa\"", "\"published_keys\":[\"g6g8\"]",
                              "\"authors\":[\"Verdi, Luisa\"]", "\"source\":\"Europe Échecs\"",
                              "\"date\":\"1974-11-02\"", "\"stipulation\":\"#2\"", "\"keys\":[{\"move\":\"h1h8\""})
        EXPECT_NE(json.find(field), std::string::npos) << field << " in " << json;
    EXPECT_EQ(json.find("\"reason\""), std::string::npos);
    EXPECT_NE(CheckedProblemJson(checked[5]).find("\"reason\":\"Scacchiera non valida: ci sono due re bianchi"),
              std::string::npos);
}

TEST(CollectionCheck, AStopKeepsTheProblemsCheckedSoFar)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "r11,R33,T82\n";
    const std::unique_ptr<TCollectionReader> reader =
        ReadCollection(std::make_unique<std::istringstream>(text), TCollectionFormat::PlainText);
    std::atomic<bool> stop = false;
    std::vector<size_t> numbers;
    CheckCollection(*reader, 2, [&](const TCheckedProblem& checked) {
        numbers.push_back(checked.Problem.Number);
        EXPECT_EQ(checked.State, TProblemState::Correct);
        if (numbers.size() == 10)
            stop = true;
    }, TCheckOptions{std::chrono::milliseconds(0), &stop});
    ASSERT_GE(numbers.size(), 10u);
    EXPECT_LT(numbers.size(), 200u);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
}

TEST(CollectionCheck, ASavedProblemKeepsItsPublishedKeysOrTakesTheKeysFound)
{
    // problems.txt gives no keys, problems.olv gives them.
    const std::vector<TCheckedProblem> found = CheckFile("problems.txt", 1);
    const std::vector<TCheckedProblem> published = CheckFile("problems.olv", 1);
    struct TCase {
        const TCheckedProblem& Checked;
        bool Done;
        std::vector<std::string> Keys;
    };
    const TCase cases[] = {
        {found[0], true, {"c3b3"}},
        {found[1], true, {"f6f7", "f6g6"}},  // cooked: every key found
        {found[0], false, {}},              // not checked yet
        {found[6], true, {}},               // no solution
        {published[2], true, {"g6g8"}},     // the published key, not the one found
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Checked.Problem.Number);
        std::vector<std::string> keys;
        for (const TPublishedKey& key : ProblemToSave(c.Checked, c.Done).PublishedKeys)
            keys.push_back(key.Move);
        EXPECT_EQ(keys, c.Keys);
    }
}

TEST(CollectionCheck, APublishedKeyThatIsNoMoveIsReportedAndComparedWithNothing)
{
    // Black's pawn has just gone f7-f5, which only the history of the game
    // can tell: 1.gxf6 e.p. is published, and needs the right to take.
    const std::string file = ::testing::TempDir() + "/chiavi-illeggibili.txt";
    {
        std::ofstream out(file);
        out << "# Chiave: gxf6 e.p.!\n"
               "7k/8/8/5pP1/8/8/8/K3R3 w - - 0 1\n"
               "# Chiave: Zz9\n"
               "7k/R7/8/8/8/8/8/KR6 w - - 0 1\n";
    }
    const std::unique_ptr<TCollectionReader> reader = OpenCollection(file);
    std::vector<TCheckedProblem> checked;
    CheckCollection(*reader, 2, [&](const TCheckedProblem& problem) { checked.push_back(problem); });
    ASSERT_EQ(checked.size(), 2u);

    EXPECT_EQ(checked[0].Problem.PublishedKeys.at(0).Move, "");
    EXPECT_NE(CheckedProblemLine(checked[0]).find("pubblicate: gxf6 e.p.! (chiave pubblicata illeggibile: \"gxf6 "
                                                  "e.p.!\" è una presa en passant"),
              std::string::npos)
        << CheckedProblemLine(checked[0]);

    // A mate in one cooks the two-mover, whatever the key says.
    EXPECT_EQ(KeyFault(checked[1].Problem.PublishedKeys.at(0).Text, checked[1].Problem),
              "\"Zz9\" non si legge come mossa legale del bianco nel diagramma");
    EXPECT_EQ(checked[1].State, TProblemState::Cooked);
    EXPECT_NE(CheckedProblemJson(checked[1]).find("\"reason\":\"chiave pubblicata illeggibile: \\\"Zz9\\\""),
              std::string::npos)
        << CheckedProblemJson(checked[1]);
}

namespace {

std::vector<TCheckedProblem> CheckText(const std::string& text, TCollectionFormat format)
{
    const std::unique_ptr<TCollectionReader> reader =
        ReadCollection(std::make_unique<std::istringstream>(text), format);
    std::vector<TCheckedProblem> checked;
    CheckCollection(*reader, 2, [&](const TCheckedProblem& problem) { checked.push_back(problem); });
    return checked;
}

}  // namespace

TEST(CollectionCheck, EveryHelpmateAndTwinOfARealCollectionIsJudged)
{
    // V. Bron's helpmates and twinned problems: each as published, its
    // solutions found whole (the four promotions of 1967 among them, a
    // promotion to a bishop in the h#3 of 1964), each twin on its own.
    const std::vector<TCheckedProblem> checked = CheckFile("bron-helpmates-twins.olv", 2);
    ASSERT_EQ(checked.size(), 9u);
    for (const TCheckedProblem& problem : checked)
        EXPECT_EQ(StateName(problem.State), std::string("corretto")) << CheckedProblemLine(problem);
    // Solutions a helpmate, as many as the composer intends.
    const std::vector<size_t> helpmates{1, 2, 3, 4, 5, 6, 8, 9};
    const std::vector<size_t> counts{1, 1, 1, 4, 3, 3, 4, 1};
    for (size_t i = 0; i < helpmates.size(); ++i) {
        const TCheckedProblem& problem = checked[helpmates[i] - 1];
        if (problem.Solution.Stipulation.Play != TPlay::Help)
            continue;
        EXPECT_EQ(problem.Solution.HelpLines.size(), counts[i]) << CheckedProblemLine(problem);
        EXPECT_EQ(problem.Intended, counts[i]);
    }
    // The twinned helpmate of 1965: the diagram and three continued twins,
    // d) with three solutions.
    const TCheckedProblem& twinned = checked[2];
    ASSERT_EQ(twinned.Twins.size(), 4u);
    EXPECT_EQ(twinned.Twins[3].Name, "d");
    EXPECT_EQ(twinned.Twins[3].Changes, "Continued move a6 a1");
    EXPECT_EQ(twinned.Twins[3].Solution.HelpLines.size(), 3u);
    EXPECT_EQ(chess::FenPlacementOf(twinned.Twins[3].Pieces), "8/R7/4k3/8/2n1N3/4N3/4K3/q7");
    // A twinned direct mate (#4): each twin its own key.
    const TCheckedProblem& direct = checked[6];
    ASSERT_EQ(direct.Twins.size(), 2u);
    EXPECT_EQ(direct.Twins[0].Solution.Keys.at(0).Move.Uci, "c3c7");
    EXPECT_EQ(direct.Twins[1].Solution.Keys.at(0).Move.Uci, "c3b3");
    const nlohmann::json json = nlohmann::json::parse(CheckedProblemJson(twinned));
    EXPECT_EQ(json["twins"][3]["count"], 3);
    EXPECT_EQ(json["twins"][3]["fen"], "8/R7/4k3/8/2n1N3/4N3/4K3/q7");
    EXPECT_EQ(json["twins"][3]["state"], "corretto");
}

TEST(CollectionCheck, HelpmatesAreJudgedByTheirWholeSolutions)
{
    // Bron 1984 has three solutions: published in full it is sound; with a
    // line changed the solutions are other ones; with two solutions
    // intended it is cooked, with four one is missing.
    const std::string head = "---\nalgebraic:\n  white: [Kg2, Ba6, Se8, Pc6]\n"
                             "  black: [Kc8, Qd1, Ra1, Bb7, Ba7, Sh1, Sf2, Pe7]\nstipulation: \"h#2\"\n";
    const std::string lines = "solution: |\n  1.Qd1-d8 Kg2-f3 2.Ba7-b8 Ba6*b7 #\n"
                              "  1.Kc8-d8 Ba6-b5 2.Bb7-c8 c6-c7 #\n";
    const std::string text = head + lines + "  1.Kc8-b8 Kg2-h2 2.Bb7-a8 c6-c7 #\n"
                             + head + lines + "  1.Kc8-b8 Kg2-h3 2.Bb7-a8 c6-c7 #\n"
                             + head + "intended-solutions: 2\n"
                             + head + "intended-solutions: \"4.1.1\"\n"
                             + head + "solution: \"\"\n";
    const std::vector<TCheckedProblem> checked = CheckText(text, TCollectionFormat::ProblemDatabase);
    ASSERT_EQ(checked.size(), 5u);
    EXPECT_EQ(States(checked),
              (std::vector<std::string>{"corretto", "chiave diversa", "cotto", "chiave diversa", "cotto"}));
    EXPECT_EQ(checked[3].Intended, 4u);
    // With nothing published one solution is intended.
    EXPECT_EQ(checked[4].Intended, 1u);
}

TEST(CollectionCheck, TwinnedTwoMoversAreJudgedTwinByTwin)
{
    // Kc3 Rh2 against Ka1 (1.Kb3!), twin b) mirrored (1.Kg3!): sound when
    // each twin's published key is its key, not when b)'s is another move;
    // named from a, the diagram is no problem of its own; a form the
    // program does not know is kept and named.
    const std::string diagram = "---\nalgebraic:\n  white: [Kc3, Rh2]\n  black: [Ka1]\nstipulation: \"#2\"\n";
    const std::string text = diagram + "twins:\n  b: Mirror a1<-->h1\nsolution: |\n  a)\n  1.Kc3-b3 !\n  b)\n  1.Kf3-g3 !\n"
                             + diagram + "twins:\n  b: Mirror a1<-->h1\nsolution: |\n  a)\n  1.Kc3-b3 !\n  b)\n  1.Kf3-f2 !\n"
                             + diagram + "twins:\n  a: Mirror a1<-->h1\n  b: Mirror a1<-->a8\n"
                             + diagram + "twins:\n  b: Mirror a1<-->h1\n  c: Turn 45\n";
    const std::vector<TCheckedProblem> checked = CheckText(text, TCollectionFormat::ProblemDatabase);
    ASSERT_EQ(checked.size(), 4u);
    EXPECT_EQ(States(checked),
              (std::vector<std::string>{"corretto", "chiave diversa", "corretto", "non supportato"}));
    ASSERT_EQ(checked[0].Twins.size(), 2u);
    EXPECT_EQ(checked[0].Twins[1].Solution.Keys.at(0).Move.Uci, "f3g3");
    EXPECT_EQ(StateName(checked[1].Twins[0].State), std::string("corretto"));
    EXPECT_EQ(StateName(checked[1].Twins[1].State), std::string("chiave diversa"));
    ASSERT_EQ(checked[2].Twins.size(), 2u);
    EXPECT_EQ(checked[2].Twins[0].Name, "a");
    EXPECT_EQ(checked[2].Twins[1].Solution.Keys.at(0).Move.Uci, "c6b6");
    EXPECT_NE(checked[3].Reason.find("Turn 45"), std::string::npos) << checked[3].Reason;
    EXPECT_EQ(checked[3].Problem.Twins.at(1).Unsupported, "Turn 45");
}

TEST(CollectionCheck, EveryStipulationIsJudgedByOneRule)
{
    // A mate in one, a cooked three-mover from a board string and one of
    // rook and king, a three-mover without solution, a selfmate with its
    // published key and with another, a reflexmate and the same position
    // as a selfmate, a helpmate with many solutions and none published,
    // then what is kept but not solved: a stalemate, a series, too many
    // moves, and a position without its white king.
    const std::vector<TCheckedProblem> checked = CheckFile("stipulations.txt", 3);
    struct TExpected {
        const char* Stipulation;
        TProblemState State;
        std::vector<std::string> Keys;
    };
    const std::vector<TExpected> expected = {
        {"#1", TProblemState::Correct, {"h1h8"}},
        {"#3", TProblemState::Cooked, {"g4h3", "g4f3"}},
        {"#3", TProblemState::Cooked, {"b5a6", "b5b6", "b5c6"}},
        {"#3", TProblemState::NoSolution, {}},
        {"s#2", TProblemState::Correct, {"a1a7"}},
        {"s#2", TProblemState::DifferentKey, {"a1a7"}},
        {"r#1", TProblemState::Correct, {"g1b1"}},
        {"s#1", TProblemState::NoSolution, {}},
        {"h#2", TProblemState::Cooked, {}},
        {"=2", TProblemState::Unsupported, {}},
        {"ser-h#3", TProblemState::Unsupported, {}},
        {"#25", TProblemState::Unsupported, {}},
        {"#3", TProblemState::Error, {}},
    };
    ASSERT_EQ(checked.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(CheckedProblemLine(checked[i]));
        EXPECT_EQ(StipulationTextOf(checked[i].Problem), expected[i].Stipulation);
        EXPECT_EQ(checked[i].State, expected[i].State);
        EXPECT_EQ(FoundKeys(checked[i]), expected[i].Keys);
        // What is not solved says why, and the JSON names the stipulation as written.
        EXPECT_EQ(checked[i].Reason.empty(), expected[i].State != TProblemState::Unsupported
                                                 && expected[i].State != TProblemState::Error);
        EXPECT_NE(CheckedProblemJson(checked[i]).find(std::string("\"stipulation\":\"") + expected[i].Stipulation),
                  std::string::npos);
    }
    EXPECT_EQ(checked[8].Intended, 1u);
    EXPECT_GT(checked[8].Solution.HelpLines.size(), 1u);
    EXPECT_NE(checked[11].Reason.find("da 1 a 20"), std::string::npos) << checked[11].Reason;
}

TEST(CollectionCheck, AProblemOverTheTimeLimitStopsAloneAndTheCheckGoesOn)
{
    // Twenty moves on a board of many pieces take far longer than the limit,
    // on any machine; the mate in one after it is checked all the same, and
    // well within the limit even under the sanitizers on a loaded machine.
    const std::string text = "# Condizione: #20\n"
                             "Rc1,Dg4,Ad4,Cb2,Ca7,Ph4,Pf4,Pe4,Pd2,Pb5,ra5,th6,ad8,ce8,pg5,pf7,pd6,pc2,pb4\n"
                             "# Condizione: #1\n"
                             "k7/8/1K6/8/8/8/8/7R w - - 0 1\n";
    const std::unique_ptr<TCollectionReader> reader =
        ReadCollection(std::make_unique<std::istringstream>(text), TCollectionFormat::PlainText);
    std::vector<TCheckedProblem> checked;
    TCheckOptions options;
    options.Limit = std::chrono::seconds(5);
    CheckCollection(*reader, 2, [&](const TCheckedProblem& problem) { checked.push_back(problem); }, options);
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_EQ(checked[0].State, TProblemState::TimedOut);
    EXPECT_EQ(checked[0].Reason.rfind("dopo ", 0), 0u) << checked[0].Reason;
    EXPECT_EQ(CheckedProblemLine(checked[0]).rfind("1 tempo scaduto", 0), 0u);
    EXPECT_EQ(checked[1].State, TProblemState::Correct);
}

TEST(CollectionCheck, ThePartsOfACollectionMakeItWhole)
{
    const std::vector<TCheckedProblem> whole = CheckFile("stipulations.txt", 2);
    std::vector<std::string> joined(whole.size());
    for (size_t part = 0; part < 3; ++part) {
        const std::unique_ptr<TCollectionReader> reader = OpenCollection(Fixtures + "/stipulations.txt");
        size_t last = 0;
        CheckCollection(*reader, 2, [&](const TCheckedProblem& problem) {
            const size_t number = problem.Problem.Number;
            EXPECT_EQ(number % 3, part);
            EXPECT_GT(number, last);  // in file order
            last = number;
            joined.at(number - 1) = CheckedProblemLine(problem);
        }, {}, TCollectionPart{part, 3});
    }
    for (size_t i = 0; i < whole.size(); ++i)
        EXPECT_EQ(joined[i], CheckedProblemLine(whole[i]));
}
