// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkbenchForms.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>

#include "About.h"
#include "AnalysisWnd.h"
#include "CollectionWnd.h"
#include "CollectionWriters.h"
#include "DbgMosseU.h"
#include "DebugView.h"
#include "ErrorBox.h"
#include "ExportDlg.h"
#include "ImportDlg.h"
#include "Main.h"
#include "ModuloDati.h"
#include "PositionTextU.h"
#include "Setup.h"
#include "ShowSolU.h"
#include "WindowPlacement.h"

// The icon lives in a static library: the linker keeps it only when
// something registers it by name.
static void InitIconResource()
{
    // The macro declares a function that the resource build defines at global scope, so this
    // helper stands outside namespace workbench; expanded inside it, the name would not link.
    Q_INIT_RESOURCE(brivana_icon);
}

namespace workbench {

void InitApplication()
{
    QCoreApplication::setApplicationName("Brivana");
    QCoreApplication::setApplicationVersion("1.0");
    ui::SetProgramTitle("Brivana");
    // Every window and box of the program shows it in its title bar.
    InitIconResource();
    // The ":/" path is looked up among registered resources, so the registration above has to come
    // first or the icon stays empty.
    QApplication::setWindowIcon(QIcon(":/icons/brivana.svg"));
}

// Members are made in the order the class declares them, not the order written here. MainFrm
// receives *this while only EngineSettings and the two null window pointers are set; ClasseDati,
// the dialogs and FWindows do not exist yet, so its constructor must not read them.
TWorkbenchForms::TWorkbenchForms()
    : MainFrm(std::make_unique<TMainFrm>(*this)),
      ClasseDati(new TClasseDati(*this)),
      FormAbout(new TFormAbout(MainFrm.get())),
      SetupFrm(new TSetupFrm(EngineSettings, MainFrm.get())),
      ExportDlgForm(new TExportDlgForm(MainFrm.get())),
      DebugFrm(new TDebugFrm(*this, MainFrm.get())),
      DbgMosseFrm(new TDbgMosseFrm(*this, MainFrm.get())),
      ShowSolFrm(new TShowSolFrm(MainFrm.get())),
      ImportDlgForm(new TImportDlgForm(PastedPositionImport, MainFrm.get())),
      InsertPositionDlgForm(new TImportDlgForm(TypedPositionImport, MainFrm.get()))
{
    // The list is walked at each change, so windows registered further down are told too. An entry
    // with no ProblemChanged is skipped because calling an empty std::function throws.
    MainFrm->ListenToProblem([this](TProblemChanges changes) {
        for (const TRegisteredWindow& window : FWindows)
            if (window.ProblemChanged)
                window.ProblemChanged(changes);
    });

    // The window gets callbacks instead of the problem itself: each call asks MainFrm afresh, so
    // no reference to an earlier problem is kept here.
    AnalysisWnd = new TAnalysisWnd({[this] { return MainFrm->Problem().ProblemPosition(); },
                                    [this] { return MainFrm->Problem().Stipulation(); },
                                    [this](const TBoard& position, const std::optional<TMoveSquares>& lastMove) {
                                        MainFrm->ShowPosition(position, lastMove);
                                    },
                                    [this] { MainFrm->HidePosition(); },
                                    [this] { return MainFrm->Problem().Twins(); }},
                                   MainFrm.get());
    AnalysisWnd->SetPieceNotation(ClasseDati->PieceNotation());
    // The entry is filled by position, so its values must follow the field order of
    // TRegisteredWindow. The empty braces stand for MayClose: this window never holds up closing.
    // A change that touches neither position nor stipulation leaves the analysis shown.
    Register({AnalysisWnd,
              {{"AnalysisAct", "&Analisi completa",
                "Analisi completa|Tutte le chiavi, la minaccia, le varianti, i tentativi e il gioco apparente del "
                "problema",
                [this] { AnalysisWnd->Analyse(); }}},
              TCommandPlace::ToolsMenu,
              true,
              {},
              [this](TProblemChanges changes) {
                  // The analysis shown belongs to the position it was made of
                  // and to what the problem asked of it.
                  if (changes.Has(TProblemPart::Position) || changes.Has(TProblemPart::Stipulation))
                      AnalysisWnd->Forget();
              }});

    // The first callback carries a problem from the collection to the board, the second builds one
    // from the board, passing the position as FEN text.
    CollectionWnd = new TCollectionWnd(
        [this](const std::string& fen, const QString& number, const QString& authors,
               const TStipulation& stipulation, const std::vector<TTwin>& twins) {
            ClasseDati->ShowCollectionProblem(fen, number, authors, stipulation, twins);
        },
        [this] {
            const TProblemDocument& problem = MainFrm->Problem();
            return ProblemOfBoard(BoardToFen(problem.ProblemPosition()), problem.Number(), problem.Author(),
                                  problem.Stipulation());
        },
        MainFrm.get());
    Register({CollectionWnd,
              {{"NewCollectionAct", "Nuova raccolt&a",
                "Nuova raccolta|Apre una raccolta vuota a cui aggiungere le posizioni della scacchiera",
                [this] { CollectionWnd->NewCollection(); }},
               {"CollectionAct", "Apri &raccolta...", "Apri raccolta|Elenca i problemi di una raccolta e li verifica tutti",
                [this] { CollectionWnd->OpenCollection(); }}},
              TCommandPlace::FileMenu,
              false,
              [this] { return CollectionWnd->MayDropCollection(); },
              {}});

    // Comes after both Register calls, so the list handed over already holds each window's
    // commands with their actions made.
    MainFrm->BindActions(*ClasseDati, FWindows);
    MainFrm->RegisterOwnService(OwnServiceName());
    // The other windows come back where the user left them; the engine
    // test windows are laid out beside the main window whenever they show.
    for (QWidget* window : std::initializer_list<QWidget*>{CollectionWnd, AnalysisWnd, SetupFrm, ImportDlgForm,
                                                          InsertPositionDlgForm, ExportDlgForm})
        ui::KeepPlacement(*window, window->objectName());
}

// For example, "tool.v2.exe" gives "tool". The application object must exist before this is
// called, since Qt takes the file path from it.
std::string OwnServiceName()
{
    // Up to the first ".", as the workbench was always reached.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0).toStdString();
}

// The body runs before any member is destroyed, so the collection window goes while MainFrm and
// ClasseDati, which its callbacks use, are still alive.
TWorkbenchForms::~TWorkbenchForms()
{
    // A window of its own, not the main window's child.
    delete CollectionWnd;
}

void TWorkbenchForms::Register(TRegisteredWindow window)
{
    // Taken by reference so that the action is stored in the entry itself; ClasseDati must already
    // be made.
    for (TWindowCommand& command : window.Commands)
        command.Action = ClasseDati->AddCommand(command.Name, command.Caption, command.Hint, command.Execute);
    FWindows.push_back(std::move(window));
}

bool TWorkbenchForms::WindowsMayClose() const
{
    // With the two windows registered above, only the collection is asked, as an entry without
    // MayClose counts as a yes.
    for (const TRegisteredWindow& window : FWindows)
        if (window.MayClose && !window.MayClose())
            return false;
    return true;
}

}  // namespace workbench
