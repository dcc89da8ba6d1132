// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The invariants of the board document that every reader and every move
// must keep, and a fixed position to start inputs from.

#include <string>

#include "Game.h"

namespace fuzz {

// Every square 0..64, every kind 0..5, no two pieces on one square.
void RequireSoundDocument(const workbench::TBoard& board);

// The standard opening array: Black's slots on a8..h7, White's on a2..h1.
workbench::TBoard OpeningArray();

}  // namespace fuzz
