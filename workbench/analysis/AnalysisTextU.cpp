// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnalysisTextU.h"

#include <nlohmann/json.hpp>

#include "ExportTextU.h"
#include "MoveU.h"

namespace workbench {

namespace {

using nlohmann::ordered_json;

std::string MatesText(const std::vector<TAnalysisMove>& mates, TPieceNotation pieces)
{
    std::string text;
    for (const TAnalysisMove& mate : mates)
        text += (text.empty() ? "2." : " 2.") + AnalysisMoveText(mate, pieces) + "#";
    return text;
}

std::string DefenceLine(const TVariation& variation, TPieceNotation pieces)
{
    return "1..." + AnalysisMoveText(variation.Defence, pieces) + " " + MatesText(variation.Mates, pieces)
           + (variation.Dual() ? " (duale)" : "");
}

std::string FirstMoveText(const TAnalysisMove& move, bool check, TPieceNotation pieces)
{
    return "1." + AnalysisMoveText(move, pieces) + (check ? "+" : "");
}

// The moves of a line: first, then the defence and its first mate when given.
std::vector<TAnalysisMove> LineMoves(std::vector<TAnalysisMove> moves, const TVariation* variation)
{
    if (variation != nullptr) {
        moves.push_back(variation->Defence);
        if (!variation->Mates.empty())
            moves.push_back(variation->Mates.front());
    }
    return moves;
}

void AddKey(const TKey& key, std::vector<TColumnLine>& lines, TPieceNotation pieces)
{
    std::string head = FirstMoveText(key.Move, key.Check, pieces) + "!";
    if (!key.Threats.empty())
        head += " minaccia: " + MatesText(key.Threats, pieces);
    else if (!key.Check)
        head += " blocco";
    lines.push_back({head, {key.Move}});
    std::string nonDefences;
    const TVariation* firstNonDefence = nullptr;
    for (const TVariation& variation : key.Variations) {
        if (variation.NonDefence) {
            nonDefences += " 1..." + AnalysisMoveText(variation.Defence, pieces);
            if (firstNonDefence == nullptr)
                firstNonDefence = &variation;
        } else {
            lines.push_back({DefenceLine(variation, pieces), LineMoves({key.Move}, &variation)});
        }
    }
    // The line shows its first move as a defence line shows its own.
    if (firstNonDefence != nullptr)
        lines.push_back({"non difese:" + nonDefences, LineMoves({key.Move}, firstNonDefence)});
}

ordered_json UciList(const std::vector<TAnalysisMove>& moves)
{
    ordered_json list = ordered_json::array();
    for (const TAnalysisMove& move : moves)
        list.push_back(move.Uci);
    return list;
}

ordered_json VariationsJson(const std::vector<TVariation>& variations)
{
    ordered_json list = ordered_json::array();
    for (const TVariation& v : variations)
        list.push_back({{"defence", v.Defence.Uci}, {"mates", UciList(v.Mates)}});
    return list;
}

}  // namespace

std::string EngineMoveText(const chess::TMoveFields& move)
{
    chess::TMove engineMove;
    static_cast<chess::TMoveFields&>(engineMove) = move;
    return engineMove.ToString();
}

std::string EngineMoveText(const TAnalysisMove& move)
{
    return EngineMoveText(move.Fields);
}

std::string AnalysisMoveText(const chess::TMoveFields& move, TPieceNotation pieces)
{
    return AlgebraicMove(EngineMoveText(move), pieces);
}

std::string AnalysisMoveText(const TAnalysisMove& move, TPieceNotation pieces)
{
    return AnalysisMoveText(move.Fields, pieces);
}

std::vector<TColumnLine> AnalysisColumn(const TAnalysis& analysis, TPieceNotation pieces)
{
    if (analysis.Refused())
        return {{analysis.Refusal, {}}};
    std::vector<TColumnLine> lines;
    if (!analysis.SetPlay.empty()) {
        lines.push_back({"gioco apparente:", {}});
        for (const TVariation& variation : analysis.SetPlay)
            lines.push_back({DefenceLine(variation, pieces), LineMoves({}, &variation), true});
    }
    for (const TAnalysisMove& mate : analysis.MatesInOne)
        lines.push_back({FirstMoveText(mate, false, pieces) + "#", {mate}});
    if (analysis.Cooked())
        lines.push_back({"cotto: " + std::to_string(analysis.Keys.size()) + " chiavi", {}});
    for (const TKey& key : analysis.Keys)
        AddKey(key, lines, pieces);
    if (analysis.Keys.empty() && analysis.MatesInOne.empty())
        lines.push_back({"nessuna chiave", {}});
    for (const TAnalysisTry& attempt : analysis.Tries) {
        std::string line = FirstMoveText(attempt.Move, attempt.Check, pieces) + "? ma";
        for (const TAnalysisMove& refutation : attempt.Refutations)
            line += " 1..." + AnalysisMoveText(refutation, pieces) + "!";
        lines.push_back({line, {attempt.Move, attempt.Refutations.front()}});
    }
    if (analysis.Stopped)
        lines.push_back({"analisi interrotta", {}});
    return lines;
}

std::vector<std::string> AnalysisLines(const TAnalysis& analysis, TPieceNotation pieces)
{
    std::vector<std::string> texts;
    for (const TColumnLine& line : AnalysisColumn(analysis, pieces))
        texts.push_back(line.Text);
    return texts;
}

std::string AnalysisJson(const std::string& board, const TAnalysis& analysis)
{
    ordered_json keys = ordered_json::array();
    for (const TKey& key : analysis.Keys)
        keys.push_back({{"move", key.Move.Uci},
                        {"check", key.Check},
                        {"threats", UciList(key.Threats)},
                        {"variations", VariationsJson(key.Variations)}});
    ordered_json tries = ordered_json::array();
    for (const TAnalysisTry& attempt : analysis.Tries)
        tries.push_back(
            {{"move", attempt.Move.Uci}, {"check", attempt.Check}, {"refutations", UciList(attempt.Refutations)}});
    ordered_json object = {{"board", board}, {"verdict", analysis.Verdict}};
    if (analysis.Refused())
        object["refused"] = analysis.Refusal;
    object["mates_in_one"] = UciList(analysis.MatesInOne);
    object["keys"] = keys;
    object["tries"] = tries;
    object["set_play"] = VariationsJson(analysis.SetPlay);
    object["ms"] = analysis.Milliseconds;
    // Invalid UTF-8 in a board string as given is replaced, not raised.
    return object.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace workbench
