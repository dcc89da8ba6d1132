// SPDX-License-Identifier: GPL-3.0-or-later
// The filetto's engine, on the request and position an external caller
// (filetto-solve, the engine link) hands it, and the reader of an engine's
// answer. The engine raises only the system's errors; it names no cell or
// an empty one, with a value of -1, 0 or 1, and the time exactly when the
// request asks for it; minimax and alpha-beta choose the same cell with the
// same value; and an answer read from any text writes and reads back the
// same. Input: the request, a line end, the position.

#include <string>

#include "EngineRequestU.h"
#include "Error.h"
#include "FuzzSupport.h"
#include "InternalEngine.h"
#include "ParseStringU.h"

using namespace filetto;

namespace {

void CheckAnswerReader(const std::string& text)
{
    TEngineAnswer read;
    try {
        read = ParseAnswer(text);
    } catch (const searchcore::Error&) {
        return;
    }
    const TEngineAnswer again = ParseAnswer(AnswerString(read.Cell, read.Value, read.TimeText));
    fuzz::Require(again.Cell == read.Cell && again.Value == read.Value, "an answer writes and reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz::Text(data, size);
    CheckAnswerReader(text);

    const auto [request, position] = fuzz::SplitAtFirstLine(text);
    TEngineAnswer answer;
    try {
        answer = AskInternalEngine(request, position);
    } catch (const searchcore::Error&) {
        return 0;
    }
    fuzz::Require(answer.Cell == 0 || (answer.Cell >= 1 && answer.Cell <= 9 && position[answer.Cell - 1] == ' '),
                  "the chosen cell is none or an empty one");
    fuzz::Require(answer.Value >= -1 && answer.Value <= 1, "the value is -1, 0 or 1");
    const bool timeAsked = searchcore::CountChar(request, ',') >= 2;
    fuzz::Require(answer.TimeText.empty() != timeAsked, "the time comes exactly when it is asked for");

    const std::string depth = searchcore::ParseString(request, ',')[1];
    const TEngineAnswer minimax = AskInternalEngine("minimax," + depth, position);
    const TEngineAnswer alfabeta = AskInternalEngine("alfabeta," + depth, position);
    fuzz::Require(minimax.Cell == alfabeta.Cell && minimax.Value == alfabeta.Value,
                  "minimax and alpha-beta choose the same cell with the same value");
    return 0;
}
