#pragma once

// The list box of the debug windows: it takes the lines of a search trace as
// the search writes them, hundreds of thousands of them, and stays live
// meanwhile. The lines are rows of a model that the view learns of in
// batches, never a widget item per line.

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QListView>
#include <string>
#include <vector>

#include "StringsU.h"
#include "TraceLinesU.h"

namespace ui {

class TraceListModel : public QAbstractListModel, public searchcore::TStrings {
    Q_OBJECT

public:
    explicit TraceListModel(QObject* parent);

    void Clear() override;
    // The view hears of new lines at most every few dozen milliseconds, so
    // that telling it costs nothing next to the search; Flush tells it of
    // the rest.
    void Add(const std::string& line) override;
    void Flush();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The memory the lines take, for the benchmark.
    size_t BytesHeld() const { return FLines.BytesHeld(); }

private:
    searchcore::TTraceLines FLines;
    // The rows the view knows of; lines past them wait for the next batch.
    int FRowsShown = 0;
    QElapsedTimer FSinceBatch;
};

class TraceList : public QListView {
    Q_OBJECT

public:
    explicit TraceList(QWidget* parent);

    // Where a trace or a list of moves writes its lines.
    searchcore::TStrings& Lines() { return *FModel; }
    // Shows every line written; after a search, whichever way it ended.
    void Flush() { FModel->Flush(); }
    // Replaces the lines.
    void SetLines(const std::vector<std::string>& lines);
    // The lines fill the columns one after the other, top to bottom, each
    // column a part of the width.
    void SetColumns(int columns);
    int Columns() const { return FColumns; }
    const TraceListModel& Model() const { return *FModel; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A view lays new rows out later, from a timer; a search that handles
    // the window's events between batches would find every repaint before
    // that layout and show an empty list. Each batch is laid out at once.
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    void LayOutColumns();

    TraceListModel* FModel;
    int FColumns = 1;
};

}  // namespace ui
