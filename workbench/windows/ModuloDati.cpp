// SPDX-License-Identifier: GPL-3.0-or-later
#include "ModuloDati.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTabWidget>
#include <string>

#include "About.h"
#include "Error.h"
#include "ExportDlg.h"
#include "AnalysisWnd.h"
#include "CollectionFormats.h"
#include "CollectionWnd.h"
#include "DiagramPicture.h"
#include "CollectionWriters.h"
#include "ExportTextU.h"
#include "FileCommandsU.h"
#include "GfxPictures.h"
#include "Game.h"
#include "HintU.h"
#include "ImportDlg.h"
#include "Main.h"
#include "PicturesU.h"
#include "PositionTextU.h"
#include "PrintU.h"
#include "QtGlue.h"
#include "RecentFilesStore.h"
#include "Settings.h"
#include "Setup.h"
#include "WorkbenchForms.h"

namespace workbench {

namespace {

using ui::Q;
using ui::FileNameOf;

// Where the choice of figurines is kept among the settings.
const QString SettingsSection = "1.0";
const QString FigurinesValue = "Figurines";

// These numbers are passed straight to setCurrentIndex of the setup window's PageControl1, so they
// must follow the order of its pages: moving a page there means changing them here.
constexpr int EnginePage = 0;
constexpr int GfxPage = 1;

// The board file holds the number and the author as 8-bit characters.
ui::FileRequest FileDialog(const QString& caption, const TFileDialogSettings& settings)
{
    // The starting folder is worked out anew for each dialog, and ExercisesFolder creates it on
    // disk when it is not there yet, so just preparing a request can make a folder.
    return {caption, ExercisesFolder(), {}, Q(QtFileFilter(settings.Filter)), Q(settings.DefaultExtension)};
}

}  // namespace

// Tries the places in order and returns the first where the folder exists or can be made, and can
// be written to. With a read-only program folder first and the user's data folder second, the
// second is returned. An empty list gives an empty path.
QString ExercisesFolderIn(const QStringList& places)
{
    QString folder;
    for (const QString& place : places) {
        folder = QDir(place).filePath(ExercisesFolderName);
        // mkpath also succeeds for a folder already there, which may still be read-only, so the
        // writable test is needed as well.
        if (QDir().mkpath(folder) && QFileInfo(folder).isWritable())
            return folder;
    }
    // Nowhere to write: the dialogs still open where the last place names.
    return folder;
}

QString ExercisesFolder()
{
    // Beside the program where it runs from its build folder, with its data
    // beside it, and may write there; an installed program's folder is not
    // the user's, whose own data folder then keeps them.
    QStringList places;
    // The order is the preference: ExercisesFolderIn stops at the first place that works, so the
    // program's own folder wins whenever it is in the list and writable. The user's data folder is
    // added in either case and so is the last resort.
    if (DataBesideProgram())
        places << QCoreApplication::applicationDirPath();
    places << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return ExercisesFolderIn(places);
}

// The main window must exist before this object: it becomes the QObject parent here, owns the
// recent files menu and is asked for its graphics set at the end of the constructor. The actions
// are made first, then given shortcuts and pictures, then connected, because the later steps use
// the pointers set by the earlier ones.
TClasseDati::TClasseDati(TWorkbenchForms& forms) : QObject(forms.MainFrm.get()), FForms(forms)
{
    setObjectName("ClasseDati");
    NewAct = MakeAction("NewAct", "S&vuota scacchiera", "Svuota scacchiera|Ridispone i pezzi fuori dalla scacchiera");
    OpenAct =
        MakeAction("OpenAct", "&Carica scacchiera...", "Carica scacchiera|Carica la disposizione dei pezzi da file");
    SaveAct = MakeAction("SaveAct", "&Salva scacchiera", "Salva scacchiera|Salva la disposizione dei pezzi su file");
    SaveAsAct = MakeAction("SaveAsAct", "Salva scacchiera con &nome...",
                           "Salva scacchiera|Salva la disposizione dei pezzi su file specificando il nome");
    ImportAct = MakeAction("ImportAct", "Carica da &testo...",
                           "Importa da testo|Importa la descrizione di una scacchiera (notazione scacchistica o "
                           "proprietaria)");
    InsertPositionAct = MakeAction("InsertPositionAct", "Inserisci posi&zione...",
                                   "Inserisci posizione|Scrive la posizione come elenco di pezzi (Re1 Dd4 / re8) o FEN");
    ExportAct = MakeAction("ExportAct", "Salva s&u testo...",
                           "Esporta su testo|Esporta la disposizione dei pezzi e/o la soluzione (notazione "
                           "scacchistica o proprietaria)");
    ExportDiagramAct = MakeAction("ExportDiagramAct", "Esporta &diagramma...",
                                  "Esporta diagramma|Salva il diagramma come immagine PNG o disegno SVG");
    RecentFilesMenu = new QMenu("File rece&nti", FForms.MainFrm.get());
    RecentFilesMenu->setObjectName("RecentFilesMenu");
    RecentFilesMenu->menuAction()->setObjectName("RecentFilesMenu");
    // The entries are made each time the menu is about to open, so the code that changes the
    // recent files has no menu to keep up to date.
    connect(RecentFilesMenu, &QMenu::aboutToShow, this, &TClasseDati::FillRecentFilesMenu);
    CopyDiagramAct = MakeAction("CopyDiagramAct", "Copia &diagramma",
                                "Copia diagramma|Copia negli appunti l'immagine del diagramma");
    LatexAct = MakeAction("LatexAct", "Esporta in &LaTeX...",
                          "Esporta in LaTeX|Scrive il problema e la soluzione come documento LaTeX (pacchetto "
                          "diagram dei problemisti)");
    PrintSetupAct = MakeAction("PrintSetupAct", "&Imposta pagina...", "Imposta pagina di stampa");
    PrintAct = MakeAction("PrintAct", "Stam&pa...", "Stampa|Stampa disposizione dei pezzi e/o la soluzione");
    ExitAct = MakeAction("ExitAct", "&Esci", "Esce dal programma");
    GfxSetupAct = MakeAction("GfxSetupAct", "Set &grafico",
                             "Impostazioni grafiche|Sceglie un set di impostazioni grafiche");
    EngineSetupAct = MakeAction("EngineSetupAct", "Imposta &motore", "Sceglie motore|Imposta collegamento con il motore");
    AboutAct = MakeAction("AboutAct", "&Informazioni su...",
                          "Informazioni|Informazioni sul programma, note di versione e autori");
    CopyFenAct = MakeAction("CopyFenAct", "Copia come &FEN",
                            "Copia FEN|Copia la posizione mostrata negli appunti in notazione FEN, con tratto, arrocchi "
                            "ed en passant");
    CopyBoardAct = MakeAction("CopyBoardAct", "Copia come &scacchiera",
                              "Copia scacchiera|Copia la posizione negli appunti nel formato del programma");
    PasteAct = MakeAction("PasteAct", "&Incolla posizione...",
                          "Incolla posizione|Carica la posizione FEN o la scacchiera che sta negli appunti");
    UndoAct = MakeAction("UndoAct", "&Annulla", "Annulla|Annulla l'ultima modifica della scacchiera");
    RedoAct = MakeAction("RedoAct", "&Ripeti", "Ripeti|Ripete la modifica della scacchiera annullata");
    FlipAct =
        MakeAction("FlipAct", "&Capovolgi scacchiera", "Capovolgi scacchiera|Mostra la scacchiera dal lato del nero");
    FigurineAct = MakeAction("FigurineAct", "&Notazione figurativa",
                             "Notazione figurativa|Scrive i pezzi delle mosse con le figurine (♔♕♖♗♘) invece "
                             "delle lettere");
    FlipAct->setCheckable(true);
    FigurineAct->setCheckable(true);
    // The saved choice is restored before the action is connected, and setChecked emits toggled
    // but not triggered, so starting up does not write the setting back. A stored value other than
    // 1 gives letters.
    FigurineAct->setChecked(ui::Settings().ReadString(SettingsSection, FigurinesValue).toInt() == 1);
    CopyFenAct->setShortcut(QKeySequence::Copy);
    PasteAct->setShortcut(QKeySequence::Paste);
    NewAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    OpenAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAsAct->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    PrintAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ExitAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    UndoAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    RedoAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // There is nothing to undo or redo at the start; from then on the main window's
    // ShowChangeState enables the two as its history has them.
    UndoAct->setEnabled(false);
    RedoAct->setEnabled(false);

    NewAct->setIcon(ActionPicture(TActionPicture::EmptyBoard));
    OpenAct->setIcon(ActionPicture(TActionPicture::OpenBoard));
    SaveAct->setIcon(ActionPicture(TActionPicture::SaveBoard));
    ImportAct->setIcon(ActionPicture(TActionPicture::ImportText));
    ExportAct->setIcon(ActionPicture(TActionPicture::ExportText));
    PrintAct->setIcon(ActionPicture(TActionPicture::Print));
    GfxSetupAct->setIcon(ActionPicture(TActionPicture::GfxSet));
    EngineSetupAct->setIcon(ActionPicture(TActionPicture::Engine));
    AboutAct->setIcon(ActionPicture(TActionPicture::About));

    // Each command runs inside ui::ReportErrors, so the methods below can simply throw, as
    // LatexActExecute does, and need no error handling of their own. An exception must not travel
    // through Qt's signal delivery, so a new command should be connected in the same way.
    const auto bind = [this](QAction* action, void (TClasseDati::*execute)()) {
        connect(action, &QAction::triggered, this, [this, execute] { ui::ReportErrors([&] { (this->*execute)(); }); });
    };
    bind(NewAct, &TClasseDati::NewActExecute);
    bind(OpenAct, &TClasseDati::OpenActExecute);
    bind(SaveAct, &TClasseDati::SaveActExecute);
    bind(SaveAsAct, &TClasseDati::SaveAsActExecute);
    bind(ImportAct, &TClasseDati::ImportActExecute);
    bind(InsertPositionAct, &TClasseDati::InsertPositionActExecute);
    bind(PasteAct, &TClasseDati::PasteActExecute);
    bind(CopyFenAct, &TClasseDati::CopyFenActExecute);
    bind(CopyBoardAct, &TClasseDati::CopyBoardActExecute);
    bind(ExportAct, &TClasseDati::ExportActExecute);
    bind(ExportDiagramAct, &TClasseDati::ExportDiagramActExecute);
    bind(CopyDiagramAct, &TClasseDati::CopyDiagramActExecute);
    bind(LatexAct, &TClasseDati::LatexActExecute);
    bind(PrintAct, &TClasseDati::PrintActExecute);
    bind(PrintSetupAct, &TClasseDati::PrintSetupActExecute);
    bind(ExitAct, &TClasseDati::ExitActExecute);
    bind(AboutAct, &TClasseDati::AboutActExecute);
    bind(UndoAct, &TClasseDati::UndoActExecute);
    bind(RedoAct, &TClasseDati::RedoActExecute);
    // These two do not go through bind because they need the checked state: Qt switches a
    // checkable action first and then passes the new state with triggered.
    connect(FlipAct, &QAction::triggered, this,
            [this](bool flipped) { ui::ReportErrors([&] { FForms.MainFrm->SetFlipped(flipped); }); });
    connect(FigurineAct, &QAction::triggered, this,
            [this](bool figurines) { ui::ReportErrors([&] { SetFigurines(figurines); }); });
    // Both setup commands share one method, and the action itself is handed over to tell it which
    // page to open. The pointer is captured by value, since the loop variable is gone by the time
    // the action is triggered.
    for (QAction* setup : {GfxSetupAct, EngineSetupAct}) {
        connect(setup, &QAction::triggered, this,
                [this, setup] { ui::ReportErrors([&] { SetupActExecute(setup); }); });
    }
    FirstGfxActUpdate();
}

TClasseDati::~TClasseDati() = default;

// The checked state of FigurineAct is the one place the choice is held while the program runs;
// export, print and the analysis window get their notation from here.
TPieceNotation TClasseDati::PieceNotation() const
{
    return FigurineAct->isChecked() ? TPieceNotation::Figurines : TPieceNotation::Letters;
}

void TClasseDati::SetFigurines(bool figurines)
{
    // After a click the action already has this state and the call changes nothing; it matters
    // when the method is called from elsewhere. It cannot start a second round, as setChecked does
    // not emit triggered. It must come before PieceNotation is read at the end, which goes by the
    // action.
    FigurineAct->setChecked(figurines);
    ui::Settings settings;
    settings.WriteInteger(SettingsSection, FigurinesValue, figurines ? 1 : 0);
    settings.Flush();
    FForms.AnalysisWnd->SetPieceNotation(PieceNotation());
}

QAction* TClasseDati::MakeAction(const char* name, const QString& caption, const QString& hint)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    ui::SetHint(*action, hint);
    // Every action made here joins ActionListEditor in the order of creation, those of AddCommand
    // included, and belongs to this object through its QObject parent.
    ActionListEditor.append(action);
    return action;
}

// Makes an action for a command defined outside this class. The function is moved into the
// connection and lives as long as that does, so whatever it refers to must stay valid as long as
// the action can be triggered.
QAction* TClasseDati::AddCommand(const char* name, const QString& caption, const QString& hint,
                                 std::function<void()> execute)
{
    QAction* action = MakeAction(name, caption, hint);
    connect(action, &QAction::triggered, this,
            [execute = std::move(execute)] { ui::ReportErrors([&] { execute(); }); });
    return action;
}

// The title comes from the problem's file name, so this has to run after the call that may change
// the name. That is why the callers do it last, and the commands that open or save a file do it
// only when that succeeded.
void TClasseDati::SetTitle()
{
    FForms.MainFrm->setWindowTitle(Q(WindowTitle(FForms.MainFrm->Problem().FileName())));
}

// The state is computed from the main window's Gfx at the moment of the call and does not follow
// later changes by itself: whatever changes Gfx has to call this again, as SetupActExecute does.
void TClasseDati::FirstGfxActUpdate()
{
    const bool enabled = BoardFileCommandsEnabled(FForms.MainFrm->Gfx);
    for (QAction* action : {NewAct, OpenAct, SaveAct, SaveAsAct, ImportAct, PasteAct, PrintAct})
        action->setEnabled(enabled);
}

void TClasseDati::NewActExecute()
{
    // The question comes before the first change, so an answer of "Annulla" leaves the board, the
    // file name and the title as they were.
    if (!FForms.MainFrm->MayDropBoard())
        return;
    FForms.MainFrm->ChangeBoard([](TBoard& board) { board.ResetBoard(); });
    ShowNewProblem();
}

void TClasseDati::ShowNewProblem()
{
    FForms.MainFrm->NewProblem();
    SetTitle();
}

void TClasseDati::UndoActExecute()
{
    FForms.MainFrm->UndoBoardChange();
}

void TClasseDati::RedoActExecute()
{
    FForms.MainFrm->RedoBoardChange();
}

void TClasseDati::OpenActExecute()
{
    if (!FForms.MainFrm->MayDropBoard())
        return;
    OpenDialogAll = FileDialog("Carica scacchiera", BoardFileDialog);
    const QString chosen = ui::CurrentPrompts().AskOpenFileName(OpenDialogAll);
    if (chosen.isEmpty())
        return;
    // When the file cannot be opened nothing has changed, so the title stays too.
    if (FForms.MainFrm->OpenProblem(FileNameOf(chosen)))
        SetTitle();
}

void TClasseDati::FillRecentFilesMenu()
{
    RecentFilesMenu->clear();
    const TRecentFiles recent = ReadRecentFiles();
    if (recent.Files().empty())
        RecentFilesMenu->addAction("(nessuno)")->setEnabled(false);
    int number = 0;
    for (const TRecentFile& file : recent.Files()) {
        const QString path = Q(file.Path);
        // The number goes in before the file name, so a "%1" within a name is not taken for a
        // place to fill. The third file, "mate.txt", gives "&3 mate.txt", with 3 as its access
        // key.
        QAction* entry = RecentFilesMenu->addAction(QString("&%1 %2").arg(++number).arg(QFileInfo(path).fileName()));
        entry->setObjectName(QString("RecentFile%1").arg(number));
        entry->setToolTip(path);
        entry->setStatusTip(path);
        // The entry keeps its own copy of the file's data, because the list read above ends with
        // this method, long before the entry is clicked.
        connect(entry, &QAction::triggered, this, [this, file] { ui::ReportErrors([&] { OpenRecentFile(file); }); });
    }
}

void TClasseDati::OpenRecentFile(const TRecentFile& file)
{
    const QString path = Q(file.Path);
    // The check comes before any question about unsaved changes, so an entry whose file has gone
    // costs the user only a message. Folders fail it as well, not just missing paths.
    if (!QFileInfo(path).isFile()) {
        ForgetRecentFile(path);
        ui::CurrentPrompts().ShowError("Il file \"" + path + "\" non c'è più: è stato tolto dai file recenti");
        return;
    }
    if (file.Kind == TRecentKind::Board) {
        // The order of the conditions matters: OpenProblem replaces the board, so it may run only
        // after MayDropBoard has agreed.
        if (FForms.MainFrm->MayDropBoard() && FForms.MainFrm->OpenProblem(file.Path))
            SetTitle();
        return;
    }
    TCollectionWnd& collection = *FForms.CollectionWnd;
    if (!collection.MayDropCollection())
        return;
    collection.Load(path);
    collection.show();
    collection.raise();
}

void TClasseDati::SaveActExecute()
{
    TMainFrm& main = *FForms.MainFrm;
    // A problem without a file has no name to save under, so the command turns into "save as".
    // Otherwise the name stays the same and the title needs no update.
    if (main.Problem().FileName().empty()) {
        SaveAsActExecute();
        return;
    }
    main.SaveProblem(main.Problem().FileName());
}

void TClasseDati::SaveAsActExecute()
{
    SaveDialogAll = FileDialog("Salva scacchiera con nome", BoardFileDialog);
    const QString chosen = ui::CurrentPrompts().AskSaveFileName(SaveDialogAll);
    if (chosen.isEmpty())
        return;
    if (FForms.MainFrm->SaveProblem(FileNameOf(chosen)))
        SetTitle();
}

void TClasseDati::ImportActExecute()
{
    const QString clipboard = QGuiApplication::clipboard()->text();
    // The clipboard is offered only if it reads as a position; any other text leaves the field
    // empty. PasteActExecute, by contrast, hands over whatever the clipboard holds, since there
    // the user asked for it.
    ImportText(*FForms.ImportDlgForm, IsPositionText(clipboard.toStdString()) ? clipboard : QString());
}

void TClasseDati::InsertPositionActExecute()
{
    ImportText(*FForms.InsertPositionDlgForm, QString());
}

void TClasseDati::PasteActExecute()
{
    ImportText(*FForms.ImportDlgForm, QGuiApplication::clipboard()->text());
}

void TClasseDati::ImportText(TImportDlgForm& dialog, const QString& text)
{
    // The dialogs are kept between uses, so the text is set every time, even to an empty one, to
    // replace what was left from before. It is selected so that typing or pasting overwrites it.
    dialog.PositionMemo->setPlainText(text);
    dialog.PositionMemo->selectAll();
    dialog.PositionMemo->setFocus();
    // Asked once there is a position to take the board's place.
    if (ui::CurrentPrompts().RunDialog(dialog) != QDialog::Accepted || !FForms.MainFrm->MayDropBoard())
        return;
    FForms.MainFrm->ChangeBoard([&dialog](TBoard& board) { board = dialog.Position; });
    ShowNewProblem();
}

void TClasseDati::CopyFenActExecute()
{
    // The copy commands take the board as it is shown now, while print, LaTeX and the diagrams go
    // through PublishedPosition.
    QGuiApplication::clipboard()->setText(Q(BoardToFen(FForms.MainFrm->Problem().Board())));
}

void TClasseDati::CopyBoardActExecute()
{
    QGuiApplication::clipboard()->setText(Q(FForms.MainFrm->Problem().Board().BoardToString()));
}

void TClasseDati::ExportActExecute()
{
    TExportDlgForm& choice = *FForms.ExportDlgForm;
    choice.Offer(FForms.MainFrm->Problem().SolutionShown());
    if (ui::CurrentPrompts().RunDialog(choice) != QDialog::Accepted)
        return;
    SaveDialogAll = FileDialog("Salva su testo", TextFileDialog);
    const QString chosen = ui::CurrentPrompts().AskSaveFileName(SaveDialogAll);
    if (chosen.isEmpty())
        return;
    // With an analysis shown, the position exported is the one analysed.
    TProblemDocument exported = FForms.MainFrm->Problem();
    if (const TBoard* analysed = FForms.AnalysisWnd->ShownProblem())
        exported.ShowPosition(*analysed);
    ExportToFile(FileNameOf(chosen), choice.Content(), choice.Notation(), exported, FForms.AnalysisWnd->ShownLines(),
                 PieceNotation());
}

void TClasseDati::LatexActExecute()
{
    // The diagram is the problem's position, or the one analysed when an
    // analysis is shown, as in print.
    const TProblemDocument& main = FForms.MainFrm->Problem();
    TProblem problem =
        ProblemOfBoard(BoardToFen(PublishedPosition()), main.Number(), main.Author(), main.Stipulation());
    const std::unique_ptr<TCollectionWriter> latex = WriteLatex();
    // Checked before the user is asked for a file name, so that a problem the format cannot hold
    // is refused with its reason at once and no file is begun.
    if (const std::string why = latex->WhyNotWritten(problem); !why.empty())
        throw searchcore::Error("Il problema non si esporta in LaTeX: " + why);
    std::vector<std::string> lines;
    if (main.SolutionShown())
        lines = SolutionLines(main.Solution());
    for (const std::string& line : FForms.AnalysisWnd->ShownLines())
        lines.push_back(line);
    for (const std::string& line : lines)
        problem.Solution += (problem.Solution.empty() ? "" : "\n") + line;
    const ui::FileRequest request{"Esporta in LaTeX", ExercisesFolder(), {},
                                  Q(DialogFilterOf(TCollectionFormat::Latex)), "tex"};
    const QString chosen = ui::CurrentPrompts().AskSaveFileName(request);
    if (!chosen.isEmpty())
        SaveCollection(FileNameOf(chosen), {problem}, TCollectionFormat::Latex);
}

// The printer is made on first use and then kept, so that what the page setup dialog changes still
// holds when PrintActExecute runs.
QPrinter& TClasseDati::Printer()
{
    if (!FPrinter) {
        FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without a printer the page goes to a PDF file, which the print
        // dialog offers then.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            FPrinter->setOutputFormat(QPrinter::PdfFormat);
            FPrinter->setOutputFileName(QDir(ExercisesFolder()).filePath("problema.pdf"));
        }
    }
    return *FPrinter;
}

void TClasseDati::PrintSetupActExecute()
{
    QPageSetupDialog dialog(&Printer(), FForms.MainFrm.get());
    dialog.setObjectName("PageSetupDialog");
    ui::CurrentPrompts().RunDialog(dialog);
}

void TClasseDati::PrintActExecute()
{
    QPrinter& printer = Printer();
    QPrintDialog dialog(&printer, FForms.MainFrm.get());
    dialog.setObjectName("PrintDialog");
    if (ui::CurrentPrompts().RunDialog(dialog) != QDialog::Accepted)
        return;
    const TMainFrm& main = *FForms.MainFrm;
    TPrintedProblem problem;
    problem.Number = Q(main.Problem().Number());
    problem.Author = Q(main.Problem().Author());
    problem.Stipulation = PublishedStipulation();
    // Taken once, so that the diagram and both piece counts describe the same position.
    const TBoard printed = PublishedPosition();
    problem.Diagram = DiagramOfBoard(printed);
    problem.WhitePieces = PiecesOnBoard(printed, chess::White);
    problem.BlackPieces = PiecesOnBoard(printed, chess::Black);
    if (main.Problem().SolutionShown())
        for (const std::string& line : SolutionLines(main.Problem().Solution(), PieceNotation()))
            problem.Solution << Q(line);
    for (const std::string& line : FForms.AnalysisWnd->ShownLines())
        problem.Analysis << Q(line);
    PrintProblem(printer, problem);
}

// Returned by value, so the result stays good if the analysis window later shows something else.
// ShownProblem gives a null pointer when there is no analysis to show, and then the problem's own
// position is used.
TBoard TClasseDati::PublishedPosition() const
{
    const TBoard* analysed = FForms.AnalysisWnd->ShownProblem();
    return analysed != nullptr ? *analysed : FForms.MainFrm->Problem().ProblemPosition();
}

QString TClasseDati::PublishedStipulation() const
{
    return Q(StipulationName(FForms.MainFrm->Problem().Stipulation()));
}

TCaptionedDiagram TClasseDati::PublishedDiagram() const
{
    const TBoard position = PublishedPosition();
    // The caption counts the pieces with White first: eight white and five black ones give
    // "(8+5)".
    return {DiagramOfBoard(position), PublishedStipulation(),
            QString("(%1+%2)").arg(PiecesOnBoard(position, chess::White)).arg(PiecesOnBoard(position, chess::Black))};
}

void TClasseDati::ExportDiagramActExecute()
{
    const QString chosen = ui::CurrentPrompts().AskSaveFileName(FileDialog("Esporta diagramma", DiagramFileDialog));
    if (chosen.isEmpty())
        return;
    // The ending of the chosen name decides the format, in capitals or not: "a.SVG" is written as
    // a drawing, without a question about width, and any other name as PNG.
    if (chosen.endsWith(".svg", Qt::CaseInsensitive)) {
        WriteDiagramSvg(chosen, PublishedDiagram());
        return;
    }
    QInputDialog size(FForms.MainFrm.get());
    size.setObjectName("DiagramSizeDlg");
    size.setWindowTitle("Esporta diagramma");
    size.setLabelText("Larghezza dell'immagine in pixel:");
    size.setInputMode(QInputDialog::IntInput);
    size.setIntRange(DiagramSmallestWidth, DiagramLargestWidth);
    size.setIntValue(DiagramWidth);
    // Wide enough for its title.
    size.setMinimumWidth(size.fontMetrics().horizontalAdvance(size.windowTitle()) * 2);
    if (ui::CurrentPrompts().RunDialog(size) != QDialog::Accepted)
        return;
    // Kept only once the dialog is accepted. It becomes the value offered next time and the width
    // CopyDiagramActExecute uses.
    DiagramWidth = size.intValue();
    WriteDiagramPng(chosen, PublishedDiagram(), DiagramWidth);
}

void TClasseDati::CopyDiagramActExecute()
{
    QGuiApplication::clipboard()->setImage(DiagramImage(PublishedDiagram(), DiagramWidth));
}

void TClasseDati::ExitActExecute()
{
    // Closing the window rather than quitting the application lets its closeEvent have its say
    // first.
    FForms.MainFrm->close();
}

void TClasseDati::SetupActExecute(QObject* sender)
{
    int page = 0;
    if (sender == GfxSetupAct)
        page = GfxPage;
    else if (sender == EngineSetupAct)
        page = EnginePage;
    else
        throw searchcore::Error("Errore interno del programma");
    TSetupFrm& setup = *FForms.SetupFrm;
    TMainFrm& main = *FForms.MainFrm;
    setup.PageControl1->setCurrentIndex(page);
    // The dialog starts from the set in use, not from what was chosen in it and cancelled last
    // time.
    setup.Gfx = main.Gfx;
    setup.SetPreviewKinds(main.Problem().Board().BoardKinds);
    if (ui::CurrentPrompts().RunDialog(setup) != QDialog::Accepted)
        return;
    setup.SaveSettings();
    // The set must be in place before LoadGraphics, which reads it; the window is fitted next, to
    // the sizes of the new pictures, and drawn last.
    main.Gfx = setup.Gfx;
    try {
        main.LoadGraphics();
        main.ShowWholeBoard();
        main.DrawBoard();
    } catch (...) {
        // When the pictures cannot be loaded, LoadGraphics has put Gfx back to the earlier set, so
        // the commands are enabled by that one before the error goes on to be reported.
        FirstGfxActUpdate();
        throw;
    }
    FirstGfxActUpdate();
}

void TClasseDati::AboutActExecute()
{
    ui::CurrentPrompts().RunDialog(*FForms.FormAbout);
}

void TClasseDati::ShowCollectionProblem(const std::string& fen, const QString& number, const QString& authors,
                                        const TStipulation& stipulation, const std::vector<TTwin>& twins)
{
    if (!FForms.MainFrm->MayDropBoard())
        return;
    TMainFrm& main = *FForms.MainFrm;
    // The text is read into the board first, and TakeProblem then receives the resulting position
    // together with the rest. If reading it throws, neither TakeProblem nor SetTitle is reached.
    main.ChangeBoard([&fen](TBoard& board) { ImportPositionText(board, fen); });
    main.TakeProblem(main.Problem().Board(), number.toStdString(), authors.toStdString(), stipulation, twins);
    SetTitle();
}

}  // namespace workbench
