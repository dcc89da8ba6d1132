// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace searchcore {

// Optional blanks, optional sign, then decimal digits or "$" and hexadecimal
// digits; anything else raises "'<text>' non è un valore intero valido".
int32_t StrToInt(const std::string& text);

}  // namespace searchcore
