// SPDX-License-Identifier: GPL-3.0-or-later
// The comma text of the remembered engine services. Whatever a settings file
// holds reads as a list that writes and reads back the same; and any list of
// names comes back unchanged from its comma text. Input: the names, one a
// line.

#include <vector>

#include "EngineOptionsU.h"
#include "FuzzSupport.h"
#include "ParseStringU.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = fuzz::Text(data, size);

    const std::vector<std::string> read = workbench::ParseCommaText(text);
    fuzz::Require(workbench::ParseCommaText(workbench::CommaText(read)) == read,
                  "a list read from any text writes and reads back the same");

    const std::vector<std::string> names = searchcore::ParseString(text, '\n');
    fuzz::Require(workbench::ParseCommaText(workbench::CommaText(names)) == names,
                  "any list of names comes back from its comma text");
    return 0;
}
