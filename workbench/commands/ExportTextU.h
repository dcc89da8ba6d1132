// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts a position and its solution are exported as, and printed
// with: in chess notation (a FEN, and the solution in long algebraic
// notation with the Italian piece letters the solution display uses) or in
// the program's own form (the board string, and the answer string).

#include <string>
#include <vector>

#include "ProblemDocumentU.h"

namespace workbench {

enum class TExportContent { Position, Solution, Both };
enum class TExportNotation { Chess, Proprietary };

// How a move names its piece: by its Italian letter ("Dd1-h5") or by its
// figurine, the chess symbol of the white piece ("♕d1-h5"), whichever
// side moves, as problem columns print them.
enum class TPieceNotation { Letters, Figurines };

// The piece of a move in the notation, from its Italian letter (R, D, T,
// A, C); UTF-8.
std::string MovePiece(char letter, TPieceNotation pieces);

// A move text in long algebraic notation: "Aa2-c4", "e2-e4" (pawns have
// no letter), "Tb1xb7", "e7-e8=D", "e5xd6 e.p.", "0-0", "0-0-0"; "--" for
// "nil". A text the board could not play is given as it came.
std::string AlgebraicMove(const std::string& moveText, TPieceNotation pieces = TPieceNotation::Letters);

// The solution as a problem column prints it: the key move marked "!",
// then one line per Black defence with White's mate marked "#":
//   1.Dd1-h5!
//   1...Tb1-c2 2.Ch3-f4#
std::vector<std::string> SolutionLines(const TShownSolution& solution, TPieceNotation pieces = TPieceNotation::Letters);

// The answer string of the solution shown, as the engine gave it: phrase,
// key move, the time when it came, the pairs of reply and mate.
std::string AnswerString(const TShownSolution& solution);

// The text written for a choice. The position alone is the board as it
// shows; with the solution it is the problem's position, before the key
// move. The board string alone is written without a line end, as the export
// always wrote it; with the answer string a line end parts the two. Texts
// in chess notation end every line, and end with the lines of the whole
// analysis when one is shown (analysis), under "Analisi completa: " and the
// problem's stipulation ("Matto in 3 mosse (#3)"); a twinned problem's
// position in chess notation is followed by its twins ("Gemelli: b) Move
// h2 h3; c) ..."). Raises
// searchcore::Error when the solution is asked for and none is shown. The
// moves of the solution name their pieces as pieces says.
std::string ExportText(TExportContent content, TExportNotation notation, const TProblemDocument& problem,
                       const std::vector<std::string>& analysis = {}, TPieceNotation pieces = TPieceNotation::Letters);

// Writes ExportText to the file through a temporary, so a failed export
// leaves any file of that name as it was.
void ExportToFile(const std::string& fileName, TExportContent content, TExportNotation notation,
                  const TProblemDocument& problem, const std::vector<std::string>& analysis = {},
                  TPieceNotation pieces = TPieceNotation::Letters);

}  // namespace workbench
