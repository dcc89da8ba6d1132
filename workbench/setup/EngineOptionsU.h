#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace workbench {

// The engine request from the saved options: "minimax" (algorithm 0) or
// "alfabeta" (1), then ",y" or ",n" for the time and for the details.
std::string BuildRequest(uint8_t algorithm, bool askTime, bool askDetails);

// A list of names as one text: names separated by commas, a name holding a
// blank, a control character, a comma or a double quote written in double
// quotes with inner double quotes doubled. ParseCommaText reads it back; it
// also splits at unquoted blanks, as the form has always been read.
std::string CommaText(const std::vector<std::string>& names);
std::vector<std::string> ParseCommaText(const std::string& text);

}  // namespace workbench
