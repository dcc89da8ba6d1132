// SPDX-License-Identifier: GPL-3.0-or-later
// An engine's answer as the main window takes it: split into its fields,
// its key move played and every line of the details stepped through. Taking
// an answer never touches the board; a key move to play is a move the board
// can play; stepping never breaks the board, and the first button always
// brings back the position the answer was about. Input: a byte whose lowest
// bit says whether the time was asked for, then the answer.

#include "BoardChecks.h"
#include "FuzzSupport.h"
#include "Game.h"
#include "SolutionU.h"

using namespace workbench;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool askTime = (data[0] & 1) != 0;
    const std::string answer = fuzz::Text(data + 1, size - 1);

    TBoard board = fuzz::OpeningArray();
    const TSlotTable squares = board.BoardSquares;
    const TSlotTable kinds = board.BoardKinds;
    TShownSolution solution;
    const TAnswerOutcome outcome = solution.TakeAnswer(answer, askTime);
    fuzz::Require(board.BoardSquares == squares && board.BoardKinds == kinds, "taking an answer leaves the board alone");
    if (outcome.KeyMoveToPlay.empty())
        return 0;
    fuzz::Require(solution.Phrase == "ok" && IsPlayableMoveText(outcome.KeyMoveToPlay),
                  "only a solved answer's playable key move is played");

    solution.ShowKeyMove(board, outcome.KeyMoveToPlay);
    fuzz::RequireSoundDocument(board);
    for (int line = -1; line <= solution.LineCount(); ++line) {
        for (TStep step : {TStep::BlackReply, TStep::WhiteMate, TStep::KeyMove}) {
            solution.Step(board, step, line);
            fuzz::RequireSoundDocument(board);
        }
        fuzz::Require(solution.Step(board, TStep::NoMove, line), "the first button can always be pressed");
        fuzz::Require(board.BoardSquares == squares && board.BoardKinds == kinds, "the first button brings back the position");
    }
    return 0;
}
