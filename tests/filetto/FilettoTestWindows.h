// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The filetto's windows as the program creates them, on scripted prompts
// and a counting beep, with the helpers the window tests share.

#include <QAbstractButton>
#include <QDialog>
#include <QRadioButton>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "BeepU.h"
#include "BoardImage.h"
#include "FilettoWindows.h"
#include "RadioGroup.h"
#include "ScriptedPrompts.h"
#include "SimpleStatusBar.h"

namespace filetto_test {

// The game window's picture in these tests: 300 x 200 puts the board at
// (51, 2) in cells of 66 pixels.
constexpr int kPictureWidth = 300;
constexpr int kPictureHeight = 200;
constexpr int kBoardLeft = 51;
constexpr int kBoardTop = 2;
constexpr int kCellSize = 66;

// Clicks a button near its left end, where a radio button or a check box
// has its mark: their text ends well before the control does.
inline void Press(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

struct FilettoTestWindows {
    int beeps = 0;
    std::function<void()> previousBeep = searchcore::SetBeepHook([this] { ++beeps; });
    ui::ScriptedPrompts prompts;
    ui::UsePrompts usePrompts{prompts};
    filetto::TFilettoWindows windows;

    ~FilettoTestWindows() { searchcore::SetBeepHook(std::move(previousBeep)); }

    filetto::TMainFrm& Main() { return windows.MainFrm; }

    template <typename T>
    T* Find(QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(name);
        if (found == nullptr)
            QTest::qFail(qPrintable(QStringLiteral("no control named ") + name), __FILE__, __LINE__);
        return found;
    }

    // Shows the game window with its picture at the tests' size.
    bool ShowGameWindow()
    {
        filetto::TMainFrm& main = Main();
        main.show();
        if (!QTest::qWaitForWindowExposed(&main))
            return false;
        auto* picture = Find<filetto::TBoardImage>(main, "ChbImg");
        main.resize(main.width() + kPictureWidth - picture->width(), main.height() + kPictureHeight - picture->height());
        return QTest::qWaitFor([picture] { return picture->size() == QSize(kPictureWidth, kPictureHeight); });
    }

    QString Status() { return Find<ui::TSimpleStatusBar>(Main(), "StatusBar")->SimpleText(); }

    // Clicks the middle of the cell 1..9.
    void ClickCell(int cell)
    {
        const int column = (cell - 1) % 3;
        const int row = (cell - 1) / 3;
        ClickPicture(QPoint(kBoardLeft + column * kCellSize + kCellSize / 2, kBoardTop + row * kCellSize + kCellSize / 2));
    }

    void ClickPicture(QPoint at)
    {
        QTest::mouseClick(Find<filetto::TBoardImage>(Main(), "ChbImg"), Qt::LeftButton, {}, at);
    }

    void ClickTool(const char* name) { Press(Find<QToolButton>(Main(), name)); }

    // Expects the new-game dialog and chooses the game type with OK.
    void ExpectNewGame(int gameType)
    {
        prompts.ExpectDialog("NewGameFrm", [gameType](QDialog& dialog) {
            auto* types = dialog.findChild<ui::TRadioGroup*>("GameTypeRadio");
            Press(types->Item(gameType));
            Press(dialog.findChild<QAbstractButton*>("OkBtn"));
            return dialog.result();
        });
    }

    // Starts a game through the tool bar and the new-game dialog.
    void NewGame(int gameType)
    {
        ExpectNewGame(gameType);
        ClickTool("NewGameBtn");
    }

    // Opens the engine dialog and lets act fill it; act presses the button.
    void ChangeEngineSettings(const std::function<void(QDialog&)>& act)
    {
        prompts.ExpectDialog("LinkFrm", [act](QDialog& dialog) {
            act(dialog);
            return dialog.result();
        });
        ClickTool("LinkBtn");
    }

    // The rows of the move list, each as its cells joined by "|".
    QStringList MoveRows()
    {
        auto* list = Find<QTableWidget>(windows.MvListFrm, "ListView1");
        QStringList rows;
        for (int row = 0; row < list->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->columnCount(); ++column)
                cells << list->item(row, column)->text();
            rows << cells.join('|');
        }
        return rows;
    }
};

}  // namespace filetto_test
