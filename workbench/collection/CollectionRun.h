// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// brivana-solve --raccolta: every problem of a collection file checked,
// one line a problem (or the analysis object as JSON), then the count of
// each state.

#include <iosfwd>
#include <string>

namespace workbench {

struct TCollectionRunOptions {
    std::string Path;
    bool Json = false;
    unsigned Threads = 1;
    // A progress line (count and time left) on err, rewritten in place:
    // only when err is a terminal.
    bool Progress = false;
};

// Returns the exit status: 0 when every supported problem was analysed,
// 1 when the file or a problem could not be read. With Json the summary
// goes to err, otherwise to out.
int RunCollectionCheck(const TCollectionRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace workbench
