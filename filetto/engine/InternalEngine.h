// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The filetto's own engine: answers an engine request ("minimax" or
// "alfabeta", the depth, and an optional third field asking for the time)
// about a position string with the chosen cell, its value and the time.

#include <cstdint>
#include <string>

#include "StringsU.h"

namespace filetto {

// Searches the position as the request asks. Move is the chosen cell (0 when
// the search chose none), Value the position's value for the player to move
// (1 win, 0 draw within the depth, -1 loss) and TimeText the search time in
// whole milliseconds, or empty when the request has no third field. The trace
// goes to debugLines, or to the file "debug.txt" when there are none. Every
// failure raises searchcore::Error and leaves the outputs untouched.
void ProcessRequest(const std::string& request, const std::string& position, int32_t& move, int32_t& value,
                    std::string& timeText, uint8_t debugLevel, searchcore::TStrings* debugLines);

// The answer string an engine gives back: cell, value and, when the time was
// asked for, the time.
std::string AnswerString(int32_t move, int32_t value, const std::string& timeText);

// The answer string to a request about a position, searched without a
// trace; raises as ProcessRequest does.
std::string EngineAnswer(const std::string& request, const std::string& position);

}  // namespace filetto
