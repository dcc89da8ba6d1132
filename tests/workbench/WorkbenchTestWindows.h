// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The workbench's windows as the program creates them, for the window
// tests: each test on its own temporary settings, scripted prompts and a
// counting beep, with the board document empty before and after it.

#include <QAction>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>
#include <memory>
#include <string>

#include "BeepCounter.h"
#include "Game.h"
#include "PrivateServiceFolder.h"
#include "ScriptedPrompts.h"
#include "TemporarySettings.h"
#include "WorkbenchForms.h"

namespace workbench_test {

// The window's control of that name; a missing one stops the test program,
// as nothing after it could run.
template <typename T>
T* Find(QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(name);
    if (control == nullptr)
        qFatal("no control %s", name);
    return control;
}

// Puts the pieces of a board string on an empty board, each piece in the
// first free slot of its colour that holds its kind in the standard set.
// The board string lists the pieces in slot order.
void SetUpBoard(workbench::TBoard& position, const std::string& board);

// Sets up a position from a board string on the main window's board as
// SetUpBoard does, with the rights of its placement, as a change of the
// board that undo can take back.
void PlaceBoard(workbench::TMainFrm& main, const std::string& board);

// The board string of the position the main window's board shows.
std::string ShownBoard(const workbench::TMainFrm& main);

// Drags with the left button from a point of one image to a point of
// another: the release arrives at the image where the drag began, as the
// mouse stays with it while the button is down.
void Drag(QWidget* from, QPoint start, QWidget* to, QPoint end);

// The output of a program of the poppler tools on a file; the test fails
// when the tools are missing (./dev installs them).
QString PdfTool(const QString& tool, const QStringList& arguments);

class WorkbenchTestWindows {
public:
    WorkbenchTestWindows();
    ~WorkbenchTestWindows();
    WorkbenchTestWindows(const WorkbenchTestWindows&) = delete;
    WorkbenchTestWindows& operator=(const WorkbenchTestWindows&) = delete;

    // Creates the windows as the program does, all hidden.
    void Create();
    // Shows the main window, which takes the saved or the first shipped
    // graphics set.
    void ShowMain();
    // Both, as the program starts.
    void Start();

    workbench::TMainFrm& Main() { return *forms->MainFrm; }
    workbench::TClasseDati& Data() { return *forms->ClasseDati; }
    // A command of the commands' object, by its action's object name.
    QAction* Command(const char* name);
    workbench::TSetupFrm& Setup() { return *forms->SetupFrm; }
    workbench::TEngineSettingsStore& EngineSettings() { return forms->EngineSettings; }

    // Registered first, so that the windows' own service lives there.
    testcommon::PrivateServiceFolder serviceFolder;
    ui::TemporarySettings settings;
    ui::ScriptedPrompts prompts;
    ui::UsePrompts usePrompts{prompts};
    testcommon::BeepCounter beeps;
    // Empty until Create.
    std::unique_ptr<workbench::TWorkbenchForms> forms;
};

}  // namespace workbench_test
