// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ProgramRun.h"

// Runs the command-line twin as a separate process, as a script would.

using testcommon::ProgramRun;

namespace {

// The build supplies the program's path as a macro. Each element of args is meant to reach the
// program as one argument, so a position with spaces needs no shell quoting here.
ProgramRun RunSolve(const std::vector<std::string>& args)
{
    return testcommon::RunProgram(FILETTO_SOLVE_PATH, args);
}

}  // namespace

TEST(FilettoSolve, PrintsTheAnswerString)
{
    // Cell and value are fixed, but the time asked for with T differs between runs, so the answer
    // is a pattern. With X on 1 and 2 and the turn to move, the answer is cell 3 and value 1, a
    // win. Where X already holds 1, 2, 3 there is no move left: cell 0, and -1 for the side to
    // move. Depth 0 also gives cell 0.
    const struct {
        std::string request;
        std::string position;
        std::string answer;  // a pattern
    } cases[] = {
        {"alfabeta,9,T", "         ", "1,0,[0-9]+\n"},
        {"minimax,9", "         ", "1,0\n"},
        {"minimax,9", "XX OO    ", "3,1\n"},
        {"alfabeta,9,T", "XXXOO    ", "0,-1,[0-9]+\n"},
        {"minimax,0", "X   O    ", "0,0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request + " '" + c.position + "'");
        const ProgramRun o = RunSolve({c.request, c.position});
        EXPECT_EQ(o.status, 0);
        // regex_match must cover the whole output, so an extra line or a missing newline fails the
        // case.
        EXPECT_TRUE(std::regex_match(o.out, std::regex(c.answer))) << o.out;
        EXPECT_EQ(o.err, "");
    }
}

TEST(FilettoSolve, ReportsErrorsOnStandardError)
{
    // Algorithm names and marks are case-sensitive: "Minimax" and a small x are both refused. The
    // cell in a message counts from 1, so the digit 0 after seven other characters is reported in
    // cell 8.
    const struct {
        std::string request;
        std::string position;
        std::string message;
    } cases[] = {
        {"Minimax,9", "         ", "Algoritmo sconosciuto\n"},
        {"alfabeta,-3", "         ", "Profondità negativa non ammessa: -3\n"},
        {"alfabeta,tre", "         ", "'tre' non è un valore intero valido\n"},
        {"alfabeta,9", "X O", "cannot initialize position: wrong string\n"},
        {"alfabeta,9", "x        ",
         "carattere 'x' non valido nella cella 1 della posizione: ogni cella è uno spazio, X oppure O\n"},
        {"minimax,2", "XO O X 0X",
         "carattere '0' non valido nella cella 8 della posizione: ogni cella è uno spazio, X oppure O\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request + " '" + c.position + "'");
        const ProgramRun o = RunSolve({c.request, c.position});
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, c.message);
    }
}

TEST(FilettoSolve, ExplainsItsUse)
{
    const ProgramRun help = RunSolve({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("RICHIESTA POSIZIONE"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("9 caratteri"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("virgolette"), std::string::npos) << help.out;

    // A position with its spaces left unquoted arrives as too many arguments.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"alfabeta,9"}, {"alfabeta,9", "X", "O"}}) {
        // Wrong use is told apart from a bad request by status 2 instead of 1, and prints the same
        // text as --help, but on standard error.
        const ProgramRun o = RunSolve(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, help.out);
    }
}
