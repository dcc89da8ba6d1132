// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// brivana-solve --raccolta: every problem of a collection file checked,
// one line a problem (or the analysis object as JSON), then the count of
// each state. brivana-solve --converti: a collection file written in
// another format.

#include <chrono>
#include <iosfwd>
#include <string>

#include "CollectionCheck.h"

namespace workbench {

struct TCollectionRunOptions {
    std::string Path;
    bool Json = false;
    unsigned Threads = 1;
    // A progress line (count and time left) on err, rewritten in place:
    // only when err is a terminal.
    bool Progress = false;
    // The most time a problem may take, and the problems checked.
    std::chrono::milliseconds Limit = std::chrono::seconds(kDefaultLimitSeconds);
    TCollectionPart Part;
};

// Returns the exit status: 0 when every supported problem was analysed,
// 1 when the file or a problem could not be read. With Json the summary
// goes to err, otherwise to out.
int RunCollectionCheck(const TCollectionRunOptions& options, std::ostream& out, std::ostream& err);

// Writes the collection at from into the file to, in the format to's
// extension names; each problem the format cannot hold is named on err
// with the reason, and the count written on out. Returns 0 when every
// problem was written, 1 when one was not or a file could not be read or
// written, 2 when the extension names no format that is written.
int RunCollectionConversion(const std::string& from, const std::string& to, std::ostream& out, std::ostream& err);

}  // namespace workbench
