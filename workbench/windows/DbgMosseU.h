// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The comparison window, reached only through the main window's hot keys:
// the legal moves that an outside developer program ("test") computes for
// the current board, above those of the workbench's own rules, each side in
// a sorted list, so that the two can be compared by eye.

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QGroupBox;
class QKeyEvent;
class QPushButton;

namespace ui {
class TraceList;
}

namespace workbench {

class TWorkbenchForms;

// The settings value that holds the developer folder, in the group "1.0".
extern const char* const kDeveloperFolderValue;
// The developer folder of the comparison: the saved one, or else the
// folder "Sviluppo" in the user's data folder of the program.
QString DeveloperFolder();

class TDbgMosseFrm : public QWidget {
    Q_OBJECT

public:
    TDbgMosseFrm(TWorkbenchForms& forms, QWidget* parent);

    QGroupBox* PrologPnl;
    ui::TraceList* PrologBiancheList;
    ui::TraceList* PrologNereList;
    QWidget* PrologCommandPnl;
    QPushButton* PrologImportBtn;
    QGroupBox* OrdanPnl;
    ui::TraceList* OrdanBiancheList;
    ui::TraceList* OrdanNereList;
    QWidget* OrdanCommandPnl;
    QPushButton* OrdanImportBtn;

    // Where the program "test" is looked for first, before a copy installed
    // beside it and the search path: the workbench program's own folder.
    QString ProgramFolder;

    void PrologImportBtnClick();
    void OrdanImportBtnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QGroupBox* MakeGroup(const char* name, const QString& caption, ui::TraceList*& whiteList,
                         ui::TraceList*& blackList, QWidget*& commandPnl, QPushButton*& importBtn,
                         const char* whiteName, const char* blackName, const char* commandName,
                         const char* importName);
    bool FormKeyDown(const QKeyEvent& key);
    void FormResize();
    void ImportPrologMoves();
    // Starts "test" on the exercise and waits the second it has to answer.
    void RunComparisonProgram(const std::vector<std::string>& arguments);

    TWorkbenchForms& FForms;
};

}  // namespace workbench
