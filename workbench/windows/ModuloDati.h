// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The workbench's commands: one action each, with its caption, hint,
// picture and enabling rule; the main window's menu and toolbar are bound to
// them. The board file commands (empty, open, save, save as) keep the name
// of the file the board belongs to and the window title that shows it.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "DiagramPicture.h"
#include "ExportTextU.h"
#include "Game.h"
#include "Prompts.h"
#include "RecentFilesU.h"
#include "Stipulation.h"

class QAction;
class QMenu;
class QPrinter;

namespace workbench {

class TImportDlgForm;
class TWorkbenchForms;

class TClasseDati : public QObject {
    Q_OBJECT

public:
    // Made after the main window, which owns it.
    explicit TClasseDati(TWorkbenchForms& forms);
    ~TClasseDati() override;

    QAction* NewAct;
    QAction* OpenAct;
    QAction* SaveAct;
    QAction* SaveAsAct;
    QAction* ImportAct;
    QAction* InsertPositionAct;
    QAction* ExportAct;
    QAction* ExportDiagramAct;
    // The files last opened or saved, boards and collections, filled
    // each time it opens.
    QMenu* RecentFilesMenu;
    QAction* CopyDiagramAct;
    QAction* LatexAct;
    QAction* PrintSetupAct;
    QAction* PrintAct;
    QAction* ExitAct;
    QAction* GfxSetupAct;
    QAction* EngineSetupAct;
    QAction* AboutAct;
    // The position through the clipboard: Ctrl+C copies it as a FEN, Ctrl+V
    // imports the clipboard's text; the board's context menu holds them
    // with the copy as a board string.
    QAction* CopyFenAct;
    QAction* CopyBoardAct;
    QAction* PasteAct;
    // Undo and redo of the board's changes: drags, imports, emptying.
    QAction* UndoAct;
    QAction* RedoAct;
    // The board seen from Black's side; the moves of the analysis, the
    // export and the print written with figurines. Both kept in the
    // settings.
    QAction* FlipAct;
    QAction* FigurineAct;
    // How moves name their pieces, as FigurineAct has it; a change is kept
    // and the analysis shown written again.
    TPieceNotation PieceNotation() const;
    void SetFigurines(bool figurines);
    // Every action, in the order above, then those that open the
    // registered windows.
    QList<QAction*> ActionListEditor;


    // The file dialogs, set up before each showing.
    ui::FileRequest OpenDialogAll;
    ui::FileRequest SaveDialogAll;

    void NewActExecute();
    void OpenActExecute();
    void SaveActExecute();
    void SaveAsActExecute();
    // The import dialog, filled with the clipboard's text when that is a
    // position.
    void ImportActExecute();
    void InsertPositionActExecute();
    // The import dialog with the clipboard's text, whatever it is.
    void PasteActExecute();
    void CopyFenActExecute();
    void CopyBoardActExecute();
    void ExportActExecute();
    void ExportDiagramActExecute();
    void CopyDiagramActExecute();
    // The problem (or the position analysed) as a LaTeX document of the
    // diagram package, with the solution or the analysis shown.
    void LatexActExecute();
    void PrintSetupActExecute();
    // Prints the problem: the diagram, its number and author, and the
    // solution when one is shown.
    void PrintActExecute();
    void ExitActExecute();
    void UndoActExecute();
    void RedoActExecute();
    // Opens the settings window on the engine page for EngineSetupAct and
    // on the graphics set page for GfxSetupAct.
    void SetupActExecute(QObject* sender);
    void AboutActExecute();
    // A problem of a collection, its position as a FEN, shown as the import
    // shows one, with its number and authors.
    void ShowCollectionProblem(const std::string& fen, const QString& number, const QString& authors,
                               const TStipulation& stipulation, const std::vector<TTwin>& twins);
    // The board file commands, the import and printing can run once a
    // graphics set shows a board; called whenever the main window's set
    // changes.
    void FirstGfxActUpdate();
    // A command more, run with its errors reported; its action is a child
    // of this object with the given object name.
    QAction* AddCommand(const char* name, const QString& caption, const QString& hint, std::function<void()> execute);

private:
    QAction* MakeAction(const char* name, const QString& caption, const QString& hint);
    void SetTitle();
    // The board document shown as a problem of its own: no number, author,
    // file or solution.
    void ShowNewProblem();
    void FillRecentFilesMenu();
    // Opens a board or a collection of the recent files; one that is no
    // longer there leaves the list, and the user is told.
    void OpenRecentFile(const TRecentFile& file);
    // Runs the import dialog on the text; on OK the board shows the
    // position as a new problem without a file.
    void ImportText(TImportDlgForm& dialog, const QString& text);
    // The printer of this run, on which page set-up and printing agree.
    QPrinter& Printer();
    // What is printed and drawn as a picture: the problem's position, or
    // the one analysed when an analysis is shown; and its diagram with the
    // stipulation and the count of pieces.
    TBoard PublishedPosition() const;
    QString PublishedStipulation() const;
    TCaptionedDiagram PublishedDiagram() const;

    TWorkbenchForms& FForms;
    // The page set-up and printer chosen in this run.
    std::unique_ptr<QPrinter> FPrinter;
    // The width of a picture of the diagram, as last chosen in this run.
    int DiagramWidth = DiagramDefaultWidth;
};

// The folder where board files are kept, made when missing: "Esercizi"
// beside the program, or in the user's own data folder where the program's
// folder cannot be written.
QString ExercisesFolder();
// The "Esercizi" folder in the first of the places where it exists or can
// be made, and can be written; the last place's when none serves.
QString ExercisesFolderIn(const QStringList& places);

}  // namespace workbench
