// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The list box of the debug windows: it takes the lines of a search trace as
// the search writes them, hundreds of thousands of them, and stays live
// meanwhile. The lines are rows of a model that the view learns of in
// batches, never a widget item per line; the view is a table, whose rows
// cost nothing to lay out, as a list view lays out all of its rows again at
// every batch.

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTableView>
#include <string>
#include <vector>

#include "StringsU.h"
#include "TraceLinesU.h"

namespace ui {

class TraceListModel : public QAbstractTableModel, public searchcore::TStrings {
    Q_OBJECT

public:
    explicit TraceListModel(QObject* parent);

    void Clear() override;
    // The view hears of new lines at most every few dozen milliseconds, so
    // that telling it costs little next to the search; Flush tells it of
    // the rest.
    void Add(const std::string& line) override;
    void Flush();

    // The lines the view knows of, in the order they were added.
    int LineCount() const { return FLinesShown; }
    QString LineAt(int line) const;
    // The longest line added (by its length in bytes), empty when none: a
    // single column is made as wide as it, so that no line is cut.
    QString LongestLine() const;

    // The lines fill columns of that many rows one after the other, top to
    // bottom; 0 puts them all in one column.
    void SetRowsPerColumn(int rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The memory the lines take, for the benchmark.
    size_t BytesHeld() const { return FLines.BytesHeld(); }

private:
    searchcore::TTraceLines FLines;
    // The lines the view knows of; those past them wait for the next batch.
    int FLinesShown = 0;
    size_t FLongest = 0;
    size_t FLongestSize = 0;
    int FRowsPerColumn = 0;
    QElapsedTimer FSinceBatch;
};

class TraceList : public QTableView {
    Q_OBJECT

public:
    explicit TraceList(QWidget* parent);

    // Where a trace or a list of moves writes its lines.
    searchcore::TStrings& Lines() { return *FModel; }
    // Shows every line written; after a search, whichever way it ended.
    void Flush() { FModel->Flush(); }
    // Replaces the lines.
    void SetLines(const std::vector<std::string>& lines);
    // With more than one column the lines fill the columns one after the
    // other, top to bottom, as many as the list's height holds in each, each
    // column a part of the width; more columns than that scroll sideways.
    void SetColumns(int columns);
    int Columns() const { return FColumns; }
    const TraceListModel& Model() const { return *FModel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutColumns();
    // A single column as wide as the longest line, or the list if wider:
    // a longer line scrolls sideways instead of being cut.
    void FitLineWidth();

    TraceListModel* FModel;
    int FColumns = 1;
};

}  // namespace ui
