// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <vector>

namespace searchcore {

int CountChar(const std::string& s, char c);

// Splits at every separator; empty fields stay, nothing is trimmed.
std::vector<std::string> ParseString(const std::string& s, char sep);

// Fills the first slots of fields and returns the number of fields in s;
// slots past the last field keep what they held.
int ParseString(const std::string& s, char sep, std::span<std::string> fields);

}  // namespace searchcore
