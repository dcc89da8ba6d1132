// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every reader of collections must keep, whatever its input: it
// ends, numbers the problems in file order, gives each a line of the
// input, says why a problem is not checked, and hands on only positions
// the board document takes, with published keys that are legal moves.

#include <cstddef>
#include <cstdint>

#include "Collection.h"

namespace fuzz {

void RequireSoundCollection(const uint8_t* data, size_t size, workbench::TCollectionFormat format);

}  // namespace fuzz
