// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The caption and text rules shared by every message box of a program.

#include <QString>

namespace ui {

// The program's title, the caption of every message box: the title the
// program set, or else the application's display name (which falls back to
// the executable's name when the program sets none).
QString ProgramTitle();
void SetProgramTitle(const QString& title);

// The text an error box shows: the message with a full stop added when it
// ends in a letter or a digit.
QString ErrorBoxText(const QString& message);

}  // namespace ui
