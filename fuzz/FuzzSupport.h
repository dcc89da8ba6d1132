// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target shares: stopping on a broken property, the input as
// text, and a scratch file for readers that read files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace fuzz {

// Stops the run with the property's name when it does not hold, so that the
// fuzzer keeps the input and a replay fails.
void Require(bool holds, const char* property);

std::string Text(const uint8_t* data, size_t size);

// The text before the first line end and the text after it (empty when
// there is none): two inputs of a reader, such as a request and a board.
std::pair<std::string, std::string> SplitAtFirstLine(const std::string& text);

// A file of this process's own in a scratch folder that is removed when the
// process ends; name tells apart several files of one target.
std::string ScratchFile(const std::string& name);
void WriteScratchFile(const std::string& fileName, const std::string& bytes);

}  // namespace fuzz
