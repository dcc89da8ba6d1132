// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbgMosseU.h"

#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>

#include "DebugView.h"
#include "EngineTestsU.h"
#include "Error.h"
#include "Game.h"
#include "Hourglass.h"
#include "KeyPreview.h"
#include "Main.h"
#include "ModuloDati.h"
#include "MoveCompareU.h"
#include "ProgramLookupU.h"
#include "Prompts.h"
#include "Settings.h"
#include "TraceList.h"
#include "WaitU.h"
#include "WorkbenchForms.h"

namespace workbench {

namespace {

constexpr int kColumns = 4;
// What the lists leave of a group's width: its borders and, between the
// lists, the panel with the button.
constexpr int kGroupSpace = 81;
// At the opening size of 600 by 400, FormResize gives each group 200 of height, each list (600 -
// 81) / 2 = 259 of width and 200 - 18 - 4 = 178 of height, and the panel between the lists 81 - 2
// * 4 = 73.
constexpr int kBorder = 4;
constexpr int kTitleHeight = 18;
// The time the program has to write its answer.
constexpr int kAnswerTimeMs = 1000;

// Both groups are filled through this one sort, so equal sets of moves give equal lists and a
// missing move shows as a shift.
void ShowSorted(ui::TraceList& list, const std::vector<std::string>& moves)
{
    list.SetLines(SortedMoves(moves));
}

}  // namespace

const char* const kDeveloperFolderValue = "Cartella sviluppo";

QString DeveloperFolder()
{
    // An empty saved value counts as none, so clearing it brings the default folder back.
    const QString saved = ui::Settings().ReadString("1.0", kDeveloperFolderValue);
    if (!saved.isEmpty())
        return saved;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/Sviluppo";
}

// The groups have to exist before the first resize event, because FormResize goes through their
// pointers without a check. MakeGroup also has to come before the connections, which use the
// buttons it creates.
TDbgMosseFrm::TDbgMosseFrm(TWorkbenchForms& forms, QWidget* parent)
    : QWidget(parent, Qt::Window), ProgramFolder(QCoreApplication::applicationDirPath()), FForms(forms)
{
    setObjectName("DbgMosseFrm");
    setWindowTitle("Mosse");
    PrologPnl = MakeGroup("PrologPnl", "Prolog", PrologBiancheList, PrologNereList, PrologCommandPnl,
                          PrologImportBtn, "PrologBiancheList", "PrologNereList", "PrologCommandPnl",
                          "PrologImportBtn");
    OrdanPnl = MakeGroup("OrdanPnl", "Ordan", OrdanBiancheList, OrdanNereList, OrdanCommandPnl, OrdanImportBtn,
                         "OrdanBiancheList", "OrdanNereList", "OrdanCommandPnl", "OrdanImportBtn");
    connect(PrologImportBtn, &QPushButton::clicked, this, &TDbgMosseFrm::PrologImportBtnClick);
    connect(OrdanImportBtn, &QPushButton::clicked, this, &TDbgMosseFrm::OrdanImportBtnClick);
    // This is 242 by 156. At that size each list is still (242 - 81) / 2 = 80 wide and 78 - 18 - 4
    // = 56 high, so no width or height in FormResize turns negative.
    setMinimumSize(2 * kGroupSpace + 2 * 40, 2 * (kTitleHeight + 60));
    resize(600, 400);
    new ui::KeyPreview(*this, [this](const QKeyEvent& key) { return FormKeyDown(key); });
}

// The pointers come in by reference, so the same code fills the members of either group. The
// controls get a parent but no place here; FormResize gives them one.
QGroupBox* TDbgMosseFrm::MakeGroup(const char* name, const QString& caption, ui::TraceList*& whiteList,
                                   ui::TraceList*& blackList, QWidget*& commandPnl, QPushButton*& importBtn,
                                   const char* whiteName, const char* blackName, const char* commandName,
                                   const char* importName)
{
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    whiteList = new ui::TraceList(group);
    whiteList->setObjectName(whiteName);
    blackList = new ui::TraceList(group);
    blackList->setObjectName(blackName);
    for (ui::TraceList* list : {whiteList, blackList})
        list->SetColumns(kColumns);
    commandPnl = new QWidget(group);
    commandPnl->setObjectName(commandName);
    importBtn = new QPushButton("Importa", commandPnl);
    importBtn->setObjectName(importName);
    return group;
}

// No layout manages the groups, so each change of size has to place them again.
void TDbgMosseFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TDbgMosseFrm::FormResize()
{
    // The halves are whole pixels: an odd height leaves one unused row at the bottom.
    const int groupHeight = height() / 2;
    int top = 0;
    for (QGroupBox* group : {PrologPnl, OrdanPnl}) {
        group->setGeometry(0, top, width(), groupHeight);
        top += groupHeight;
    }
    const int listWidth = (PrologPnl->width() - kGroupSpace) / 2;
    const int panelWidth = kGroupSpace - 2 * kBorder;
    const int listHeight = groupHeight - kTitleHeight - kBorder;
    const struct {
        ui::TraceList* white;
        QWidget* command;
        QPushButton* import;
        ui::TraceList* black;
    } groups[] = {{PrologBiancheList, PrologCommandPnl, PrologImportBtn, PrologNereList},
                  {OrdanBiancheList, OrdanCommandPnl, OrdanImportBtn, OrdanNereList}};
    for (const auto& group : groups) {
        group.white->setGeometry(kBorder, kTitleHeight, listWidth, listHeight);
        group.command->setGeometry(kBorder + listWidth, kTitleHeight, panelWidth, listHeight);
        // The button takes the panel's width: the designed gap between the
        // lists is narrower than the style's smallest push button.
        const int buttonHeight = std::min(group.import->sizeHint().height(), listHeight);
        group.import->setGeometry(2, (listHeight - buttonHeight) / 2, panelWidth - 4, buttonHeight);
        group.black->setGeometry(kBorder + listWidth + panelWidth, kTitleHeight, listWidth, listHeight);
    }
}

bool TDbgMosseFrm::FormKeyDown(const QKeyEvent& key)
{
    return FForms.MainFrm->HandleHotKey(key.key(), key.modifiers());
}

// The position is the text of the debug window's field, while ImportPrologMoves exports the main
// window's board: the lists can be compared only while both hold the same position. Both sides are
// computed before either list changes, so a board that raises an error leaves the old moves in
// view.
void TDbgMosseFrm::OrdanImportBtnClick()
{
    ui::ReportErrors([this] {
        const std::string board = FForms.DebugFrm->BoardText();
        const std::vector<std::string> white = LegalMoveTexts("bianco", board);
        const std::vector<std::string> black = LegalMoveTexts("nero", board);
        ShowSorted(*OrdanBiancheList, white);
        ShowSorted(*OrdanNereList, black);
    });
}

void TDbgMosseFrm::PrologImportBtnClick()
{
    ui::ReportErrors([this] { ImportPrologMoves(); });
}

// The exchange with "test" goes through files: the exercise is written, the old answer removed,
// the program run, and its answer read back. The order matters, since the program needs the
// exercise when it starts.
void TDbgMosseFrm::ImportPrologMoves()
{
    const std::string folder = QDir::toNativeSeparators(DeveloperFolder()).toStdString();
    MakeComparisonFolders(folder);
    const TComparisonFiles files =
        ComparisonFiles(folder, ExerciseName(FForms.MainFrm->Problem().FileName()));
    FForms.MainFrm->Problem().Board().ExportBoardText(files.Exercise);
    // An answer left from an earlier comparison must not pass for this one.
    std::error_code ignored;
    std::filesystem::remove(files.Moves, ignored);
    RunComparisonProgram(ComparisonArguments(files));
    // The program runs detached and its exit code is not seen, so the file's presence is the only
    // sign that it answered.
    if (!std::filesystem::exists(files.Moves))
        throw searchcore::Error("Il programma \"test\" non ha scritto le mosse in " + files.Moves +
                                " entro un secondo");
    const TComparisonMoves moves = ReadMovesFile(files.Moves);
    // The lists are filled before a cut line is reported, so the moves that were read stay visible
    // behind the message.
    ShowSorted(*PrologBiancheList, moves.White);
    ShowSorted(*PrologNereList, moves.Black);
    if (moves.CutLine != 0)
        throw searchcore::Error("La riga " + std::to_string(moves.CutLine) + " di " + files.Moves + " supera i " +
                                std::to_string(kMovesLineLength) + " caratteri: il resto non è stato letto");
}

void TDbgMosseFrm::RunComparisonProgram(const std::vector<std::string>& arguments)
{
    // The search is made anew at each run, so a change to ProgramFolder takes effect at the next
    // import.
    const std::string program = enginelink::FindProgram(
        "test", {ProgramFolder.toStdString(), (ProgramFolder + "/../libexec/brivana").toStdString()},
        enginelink::SearchPath());
    if (program.empty())
        throw searchcore::Error("Programma \"test\" non trovato accanto al programma né lungo il PATH");
    // The arguments stay a list, so a folder with spaces in its path needs no quoting.
    QStringList programArguments;
    for (const std::string& argument : arguments)
        programArguments << QString::fromStdString(argument);
    const ui::Hourglass hourglass;
    if (!QProcess::startDetached(QString::fromStdString(program), programArguments))
        throw searchcore::Error("Impossibile avviare il programma \"" + program + "\"");
    // The condition is never met, so the wait lasts its full limit even when the answer comes
    // sooner; stopping as soon as the file appears could read it half written.
    enginelink::WaitUntil([] { return false; }, kAnswerTimeMs);
}

}  // namespace workbench
