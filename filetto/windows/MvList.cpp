// SPDX-License-Identifier: GPL-3.0-or-later
#include "MvList.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "FilettoWindows.h"
#include "WindowPlacement.h"

namespace filetto {

namespace {

// Keeps one table row for each move the game window reports, and tells that window when the list
// is closed. Rows are added whether or not the list is visible, so opening it in the middle of a
// game shows the moves made so far. One constant table sets the captions and widths of the
// columns, and AddMove must supply its texts in the same order. Show and hide events that come
// from the window system are told apart from the program's own, which alone place the window or
// release the game window's button.
struct TColumn {
    const char* caption;
    int width;
};

constexpr TColumn kColumns[] = {{"#", 20},      {"G", 20},      {"T", 20},
                                {"Mossa", 45},  {"Valore", 45}, {"Tempo", 80}};
// The index, from 0, of the Tempo column in kColumns; it must follow that column if the order
// changes.
constexpr int kTimeColumn = 5;
// The longest time the column shows whole: a search of minutes, or a human
// who thought for hours.
constexpr const char* kLongestTime = "999999 millisec.";
}  // namespace

// The window has no Qt parent, as it is a member of TFilettoWindows and is destroyed with it; the
// table is its child and is deleted by Qt.
TMvListFrm::TMvListFrm(TFilettoWindows& windows)
    : QWidget(nullptr, Qt::Window), FWindows(windows), ListView1(new QTableWidget(0, std::size(kColumns), this))
{
    setObjectName("MvListFrm");
    setWindowTitle("Mosse");
    // Closing the game window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    ListView1->setObjectName("ListView1");
    ListView1->setShowGrid(true);
    // With sorting on, a row could move while AddMove is still filling it, and its remaining texts
    // would land in another row.
    ListView1->setSortingEnabled(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->verticalHeader()->hide();
    ListView1->horizontalHeader()->setSectionsClickable(false);
    // Lets the columns of 20 pixels keep their width where the style's own minimum is larger.
    ListView1->horizontalHeader()->setMinimumSectionSize(10);
    int width = 0;
    for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
        ListView1->setHorizontalHeaderItem(column, new QTableWidgetItem(kColumns[column].caption));
        int columnWidth = kColumns[column].width;
        if (column == kTimeColumn)
            columnWidth = std::max(columnWidth, ListView1->fontMetrics().horizontalAdvance(kLongestTime) + 12);
        ListView1->setColumnWidth(column, columnWidth);
        width += columnWidth;
    }
    ListView1->verticalHeader()->setDefaultSectionSize(ListView1->fontMetrics().height() + 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView1);
    // The first five columns take 150 pixels and the last at least 80. With a frame 1 pixel wide,
    // that gives at least 230 + 2 + 20 = 252.
    resize(width + 2 * ListView1->frameWidth() + 20, 300);
}

void TMvListFrm::AddMove(int32_t moveNo, char kind, int32_t player, int32_t cell, int32_t value,
                         const std::string& timeText)
{
    // The order is that of kColumns. For a kind other than 'C' the value passed is ignored and a
    // space is shown.
    const QString texts[] = {QString::number(moveNo),
                             QString(QLatin1Char(kind)),
                             QString::number(player),
                             QString::number(cell),
                             kind == 'C' ? QString::number(value) : QStringLiteral(" "),
                             QString::fromStdString(timeText)};
    // Read before the insertion, the count is the index of the new last row: 0 for the first move.
    const int row = ListView1->rowCount();
    ListView1->insertRow(row);
    for (int column = 0; column < static_cast<int>(std::size(texts)); ++column)
        ListView1->setItem(row, column, new QTableWidgetItem(texts[column]));
    ListView1->scrollToBottom();
}

void TMvListFrm::ClearMoves()
{
    // This removes the rows with their items but keeps the column headers, which clear would
    // remove as well.
    ListView1->setRowCount(0);
}

void TMvListFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored after being minimised gets a spontaneous event and stays where the user
    // left it.
    if (!event->spontaneous())
        FormShow();
}

void TMvListFrm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A window minimised is still open.
    if (!event->spontaneous())
        FWindows.MainFrm.MoveListClosed();
}

void TMvListFrm::FormShow()
{
    const QWidget& gameWindow = FWindows.MainFrm;
    const QRect game = gameWindow.frameGeometry();
    // The sum is the first pixel column past the frame. A game window at 100, 320 wide, gives 420;
    // a visible debug window 300 wide moves it to 720.
    int left = game.left() + game.width();
    if (FWindows.DebugFrm.isVisible())
        left += FWindows.DebugFrm.frameGeometry().width();
    const QMargins frame = ui::FrameMargins(*this, gameWindow);
    // width() leaves out the window's frame, so the side margins are added to get the width of the
    // whole frame. The height needs no such addition, being taken from the game window's frame.
    ui::PlaceFrame(*this, QRect(left, game.top(), width() + frame.left() + frame.right(), game.height()), gameWindow);
}

}  // namespace filetto
