// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionChecks.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "Error.h"
#include "FuzzSupport.h"
#include "PublishedKeys.h"

namespace fuzz {

using namespace workbench;

namespace {

bool IsLegalFirstMove(const std::string& move, const std::vector<TFirstMove>& moves)
{
    return std::any_of(moves.begin(), moves.end(), [&](const TFirstMove& m) { return move == m.Uci; });
}

// The words of the text between white space, as solver input is read.
size_t Words(const std::string& text)
{
    size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        // isspace is undefined for negative values, and a char above 127 may be negative, so it
        // goes through unsigned char first.
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        // Adds one only where a word begins: "ab  c" counts at a and at c, giving 2.
        words += !blank && !inWord;
        inWord = !blank;
    }
    return words;
}

// Checks run from what holds in every state to what needs a position; a broken problem, or one
// without pieces, leaves early. Both line numbers count from 1.
void RequireSoundProblem(const TProblem& problem, size_t lines)
{
    Require(problem.Line >= 1 && problem.Line <= lines, "a problem begins on a line of the input");
    if (problem.State != TReadState::Supported) {
        Require(!problem.Reason.empty(), "an unchecked problem says why");
        Require(problem.ReasonLine >= 1 && problem.ReasonLine <= lines, "the reason names a line of the input");
    }
    if (problem.State == TReadState::Broken)
        return;
    if (problem.State == TReadState::Supported) {
        Require(problem.Stipulation.has_value() && problem.UnreadStipulation.empty(),
                "a checked problem has a stipulation read");
    }
    if (problem.Pieces.empty())
        return;
    // The board string is read back only to see whether it throws; a searchcore::Error here
    // becomes a failed property.
    try {
        ReadPositionText(BoardStringOf(problem.Pieces));
    } catch (const searchcore::Error&) {
        Require(false, "a problem that is read holds a position the board document takes");
    }
    // The counts may exceed the pieces held, but never fall short of them.
    Require(static_cast<int>(problem.Pieces.size()) <= problem.WhiteCount + problem.BlackCount,
            "every piece on the board is counted");
    const std::vector<TFirstMove> moves = FirstMoves(problem);
    // A key with no move text passes; any other must equal the Uci text of a first move exactly.
    for (const TPublishedKey& key : problem.PublishedKeys)
        Require(key.Move.empty() || IsLegalFirstMove(key.Move, moves), "a published key read is a legal move");
}

}  // namespace

void RequireSoundCollection(const uint8_t* data, size_t size, TCollectionFormat format)
{
    const std::string text = Text(data, size);
    // Text after the last line feed counts as a line, even when empty: "a\n" gives 2 and empty
    // input gives 1.
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const std::unique_ptr<TCollectionReader> reader =
        ReadCollection(std::make_unique<std::istringstream>(text), format);
    // Solver input is free of lines: a line may hold several problems, but
    // each takes a keyword that begins it and a statement at least.
    const size_t words = Words(text);
    size_t count = 0;
    size_t lastLine = 0;
    // The bounds on count also stop a reader that would never end.
    for (TProblem problem; reader->Next(problem);) {
        ++count;
        Require(problem.Number == count, "problems are numbered in file order");
        // Equal lines are allowed, since problems may share one.
        Require(problem.Line >= lastLine, "problems come in the order of their lines");
        // With 5 words, a third problem fails because 2 * 3 exceeds 5.
        if (format == TCollectionFormat::SolverInput)
            Require(2 * count <= words, "no more problems than half the words");
        else
            Require(count <= lines, "no more problems than lines");
        lastLine = problem.Line;
        RequireSoundProblem(problem, lines);
    }
}

}  // namespace fuzz
