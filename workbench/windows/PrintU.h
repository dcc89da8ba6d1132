#pragma once

// The printed page of a problem, laid out as a problem column prints one:
// the number and the author above the diagram, the stipulation and the
// count of pieces below it, then the solution.

#include <QImage>
#include <QString>
#include <QStringList>

#include "GfxSetU.h"

class QPrinter;

namespace workbench {

struct TPrintedProblem {
    QString Number;
    QString Author;
    // The board of the board document, without the trays.
    QImage Diagram;
    int WhitePieces = 0;
    int BlackPieces = 0;
    // Empty when no solution is shown.
    QStringList Solution;
    // The problem column of the whole analysis; empty when none is shown.
    QStringList Analysis;
};

// The chessboard with the pieces of the board document on it, drawn from
// the set's own pictures at their own size, loaded afresh from the folder
// whatever zoom the window shows.
QImage DiagramPicture(const TGfxSet& gfx, const QString& folder);

// The pieces of a colour standing on the board document.
int PiecesOnBoard(uint8_t colour);

// One page on the printer as it is set up. The diagram is scaled smoothly
// to the page at up to 300 dots per inch, however small the set's pictures.
// Raises searchcore::Error when the printer cannot be started.
void PrintProblem(QPrinter& printer, const TPrintedProblem& problem);

}  // namespace workbench
