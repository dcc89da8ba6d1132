// SPDX-License-Identifier: GPL-3.0-or-later
#include "FilettoWindows.h"

#include <QApplication>
#include <QIcon>
#include <optional>

#include "PlatformHooks.h"
#include "ProgramInfoU.h"
#include "QtTranslations.h"
#include "RealPrompts.h"

// The icon lives in a static library: the linker keeps it only when
// something registers it by name.
static void InitIconResource()
{
    Q_INIT_RESOURCE(filetto_icon);
}

namespace filetto {

// The dialogs belong to the game window, over which they open. Every window
// and box of the program shows its icon in the title bar.
TFilettoWindows::TFilettoWindows()
    : MainFrm(*this), NewGameFrm(&MainFrm), LinkFrm(&MainFrm), MvListFrm(*this), DebugFrm(*this)
{
    InitIconResource();
    QApplication::setWindowIcon(QIcon(":/icons/filetto.svg"));
}

int RunFiletto(int argc, char** argv)
{
    static const char* const help =
        "Uso: filetto [OPZIONE]\n"
        "\n"
        "Il gioco del filetto (tris) tra due persone, una persona e il computer o\n"
        "due computer; il computer sceglie le mosse con il motore interno o con un\n"
        "motore esterno, e ne mostra valori e tempi.\n"
        "\n"
        "Opzioni:\n"
        "  --help     questo testo.\n"
        "  --version  versione e licenza.\n";
    if (const std::optional<int> exitCode = searchcore::AnswerStandardOption(argc, argv, "filetto", help))
        return *exitCode;
    QApplication application(argc, argv);
    ui::InstallQtTranslations(application);
    ui::UseItalianFormats();
    ui::RealPrompts prompts;
    ui::UsePrompts usePrompts(prompts);
    ui::InstallBeepHook();
    ui::InstallPendingMessagesHook();
    TFilettoWindows windows;
    windows.MainFrm.show();
    return application.exec();
}

}  // namespace filetto
