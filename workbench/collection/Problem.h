// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A problem of a collection as its file gives it: who composed it, where
// and when it was published, the stipulation, the position and the
// published key, and whether the workbench can check it. A problem the
// workbench cannot check (a fairy piece, a twin of a form not known,
// another stipulation) is
// kept and shown as "non supportato"; one that cannot be read (a bad
// square, two kings) as broken, with the reason and the line.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PositionTextU.h"
#include "Stipulation.h"
#include "Twins.h"

namespace workbench {

enum class TReadState { Supported, Unsupported, Broken };

// A key as the file writes it, and the same move as chess programs
// exchange moves (e2e4, e7e8r, castling as the king's move e1g1); Move is
// empty when no legal move of the position fits the text.
struct TPublishedKey {
    std::string Text;
    std::string Move;
    bool operator==(const TPublishedKey&) const = default;
};

struct TProblem {
    size_t Number = 0;  // its place in the file, from 1
    size_t Line = 0;    // the line it begins on, from 1
    std::vector<std::string> Authors;
    std::string Source;
    std::string Date;  // as written: "1914", "1914-04", "1914-04-12"
    std::string Distinction;
    // What it asks, read once from the file's text (see SetStipulationText);
    // empty when the file gives none or one this program cannot read,
    // whose text is then kept as written.
    std::optional<TStipulation> Stipulation;
    std::string UnreadStipulation;
    // The issue and number of the source ("2/948"), the award of the
    // distinction, how many solutions the composer intended ("4").
    std::string SourceId;
    std::string Award;
    std::string IntendedSolutions;
    // The twins, read from the file's forms once: each keeps its label
    // ("b", empty where the file gives none) and what changes ("Continued
    // move c6 c2") as written, so that the file is written back as it was.
    std::vector<TTwin> Twins;
    // The solver's options ("SetPlay"), the themes and the comments, each
    // text as written (a comment may run over several lines).
    std::vector<std::string> Options;
    std::vector<std::string> Keywords;
    std::vector<std::string> Comments;
    // Whatever else the file says about the problem, by name (keywords,
    // comments, options, twins, the tags of a game), in the file's order.
    std::vector<std::pair<std::string, std::string>> Details;

    // The pieces of each side as the problem database lists them
    // ("white", {"Kc3", "Rh2"}), fairy sides too; empty for the formats
    // that write a FEN or a board string.
    std::vector<std::pair<std::string, std::vector<std::string>>> PieceLists;
    // The position as the file writes it, and read: the pieces of the
    // standard game (none when it could not be read), and how many pieces
    // each side has, fairy ones included.
    std::string PositionText;
    std::vector<TPlacedPiece> Pieces;
    // The pieces were read from a FEN or a board string, which passes them
    // through the board document's checks: they need no second look.
    bool PiecesChecked = false;
    int WhiteCount = 0;
    int BlackCount = 0;
    bool BlackToMove = false;
    size_t BlackToMoveLine = 0;  // where the file says so
    // A FEN's castling and en passant fields ("KQkq", "-", "e6"); empty
    // where the file states none, as every format but a FEN does.
    std::string Castling;
    std::string EnPassant;

    // The published solution as written, and the keys found in it.
    std::string Solution;
    std::vector<TPublishedKey> PublishedKeys;

    TReadState State = TReadState::Supported;
    std::string Reason;  // why it is unsupported or broken
    size_t ReasonLine = 0;

    // The first reason a problem cannot be checked is the one shown; a
    // problem that cannot be read is broken whatever else it is.
    void MarkUnsupported(const std::string& reason, size_t line);
    void MarkBroken(const std::string& reason, size_t line);

    // "8+4": White's pieces and Black's.
    std::string PieceCount() const;
};

// The names the problem database gives its fields, also the PGN tags of
// the fields no game has: a detail of such a name (a tag read from a game)
// fills the field in FinishProblem.
namespace field_name {
inline constexpr const char* SourceId = "source-id";
inline constexpr const char* Award = "award";
inline constexpr const char* IntendedSolutions = "intended-solutions";
inline constexpr const char* Twins = "twins";
inline constexpr const char* Options = "options";
inline constexpr const char* Keywords = "keywords";
inline constexpr const char* Comments = "comments";
inline constexpr const char* All[] = {SourceId, Award, IntendedSolutions, Twins, Options, Keywords, Comments};
// The published solution, in a tag of its own where a game's movetext
// holds the keys alone.
inline constexpr const char* Solution = "solution";
}  // namespace field_name

// The most text one problem keeps, all its text fields together (every
// field above but the numbers, the pieces and the state). A real problem takes a few kilobytes; a problem that would hold
// more is marked broken and keeps no more, so that no input, however
// made, makes one problem take memory without end.
inline constexpr size_t MaxProblemText = 1024 * 1024;

// The text the problem's fields hold together, as MaxProblemText counts it.
size_t TextSize(const TProblem& problem);

// The reason a problem over MaxProblemText is broken for.
std::string TooMuchTextReason();

// The room left for text in a problem as a reader fills it: Take says
// whether text of the size still fits, and when it does not, marks the
// problem broken on the line, after which the reader takes nothing more.
class TTextBudget {
public:
    bool Take(TProblem& problem, size_t size, size_t line);
    // How much text still fits.
    size_t Left() const { return MaxProblemText - FUsed; }

private:
    size_t FUsed = 0;
};
// The stipulation the file writes, read into the problem: its value, or,
// when it is none this program reads, its text kept and the problem marked
// unsupported with the reason. An empty text gives none.
void SetStipulationText(TProblem& problem, const std::string& text, size_t line);
// The stipulation as the problem is written back and shown: the value's
// text, or the text as the file wrote it.
std::string StipulationTextOf(const TProblem& problem);

// The name of the detail that keeps a problem's own number, the one the
// main window's number field shows, wherever it stands in the collection.
inline constexpr const char* NumberDetail = "Numero";

// The problem's own number when it has one, else its place in the file.
std::string NumberOf(const TProblem& problem);

// The authors as one text, "Surname, Name; Surname, Name", and such a
// text read back into its authors.
std::string AuthorsText(const TProblem& problem);
std::vector<std::string> AuthorsOfText(const std::string& text);

// What a search of the collection looks at: the authors, the source and
// the keywords, one text, a line each.
std::string SearchedText(const TProblem& problem);

// The common last step of every reader, once the file's fields are in:
// the pieces checked as the board document would take them (two kings, two
// pieces on a square, pawns on the first or last rank), both kings
// present, the stipulation one the solver solves, and
// the published keys read as moves of the position. Pieces are those of
// the standard game only; fairy pieces, marked unsupported, are counted
// by the reader.
void FinishProblem(TProblem& problem);

// The published solution as the readers keep it: without the quotes some
// exports put around it and the blanks at the ends of its lines.
std::string SolutionText(const std::string& written);

// The list fields in one line, as a PGN tag holds them: the texts joined
// by "; " (line breaks as blanks), the twins as "b: change; c: change";
// and such a line read back.
std::string JoinedTexts(const std::vector<std::string>& texts);
std::vector<std::string> TextsOfLine(const std::string& line);
std::string TwinsText(const TProblem& problem);
// The field of that name (one of field_name::All) in one line.
std::string FieldLineOf(const TProblem& problem, const std::string& field);

// Marks the problem unsupported, at the line, for the options that make
// another problem of it.
void MarkOptions(TProblem& problem, size_t line);

// Reads a FEN into the problem: placement, side to move (Black to move is
// kept and marked unsupported), castling and en passant fields. A FEN that
// cannot be read marks the problem broken with the reason.
void ReadFenInto(TProblem& problem, const std::string& fen, size_t line);

// Reads a board string (the program's own form) into the problem.
void ReadBoardStringInto(TProblem& problem, const std::string& board, size_t line);

// Adds a twin read from the file (TwinReader), marking the problem
// unsupported, with the form named, when the twin holds a form not known.
void AddTwin(TProblem& problem, TTwin twin, size_t line);

// Whether a solver's option ("SetPlay", "Try", "Defence 2") changes only
// what is written of the solution, not the problem; other options (Duplex,
// conditions) make another problem.
bool OptionChangesOnlyTheOutput(const std::string& option);

// The pieces as a board string, the program's own form.
std::string BoardStringOf(const std::vector<TPlacedPiece>& pieces);

// The problem's position as a FEN with its side to move, its castling and
// en passant fields as the file states them; without them, the placement
// alone, which leaves the rights to the placement.
std::string BoardFenOf(const TProblem& problem);

// Reads one piece of a list of one colour as problem files write it: a
// piece code and one or more squares ("Ka8", "Pa2b2c2"). The standard
// pieces are K Q R B S P (S the knight); any other code of one or two
// letters is a fairy piece (N the nightrider, G the grasshopper), counted
// and marked unsupported; anything else marks the problem broken.
void ReadPieceInto(TProblem& problem, const std::string& piece, uint8_t colour, size_t line);

}  // namespace workbench
