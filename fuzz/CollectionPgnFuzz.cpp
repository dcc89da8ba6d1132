// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of PGN files of problems: see CollectionChecks for what it must keep.

#include "CollectionChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::RequireSoundCollection(data, size, workbench::TCollectionFormat::Pgn);
    return 0;
}
