// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineTestsU.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "AlfaBetaU.h"
#include "DebugU.h"
#include "Error.h"
#include "Game.h"
#include "InternalEngine.h"
#include "ParseStringU.h"
#include "PositionU.h"

namespace workbench {

namespace {

// The first move of the highest value, the one a search would choose, for
// the result line of a listing of every move.
void ChooseFirstBest(const searchcore::TMovesList& moves, const searchcore::TValuesList& values, std::string& moveText,
                     int32_t& value)
{
    const auto best = std::max_element(values.begin(), values.end());
    if (best == values.end())
        return;
    moveText = moves[static_cast<size_t>(best - values.begin())];
    value = *best;
}

std::string YesNo(bool yes)
{
    return yes ? "si" : "no";
}

// "no" while the game goes on, "si" for a mate by the side that has just
// moved, "patta" for any other end.
std::string MateAnswer(chess::TPosition& position)
{
    int32_t value = 0;
    if (!position.IsTerminal(value))
        return "no";
    return value == 1 ? "si" : "patta";
}

}  // namespace

std::string RunTestSearch(const TTestSearch& search, searchcore::TStrings& list)
{
    // 1. The request.
    const auto [algorithm, times, details] = ParseEngineRequest(search.Request);

    // 2. The position, the best move and the trace, freed on every way out.
    chess::TPosition position;
    const std::unique_ptr<searchcore::TAbstractMove> bestMove = position.NewMove();
    searchcore::TDebug trace(search.TraceLevel, list);

    // 3. A board the rules refuse ends the test.
    position.SetFromString(search.Side, search.Board);

    // 4-7. The search, timed with the replies and the listing. The rules
    // fail where the side to move can take the king (the other side left
    // in check): the answer is then the internal engine's verdict for such
    // a board, as the solving commands give it.
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    std::string bestText;
    int32_t value = 0;
    searchcore::TMovesList replies;
    try {
        if (search.Return == TTestReturn::Best) {
            ok = searchcore::FindBestMove(algorithm, trace, search.Depth, position, *bestMove, value);
            bestText = bestMove->ToString();
            if (details && ok && bestMove->IsValid()) {
                position.DoMove(*bestMove);
                ListReplies(algorithm, trace, 2, position, replies);
            }
        } else {
            searchcore::TMovesList moves;
            searchcore::TValuesList values;
            ok = searchcore::EvaluateMoves(algorithm, trace, search.Depth, position, moves, values);
            list.Clear();
            for (size_t i = 0; i < moves.size(); ++i)
                list.Add(moves[i] + "," + std::to_string(values[i]));
            bestText = bestMove->ToString();
            ChooseFirstBest(moves, values, bestText, value);
        }
    } catch (const searchcore::Error&) {
        return kRulesFailed;
    }
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();

    // 8. The result line.
    std::string line = ok ? "ok" : "illegal position";
    if (ok)
        line += "," + bestText + "," + std::to_string(value);
    if (times)
        line += "," + std::to_string(milliseconds);
    if (details)
        for (const std::string& field : replies)
            line += "," + field;
    return line;
}

std::vector<std::string> LegalMoveTexts(const std::string& side, const std::string& board)
{
    chess::TPosition position;
    position.SetFromString(side, board);
    const std::unique_ptr<searchcore::TAbstractMove> move = position.NewMove();
    std::vector<std::string> texts;
    move->First(position);
    for (bool more = move->IsValid(); more; more = move->Next(position))
        texts.push_back(move->ToString());
    return texts;
}

void AddCheckLines(const std::string& board, searchcore::TStrings& lines)
{
    struct TCheck {
        const char* Label;
        const char* Side;
        std::string (*Answer)(chess::TPosition& position);
    };
    static const TCheck checks[] = {
        {"Scacchiera legale:                       ", "bianco",
         [](chess::TPosition& position) { return YesNo(position.IsValid()); }},
        {"Il bianco ha messo sotto scacco il nero: ", "bianco",
         [](chess::TPosition& position) { return YesNo(position.GivesCheck(position.SideToMove())); }},
        {"E' scacco matto a favore del bianco:     ", "nero", MateAnswer},
        {"Il nero ha messo sotto scacco il bianco: ", "nero",
         [](chess::TPosition& position) { return YesNo(position.GivesCheck(position.SideToMove())); }},
        {"E' scacco matto a favore del nero:       ", "bianco", MateAnswer},
    };
    lines.Clear();
    for (const TCheck& check : checks) {
        chess::TPosition position;
        position.SetFromString(check.Side, board);
        lines.Add(check.Label + check.Answer(position));
    }
}

void PlayMoveList(TBoard& board, const std::string& moves, uint8_t firstColour)
{
    uint8_t colour = firstColour;
    for (const std::string& move : searchcore::ParseString(moves, ',')) {
        board.ApplyMoveText(colour, move);
        colour = colour == chess::White ? chess::Black : chess::White;
    }
}

}  // namespace workbench
