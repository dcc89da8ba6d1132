// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An external engine's answer checked against the position it answers:
// an engine may be wrong, and what it says must not be shown as a move the
// position does not have, nor be played on the board.

#include <string>

namespace workbench {

// The field that stands for a move the position does not have; it is no
// move text, so it reads "errore nella mossa" and is never played.
inline constexpr const char* kImpossibleMove = "?";

// The answer with every key move, Black reply and White mate of an "ok"
// answer that is no legal move in its place replaced by kImpossibleMove: the
// key move among White's moves on the board, each reply among Black's after
// the key move, each mate among White's after the reply ("nil", no mate, is
// allowed). Other answers come back unchanged.
std::string CheckedAnswer(const std::string& answer, bool askTime, const std::string& board);

}  // namespace workbench
