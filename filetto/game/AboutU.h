// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of the program's About message, which names its authors
// differently before and after the first of January 2003.

#include <chrono>
#include <string>

namespace filetto {

std::string AboutMessage(std::chrono::year_month_day today);

}  // namespace filetto
