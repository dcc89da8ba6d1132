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
    return position.GivesCheck(chess::White) && !chess::HasProblemMove(position, rights);
}

// White to move: White's mates in one, all of them or (firstOnly) the first.
std::vector<TAnalysisMove> MatesInOne(TPosition& position, const TRights& rights, bool firstOnly)
{
    std::vector<TAnalysisMove> mates;
    for (const TMoveFields& move : MovesOf(position, rights)) {
        const TPlayed played(position, move);
        if (BlackMated(position, chess::RightsAfter(rights, move))) {
            mates.push_back(AnalysisMove(move));
            if (firstOnly)
                break;
        }
    }
    return mates;
}

bool HasMateInOne(TPosition& position, const TRights& rights)
{
    return !MatesInOne(position, rights, true).empty();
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
// mate in one, stopping once more than limit are found.
std::vector<TAnalysisMove> Escapes(TPosition& position, const TRights& rights, const std::vector<TMoveFields>& replies,
                                   size_t limit)
{
    std::vector<TAnalysisMove> escapes;
    for (const TMoveFields& reply : replies) {
        const TPlayed played(position, reply);
        if (!HasMateInOne(position, chess::RightsAfter(rights, reply))) {
            escapes.push_back(AnalysisMove(reply));
            if (escapes.size() > limit)
                break;
        }
    }
    return escapes;
}

// White's first moves: mates in one, keys and tries, in generation order.
void AnalyseFirstMoves(TPosition& position, const TRights& rights, int tryLimit, const std::atomic<bool>* stop,
                       TAnalysis& analysis)
{
    for (const TMoveFields& move : MovesOf(position, rights)) {
        if (stop && stop->load()) {
            analysis.Stopped = true;
            return;
        }
        const TPlayed played(position, move);
        const TRights after = chess::RightsAfter(rights, move);
        const bool check = position.GivesCheck(chess::White);
        const std::vector<TMoveFields> replies = MovesOf(position, after);
        // No reply: a mate in one, or stalemate, which is neither key nor try.
        if (replies.empty()) {
            if (check)
                analysis.MatesInOne.push_back(AnalysisMove(move));
            continue;
        }
        const std::vector<TAnalysisMove> escapes = Escapes(position, after, replies, static_cast<size_t>(tryLimit));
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

TAnalysis Analyse(const TPosition& diagram, const TRights& rights, int tryLimit, const std::atomic<bool>* stop,
                  const std::string& verdict)
{
    const auto start = std::chrono::steady_clock::now();
    TAnalysis analysis;
    analysis.Verdict = verdict;
    if (!IsRefusedVerdict(verdict)) {
        TPosition position = diagram;
        position.SetSideToMove(chess::White);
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
    return verdict != kMateInTwo && verdict != kMateInOne && verdict != kNoMateInTwo && verdict != kBlackMates;
}

TAnalysis AnalyseProblem(const TPosition& diagram, const TRights& rights, int tryLimit, const std::atomic<bool>* stop)
{
    return Analyse(diagram, rights, tryLimit, stop, EngineVerdict(diagram.ToString()));
}

TAnalysis AnalyseBoard(const std::string& board, int tryLimit, const std::atomic<bool>* stop)
{
    const std::string verdict = EngineVerdict(board);
    if (IsRefusedVerdict(verdict))
        return TAnalysis{verdict, {}, {}, {}, {}, false, 0};
    TPosition position;
    position.SetFromString("bianco", board);
    return Analyse(position, chess::RightsFromPlacement(position), tryLimit, stop, verdict);
}

bool DiffersFromEngine(const TAnalysis& analysis)
{
    if (IsRefusedVerdict(analysis.Verdict) || analysis.Stopped)
        return false;
    const bool mateInOne = !analysis.MatesInOne.empty();
    const bool mateInTwo = !mateInOne && !analysis.Keys.empty();
    return mateInOne != (analysis.Verdict == kMateInOne) || mateInTwo != (analysis.Verdict == kMateInTwo);
}

}  // namespace workbench
