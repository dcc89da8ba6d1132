#pragma once

// Qt's own dialogs and buttons (file dialogs, "OK", "Annulla", the question
// before a file is replaced) speak the programs' language, Italian.

class QCoreApplication;

namespace ui {

// Installs Qt's Italian translations from the folder Qt keeps them in;
// false, with Qt's own English left, where they are not installed.
bool InstallQtTranslations(QCoreApplication& application);

}  // namespace ui
