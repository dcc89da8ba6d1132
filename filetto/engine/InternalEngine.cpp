// SPDX-License-Identifier: GPL-3.0-or-later
#include "InternalEngine.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>

#include "AlfaBetaU.h"
#include "DebugU.h"
#include "Error.h"
#include "ParseStringU.h"
#include "RegoleU.h"
#include "StrToIntU.h"

namespace filetto {

namespace {

// A negative depth has no limit at all: the search would run every line to
// a full board and fail there, so it is refused before anything is searched.
int32_t DepthOf(const std::string& text)
{
    const int32_t depth = searchcore::StrToInt(text);
    if (depth < 0)
        throw searchcore::Error("Profondità negativa non ammessa: " + std::to_string(depth));
    return depth;
}

}  // namespace

void ProcessRequest(const std::string& request, const std::string& position, int32_t& move, int32_t& value,
                    std::string& timeText, uint8_t debugLevel, searchcore::TStrings* debugLines)
{
    // 1. Algorithm, depth and whether the time is wanted; fields past the
    //    third are ignored, and a third field of any content asks for the time.
    std::array<std::string, 3> fields;
    const int fieldCount = searchcore::ParseString(request, ',', fields);
    const uint8_t algorithm = searchcore::AlgorithmOf(fields[0]);
    int32_t depth = DepthOf(fields[1]);
    const bool timeWanted = fieldCount >= 3;

    // 2. The position, and a trace of the search.
    const std::unique_ptr<searchcore::TDebug> trace = searchcore::MakeTrace(debugLevel, debugLines);
    TPosition root;
    root.SetFromString(position);

    // 3. Never search past the end of the game: a full board is then reached
    //    exactly at depth 0, where it scores as a draw.
    depth = std::min(depth, root.EmptyCount());

    // 4. The search alone is timed.
    std::string bestText;
    int32_t bestValue = 0;
    const auto start = std::chrono::steady_clock::now();
    searchcore::FindBestMoveText(algorithm, *trace, depth, root, bestText, bestValue);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    // 5. An invalid position leaves the move text empty, and its conversion
    //    then fails with the integer error.
    const int32_t bestCell = searchcore::StrToInt(bestText);
    move = bestCell;
    value = bestValue;
    timeText = timeWanted
        ? std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count())
        : std::string();
}

std::string EngineAnswer(const std::string& request, const std::string& position)
{
    int32_t move = 0;
    int32_t value = 0;
    std::string timeText;
    ProcessRequest(request, position, move, value, timeText, 0, nullptr);
    return AnswerString(move, value, timeText);
}

std::string AnswerString(int32_t move, int32_t value, const std::string& timeText)
{
    std::string answer = std::to_string(move) + "," + std::to_string(value);
    if (!timeText.empty())
        answer += "," + timeText;
    return answer;
}

}  // namespace filetto
