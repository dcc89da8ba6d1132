// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineRequestU.h"

#include <array>

#include "AlfaBetaU.h"
#include "Error.h"
#include "InternalEngine.h"
#include "ParseStringU.h"
#include "StrToIntU.h"

namespace filetto {

std::string BuildRequest(TAlgorithm algorithm, int32_t depth, bool askTime)
{
    std::string request = searchcore::AlgorithmKeyword(algorithm);
    request += "," + std::to_string(depth);
    if (askTime)
        request += ",T";
    return request;
}

std::string BuildRequest(const TEngineSettings& settings)
{
    return BuildRequest(settings.Algorithm, settings.Depth, settings.AskTime);
}

int32_t ReadDepth(const std::string& text)
{
    const int32_t depth = searchcore::StrToInt(text);
    if (depth < 1)
        throw searchcore::Error("La profondità deve essere almeno 1, non " + std::to_string(depth));
    return depth;
}

TEngineAnswer ParseAnswer(const std::string& answer)
{
    std::array<std::string, 3> fields;
    const int fieldCount = searchcore::ParseString(answer, ',', fields);
    TEngineAnswer parsed;
    parsed.Cell = searchcore::StrToInt(fields[0]);
    parsed.Value = searchcore::StrToInt(fields[1]);
    if (fieldCount >= 3)
        parsed.TimeText = fields[2];
    return parsed;
}

TEngineAnswer AskInternalEngine(const std::string& request, const std::string& position)
{
    TEngineAnswer answer;
    ProcessRequest(request, position, answer.Cell, answer.Value, answer.TimeText, 0, nullptr);
    return answer;
}

}  // namespace filetto
