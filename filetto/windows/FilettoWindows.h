// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's windows, created once at start-up in their order and kept
// until the end: the game window, the new-game dialog, the engine dialog,
// the move list and the debug window. Each window reaches the others here.

#include "DebugView.h"
#include "Link.h"
#include "Main.h"
#include "MvList.h"
#include "NewGame.h"

namespace filetto {

struct TFilettoWindows {
    TFilettoWindows();
    TFilettoWindows(const TFilettoWindows&) = delete;
    TFilettoWindows& operator=(const TFilettoWindows&) = delete;

    TMainFrm MainFrm;
    TNewGameFrm NewGameFrm;
    TLinkFrm LinkFrm;
    TMvListFrm MvListFrm;
    TDebugFrm DebugFrm;
};

// The program: its windows on the real prompts and platform hooks, the
// game window shown, until the game window closes.
int RunFiletto(int argc, char** argv);

}  // namespace filetto
