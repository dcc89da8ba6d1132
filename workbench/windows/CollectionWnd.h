// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window "Raccolta": the problems of a collection file in a table that
// sorts by any column and filters by state. "Verifica tutte" checks them
// all beside the window on every core, the rows filling in as results come,
// with the progress, the count of each state and the time left;
// "Interrompi" keeps the rows checked. Choosing a problem shows it on the
// main board as a new problem. It is a window of its own, shown beside
// the main window and never kept above it, so that the board a problem is
// shown on stays in sight. The main board's position can be added to
// the collection, or to a new one, and the collection saved as PGN or
// plain text; the opened file is only ever read, unless the user saves
// the collection over it. What the collection holds and the check itself
// are the collection document's; the window shows them.

#include <QDialog>
#include <QElapsedTimer>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CollectionDocument.h"
#include "DiagramPainter.h"
#include "PrintU.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QSpinBox;
class QTableView;

namespace workbench {

// The diagram of the problem chosen in the table, drawn as printed; empty
// while none is chosen or its position could not be read.
class TDiagramPreview : public QWidget {
public:
    explicit TDiagramPreview(QWidget* parent);
    void SetDiagram(const std::optional<TDiagram>& diagram);
    const std::optional<TDiagram>& Diagram() const { return FDiagram; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TDiagram> FDiagram;
};

class TCollectionWnd : public QDialog {
    Q_OBJECT

public:
    // showProblem: shows a problem chosen, its position as a FEN, with its
    // number, authors and stipulation (a mate in two for one the file
    // writes in a form this program cannot read), on the main board as a
    // new problem, with its twins.
    using TShowProblem = std::function<void(const std::string& fen, const QString& number, const QString& authors,
                                            const TStipulation& stipulation, const std::vector<TTwin>& twins)>;
    // currentBoard: the main board's position as a problem, with its number
    // and authors.
    using TCurrentBoard = std::function<TProblem()>;
    // mainWindow: the window it is shown beside; it is no child of it.
    TCollectionWnd(TShowProblem showProblem, TCurrentBoard currentBoard, const QWidget* mainWindow);
    ~TCollectionWnd() override;

    QPushButton* NewBtn;
    QPushButton* AddBoardBtn;
    QPushButton* SaveBtn;

    QPushButton* CheckAllBtn;
    QPushButton* StopBtn;
    // The most time a problem may take.
    QSpinBox* LimitEdt;
    QPushButton* ReportBtn;
    QPushButton* PrintBtn;
    QComboBox* StateFilterCmb;
    // Words sought in the authors, the source and the keywords: a problem
    // is shown when each of them occurs, in any case, and its state is
    // the one "Mostra" asks for.
    QLineEdit* SearchEdt;
    TDiagramPreview* PreviewDiagram;
    QProgressBar* CheckPrg;
    QLabel* CountsLbl;
    QLabel* TimeLeftLbl;
    QTableView* ProblemTbl;

    // Asks for a collection file and lists its problems.
    void OpenCollection();
    // Lists the problems of the file; raises searchcore::Error for what is
    // no collection.
    void Load(const QString& fileName);
    void CheckAll();
    bool Checking() const { return FCollection.Checking(); }
    // Writes the table as CSV to a file the user chooses.
    void SaveReport();
    // The problem before or after the one chosen (direction -1 or 1) in
    // the table's order is chosen and shown on the board, as a click on
    // its row does; Page Up and Page Down, Alt+Up and Alt+Down. False at
    // either end.
    bool StepProblem(int direction);
    // Prints the problems the table shows, in its order, two or six a page
    // as the user chooses, after a preview.
    void PrintCollection();

    // An empty collection, once the changes to this one are saved or
    // dropped.
    void NewCollection();
    // Adds the main board's position to the collection.
    void AddBoard();
    // Saves the collection to a file the user chooses, as PGN or plain
    // text by the file's extension; false when it was not saved.
    bool SaveCollection();
    // Whether the collection has changes not saved.
    bool Modified() const { return FCollection.Modified(); }
    // Whether the collection may be dropped: it has no changes, or the user
    // saves them or lets them go.
    bool MayDropCollection();

    // The table's columns: what the check found first, beside the number.
    enum TColumn {
        NumberCol, VerdictCol, KeysCol, StateCol, TriesCol, AuthorsCol, SourceCol, DateCol, DistinctionCol,
        StipulationCol, PiecesCol, PublishedCol, TimeCol, ColumnCount
    };

signals:
    // "Verifica tutte" has ended, completed or stopped.
    void CheckFinished();

private:
    void Stop();
    // Shows the window, beside the main window when it was hidden.
    void ShowBesideMain();
    // The problem's row, with the check's cells empty.
    void FillRow(int row);
    // The check's cells of the row, from the problem's result.
    void ShowCheck(int row);
    void Checked(std::size_t row);
    void Finish();
    void ShowCounts();
    void ShowProblem(const QModelIndex& index);
    // The preview shows the problem of the table's current row.
    void ShowPreview();
    // The problems the table shows, in its order, as printed.
    std::vector<TPrintedProblem> ProblemsToPrint() const;
    // The table emptied and filled with the collection's problems, none
    // checked.
    void ShowCollection();
    // "Raccolta - name", with a "*" while there are changes not saved.
    void ShowTitle();

    const QWidget* FMainWindow;
    TShowProblem FShowProblem;
    TCurrentBoard FCurrentBoard;
    TCollectionDocument FCollection;
    QStandardItemModel* FModel;
    QSortFilterProxyModel* FFilter;
    QElapsedTimer FCheckTime;
};

// The state as the table says it.
QString StateCaption(TProblemState state);

}  // namespace workbench
