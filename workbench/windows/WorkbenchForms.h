// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows of the workbench, created once at start-up in a fixed order
// and kept until the program ends; every window but the main one starts
// hidden.

#include <memory>
#include <string>

#include "EngineSettingsStoreU.h"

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
};

}  // namespace workbench
