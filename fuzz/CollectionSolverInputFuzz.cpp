// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of solver input files: see CollectionChecks for what it must keep.

#include "CollectionChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::RequireSoundCollection(data, size, workbench::TCollectionFormat::SolverInput);
    return 0;
}
