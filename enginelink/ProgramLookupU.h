// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding the program file a name gives, as both programs look for the
// programs they start: engine programs and the comparison program.

#include <string>
#include <vector>

namespace enginelink {

// Which spellings of a name are tried.
enum class TNameCase {
    AsWritten,
    // Then in lower case, since file names have case and service names do
    // not.
    AsWrittenThenLower,
};

// The first executable file the name gives, or an empty text when there is
// none. A name with a folder names the file itself. A bare name is looked
// for in the folders in their order, then along the folders of searchPath
// (separated by ":"; an empty entry is skipped, not taken for the current
// folder); with AsWrittenThenLower each of the two groups is searched under
// the name as written before the lower-case name.
std::string FindProgram(const std::string& name, const std::vector<std::string>& folders,
                        const std::string& searchPath, TNameCase nameCase = TNameCase::AsWritten);

// The folders of the PATH variable, as FindProgram takes them.
std::string SearchPath();

}  // namespace enginelink
