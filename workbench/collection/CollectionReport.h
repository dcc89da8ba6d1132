// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report of a collection's check as CSV, one row a problem: its data,
// and once checked the verdict, the keys found, the tries, the time and the
// state, the moves written as the analysis' JSON writes them.

#include <string>

#include "CollectionCheck.h"

namespace workbench {

// The header row, ending in a line break.
std::string CsvReportHeader();

// The problem's row, ending in a line break; the columns of the check are
// empty while the problem is unchecked.
std::string CsvReportRow(const TCheckedProblem& problem, bool checked);

// The keys found, the tries and the published keys, as moves of the
// analysis' JSON ("e2e4") between blanks.
std::string FoundKeysText(const TCheckedProblem& checked);
std::string TriesText(const TCheckedProblem& checked);
std::string PublishedKeysText(const TProblem& problem);

}  // namespace workbench
