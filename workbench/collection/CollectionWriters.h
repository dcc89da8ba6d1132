// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Collections written out, a problem at a time, in any format of the
// table of CollectionFormats that is written: the problem database's YAML
// with every field the reader keeps, PGN (a game set up from each position
// with the problem's data in its tags and the key as its first move),
// plain text (one FEN a line under comment lines that carry the data),
// LaTeX. Each is written so that its reader reads the same problems back.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Collection.h"
#include "Problem.h"
#include "ProblemRulesU.h"

namespace workbench {

class TCollectionWriter {
public:
    virtual ~TCollectionWriter() = default;
    // Why the problem cannot be written in the format; empty when it can.
    virtual std::string WhyNotWritten(const TProblem& problem) const = 0;
    // What stands before the first problem, the text of one problem (one
    // that can be written) and what follows the last.
    virtual std::string Start() const { return {}; }
    virtual std::string Entry(const TProblem& problem) const = 0;
    virtual std::string End() const { return {}; }
};

std::unique_ptr<TCollectionWriter> WriteProblemDatabase();
std::unique_ptr<TCollectionWriter> WritePgn();
std::unique_ptr<TCollectionWriter> WritePlainText();
std::unique_ptr<TCollectionWriter> WriteLatex();

// The format a collection is saved in, by its file's extension: the one
// the extension names, plain text where it names none.
TCollectionFormat SaveFormatOf(const std::string& path);

// Whether the problem's position can be written as a FEN: every piece one
// of the standard game and the position read. A fairy piece or a broken
// position has no FEN.
bool CanBeWritten(const TProblem& problem);
// Why a problem has no FEN, empty when it has one.
std::string WhyNoFen(const TProblem& problem);

// Whether the solution's text gives the problem's published keys, as the
// readers find keys in it.
bool SolutionGivesTheKeys(const TProblem& problem);

// Whether the problem states rights its placement alone does not give:
// Black to move, an en passant capture, castling other than the placement
// allows. A format without a FEN loses them.
bool StatesRightsOfItsOwn(const TProblem& problem);

// The position as a whole FEN: the side to move as the problem has it, the
// castling field as the file stated it or, where it stated none, as the
// placement allows, the en passant square, "0 1".
std::string FullFenOf(const TProblem& problem);

// One problem as plain text: its data in comment lines ("# Autori: ..."),
// then its FEN, then a blank line. The problem must be one CanBeWritten.
std::string PlainTextEntryOf(const TProblem& problem);

// One problem as a PGN game: the seven tags of every game with the
// problem's data (Event the source, White the authors, Black the
// stipulation), the problem database's fields in tags of their names
// (twins, keywords, comments, ...), the other tags the problem came with,
// SetUp and FEN, and the keys as the movetext, the first as the move, the
// others as variations. The problem must be one CanBeWritten.
std::string PgnGameOf(const TProblem& problem);

// A problem left out of a file written, and why.
struct TLeftOut {
    size_t Number = 0;
    std::string Reason;
    bool operator==(const TLeftOut&) const = default;
};

struct TWrittenCollection {
    std::string Text;
    std::vector<TLeftOut> LeftOut;
};

// The problems written in the format, which must be one that is written.
TWrittenCollection WriteCollection(const std::vector<TProblem>& problems, TCollectionFormat format);

// Writes the problems through the safe writing (the file is replaced only
// once the new one is complete). Returns the problems left out because
// the format cannot hold them. Raises searchcore::Error when the file
// cannot be written.
std::vector<TLeftOut> SaveCollection(const std::string& path, const std::vector<TProblem>& problems,
                                     TCollectionFormat format);

// The main board's position, as a FEN with its rights, as a problem to add
// to a collection: what it asks, its own number and authors ("Surname,
// Name; Surname, Name"). A position that cannot be read comes out broken.
TProblem ProblemOfBoard(const std::string& fen, const std::string& number, const std::string& authors,
                        const TStipulation& stipulation);

}  // namespace workbench
