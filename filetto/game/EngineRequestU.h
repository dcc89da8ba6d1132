// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two texts of one computer move: the engine request the program sends
// ("alfabeta,9,T") and the answer string an engine gives back ("1,0,12"),
// and the internal engine asked for that answer.

#include <cstdint>
#include <string>

#include "AlfaBetaU.h"
#include "EngineConversationU.h"

namespace filetto {

enum TAlgorithm : uint8_t {
    Minimax = searchcore::kMinimax,
    AlfaBeta = searchcore::kAlfaBeta,
};

// The algorithm's name, a comma and the depth; ",T" when the time is wanted.
std::string BuildRequest(TAlgorithm algorithm, int32_t depth, bool askTime);

// The engine settings of a run: which engine answers, the external
// engine's service, and the search options of the request.
struct TEngineSettings {
    enginelink::TEngineMode EngineMode = enginelink::InternalEngine;
    std::string ServiceName = "Morrenquil";
    TAlgorithm Algorithm = AlfaBeta;
    int32_t Depth = 9;
    bool AskTime = true;
};

// The engine request of the settings: "alfabeta,9,T" by default.
std::string BuildRequest(const TEngineSettings& settings);

// The search depth a user typed: an integer of at least 1, as a search of
// no depth gives no move. Anything else raises an error that says why.
int32_t ReadDepth(const std::string& text);

// What an engine answered for one position.
struct TEngineAnswer {
    int32_t Cell = 0;
    int32_t Value = 0;
    // The search time in milliseconds; empty when none was asked for.
    std::string TimeText;
};

// Reads an answer string: the cell, the value and, when there is a third
// field, the time. A cell or value that is not an integer raises the
// integer error.
TEngineAnswer ParseAnswer(const std::string& answer);

// The internal engine's answer, searched without a trace.
TEngineAnswer AskInternalEngine(const std::string& request, const std::string& position);

}  // namespace filetto
