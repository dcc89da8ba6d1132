// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures of the game window's tool bar, drawn rather than loaded so
// that they stay sharp and need no files.

#include <QIcon>

namespace filetto {

// A small board with a mark: a new game.
QIcon NewGameIcon();
// A gear: the engine settings.
QIcon EngineIcon();
// An "i" in a circle: about the program.
QIcon AboutIcon();
// A clock: the times of the moves.
QIcon MoveTimesIcon();

}  // namespace filetto
