// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolutionTreeU.h"

#include <algorithm>

#include "ExportTextU.h"
#include "HelpSolver.h"
#include "InternalEngine.h"
#include "MoveU.h"
#include "SolutionTextU.h"

namespace workbench {

namespace {

std::string MoveText(const TSolutionMove& move, TPieceNotation pieces)
{
    // Goes through the engine's text of the move, which AlgebraicMove then rewrites with the piece
    // letters or signs asked for.
    return AlgebraicMove(EngineTextOfMove(move.Fields), pieces);
}

// "2.Tb8-h8#", "1...Rh1-h2": White's move number n, Black's answer to it.
std::string WhiteText(int number, const TSolutionMove& move, bool check, bool ends, TPieceNotation pieces)
{
    // A move that ends the play shows "#" even when check is also set.
    return std::to_string(number) + "." + MoveText(move, pieces) + (ends ? "#" : check ? "+" : "");
}

std::string BlackText(int number, const TDefence& defence, TPieceNotation pieces)
{
    return std::to_string(number) + "..." + MoveText(defence.Move, pieces) + (defence.Mate ? "#" : "");
}

// Takes the list by value and returns the longer copy, so the caller's moves stay as they were.
// Sibling lines can thus start from the same list without seeing one another's moves.
std::vector<TSolutionMove> Then(std::vector<TSolutionMove> moves, const TSolutionMove& move)
{
    moves.push_back(move);
    return moves;
}

// Declared ahead because DefenceLine and AttackLine build the tree by calling each other. In both,
// before holds the moves that lead to this line, and blackFirst is handed down unchanged, since it
// tells who plays the first of those moves.
TSolutionLine AttackLine(const TAttack& attack, int number, const std::vector<TSolutionMove>& before, bool key,
                         bool blackFirst, TPieceNotation pieces);

// A defence at Black's move number, after the moves before it.
TSolutionLine DefenceLine(const TDefence& defence, int number, const std::vector<TSolutionMove>& before,
                          bool blackFirst, TPieceNotation pieces)
{
    TSolutionLine line{BlackText(number, defence, pieces), Then(before, defence.Move), blackFirst, defence.Dual(), {}};
    // True also when there are no continuations, which is why the first one is looked at below
    // only after a test for an empty list.
    const bool allEnd = std::all_of(defence.Continuations.begin(), defence.Continuations.end(),
                                    [](const TAttack& attack) { return attack.Ends(); });
    if (allEnd) {
        for (const TAttack& attack : defence.Continuations)
            line.Text += " " + WhiteText(number + 1, attack.Move, attack.Check, true, pieces);
        // The text names all the ending moves, but a line can play just one, so Moves takes the
        // first. With two mates after 1...X the text shows both and Moves ends with the first
        // mate.
        if (!defence.Continuations.empty())
            line.Moves.push_back(defence.Continuations.front().Move);
    } else {
        // line.Moves already includes this defence, so the lines below carry the full play from
        // the diagram.
        for (const TAttack& attack : defence.Continuations)
            line.Below.push_back(AttackLine(attack, number + 1, line.Moves, false, blackFirst, pieces));
    }
    // Added last, so that the mark stands behind the mates when they share the line.
    if (line.Marked)
        line.Text += " (duale)";
    return line;
}

TSolutionLine AttackLine(const TAttack& attack, int number, const std::vector<TSolutionMove>& before, bool key,
                         bool blackFirst, TPieceNotation pieces)
{
    // The key's "!" follows any "+" or "#". Moves ends with this attack's move, and the replies
    // below are built on that list.
    TSolutionLine line{WhiteText(number, attack.Move, attack.Check, attack.Ends(), pieces) + (key ? "!" : ""),
                       Then(before, attack.Move), blackFirst, false, {}};
    if (!attack.Threats.empty()) {
        line.Text += " minaccia:";
        // The threat is White's next move, hence number + 1. It is marked as ending the play when
        // it is one move long; a check is not shown for a threat.
        for (const TSolutionMove& threat : attack.Threats)
            line.Text += " " + WhiteText(number + 1, threat, false, attack.ThreatLength == 1, pieces);
        // A threat of more than one move says how many.
        if (attack.ThreatLength > 1)
            line.Text += " (in " + std::to_string(attack.ThreatLength) + ")";
    } else if (!attack.Check && !attack.Ends()) {
        // Reached with no threat to show, for a move that neither checks nor ends the play.
        line.Text += " blocco";
    }
    std::string nonDefences;
    // Points into attack.Defences, which is not changed here, so it stays valid after the loop.
    const TDefence* firstNonDefence = nullptr;
    for (const TDefence& defence : attack.Defences) {
        if (defence.NonDefence) {
            nonDefences += " " + BlackText(number, defence, pieces);
            // Keeps the first one found and ignores the later ones, whose moves appear in the text
            // only.
            firstNonDefence = firstNonDefence != nullptr ? firstNonDefence : &defence;
        } else {
            line.Below.push_back(DefenceLine(defence, number, line.Moves, blackFirst, pieces));
        }
    }
    // The line of the non-defences plays the first of them and White's
    // move after it, as every other line plays its own.
    if (firstNonDefence != nullptr) {
        // For a key this gives three moves: the key, the first non-defence and White's first
        // continuation, or two when there is no continuation.
        std::vector<TSolutionMove> moves = Then(line.Moves, firstNonDefence->Move);
        if (!firstNonDefence->Continuations.empty())
            moves.push_back(firstNonDefence->Continuations.front().Move);
        line.Below.push_back({"non difese:" + nonDefences, moves, blackFirst, false, {}});
    }
    return line;
}

}  // namespace

std::string EngineTextOfMove(const chess::TMoveFields& move)
{
    chess::TMove engineMove;
    // Assigns just the part that TMove inherits from TMoveFields; whatever else it holds keeps its
    // value from construction.
    static_cast<chess::TMoveFields&>(engineMove) = move;
    return engineMove.ToString();
}

bool DiffersFromEngine(const TSolution& solution, const std::string& verdict)
{
    // The engine's verdict speaks of a mate in two, so other stipulations are not compared, nor is
    // a result that was refused or left incomplete.
    if (solution.Stipulation != kDirectMateInTwo || solution.Refused() || solution.Stopped)
        return false;
    const bool mateInOne = !solution.MatesInOne.empty();
    // A mate in one takes precedence, so keys found beside it do not count as a mate in two. If
    // the verdict is kMateInTwo and both lists are empty, false meets true and the result differs.
    const bool mateInTwo = !mateInOne && !solution.Keys.empty();
    return mateInOne != (verdict == kMateInOne) || mateInTwo != (verdict == kMateInTwo);
}

namespace {

// A helpmate's line, and below it each of its half-moves on a row of its
// own showing the position it leads to, so that the arrow keys step
// through the play: "1.Re7-f6", "1...d7-d8=D", ... the last marked "#".
TSolutionLine HelpLine(const std::vector<TSolutionMove>& line, bool dual, TPieceNotation pieces)
{
    // The mating half-move is White's, so an even count means that Black began.
    const bool blackFirst = line.size() % 2 == 0;
    TSolutionLine shown{HelpSolutionText(line, pieces) + (dual ? " (duale)" : ""), line, blackFirst, dual, {}};
    for (size_t i = 0; i < line.size(); ++i) {
        // Counted in pairs of Black's move and White's reply; a play that
        // White begins has White's first move alone.
        const size_t fromPair = blackFirst ? i : i + 1;
        // With three half-moves fromPair runs 1, 2, 3 and the numbers are 1, 2, 2: the rows begin
        // "1...", "2." and "2...". Unlike in the paired line, White's reply has its number
        // repeated, because it stands on its own row.
        const int number = static_cast<int>(fromPair / 2) + 1;
        const bool blackMove = fromPair % 2 == 0;
        std::string text = std::to_string(number) + (blackMove ? "." : "...") + MoveText(line[i], pieces);
        if (i + 1 == line.size())
            text += "#";
        // The row holds the first i + 1 half-moves, so row 0 has one move and the last row the
        // whole solution.
        shown.Below.push_back({text, {line.begin(), line.begin() + static_cast<long>(i) + 1}, blackFirst, false, {}});
    }
    return shown;
}

// The set play, the count, then every solution, duals marked.
std::vector<TSolutionLine> HelpTree(const TSolution& solution, TPieceNotation pieces)
{
    std::vector<TSolutionLine> lines;
    if (!solution.HelpSetPlay.empty()) {
        // A heading without moves; the lines of the set play hang below it and are not marked as
        // duals.
        TSolutionLine setPlay{"gioco apparente:", {}, false, false, {}};
        for (const std::vector<TSolutionMove>& line : solution.HelpSetPlay)
            setPlay.Below.push_back(HelpLine(line, false, pieces));
        lines.push_back(std::move(setPlay));
    }
    const size_t count = solution.HelpLines.size();
    lines.push_back({count == 0   ? std::string("nessuna soluzione")
                     : count == 1 ? std::string("1 soluzione")
                                  : std::to_string(count) + " soluzioni",
                     {}, false, false, {}});
    // Read with the same index as HelpLines, so there must be a flag for each solution.
    const std::vector<bool> duals = HelpDuals(solution.HelpLines);
    for (size_t i = 0; i < count; ++i)
        lines.push_back(HelpLine(solution.HelpLines[i], duals[i], pieces));
    if (solution.Stopped)
        lines.push_back({"analisi interrotta", {}, false, false, {}});
    return lines;
}

}  // namespace

std::vector<TSolutionLine> SolutionTree(const TSolution& solution, TPieceNotation pieces)
{
    if (solution.Refused())
        return {{RefusalText(solution.Refusal), {}, false, false, {}}};
    if (solution.Stipulation.Play == TPlay::Help)
        return HelpTree(solution, pieces);
    std::vector<TSolutionLine> lines;
    if (!solution.SetPlay.empty()) {
        // True here and for all the lines below, as the set play starts with Black's move from the
        // diagram and no White move stands before it.
        TSolutionLine setPlay{"gioco apparente:", {}, true, false, {}};
        for (const TDefence& defence : solution.SetPlay)
            setPlay.Below.push_back(DefenceLine(defence, 1, {}, true, pieces));
        lines.push_back(std::move(setPlay));
    }
    // The mate is known, so check is passed as false and "#" is written.
    for (const TSolutionMove& mate : solution.MatesInOne)
        lines.push_back({WhiteText(1, mate, false, true, pieces), {mate}, false, false, {}});
    if (solution.Keys.size() > 1)
        lines.push_back({"cotto: " + std::to_string(solution.Keys.size()) + " chiavi", {}, false, true, {}});
    // Starts from an empty list of moves with White to begin; AttackLine fills in the whole tree
    // below the key.
    for (const TAttack& key : solution.Keys)
        lines.push_back(AttackLine(key, 1, {}, true, false, pieces));
    if (solution.Keys.empty() && solution.MatesInOne.empty())
        lines.push_back({"nessuna chiave", {}, false, false, {}});
    for (const TTry& attempt : solution.Tries) {
        std::string text = WhiteText(1, attempt.Move, attempt.Check, false, pieces) + "? ma";
        for (const TSolutionMove& refutation : attempt.Refutations)
            text += " 1..." + MoveText(refutation, pieces) + "!";
        // As in the other lines that list several answers, the text names all the refutations
        // while the moves play the try and the first of them.
        std::vector<TSolutionMove> moves{attempt.Move};
        if (!attempt.Refutations.empty())
            moves.push_back(attempt.Refutations.front());
        lines.push_back({text, moves, false, false, {}});
    }
    if (solution.Stopped)
        lines.push_back({"analisi interrotta", {}, false, false, {}});
    return lines;
}

namespace {

void AddTreeLines(const std::vector<TSolutionLine>& lines, size_t depth, std::vector<std::string>& texts)
{
    for (const TSolutionLine& line : lines) {
        // The top two levels share the left margin, so a key and its replies line up; depth 2 is
        // indented by 2 spaces and depth 3 by 4. The test also keeps depth - 1 from wrapping round
        // at depth 0, as size_t is unsigned.
        texts.push_back(std::string(depth > 1 ? 2 * (depth - 1) : 0, ' ') + line.Text);
        // Going down before the next sibling puts a line's whole subtree directly beneath it.
        AddTreeLines(line.Below, depth + 1, texts);
    }
}

}  // namespace

std::vector<std::string> TreeLines(const std::vector<TSolutionLine>& tree)
{
    std::vector<std::string> texts;
    AddTreeLines(tree, 0, texts);
    return texts;
}

}  // namespace workbench
