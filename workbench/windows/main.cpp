// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <optional>

#include "Main.h"
#include "PlatformHooks.h"
#include "ProgramInfoU.h"
#include "QtTranslations.h"
#include "RealPrompts.h"
#include "WorkbenchForms.h"

namespace {

// Starts the workbench: an answered command-line option ends the program at once; otherwise the
// application-wide settings are put in place, the windows built and the event loop run.
const char* const kHelp =
    "Uso: brivana [OPZIONE]\n"
    "\n"
    "Banco di lavoro per i problemi di scacchi di matto in due: si dispongono i\n"
    "pezzi trascinandoli, si cerca la soluzione con il motore interno o con un\n"
    "motore esterno, la si scorre mossa per mossa, la si salva e la si stampa.\n"
    "\n"
    "Opzioni:\n"
    "  --help     questo testo.\n"
    "  --version  versione e licenza.\n";

}  // namespace

int main(int argc, char* argv[])
{
    // Tests whether an exit code is present, not its value, so a code of 0 also ends the program,
    // before QApplication needs a display.
    if (const std::optional<int> exitCode = searchcore::AnswerStandardOption(argc, argv, "brivana", kHelp))
        return *exitCode;
    QApplication application(argc, argv);
    workbench::InitApplication();
    ui::InstallQtTranslations(application);
    ui::UseItalianFormats();
    ui::RealPrompts prompts;
    ui::UsePrompts usePrompts(prompts);
    ui::InstallBeepHook();
    ui::InstallPendingMessagesHook();
    // Declared last and so destroyed first: the windows go while the prompts and QApplication,
    // which no widget may outlive, still exist.
    workbench::TWorkbenchForms forms;
    forms.MainFrm->show();
    return application.exec();
}
