// SPDX-License-Identifier: GPL-3.0-or-later
#include "InternalEngine.h"

#include <chrono>
#include <memory>

#include "AlfaBetaU.h"
#include "DebugU.h"
#include "Error.h"
#include "MoveU.h"
#include "ParseStringU.h"
#include "PositionU.h"

namespace workbench {

namespace {

// The full search: White, Black, White.
constexpr int32_t kMateInTwoDepth = 3;

// A valid side has at most 16 pieces, but a board string of an engine
// request may hold hundreds of thousands, and the terminal test that comes
// before the validity test costs time growing with the square of their
// number: such a side is not legal at once.
constexpr int32_t kMostPiecesTested = 32;

bool HasTooManyPieces(const chess::TPosition& position)
{
    return position.WhitePieces().Count() > kMostPiecesTested || position.BlackPieces().Count() > kMostPiecesTested;
}

}  // namespace

bool IsYes(const std::string& text)
{
    return text == "y";
}

TEngineRequest ParseEngineRequest(const std::string& request)
{
    const std::vector<std::string> fields = searchcore::ParseString(request, ',');
    if (fields.size() != 3)
        throw searchcore::Error("topic malformato");
    return {searchcore::AlgorithmOf(fields[0]), IsYes(fields[1]), IsYes(fields[2])};
}

void ListReplies(uint8_t algorithm, searchcore::TAbstractDebug& trace, int32_t depth,
                 searchcore::TAbstractPosition& position, searchcore::TMovesList& replies)
{
    const int32_t d = depth - 1;
    if (d < 0 || !position.IsValid())
        return;
    trace.Open();
    try {
        replies.clear();
        const std::unique_ptr<searchcore::TAbstractMove> reply = position.NewMove();
        reply->First(position);
        for (bool more = reply->IsValid(); more; more = reply->Next(position)) {
            position.DoMove(*reply);
            const std::unique_ptr<searchcore::TAbstractMove> answer = position.NewMove();
            int32_t value = 0;
            searchcore::FindBestMove(algorithm, trace, d, position, *answer, value);
            replies.push_back(reply->ToString());
            replies.push_back(answer->ToString());
            position.UndoMove(*reply);
        }
    } catch (...) {
        trace.Close();
        throw;
    }
    trace.Close();
}

std::string AnswerOrError(const std::string& request, const std::string& board)
{
    try {
        std::string answer;
        ProcessRequest(request, board, 0, nullptr, answer);
        return answer;
    } catch (const std::exception& e) {
        return e.what();
    }
}

void ProcessRequest(const std::string& request, const std::string& board, uint8_t traceLevel,
                    searchcore::TStrings* traceList, std::string& answer)
{
    // 1. The request: algorithm, time wanted, details wanted.
    const auto [algorithm, times, details] = ParseEngineRequest(request);

    // 2. The position, the key move, a spare move for the one-move test, the trace.
    chess::TPosition position;
    const std::unique_ptr<searchcore::TAbstractMove> keyMove = position.NewMove();
    const std::unique_ptr<searchcore::TAbstractMove> spareMove = position.NewMove();
    const std::unique_ptr<searchcore::TDebug> trace = searchcore::MakeTrace(traceLevel, traceList);

    // 3. White to move on the given board.
    try {
        position.SetFromString("bianco", board);
    } catch (...) {
        answer = kEmptyBoard;
        return;
    }

    // 4. Whatever the rules raise from here on becomes a phrase.
    std::string phrase;
    std::string keyText;
    long long milliseconds = 0;
    searchcore::TMovesList replies;
    try {
        int32_t value = 0;
        if (HasTooManyPieces(position)) {
            phrase = kIllegalPosition;
        } else if (position.IsTerminal(value)) {
            // White cannot move at all.
            phrase = value == 1 ? kWhiteCheckmated : kStalemate;
        } else {
            // The three-ply search, timed on its own.
            const auto start = std::chrono::steady_clock::now();
            const bool ok = searchcore::FindBestMove(algorithm, *trace, kMateInTwoDepth, position, *keyMove, value);
            const auto stop = std::chrono::steady_clock::now();
            milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(stop - start).count();
            keyText = keyMove->ToString();
            if (!ok) {
                phrase = kIllegalPosition;
            } else if (value == 1) {
                // A mate: in one, or else in two with every Black reply.
                int32_t oneMoveValue = 0;
                searchcore::FindBestMove(algorithm, *trace, 1, position, *spareMove, oneMoveValue);
                if (oneMoveValue == 1) {
                    phrase = kMateInOne;
                } else {
                    phrase = kMateInTwo;
                    if (details) {
                        position.DoMove(*keyMove);
                        ListReplies(algorithm, *trace, 2, position, replies);
                    }
                }
            } else if (value == -1) {
                phrase = kBlackMates;
            } else {
                phrase = kNoMateInTwo;
            }
        }
    } catch (...) {
        phrase = kRulesFailed;
    }

    // 5. The answer string.
    std::string text = phrase;
    const auto addField = [&text](const std::string& field) { text.append(",").append(field); };
    if (phrase == kMateInOne) {
        addField(keyText);
    } else if (phrase == kMateInTwo) {
        addField(keyText);
        if (times)
            addField(std::to_string(milliseconds));
        if (details)
            for (const std::string& field : replies)
                addField(field);
    }
    answer = text;
}

}  // namespace workbench
