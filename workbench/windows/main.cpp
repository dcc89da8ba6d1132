#include <QApplication>

#include "Main.h"
#include "PlatformHooks.h"
#include "QtTranslations.h"
#include "RealPrompts.h"
#include "WorkbenchForms.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    workbench::InitApplication();
    ui::InstallQtTranslations(application);
    ui::RealPrompts prompts;
    ui::UsePrompts usePrompts(prompts);
    ui::InstallBeepHook();
    ui::InstallPendingMessagesHook();
    workbench::TWorkbenchForms forms;
    forms.MainFrm->show();
    return application.exec();
}
