// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows of the workbench, created once at start-up in a fixed order
// and kept until the program ends; every window but the main one starts
// hidden.
//
// A window the user opens from the menu is registered here, in one entry:
// the commands that open it and where the menu shows them, the question it
// asks before the program closes, and what it does when the problem
// changes. Adding a window means making it and registering it in
// TWorkbenchForms' constructor; the main window, its commands and its
// closing go by the list.

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineSettingsStoreU.h"
#include "ProblemDocumentU.h"

class QAction;
class QWidget;

namespace workbench {

class TAnalysisWnd;
class TClasseDati;
class TCollectionWnd;
class TDbgMosseFrm;
class TDebugFrm;
class TExportDlgForm;
class TFormAbout;
class TImportDlgForm;
class TMainFrm;
class TSetupFrm;
class TShowSolFrm;

// What the program sets up before any window: the application's name and
// version and the title every message box carries, "Brivana".
void InitApplication();

// The workbench's own service, where engines send their answers: the name
// of the program's file up to its first ".".
std::string OwnServiceName();

// Where the main window's menu shows a window's commands: in "File" after
// the recent files, or at the head of "Strumenti"; either way also on the
// toolbar when asked.
enum class TCommandPlace { FileMenu, ToolsMenu };

// A command that opens a window, as its action is made: object name,
// caption, hint (tool tip "|" status tip) and what it does.
struct TWindowCommand {
    const char* Name;
    QString Caption;
    QString Hint;
    std::function<void()> Execute;
    // Made on registering, a child of the commands' object.
    QAction* Action = nullptr;
};

// What the program knows of one window beside the main one.
struct TRegisteredWindow {
    QWidget* Window = nullptr;
    std::vector<TWindowCommand> Commands;
    TCommandPlace Place = TCommandPlace::ToolsMenu;
    bool OnToolbar = false;
    // Asked in turn, in the order of the list, when the program is to
    // close: false keeps it open. None: the window may always go.
    std::function<bool()> MayClose;
    // Told of every change of the problem, as soon as it is made. None: the
    // window does not follow the problem.
    std::function<void(TProblemChanges)> ProblemChanged;
};

class TWorkbenchForms {
public:
    TWorkbenchForms();
    ~TWorkbenchForms();
    TWorkbenchForms(const TWorkbenchForms&) = delete;
    TWorkbenchForms& operator=(const TWorkbenchForms&) = delete;

    // The engine settings the settings window edits and the solve reads;
    // made before the windows and gone after them.
    TEngineSettingsStore EngineSettings;
    // The analysis window, made once the main window is: null before,
    // while the main window is made and already clears its solution.
    TAnalysisWnd* AnalysisWnd = nullptr;
    // The collection window, made with the analysis window.
    TCollectionWnd* CollectionWnd = nullptr;
    // The main window owns the others, so they go with it.
    std::unique_ptr<TMainFrm> MainFrm;
    // The commands, bound to the main window's menu and toolbar.
    TClasseDati* ClasseDati = nullptr;
    TFormAbout* FormAbout = nullptr;
    TSetupFrm* SetupFrm = nullptr;
    TExportDlgForm* ExportDlgForm = nullptr;
    // The engine test windows, shown only by a hot key of the main window.
    TDebugFrm* DebugFrm = nullptr;
    TDbgMosseFrm* DbgMosseFrm = nullptr;
    TShowSolFrm* ShowSolFrm = nullptr;
    TImportDlgForm* ImportDlgForm = nullptr;
    TImportDlgForm* InsertPositionDlgForm = nullptr;

    // The windows registered, in the order of their entries in the menu.
    const std::vector<TRegisteredWindow>& Windows() const { return FWindows; }
    // Whether every registered window lets the program close, asking each
    // in turn; the first that says no stops the asking.
    bool WindowsMayClose() const;

private:
    // Makes the window's commands and lets it follow the problem.
    void Register(TRegisteredWindow window);

    std::vector<TRegisteredWindow> FWindows;
};

}  // namespace workbench
