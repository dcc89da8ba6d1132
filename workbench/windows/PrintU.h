// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printed page of a problem, laid out as a problem column prints one:
// the number and the author above the diagram, the stipulation and the
// count of pieces below it, then the solution.

#include <QString>
#include <QStringList>
#include <vector>

#include "DiagramPainter.h"
#include "Game.h"

class QPrinter;

namespace workbench {

struct TPrintedProblem {
    QString Number;
    QString Author;
    // Where and when it was published; empty for a problem of the board.
    QString Source;
    // What the problem asks, in Italian, under the diagram: "Matto in 3 mosse".
    QString Stipulation;
    // The pieces on the board, without the trays.
    TDiagram Diagram;
    int WhitePieces = 0;
    int BlackPieces = 0;
    // Empty when no solution is shown.
    QStringList Solution;
    // The problem column of the whole analysis; empty when none is shown.
    QStringList Analysis;
};

// The pieces of a colour standing on the board.
int PiecesOnBoard(const TBoard& pieces, uint8_t colour);

// One page on the printer as it is set up. The diagram is drawn in shapes,
// as sharp as the printer prints, whatever set the window shows.
// Raises searchcore::Error when the printer cannot be started.
void PrintProblem(QPrinter& printer, const TPrintedProblem& problem);

// The problems of a collection, two a page (one above the other) or six (in
// two columns), each with its data, diagram and solution; what does not fit
// a problem's place is cut. Raises searchcore::Error when the printer cannot
// be started.
inline constexpr int kFewProblemsAPage = 2;
inline constexpr int kManyProblemsAPage = 6;
void PrintProblems(QPrinter& printer, const std::vector<TPrintedProblem>& problems, int problemsAPage);

}  // namespace workbench
