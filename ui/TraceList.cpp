#include "TraceList.h"

#include <QResizeEvent>
#include <algorithm>

namespace ui {

namespace {

// Well below the tenth of a second within which a growing trace should show
// its new lines.
constexpr qint64 kBatchIntervalMs = 25;

}  // namespace

TraceListModel::TraceListModel(QObject* parent) : QAbstractListModel(parent) {}

void TraceListModel::Clear()
{
    beginResetModel();
    FLines.Clear();
    FRowsShown = 0;
    // The first line of the next run shows at once.
    FSinceBatch.invalidate();
    endResetModel();
}

void TraceListModel::Add(const std::string& line)
{
    FLines.Add(line);
    if (!FSinceBatch.isValid() || FSinceBatch.hasExpired(kBatchIntervalMs))
        Flush();
}

void TraceListModel::Flush()
{
    FSinceBatch.start();
    const auto count = static_cast<int>(FLines.Count());
    if (count == FRowsShown)
        return;
    beginInsertRows(QModelIndex(), FRowsShown, count - 1);
    FRowsShown = count;
    endInsertRows();
}

int TraceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FRowsShown;
}

QVariant TraceListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= FRowsShown)
        return {};
    const std::string_view line = FLines.Line(static_cast<size_t>(index.row()));
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

TraceList::TraceList(QWidget* parent) : QListView(parent), FModel(new TraceListModel(this))
{
    setModel(FModel);
    // Every line is one line of one font: the view never measures them.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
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
    FColumns = columns;
    LayOutColumns();
}

void TraceList::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    if (event->size().width() != event->oldSize().width())
        LayOutColumns();
}

void TraceList::rowsInserted(const QModelIndex& parent, int start, int end)
{
    QListView::rowsInserted(parent, start, end);
    executeDelayedItemsLayout();
}

void TraceList::LayOutColumns()
{
    setFlow(QListView::TopToBottom);
    if (FColumns <= 1) {
        setWrapping(false);
        setGridSize(QSize());
        return;
    }
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setGridSize(QSize(std::max(1, viewport()->width() / FColumns), fontMetrics().height() + 2));
}

}  // namespace ui
