// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The debug window: a test bench for the internal engine. A position string
// typed into the board field is searched with the chosen options and trace
// level; the trace fills the list and the answer shows in the status bar.

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class TRadioGroup;
class TSimpleStatusBar;
class TraceList;
}

namespace filetto {

struct TFilettoWindows;

class TDebugFrm : public QWidget {
    Q_OBJECT

public:
    explicit TDebugFrm(TFilettoWindows& windows);

    // The board field as a position string: the three rows, top row first,
    // a space for every place not filled.
    QString BoardText() const;
    void SetBoardText(const QString& position);

    void StartBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    // True for a key the board field must not get.
    bool ChbEditKeyPress(const QKeyEvent& key);
    bool FormKeyDown(const QKeyEvent& key);
    // The search and its answer; the trace goes into the list as it runs.
    void RunEngine();

    TFilettoWindows& FWindows;
    // The list and the search belong to one search at a time.
    bool FSearching = false;

    QWidget* TopPnl;
    QLabel* ChbLbl;
    QLineEdit* ChbEdit;
    QPushButton* StartBtn;
    QGroupBox* OpzioniBox;
    QRadioButton* MinimaxRadio;
    QRadioButton* AlfaBetaRadio;
    QLineEdit* DepthEdt;
    QCheckBox* TimeChk;
    ui::TRadioGroup* DbgLevelRadio;
    ui::TraceList* DbgList;
    ui::TSimpleStatusBar* ResultBar;
};

}  // namespace filetto
