// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printed page of a problem, laid out as a problem column prints one:
// the number and the author above the diagram, the stipulation and the
// count of pieces below it, then the solution.

#include <QString>
#include <QStringList>

#include "DiagramPainter.h"
#include "Game.h"

class QPrinter;

namespace workbench {

struct TPrintedProblem {
    QString Number;
    QString Author;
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

}  // namespace workbench
