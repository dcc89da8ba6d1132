// SPDX-License-Identifier: GPL-3.0-or-later
// The checkers for engine authors, run as processes: brivana-solve and
// filetto-solve with --motore against the shipped engines, which agree with
// the internal ones, and against the engines' test knobs (a wrong answer, a
// silent engine, a slow one), each difference reported.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DeafService.h"
#include "PrivateServiceFolder.h"
#include "ProgramRun.h"

using testcommon::ProgramRun;

namespace {

// The engines a test starts end soon after it, and the knobs it sets go
// with it.
class EngineCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* idle : {"TAVELOQ_IDLE_MS", "TAVELOQ_PROLOG_IDLE_MS", "MORRENQUIL_IDLE_MS"})
            setenv(idle, "1500", 1);
    }
    void TearDown() override
    {
        for (const std::string& knob : FKnobs)
            unsetenv(knob.c_str());
    }
    void SetKnob(const std::string& name, const std::string& value)
    {
        setenv(name.c_str(), value.c_str(), 1);
        FKnobs.push_back(name);
    }

    testcommon::PrivateServiceFolder FFolder;

private:
    std::vector<std::string> FKnobs;
};

ProgramRun BrivanaSolve(const std::vector<std::string>& args)
{
    return testcommon::RunProgram(BRIVANA_SOLVE_PATH, args);
}

ProgramRun FilettoSolve(const std::vector<std::string>& args)
{
    return testcommon::RunProgram(FILETTO_SOLVE_PATH, args);
}

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// White: Qb8, Kd3; Black: Ka3. Kc3, and Ka2 Qb2# or Ka4 Qb4#.
const std::string KingWalk = "r13,D28,R43";
// D. J. Shire: Kh2 and a mate after each of Black's many defences.
const std::string Shire = "p67,r34,p33,t43,a12,c22,A66,T25,P14,C63,D32,R72";

}  // namespace

TEST_F(EngineCheckTest, TheShippedChessEnginesAgreeOnTheShippedProblems)
{
    const ProgramRun run = BrivanaSolve({"--motore", "taveloq", "--confronta"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(Holds(run.out, "Scacchiere: 26, concordi: 26, diverse: 0, senza risposta: 0\n")) << run.out;
    EXPECT_TRUE(Holds(run.out, "Tempo del motore: ")) << run.out;

    const ProgramRun prolog = BrivanaSolve({"--motore", "taveloq-prolog", "--confronta", KingWalk, Shire});
    EXPECT_EQ(prolog.status, 0) << prolog.out << prolog.err;
    EXPECT_TRUE(Holds(prolog.out, "Scacchiere: 2, concordi: 2, diverse: 0, senza risposta: 0\n")) << prolog.out;
}

TEST_F(EngineCheckTest, WithoutComparisonTheEnginesAnswersArePrinted)
{
    const ProgramRun run = BrivanaSolve({"--motore", "Taveloq", "--request", "alfabeta,n,y", KingWalk});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "ok,R4333,R1314,D2824,R1312,D2822\n");
}

TEST_F(EngineCheckTest, EveryDifferenceOfAChessEngineIsReported)
{
    struct Case {
        const char* knob;
        const char* value;
        std::vector<std::string> boards;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"TAVELOQ_ANSWER", "ok,R1188,x,R1312,D2822,R1323,D2812",
         {KingWalk},
         {KingWalk + ": mossa chiave: interno R4333, motore R1188\n",
          KingWalk + ": tempo del motore non numerico: \"x\"\n",
          KingWalk + ": risposte e matti solo dell'interno: R1314 D2824\n",
          KingWalk + ": risposte e matti solo del motore: R1323 D2812\n",
          "Scacchiere: 1, concordi: 0, diverse: 1, senza risposta: 0\n"}},
        {"TAVELOQ_ANSWER", "il bianco non matta in 2 mosse",
         {KingWalk},
         {KingWalk + ": frase: interno \"ok\", motore \"il bianco non matta in 2 mosse\"\n"}},
        {"TAVELOQ_SILENT", "1",
         {KingWalk},
         {KingWalk + ": nessuna risposta entro 10 s\n", "Scacchiere: 1, concordi: 0, diverse: 0, senza risposta: 1\n"}},
        // The first board's answer comes while the second one waits: it is
        // that board's, late.
        {"TAVELOQ_DELAY_MS", "11000",
         {KingWalk, Shire},
         {KingWalk + ": nessuna risposta entro 10 s\n", KingWalk + ": risposta in ritardo: ok,R4333,",
          Shire + ": nessuna risposta entro 10 s\n", "senza risposta: 2\n"}},
    };
    for (const Case& c : cases) {
        // An engine of its own, started with the knob.
        const testcommon::PrivateServiceFolder caseFolder;
        SetKnob(c.knob, c.value);
        std::vector<std::string> args{"--motore", "taveloq", "--confronta"};
        args.insert(args.end(), c.boards.begin(), c.boards.end());
        const ProgramRun run = BrivanaSolve(args);
        EXPECT_EQ(run.status, 1) << c.knob << run.out << run.err;
        for (const std::string& line : c.reported)
            EXPECT_TRUE(Holds(run.out, line)) << c.knob << ": " << line << " in\n" << run.out;
        unsetenv(c.knob);
    }
}

TEST_F(EngineCheckTest, AWorkbenchHoldingTheAnswersServiceIsNamed)
{
    const testcommon::DeafService workbench("brivana");
    const ProgramRun run = BrivanaSolve({"--motore", "taveloq", "--confronta"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Holds(run.err, "servizio \"brivana\", che è già preso")) << run.err;
    EXPECT_TRUE(Holds(run.err, "chiudere il Brivana aperto")) << run.err;
}

TEST_F(EngineCheckTest, TheShippedFilettoEngineAgreesOnEveryGamePosition)
{
    const ProgramRun run = FilettoSolve({"--motore", "morrenquil", "--confronta", "alfabeta,3"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(Holds(run.out, "Posizioni: 4520, concordi: 4520, altra cella di pari valore: 0, diverse: 0, "
                               "senza risposta: 0\n"))
        << run.out;
}

TEST_F(EngineCheckTest, AFilettoEnginesOtherCellOfTheSameValueIsToldApartFromAWrongOne)
{
    // O must block at 3; the empty board's best cells all draw.
    const std::string block = "XX  O    ";
    const std::string empty = "         ";
    struct Case {
        const char* knob;
        const char* value;
        std::string position;
        int status;
        std::string reported;
    };
    const Case cases[] = {
        {"MORRENQUIL_ANSWER", "5,0", empty, 0, "\"" + empty + "\": altra cella di pari valore: interno 1, motore 5\n"},
        {"MORRENQUIL_ANSWER", "9,0", block, 1, "\"" + block + "\": cella: interno 3, motore 9, che vale -1 e non 0\n"},
        {"MORRENQUIL_ANSWER", "3,1", block, 1, "\"" + block + "\": valore: interno 0, motore 1 (cella: interno 3, "
                                               "motore 3)\n"},
        {"MORRENQUIL_ANSWER", "1,0", block, 1, "\"" + block + "\": cella non libera: interno 3, motore 1\n"},
        {"MORRENQUIL_ANSWER", "tre", block, 1, "\"" + block + "\": risposta non valida: \"tre\"\n"},
        {"MORRENQUIL_SILENT", "1", block, 1, "\"" + block + "\": nessuna risposta entro 10 s\n"},
    };
    for (const Case& c : cases) {
        // An engine of its own, started with the knob.
        const testcommon::PrivateServiceFolder caseFolder;
        SetKnob(c.knob, c.value);
        const ProgramRun run = FilettoSolve({"--motore", "morrenquil", "--confronta", "alfabeta,9", c.position});
        EXPECT_EQ(run.status, c.status) << c.value << run.out << run.err;
        EXPECT_TRUE(Holds(run.out, c.reported)) << c.reported << " in\n" << run.out;
        unsetenv(c.knob);
    }
}

TEST_F(EngineCheckTest, TheExampleEnginesOfTheAuthorsPageRunAsTheyStand)
{
    // Started from the examples' folder, with link.pl from the build.
    const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "";
    setenv("PATH", (std::string(EXAMPLES_DIR) + ":" + path).c_str(), 1);
    SetKnob("BRIVANA_PROLOG", PROLOG_DIR);
    const ProgramRun cell = FilettoSolve({"--motore", "primacasella", "alfabeta,9", "XX  O    "});
    const ProgramRun mate = BrivanaSolve({"--motore", "nessunmatto", KingWalk});
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(cell.status, 0) << cell.err;
    EXPECT_EQ(cell.out, "3,0\n");
    EXPECT_EQ(mate.status, 0) << mate.err;
    EXPECT_EQ(mate.out, "il bianco non matta in 2 mosse\n");
}
