// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EngineConversationU.h"

namespace workbench {

// The engine settings the settings window keeps: which engine answers, the
// external engine's service, and the options of the request.
struct TEngineSettings {
    enginelink::TEngineMode EngineMode = enginelink::InternalEngine;
    std::string ServiceName = "Taveloq";
    uint8_t Algorithm = 1;  // 0 minimax, 1 alpha-beta
    bool AskTime = true;
    bool AskDetails = true;
};

// The engine request from the saved options: "minimax" (algorithm 0) or
// "alfabeta" (1), then ",y" or ",n" for the time and for the details.
std::string BuildRequest(uint8_t algorithm, bool askTime, bool askDetails);
std::string BuildRequest(const TEngineSettings& settings);

// A list of names as one text: names separated by commas, a name holding a
// blank, a control character, a comma or a double quote written in double
// quotes with inner double quotes doubled. ParseCommaText reads it back; it
// also splits at unquoted blanks, as the form has always been read.
std::string CommaText(const std::vector<std::string>& names);
std::vector<std::string> ParseCommaText(const std::string& text);

}  // namespace workbench
