// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolutionTextU.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "AnalysisTextU.h"
#include "HelpSolver.h"

namespace workbench {

namespace {

using nlohmann::ordered_json;

std::string MoveText(const TSolutionMove& move)
{
    // Uses the default piece notation of AnalysisMoveText. The helpmate lines, which must follow a
    // notation the caller picks, pass theirs explicitly and do not come through here.
    return AnalysisMoveText(move.Fields);
}

std::string WhiteMove(int number, const TSolutionMove& move)
{
    return std::to_string(number) + "." + MoveText(move);
}

std::string BlackMove(int number, const TSolutionMove& move)
{
    // Black's reply carries the number of the White move before it, so "1..." answers "1." and the
    // count goes up only when White moves again.
    return std::to_string(number) + "..." + MoveText(move);
}

// White's move ends the play: Black is mated by it.
bool MatesAtOnce(const TAttack& attack, TPlay play)
{
    // Both conditions are needed: in a selfmate or reflexmate White's last move also ends the
    // attack, but the mate is then Black's and White's move must not get the "#".
    return play == TPlay::Direct && attack.Ends();
}

// White's last move of a selfmate or reflexmate: every reply left mates.
bool LeavesOnlyMates(const TAttack& attack)
{
    // The test for an empty list comes first because all_of is true of no elements; without it a
    // key with a threat and no listed replies would be taken for a last selfmate move and lose its
    // threat text.
    return !attack.Defences.empty()
           && std::all_of(attack.Defences.begin(), attack.Defences.end(), [](const TDefence& d) { return d.Mate; });
}

// "2.Dd5+", "2.Dd5#": the move and what it gives.
std::string Head(const TAttack& attack, int number, TPlay play)
{
    // Mate is looked at before check, so a mating move shows "#" in place of "+", never both.
    return WhiteMove(number, attack.Move) + (MatesAtOnce(attack, play) ? "#" : attack.Check ? "+" : "");
}

// Collects the column line by line in printing order. Attack writes a White move, Defences sorts
// the replies to it, and Defence writes one reply and calls Attack again for White's longer
// continuations. Through this recursion number is White's move number, raised by one when White
// moves again, while depth drives the indent alone.
class TColumn {
public:
    explicit TColumn(TPlay play) : FPlay(play) {}

    // Two spaces for each level. Depth must not be negative, as the product is converted to an
    // unsigned length.
    void Line(int depth, const std::string& text) { FLines.push_back(std::string(2 * depth, ' ') + text); }

    // "2.Dd4# 2.Dd6#" or, for a longer threat, "2.Dd4 2.Dd6 (in 2)".
    std::string Threat(const TAttack& attack, int number) const
    {
        // Here number is that of the threatened move itself, so Attack passes its own number plus
        // one. The "#" is left out for longer threats and for play other than direct, where the
        // threatened move does not itself mate.
        std::string text;
        for (const TSolutionMove& move : attack.Threats)
            text += (text.empty() ? "" : " ") + WhiteMove(number, move)
                    + (attack.ThreatLength == 1 && FPlay == TPlay::Direct ? "#" : "");
        if (attack.ThreatLength > 1)
            text += " (in " + std::to_string(attack.ThreatLength) + ")";
        return text;
    }

    // The replies of a last White move of a selfmate: "2...Df1#".
    std::string Mates(const TAttack& attack, int number) const
    {
        std::string text;
        for (const TDefence& defence : attack.Defences)
            text += " " + BlackMove(number, defence.Move) + "#";
        return text;
    }

    // A White move at depth, head being its text so far (move and marks).
    void Attack(const TAttack& attack, std::string head, int number, int depth)
    {
        // This must come before the threat and "blocco" marks: when all the replies mate, the line
        // holds the move and those mates and nothing else.
        if (LeavesOnlyMates(attack)) {
            Line(depth, head + Mates(attack, number));
            return;
        }
        // A move with neither threat, check nor mate is a waiting move, but "blocco" is written
        // for the key alone, at depth 0. Deeper waiting moves are printed bare.
        if (!attack.Threats.empty())
            head += " minaccia: " + Threat(attack, number + 1);
        else if (!attack.Check && !attack.Ends() && depth == 0)
            head += " blocco";
        Line(depth, head);
        Defences(attack, number, depth);
    }

    // The replies to a White move, at depth; the key's at the key's depth,
    // as a two-mover prints them.
    void Defences(const TAttack& attack, int number, int depth)
    {
        // The key at depth 0 has its replies at depth 0 too; White's continuations then stand at
        // depth 1, the replies to those at 2, and the next continuations at 3. In spaces that is
        // 0, 0, 2, 4 and 6.
        const int below = depth == 0 ? 0 : depth + 1;
        std::string nonDefences;
        for (const TDefence& defence : attack.Defences) {
            if (defence.NonDefence)
                nonDefences += " " + BlackMove(number, defence.Move);
            else
                Defence(defence, number, below);
        }
        // Written after the loop, so the gathered non-defences come below the real defences
        // wherever they stood in the list. Their continuations are not printed.
        if (!nonDefences.empty())
            Line(below, "non difese:" + nonDefences);
    }

    void Defence(const TDefence& defence, int number, int depth)
    {
        // A reply ends in one of three ways: Black's own mate, White's mates kept on the same
        // line, or a subtree below it.
        std::string head = BlackMove(number, defence.Move);
        if (defence.Mate) {
            Line(depth, head + "#");
            return;
        }
        const std::string marks =
            std::string(defence.Dual() ? " (duale)" : "") + (defence.Short ? " (corta)" : "");
        // One continuation that does not mate is enough to send all of them to lines of their own,
        // the mating ones included. With no continuations the test is true and the reply stands
        // alone with its marks.
        const bool allMate = std::all_of(defence.Continuations.begin(), defence.Continuations.end(),
                                         [this](const TAttack& c) { return MatesAtOnce(c, FPlay); });
        if (allMate) {
            for (const TAttack& mate : defence.Continuations)
                head += " " + WhiteMove(number + 1, mate.Move) + "#";
            Line(depth, head + marks);
            return;
        }
        // The marks belong to the defence, so they are written on its line before the
        // continuations go below it, one level deeper and one move number higher.
        Line(depth, head + marks);
        for (const TAttack& continuation : defence.Continuations)
            Attack(continuation, Head(continuation, number + 1, FPlay), number + 1, depth + 1);
    }

    // Moves the lines out, so it has to be the last call on the column.
    std::vector<std::string> Take() { return std::move(FLines); }

private:
    // Fixed for the whole column; it decides whether a final White move or a threat is written as
    // mate.
    TPlay FPlay;
    std::vector<std::string> FLines;
};

// An empty list gives an empty JSON array, not null, so readers can go through the member without
// testing it.
ordered_json UciList(const std::vector<TSolutionMove>& moves)
{
    ordered_json list = ordered_json::array();
    for (const TSolutionMove& move : moves)
        list.push_back(move.Uci);
    return list;
}

// Declared ahead because AttackJson and DefenceJson call each other, by way of DefencesJson, down
// the tree.
ordered_json AttackJson(const TAttack& attack, TPlay play, bool withLength);

ordered_json DefenceJson(const TDefence& defence, TPlay play)
{
    // A braced list whose elements are all pairs beginning with a string becomes a JSON object,
    // not an array.
    if (defence.Mate)
        return {{"defence", defence.Move.Uci}, {"mate", true}};
    // The same split as in TColumn::Defence, so the column and the JSON agree on which replies end
    // the play. A reply with no continuations passes it and gives "mates": [].
    const bool allMate = std::all_of(defence.Continuations.begin(), defence.Continuations.end(),
                                     [play](const TAttack& c) { return MatesAtOnce(c, play); });
    if (allMate) {
        ordered_json mates = ordered_json::array();
        for (const TAttack& mate : defence.Continuations)
            mates.push_back(mate.Move.Uci);
        return {{"defence", defence.Move.Uci}, {"mates", mates}};
    }
    ordered_json continuations = ordered_json::array();
    // False leaves out "length", which is written for the keys alone.
    for (const TAttack& continuation : defence.Continuations)
        continuations.push_back(AttackJson(continuation, play, false));
    return {{"defence", defence.Move.Uci}, {"continuations", continuations}};
}

ordered_json DefencesJson(const std::vector<TDefence>& defences, TPlay play)
{
    ordered_json list = ordered_json::array();
    for (const TDefence& defence : defences)
        list.push_back(DefenceJson(defence, play));
    return list;
}

ordered_json AttackJson(const TAttack& attack, TPlay play, bool withLength)
{
    // ordered_json keeps the order of insertion, so the members appear in the order they are set
    // here.
    ordered_json object = {{"move", attack.Move.Uci}, {"check", attack.Check}};
    if (withLength)
        object["length"] = attack.Length;
    object["threats"] = UciList(attack.Threats);
    object["variations"] = DefencesJson(attack.Defences, play);
    return object;
}

// A helpmate's line as problem columns write it: Black's and White's moves
// paired under one number ("1.Re5-d5 Cb1-c3 2.Rd5-c4 Tb4-e4#"); a line
// that White begins has White's move alone first ("1...Cb1-c3 2.Rd5-c4
// Tb4-e4#").
std::string HelpLineText(const std::vector<TSolutionMove>& line, TPieceNotation pieces)
{
    const auto move = [pieces](const TSolutionMove& m) { return AnalysisMoveText(m.Fields, pieces); };
    std::string text;
    // White gives the mate, so the last half-move is White's; an odd count means the first is
    // White's as well.
    const bool whiteFirst = line.size() % 2 == 1;
    for (size_t i = 0; i < line.size(); ++i) {
        // Shifting by one when White begins pretends that Black's first move is there but missing.
        // Three half-moves get 1, 2 and 3, so numbers 1, 2 and 2: the first is written "1...", the
        // second "2.", and the third, odd, goes without a number beside it.
        const size_t fromPair = whiteFirst ? i + 1 : i;
        const std::string number = std::to_string(fromPair / 2 + 1);
        if (i == 0 && whiteFirst)
            text += number + "..." + move(line[i]);
        else if (fromPair % 2 == 0)
            text += (text.empty() ? "" : " ") + number + "." + move(line[i]);
        else
            text += " " + move(line[i]);
    }
    return text + "#";
}

std::string SolutionCount(size_t count)
{
    if (count == 0)
        return "nessuna soluzione";
    return count == 1 ? "1 soluzione" : std::to_string(count) + " soluzioni";
}

// The set play when there is any, the count, then each solution on a line
// of its own, the duals marked.
std::vector<std::string> HelpColumn(const TSolution& solution)
{
    std::vector<std::string> lines;
    if (!solution.HelpSetPlay.empty()) {
        lines.push_back("gioco apparente:");
        for (const std::vector<TSolutionMove>& line : solution.HelpSetPlay)
            lines.push_back("  " + HelpLineText(line, TPieceNotation::Letters));
    }
    lines.push_back(SolutionCount(solution.HelpLines.size()));
    // Taken to hold one flag for each solution in the same order, as the loop below reads both
    // with one index. The set play is not checked for duals.
    const std::vector<bool> duals = HelpDuals(solution.HelpLines);
    for (size_t i = 0; i < solution.HelpLines.size(); ++i)
        lines.push_back(HelpLineText(solution.HelpLines[i], TPieceNotation::Letters) + (duals[i] ? " (duale)" : ""));
    // Lines found before the stop are kept, so the count above may be too low when this one
    // follows.
    if (solution.Stopped)
        lines.push_back("analisi interrotta");
    return lines;
}

ordered_json HelpLinesJson(const std::vector<std::vector<TSolutionMove>>& lines)
{
    ordered_json list = ordered_json::array();
    for (const std::vector<TSolutionMove>& line : lines)
        list.push_back(UciList(line));
    return list;
}

std::string HelpJson(const std::string& board, const TSolution& solution, const std::string& verdict)
{
    // There is no "refused" member here: a refused helpmate shows its refusal through the verdict
    // alone.
    const ordered_json object = {{"board", board},
                                 {"stipulation", StipulationText(solution.Stipulation)},
                                 {"verdict", verdict},
                                 {"count", solution.HelpLines.size()},
                                 {"solutions", HelpLinesJson(solution.HelpLines)},
                                 {"set_play", HelpLinesJson(solution.HelpSetPlay)},
                                 {"ms", solution.Milliseconds}};
    // Indent -1 keeps the object on one line, and false leaves accented letters as UTF-8 instead
    // of escaping them. The replace handler stops a malformed board string from throwing.
    return object.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool HasSolution(const TSolution& solution)
{
    // A helpmate's solutions are in HelpLines, so the keys tell nothing about it. For the other
    // plays a mate in one counts as a solution even without a key.
    if (solution.Stipulation.Play == TPlay::Help)
        return !solution.HelpLines.empty();
    return !solution.Keys.empty() || !solution.MatesInOne.empty();
}

}  // namespace

std::string HelpSolutionText(const std::vector<TSolutionMove>& line, TPieceNotation pieces)
{
    return HelpLineText(line, pieces);
}

std::vector<std::string> SolutionColumn(const TSolution& solution)
{
    // Tested before the kind of play, so a refused helpmate also gives its refusal and no count.
    if (solution.Refused())
        return {RefusalText(solution.Refusal)};
    if (solution.Stipulation.Play == TPlay::Help)
        return HelpColumn(solution);
    const TPlay play = solution.Stipulation.Play;
    TColumn column(play);
    if (!solution.SetPlay.empty()) {
        column.Line(0, "gioco apparente:");
        // Black's moves take number 1 as if White had passed: "1...X", then White's answer as move
        // 2. Depth 0 lays them out like the replies to a key.
        for (const TDefence& defence : solution.SetPlay)
            column.Defence(defence, 1, 0);
    }
    for (const TSolutionMove& mate : solution.MatesInOne)
        column.Line(0, WhiteMove(1, mate) + "#");
    if (solution.Cooked())
        column.Line(0, "cotto: " + std::to_string(solution.Keys.size() + solution.MatesInOne.size()) + " chiavi");
    for (const TAttack& key : solution.Keys) {
        // The "!" goes after the check mark, as in "1.Dd5+!". This text is handed to Attack, which
        // adds the threat or "blocco" behind it.
        std::string head = Head(key, 1, play) + "!";
        if (key.Short)
            head += " (corta: in " + std::to_string(key.Length) + ")";
        column.Attack(key, head, 1, 0);
    }
    if (solution.Keys.empty() && solution.MatesInOne.empty())
        column.Line(0, "nessuna chiave");
    for (const TTry& attempt : solution.Tries) {
        std::string line = WhiteMove(1, attempt.Move) + (attempt.Check ? "+" : "") + "? ma";
        for (const TSolutionMove& refutation : attempt.Refutations)
            line += " " + BlackMove(1, refutation) + "!";
        column.Line(0, line);
    }
    if (solution.Stopped)
        column.Line(0, "analisi interrotta");
    return column.Take();
}

std::string SolutionVerdict(const TSolution& solution)
{
    if (solution.Refused())
        return RefusalText(solution.Refusal);
    // Comes before the search for a solution, because empty lists prove nothing when the analysis
    // was cut short. A stopped analysis that had already found a key is reported as interrupted
    // too.
    if (solution.Stopped)
        return "analisi interrotta";
    return HasSolution(solution) ? "ok" : "senza soluzione";
}

std::string SolutionJson(const std::string& board, const TSolution& solution)
{
    return SolutionJson(board, solution, SolutionVerdict(solution));
}

std::string SolutionJson(const std::string& board, const TSolution& solution, const std::string& verdict)
{
    // Helpmates leave here, before the refusal is looked at; their object has other members
    // altogether.
    if (solution.Stipulation.Play == TPlay::Help)
        return HelpJson(board, solution, verdict);
    const TPlay play = solution.Stipulation.Play;
    ordered_json keys = ordered_json::array();
    for (const TAttack& key : solution.Keys)
        keys.push_back(AttackJson(key, play, true));
    ordered_json tries = ordered_json::array();
    for (const TTry& attempt : solution.Tries)
        tries.push_back(
            {{"move", attempt.Move.Uci}, {"check", attempt.Check}, {"refutations", UciList(attempt.Refutations)}});
    ordered_json object = {{"board", board}, {"stipulation", StipulationText(solution.Stipulation)}, {"verdict", verdict}};
    // Set at this point so that "refused" stands right after "verdict" in the output.
    if (solution.Refused())
        object["refused"] = RefusalText(solution.Refusal);
    object["mates_in_one"] = UciList(solution.MatesInOne);
    object["keys"] = keys;
    object["tries"] = tries;
    object["set_play"] = DefencesJson(solution.SetPlay, play);
    object["ms"] = solution.Milliseconds;
    // Invalid UTF-8 in a board string as given is replaced, not raised.
    return object.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace workbench
