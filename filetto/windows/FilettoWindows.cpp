#include "FilettoWindows.h"

#include <QApplication>

#include "PlatformHooks.h"
#include "QtTranslations.h"
#include "RealPrompts.h"

namespace filetto {

// The dialogs belong to the game window, over which they open.
TFilettoWindows::TFilettoWindows()
    : MainFrm(*this), NewGameFrm(&MainFrm), LinkFrm(&MainFrm), MvListFrm(*this), DebugFrm(*this)
{
}

int RunFiletto(int argc, char** argv)
{
    QApplication application(argc, argv);
    ui::InstallQtTranslations(application);
    ui::RealPrompts prompts;
    ui::UsePrompts usePrompts(prompts);
    ui::InstallBeepHook();
    ui::InstallPendingMessagesHook();
    TFilettoWindows windows;
    windows.MainFrm.show();
    return application.exec();
}

}  // namespace filetto
