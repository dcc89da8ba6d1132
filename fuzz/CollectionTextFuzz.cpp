// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of plain text collections, one position a line: see CollectionChecks for what it must keep.

#include "CollectionChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::RequireSoundCollection(data, size, workbench::TCollectionFormat::PlainText);
    return 0;
}
