// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt's own dialogs and buttons (file dialogs, "OK", "Annulla", the question
// before a file is replaced) speak the programs' language, Italian, and
// write dates and numbers as Italians do.

class QCoreApplication;

namespace ui {

// Installs Qt's Italian translations from the folder Qt keeps them in;
// false, with Qt's own English left, where they are not installed.
bool InstallQtTranslations(QCoreApplication& application);

// Dates, times and numbers that Qt writes for the programs (in the file
// dialogs, for one) are written the Italian way: "15/12/26", "1,5".
void UseItalianFormats();

}  // namespace ui
