// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintU.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "Error.h"
#include "Game.h"

namespace workbench {

namespace {

// Lays problems out on printer pages by carrying a y coordinate downwards: DrawLine returns the y
// below its line, and the next block starts there. PrintProblem gives a single problem the page,
// while PrintProblems divides each page into a grid and hands every place to PrintInPlace. Lengths
// are written in millimetres and turned into dots through the printer's resolution. Both begin the
// painter before anything else, since the page rectangle is read from it.
constexpr double DiagramWidthMm = 80.0;
constexpr double MmPerInch = 25.4;

// Draws a line of text centred (or at the left) below y and returns the y
// below it.
int DrawLine(QPainter& painter, const QRect& page, int y, const QString& text, Qt::Alignment alignment)
{
    // Measured on the painter's own device, so the height is in printer dots and not in screen
    // pixels.
    const QFontMetrics metrics(painter.font(), painter.device());
    const QRect line(page.left(), y, page.width(), metrics.height());
    painter.drawText(line, static_cast<int>(alignment | Qt::AlignVCenter), text);
    // QRect::bottom() is top + height - 1: a line at y 100 and 40 high has its bottom at 139, and
    // 140 is returned.
    return line.bottom() + 1;
}

QFont ColumnFont(double points, bool bold, bool italic = false)
{
    QFont font("DejaVu Serif");
    // Lets Qt fall back on another serif face where the named family is not installed.
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void BeginPrinting(QPainter& painter, QPrinter& printer)
{
    if (!painter.begin(&printer))
        throw searchcore::Error("Impossibile avviare la stampa" +
                                (printer.outputFileName().isEmpty()
                                     ? std::string()
                                     : " sul file \"" + printer.outputFileName().toStdString() + "\""));
}

// One problem of a collection in its place on the page: number and
// authors, the source, the diagram with the stipulation and the count of
// pieces, the solution, nothing outside the place.
void PrintInPlace(QPainter& painter, const QRect& place, double dotsPerMm, const TPrintedProblem& problem)
{
    const auto mm = [dotsPerMm](double length) { return static_cast<int>(length * dotsPerMm); };
    // Paired with the restore() at the end, so the clip and the fonts set for this place do not
    // outlast it.
    painter.save();
    painter.setClipRect(place);
    int y = place.top();
    painter.setFont(ColumnFont(10, true));
    // The heading takes its line's height even when empty, whereas the source below takes one only
    // when there is one.
    const QString heading = problem.Number.isEmpty() ? problem.Author : problem.Number + ". " + problem.Author;
    y = DrawLine(painter, place, y, heading, Qt::AlignHCenter);
    painter.setFont(ColumnFont(8, false, true));
    if (!problem.Source.isEmpty())
        y = DrawLine(painter, place, y, problem.Source, Qt::AlignHCenter);
    y += mm(1);
    // The diagram takes at most half the place's height and its width.
    const int side = std::min({place.width(), place.height() / 2, mm(DiagramWidthMm)});
    // In a place 965 wide and 953 high at 300 dpi, side is min(965, 476, 944) = 476, and the
    // diagram starts (965 - 476) / 2 = 244 dots from the left.
    const QRect diagramArea(place.left() + (place.width() - side) / 2, y, side, side);
    PaintDiagram(painter, diagramArea, problem.Diagram);
    y = diagramArea.bottom() + 1 + mm(0.5);
    painter.setFont(ColumnFont(8, false));
    const QRect underDiagram(diagramArea.left(), y, diagramArea.width(), place.bottom() - y);
    // The returned y is dropped so that the count of pieces lands on the same line, at the right.
    DrawLine(painter, underDiagram, y, problem.Stipulation, Qt::AlignLeft);
    y = DrawLine(painter, underDiagram, y, QString("(%1+%2)").arg(problem.WhitePieces).arg(problem.BlackPieces),
                 Qt::AlignRight);
    y += mm(1.5);
    // A place shows one list only, and the analysis wins over the solution; PrintProblem prints
    // both.
    const QStringList& lines = problem.Analysis.isEmpty() ? problem.Solution : problem.Analysis;
    for (const QString& line : lines) {
        // Ends the loop once a line would start below the place; a line that starts inside and
        // crosses the edge is cut by the clip.
        if (y > place.bottom())
            break;
        y = DrawLine(painter, place, y, line, Qt::AlignLeft);
    }
    painter.restore();
}

}  // namespace

void PrintProblems(QPrinter& printer, const std::vector<TPrintedProblem>& problems, int problemsAPage)
{
    QPainter painter;
    BeginPrinting(painter, printer);
    const QRect page = painter.viewport();
    const double dotsPerMm = printer.resolution() / MmPerInch;
    // Six a page gives 2 columns and 3 rows; another count gives one column with that many rows.
    // The count is used as a divisor, so it must be at least 1.
    const int columns = problemsAPage == kManyProblemsAPage ? 2 : 1;
    const int rows = problemsAPage / columns;
    const int gap = static_cast<int>(6 * dotsPerMm);
    // The gaps lie only between places: a page 2000 dots wide with 2 columns and a gap of 70
    // leaves (2000 - 70) / 2 = 965 for each.
    const int width = (page.width() - (columns - 1) * gap) / columns;
    const int height = (page.height() - (rows - 1) * gap) / rows;
    for (size_t i = 0; i < problems.size(); ++i) {
        const int onPage = static_cast<int>(i % static_cast<size_t>(problemsAPage));
        // begin() has already opened the first page, so a new one is asked for only from the
        // second group on: with six a page, at i = 6, 12 and so on.
        if (i > 0 && onPage == 0 && !printer.newPage())
            throw searchcore::Error("Impossibile passare alla pagina seguente della stampa");
        // Places fill row by row: with 2 columns, onPage 3 is column 1, row 1, counted from 0.
        const QRect place(page.left() + (onPage % columns) * (width + gap),
                          page.top() + (onPage / columns) * (height + gap), width, height);
        PrintInPlace(painter, place, dotsPerMm, problems[i]);
    }
    painter.end();
}

int PiecesOnBoard(const TBoard& pieces, uint8_t colour)
{
    const auto& squares = pieces.BoardSquares[colour];
    return static_cast<int>(std::count_if(squares.begin(), squares.end(), [](uint8_t s) { return s != 0; }));
}

void PrintProblem(QPrinter& printer, const TPrintedProblem& problem)
{
    QPainter painter;
    BeginPrinting(painter, printer);
    const QRect page = painter.viewport();
    const double dotsPerMm = printer.resolution() / MmPerInch;
    const auto mm = [dotsPerMm](double length) { return static_cast<int>(length * dotsPerMm); };
    int y = page.top();

    painter.setFont(ColumnFont(12, true));
    if (!problem.Number.isEmpty())
        y = DrawLine(painter, page, y, "N. " + problem.Number, Qt::AlignHCenter);
    painter.setFont(ColumnFont(14, true));
    if (!problem.Author.isEmpty())
        y = DrawLine(painter, page, y, problem.Author, Qt::AlignHCenter);
    y += mm(3);

    const int diagramWidth = std::min(page.width(), mm(DiagramWidthMm));
    const QRect diagramArea(page.left() + (page.width() - diagramWidth) / 2, y, diagramWidth, diagramWidth);
    PaintDiagram(painter, diagramArea, problem.Diagram);
    y = diagramArea.bottom() + 1 + mm(1);

    painter.setFont(ColumnFont(10, false));
    // Keeps the text below in the diagram's own width; DrawLine takes only the left edge and the
    // width from it, not the height.
    const QRect underDiagram(diagramArea.left(), y, diagramArea.width(), page.height());
    DrawLine(painter, underDiagram, y, problem.Stipulation, Qt::AlignLeft);
    y = DrawLine(painter, underDiagram, y,
                 QString("(%1+%2)").arg(problem.WhitePieces).arg(problem.BlackPieces), Qt::AlignRight);

    if (!problem.Solution.isEmpty()) {
        y += mm(6);
        painter.setFont(ColumnFont(11, true));
        y = DrawLine(painter, underDiagram, y, "Soluzione", Qt::AlignLeft);
        painter.setFont(ColumnFont(10, false));
        for (const QString& line : problem.Solution)
            y = DrawLine(painter, underDiagram, y, line, Qt::AlignLeft);
    }
    if (!problem.Analysis.isEmpty()) {
        y += mm(6);
        painter.setFont(ColumnFont(11, true));
        y = DrawLine(painter, underDiagram, y, "Analisi completa", Qt::AlignLeft);
        painter.setFont(ColumnFont(10, false));
        for (const QString& line : problem.Analysis)
            y = DrawLine(painter, underDiagram, y, line, Qt::AlignLeft);
    }
    painter.end();
}

}  // namespace workbench
