// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine test window, reached only through the main window's hot keys:
// searches on a board string with any side to move, depth and algorithm,
// with their trace; the legal moves of a side; the check and mate tests; and
// a made-up engine answer or a list of moves fed to the main window.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class TRadioGroup;
class TraceList;
}

namespace workbench {

class TWorkbenchForms;

class TDebugFrm : public QWidget {
    Q_OBJECT

public:
    TDebugFrm(TWorkbenchForms& forms, QWidget* parent);

    QLabel* ChbLbl;
    QLineEdit* ChbEdit;
    QPushButton* Bianco3Btn;
    QPushButton* Nero2Btn;
    QPushButton* Bianco1Btn;
    QGroupBox* OpzioniBox;
    QRadioButton* MinimaxRadio;
    QRadioButton* AlfaBetaRadio;
    QCheckBox* TimeChk;
    QCheckBox* DetailsChk;
    ui::TRadioGroup* DbgLevelRadio;
    ui::TRadioGroup* ResultRadio;
    QPushButton* WhiteMovesBtn;
    QPushButton* BlackMovesBtn;
    QPushButton* CheckBtn;
    ui::TraceList* DbgList;
    // The search's result, whole: a result line of many replies is wrapped
    // and scrolled rather than cut, and may be selected and copied.
    QPlainTextEdit* ResultEdt;
    QLabel* AnswerLbl;
    QLineEdit* AnswerEdt;
    QPushButton* SendAnswerBtn;
    QLabel* MosseLbl;
    QLineEdit* MosseEdt;
    QPushButton* MosseBtn;
    QRadioButton* WhtRadio;
    QRadioButton* BlkRadio;

    // The board field follows the main window's board: a board string that
    // differs from the one it last followed replaces the field's text, so
    // that a text the developer typed stays until the board changes.
    void FollowBoard(const std::string& board);
    void SetBoardText(const std::string& board);
    std::string BoardText() const;

    // A search with side "bianco" or "nero" to move, to that depth.
    void SearchBtnClick(const std::string& side, int32_t depth);
    // The legal moves of side, in four columns.
    void MovesBtnClick(const std::string& side);
    void CheckBtnClick();
    void SendAnswerBtnClick();
    void MosseBtnClick();

private:
    QWidget* MakeCommands();
    void SetUpResultField();
    // Every control is found by its name.
    void NameControls();
    QWidget* MakeFeeds();
    // True for a key the main window's hot keys took.
    bool FormKeyDown(const QKeyEvent& key);
    void RunSearch(const std::string& side, int32_t depth);
    // The board field after the move feed, as the main window's board shows.
    void ShowPlayedBoard();
    // A command that fills the list; nothing runs while a search does.
    void RunListCommand(const std::function<void()>& command);

    TWorkbenchForms& FForms;
    std::string FFollowedBoard;
    // The list belongs to one test at a time: a search running lets the
    // windows handle events, a click among them must not start another.
    bool FRunning = false;
};

// Ctrl+Alt+Shift+F12: the main window in the top left corner, the test
// window beside it at the top of the screen, the comparison window below
// the test window reaching the work area's right and bottom edges; both
// shown.
void ShowTestWindows(TWorkbenchForms& forms);

}  // namespace workbench
