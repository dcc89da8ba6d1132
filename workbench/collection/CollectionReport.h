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

// How the moves found are written: as the analysis' JSON writes them
// ("e2e4"), for programs, or as the analysis text does ("Cb2-d3"), for the
// user.
enum class TReportNotation { Json, Italian };

// The keys found and the tries, in the notation between blanks.
std::string FoundKeysText(const TCheckedProblem& checked, TReportNotation notation);
std::string TriesText(const TCheckedProblem& checked, TReportNotation notation);
// The published keys as the file gives them, between blanks.
std::string PublishedKeysText(const TProblem& problem);

}  // namespace workbench
