// SPDX-License-Identifier: GPL-3.0-or-later
#include "TraceList.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace ui {

namespace {

// Well below the tenth of a second within which a growing trace should show
// its new lines.
constexpr qint64 kBatchIntervalMs = 25;

}  // namespace

TraceListModel::TraceListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TraceListModel::Clear()
{
    beginResetModel();
    FLines.Clear();
    FLinesShown = 0;
    FLongest = 0;
    FLongestSize = 0;
    // The first line of the next run shows at once.
    FSinceBatch.invalidate();
    endResetModel();
}

void TraceListModel::Add(const std::string& line)
{
    if (line.size() > FLongestSize) {
        FLongest = FLines.Count();
        FLongestSize = line.size();
    }
    FLines.Add(line);
    if (!FSinceBatch.isValid() || FSinceBatch.hasExpired(kBatchIntervalMs))
        Flush();
}

void TraceListModel::Flush()
{
    const auto count = static_cast<int>(FLines.Count());
    if (count != FLinesShown) {
        if (FRowsPerColumn == 0) {
            beginInsertRows(QModelIndex(), FLinesShown, count - 1);
            FLinesShown = count;
            endInsertRows();
        } else {
            // Lines in columns are a short list: it is laid out anew.
            beginResetModel();
            FLinesShown = count;
            endResetModel();
        }
    }
    // The search always has the interval to itself, however long the view
    // took.
    FSinceBatch.start();
}

QString TraceListModel::LineAt(int line) const
{
    if (line < 0 || line >= FLinesShown)
        return {};
    const std::string_view text = FLines.Line(static_cast<size_t>(line));
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString TraceListModel::LongestLine() const
{
    if (FLongestSize == 0)
        return {};
    const std::string_view text = FLines.Line(FLongest);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void TraceListModel::SetRowsPerColumn(int rows)
{
    if (rows == FRowsPerColumn)
        return;
    beginResetModel();
    FRowsPerColumn = std::max(0, rows);
    endResetModel();
}

int TraceListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return FRowsPerColumn == 0 ? FLinesShown : std::min(FLinesShown, FRowsPerColumn);
}

int TraceListModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    if (FRowsPerColumn == 0)
        return 1;
    return std::max(1, (FLinesShown + FRowsPerColumn - 1) / FRowsPerColumn);
}

QVariant TraceListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return LineAt(index.column() * (FRowsPerColumn == 0 ? 0 : FRowsPerColumn) + index.row());
}

TraceList::TraceList(QWidget* parent) : QTableView(parent), FModel(new TraceListModel(this))
{
    setModel(FModel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Every line is one line of one font: no row is ever measured.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &TraceList::FitLineWidth);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TraceList::FitLineWidth);
    LayOutColumns();
}

void TraceList::SetLines(const std::vector<std::string>& lines)
{
    FModel->Clear();
    for (const std::string& line : lines)
        FModel->Add(line);
    FModel->Flush();
}

void TraceList::SetColumns(int columns)
{
    FColumns = std::max(1, columns);
    LayOutColumns();
}

void TraceList::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    LayOutColumns();
}

void TraceList::LayOutColumns()
{
    const int lineHeight = fontMetrics().height() + 2;
    verticalHeader()->setDefaultSectionSize(lineHeight);
    if (FColumns == 1) {
        FModel->SetRowsPerColumn(0);
        FitLineWidth();
        return;
    }
    horizontalHeader()->setDefaultSectionSize(std::max(1, viewport()->width() / FColumns));
    // Room for a scroll bar below, should the columns run past the width.
    const int height = viewport()->height() - horizontalScrollBar()->sizeHint().height();
    FModel->SetRowsPerColumn(std::max(1, height / lineHeight));
}

void TraceList::FitLineWidth()
{
    if (FColumns != 1)
        return;
    // The item's text stands a focus frame's margin and a pixel in from
    // either side.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int lineWidth = fontMetrics().horizontalAdvance(FModel->LongestLine()) + margins;
    if (lineWidth > viewport()->width()) {
        // Wider than the list, the column scrolls by pixels, not as a whole.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        horizontalHeader()->resizeSection(0, lineWidth);
    } else {
        horizontalHeader()->resizeSection(0, viewport()->width());
    }
}

}  // namespace ui
