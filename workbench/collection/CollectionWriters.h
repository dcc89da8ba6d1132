// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Collections written out: as plain text, one FEN a line under comment
// lines that carry the problem's data, or as PGN, a game set up from each
// position with the problem's data in its tags and the key as its first
// move. Both are written so that the readers of the formats read the same
// problems back: position, data and keys.

#include <cstddef>
#include <string>
#include <vector>

#include "Problem.h"
#include "ProblemRulesU.h"

namespace workbench {

enum class TSaveFormat { PlainText, Pgn };

// The format a collection is saved in, by its file's extension: PGN for
// .pgn, plain text for anything else.
TSaveFormat SaveFormatOf(const std::string& path);

// Whether the problem's position can be written: every piece one of the
// standard game and the position read. A fairy piece or a broken position
// has no FEN.
bool CanBeWritten(const TProblem& problem);

// The position as a whole FEN: the side to move as the problem has it, the
// castling field as the file stated it or, where it stated none, as the
// placement allows, the en passant square, "0 1".
std::string FullFenOf(const TProblem& problem);

// One problem as plain text: its data in comment lines ("# Autori: ..."),
// then its FEN, then a blank line. The problem must be one CanBeWritten.
std::string PlainTextEntryOf(const TProblem& problem);

// One problem as a PGN game: the seven tags of every game with the
// problem's data (Event the source, White the authors, Black the
// stipulation), the other tags the problem came with, SetUp and FEN, and
// the keys as the movetext, the first as the move, the others as
// variations. The problem must be one CanBeWritten.
std::string PgnGameOf(const TProblem& problem);

// Writes the problems through the safe writing (the file is replaced only
// once the new one is complete). Returns the numbers of the problems left
// out because their positions cannot be written. Raises searchcore::Error
// when the file cannot be written.
std::vector<size_t> SaveCollection(const std::string& path, const std::vector<TProblem>& problems,
                                   TSaveFormat format);

// The main board's position, as a FEN with its rights, as a problem to add
// to a collection: a mate in two with its own number and authors
// ("Surname, Name; Surname, Name"). A position that cannot be read comes
// out broken.
TProblem ProblemOfBoard(const std::string& fen, const std::string& number, const std::string& authors);

}  // namespace workbench
