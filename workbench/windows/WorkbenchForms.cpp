#include "WorkbenchForms.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "About.h"
#include "AnalysisWnd.h"
#include "CollectionWnd.h"
#include "DbgMosseU.h"
#include "DebugView.h"
#include "ErrorBox.h"
#include "ExportDlg.h"
#include "ImportDlg.h"
#include "Main.h"
#include "ModuloDati.h"
#include "Setup.h"
#include "ShowSolU.h"

namespace workbench {

void InitApplication()
{
    QCoreApplication::setApplicationName("Brivana");
    QCoreApplication::setApplicationVersion("1.0");
    ui::SetProgramTitle("Brivana");
}

TWorkbenchForms::TWorkbenchForms()
    : MainFrm(std::make_unique<TMainFrm>(*this)),
      ClasseDati(new TClasseDati(*this)),
      FormAbout(new TFormAbout(MainFrm.get())),
      SetupFrm(new TSetupFrm(MainFrm.get())),
      ExportDlgForm(new TExportDlgForm(MainFrm.get())),
      DebugFrm(new TDebugFrm(*this, MainFrm.get())),
      DbgMosseFrm(new TDbgMosseFrm(*this, MainFrm.get())),
      ShowSolFrm(new TShowSolFrm(MainFrm.get())),
      ImportDlgForm(new TImportDlgForm(MainFrm.get()))
{
    AnalysisWnd = new TAnalysisWnd([this] { MainFrm->DrawBoard(); }, MainFrm.get());
    CollectionWnd = new TCollectionWnd(
        [this](const std::string& fen, const QString& number, const QString& authors) {
            ClasseDati->ShowCollectionProblem(fen, number, authors);
        },
        MainFrm.get());
    MainFrm->BindActions(*ClasseDati);
    MainFrm->RegisterOwnService(OwnServiceName());
}

std::string OwnServiceName()
{
    // Up to the first ".", as the workbench was always reached.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().section('.', 0, 0).toStdString();
}

TWorkbenchForms::~TWorkbenchForms() = default;

}  // namespace workbench
