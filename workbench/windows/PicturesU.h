// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures of the workbench's commands and stepping buttons, drawn in
// code: one small set in one style (dark outlines, flat fills), sized for
// a toolbar.

#include <QIcon>

#include "SolutionU.h"

namespace workbench {

enum class TActionPicture {
    EmptyBoard,
    OpenBoard,
    SaveBoard,
    ImportText,
    ExportText,
    Print,
    GfxSet,
    Engine,
    About,
};

QIcon ActionPicture(TActionPicture picture);

// The picture of the stepping button that shows the step.
QIcon StepPicture(TStep step);

}  // namespace workbench
