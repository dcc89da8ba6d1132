// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The twins as problem files write them, read into the twins' values
// (Twins.h): one or more changes a twin ("Move a1 h1", "Remove c8", "Add
// black rf7", "Exchange a1 h8", "Substitute wP==>wS", "Rotate 90",
// "Mirror a1<-->h1", "Shift a1 b2", "Stipulation h#3", "PolishType"),
// "Continued" first for a twin that builds on the one before it. Words are
// matched without case; pieces by the English letters K Q R B S (or N) P,
// a colour in front where it matters ("w", "b"; "white", "black").

#include <string>

#include "Twins.h"

namespace workbench {

// The twin named name (its letter) from its text. A form that is none of
// these is kept in Unsupported, from the word where reading stopped.
TTwin ReadTwin(const std::string& name, const std::string& text);

// The name of the twin after the one named previous ("b" after "a").
std::string NextTwinName(const std::string& previous);

}  // namespace workbench
