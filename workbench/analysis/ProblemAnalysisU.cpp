// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProblemAnalysisU.h"

#include <algorithm>
#include <chrono>

#include "InternalEngine.h"
#include "MoveU.h"

namespace workbench {

namespace {

using chess::TMoveFields;
using chess::TPosition;
using chess::TRights;

// Plays a move of the analysis for as long as it lives.
class TPlayed {
public:
    TPlayed(TPosition& position, const TMoveFields& fields) : FPosition(position)
    {
        static_cast<TMoveFields&>(FMove) = fields;
        FPosition.DoChessMove(FMove);
    }
    ~TPlayed() { FPosition.UndoChessMove(FMove); }
    TPlayed(const TPlayed&) = delete;
    TPlayed& operator=(const TPlayed&) = delete;

private:
    TPosition& FPosition;
    chess::TMove FMove;
};

TAnalysisMove AnalysisMove(const TMoveFields& fields)
{
    return {chess::UciText(fields), fields};
}

std::vector<TMoveFields> MovesOf(TPosition& position, const TRights& rights)
{
    std::vector<TMoveFields> moves;
    chess::GenerateProblemMoves(position, rights, moves);
    return moves;
}

// White has just moved: Black, to move, is mated.
bool BlackMated(TPosition& position, const TRights& rights)
{
    return chess::SideToMoveInCheck(position) && !chess::HasProblemMove(position, rights);
}

// White to move: White's mates in one, all of them or (firstOnly) the first.
std::vector<TAnalysisMove> MatesInOne(TPosition& position, const TRights& rights, bool firstOnly)
{
    std::vector<TAnalysisMove> mates;
    for (const TMoveFields& move : MovesOf(position, rights)) {
        if (!chess::MayGiveCheck(position, move))
            continue;
        const TPlayed played(position, move);
        if (BlackMated(position, chess::RightsAfter(rights, move))) {
            mates.push_back(AnalysisMove(move));
            if (firstOnly)
                break;
        }
    }
    return mates;
}

// The same move: same squares, same promotion.
bool SameMove(const TMoveFields& a, const TMoveFields& b)
{
    return a.FromSq == b.FromSq && a.ToSq == b.ToSq && a.Castling == b.Castling && a.Promotion == b.Promotion
           && (!a.Promotion || a.PromotionKind == b.PromotionKind);
}

// What the last tests found: a move that mates or refutes once often does
// so again after another move, and is tried first where only whether there
// is one counts.
struct THints {
    TMoveFields Mate;
    TMoveFields Refutation;
};

// The move of moves that is the same as hint, or moves.end().
std::vector<TMoveFields>::const_iterator Find(const std::vector<TMoveFields>& moves, const TMoveFields& hint)
{
    if (!hint.Valid)
        return moves.end();
    return std::find_if(moves.begin(), moves.end(), [&hint](const TMoveFields& m) { return SameMove(m, hint); });
}

// White to move: whether White mates in one, the last mate found tried first.
bool HasMateInOne(TPosition& position, const TRights& rights, THints& hints)
{
    const std::vector<TMoveFields> moves = MovesOf(position, rights);
    const auto mates = [&](const TMoveFields& move) {
        if (!chess::MayGiveCheck(position, move))
            return false;
        const TPlayed played(position, move);
        return BlackMated(position, chess::RightsAfter(rights, move));
    };
    const auto hinted = Find(moves, hints.Mate);
    if (hinted != moves.end() && mates(*hinted))
        return true;
    for (auto move = moves.begin(); move != moves.end(); ++move) {
        if (move != hinted && mates(*move)) {
            hints.Mate = *move;
            return true;
        }
    }
    return false;
}

// Black to move: each Black move with White's mates after it; only the
// moves White mates after when matedOnly.
std::vector<TVariation> Variations(TPosition& position, const TRights& rights, bool matedOnly)
{
    std::vector<TVariation> variations;
    for (const TMoveFields& move : MovesOf(position, rights)) {
        const TPlayed played(position, move);
        TVariation variation{AnalysisMove(move), MatesInOne(position, chess::RightsAfter(rights, move), false), false};
        if (!matedOnly || !variation.Mates.empty())
            variations.push_back(std::move(variation));
    }
    return variations;
}

bool Contains(const std::vector<TAnalysisMove>& moves, const std::string& uci)
{
    return std::any_of(moves.begin(), moves.end(), [&uci](const TAnalysisMove& m) { return m.Uci == uci; });
}

// White to move again after the key, Black passing.
std::vector<TAnalysisMove> Threats(const TPosition& afterKey, const TRights& rights)
{
    TPosition passed = afterKey;
    passed.SetSideToMove(chess::White);
    return MatesInOne(passed, chess::RightsAfterPass(rights), false);
}

TKey KeyOf(TPosition& position, const TRights& rights, const TMoveFields& move, bool check)
{
    TKey key{AnalysisMove(move), check, {}, {}};
    if (!check)
        key.Threats = Threats(position, rights);
    key.Variations = Variations(position, rights, false);
    for (TVariation& variation : key.Variations)
        variation.NonDefence = std::any_of(variation.Mates.begin(), variation.Mates.end(),
                                           [&key](const TAnalysisMove& m) { return Contains(key.Threats, m.Uci); });
    return key;
}

// After White's first move, Black to move: the Black replies that escape
// mate in one, in generation order; once more than limit are found the
// search stops, and the list then says only that there are more. The last
// refutation found is tried first.
std::vector<TAnalysisMove> Escapes(TPosition& position, const TRights& rights, const std::vector<TMoveFields>& replies,
                                   size_t limit, THints& hints)
{
    std::vector<bool> escaped(replies.size(), false);
    size_t found = 0;
    const auto test = [&](size_t i) {
        const TPlayed played(position, replies[i]);
        if (!HasMateInOne(position, chess::RightsAfter(rights, replies[i]), hints)) {
            escaped[i] = true;
            ++found;
        }
    };
    const size_t hinted = static_cast<size_t>(Find(replies, hints.Refutation) - replies.begin());
    if (hinted < replies.size())
        test(hinted);
    for (size_t i = 0; i < replies.size() && found <= limit; ++i) {
        if (i != hinted) {
            test(i);
            if (escaped[i])
                hints.Refutation = replies[i];
        }
    }
    std::vector<TAnalysisMove> escapes;
    for (size_t i = 0; i < replies.size(); ++i)
        if (escaped[i])
            escapes.push_back(AnalysisMove(replies[i]));
    return escapes;
}

// White's first moves: mates in one, keys and tries, in generation order.
void AnalyseFirstMoves(TPosition& position, const TRights& rights, int tryLimit, const std::atomic<bool>* stop,
                       TAnalysis& analysis)
{
    THints hints;
    for (const TMoveFields& move : MovesOf(position, rights)) {
        if (stop && stop->load()) {
            analysis.Stopped = true;
            return;
        }
        const TPlayed played(position, move);
        const TRights after = chess::RightsAfter(rights, move);
        const bool check = chess::SideToMoveInCheck(position);
        const std::vector<TMoveFields> replies = MovesOf(position, after);
        // No reply: a mate in one, or stalemate, which is neither key nor try.
        if (replies.empty()) {
            if (check)
                analysis.MatesInOne.push_back(AnalysisMove(move));
            continue;
        }
        const std::vector<TAnalysisMove> escapes = Escapes(position, after, replies, static_cast<size_t>(tryLimit), hints);
        if (escapes.empty())
            analysis.Keys.push_back(KeyOf(position, after, move, check));
        else if (escapes.size() <= static_cast<size_t>(tryLimit))
            analysis.Tries.push_back({AnalysisMove(move), check, escapes});
    }
}

// The result phrase of the engine's answer for the board.
std::string EngineVerdict(const std::string& board)
{
    const std::string answer = AnswerOrError("alfabeta,n,n", board);
    return answer.substr(0, answer.find(','));
}

// Why the diagram, White to move, is not analysed; empty when it is.
std::string RefusalOf(const TPosition& diagram, const std::string& verdict)
{
    // Whatever the engine answers, no game reaches a position where the
    // side that has just moved could take the king.
    if (diagram.IsValid() && diagram.GivesCheck(chess::White))
        return kBlackInCheck;
    return IsRefusedVerdict(verdict) ? verdict : std::string();
}

TAnalysis Analyse(const TPosition& diagram, const TRights& rights, int tryLimit, const std::atomic<bool>* stop,
                  const std::string& verdict)
{
    const auto start = std::chrono::steady_clock::now();
    TAnalysis analysis;
    analysis.Verdict = verdict;
    TPosition position = diagram;
    position.SetSideToMove(chess::White);
    analysis.Refusal = RefusalOf(position, verdict);
    if (!analysis.Refused()) {
        AnalyseFirstMoves(position, rights, std::clamp(tryLimit, 1, kMostRefutations), stop, analysis);
        // Set play: Black moves first, when White is not in check.
        if (!analysis.Stopped && !position.GivesCheck(chess::Black)) {
            position.SetSideToMove(chess::Black);
            analysis.SetPlay = Variations(position, chess::RightsAfterPass(rights), true);
        }
    }
    analysis.Milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return analysis;
}

}  // namespace

bool IsRefusedVerdict(const std::string& verdict)
{
    return verdict != kMateInTwo && verdict != kMateInOne && verdict != kNoMateInTwo && verdict != kBlackMates
           && verdict != kStalemate && verdict != kWhiteCheckmated;
}

TAnalysis AnalyseProblem(const TPosition& diagram, const TRights& rights, int tryLimit, const std::atomic<bool>* stop)
{
    return Analyse(diagram, rights, tryLimit, stop, EngineVerdict(diagram.ToString()));
}

TAnalysis AnalyseBoard(const std::string& board, int tryLimit, const std::atomic<bool>* stop,
                       const TRights* rights)
{
    const std::string verdict = EngineVerdict(board);
    TPosition position;
    // A board the engine cannot even read is refused with its verdict.
    if (!position.ParseSide("bianco") || !position.ParseBoard(board)) {
        TAnalysis refused;
        refused.Verdict = verdict;
        refused.Refusal = verdict;
        return refused;
    }
    return Analyse(position, rights != nullptr ? *rights : chess::RightsFromPlacement(position), tryLimit, stop,
                   verdict);
}

bool DiffersFromEngine(const TAnalysis& analysis)
{
    if (analysis.Refused() || analysis.Stopped)
        return false;
    const bool mateInOne = !analysis.MatesInOne.empty();
    const bool mateInTwo = !mateInOne && !analysis.Keys.empty();
    return mateInOne != (analysis.Verdict == kMateInOne) || mateInTwo != (analysis.Verdict == kMateInTwo);
}

}  // namespace workbench
