// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The problem the workbench edits: its position on the board, its number,
// author and stipulation, the solution shown, the board file it belongs to, and whether
// it was changed since that file was read or written. The windows show it
// and change it only through these functions; the analysis and the
// collections take its position from it and hand one back.
//
// The number and the author are held as the user reads them (UTF-8); the
// board file stores them in the program's 8-bit character set (Latin-1),
// where a character it has no byte for becomes "?".
//
// Whoever shows the problem or keeps something worked out from it listens
// to it: after every change the problem tells each listener, in the order
// they came, which of its parts changed. A step of the solution or a
// position of the play shown over the problem is no change of it.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "SolutionU.h"
#include "Stipulation.h"
#include "Twins.h"

namespace workbench {

// The parts of a problem a change can touch. The position includes its
// rights.
enum class TProblemPart : unsigned { Position = 1, Number = 2, Author = 4, Solution = 8, File = 16, Stipulation = 32 };

// The parts one change touched.
class TProblemChanges {
public:
    constexpr TProblemChanges(TProblemPart part) : FParts(static_cast<unsigned>(part)) {}
    // Another problem took the place of the one before: every part changed.
    static constexpr TProblemChanges AnotherProblem() { return TProblemChanges(AllParts); }

    constexpr TProblemChanges operator|(TProblemChanges other) const { return TProblemChanges(FParts | other.FParts); }
    constexpr bool Has(TProblemPart part) const { return (FParts & static_cast<unsigned>(part)) != 0; }
    constexpr bool operator==(const TProblemChanges&) const = default;

private:
    static constexpr unsigned AllParts = 63;
    constexpr explicit TProblemChanges(unsigned parts) : FParts(parts) {}

    unsigned FParts;
};

constexpr TProblemChanges operator|(TProblemPart a, TProblemPart b)
{
    return TProblemChanges(a) | b;
}

using TProblemListener = std::function<void(TProblemChanges)>;

// The listeners of one problem. They listen to that object, not to its
// value: a copy of the problem starts without listeners, and a problem
// assigned another's value keeps its own.
class TProblemListeners {
public:
    TProblemListeners() = default;
    TProblemListeners(const TProblemListeners&) {}
    TProblemListeners& operator=(const TProblemListeners&) { return *this; }

    void Add(TProblemListener listener) { FListeners.push_back(std::move(listener)); }
    // Tells each listener; one added by a listener hears of the next change.
    void Tell(TProblemChanges changes) const
    {
        const std::size_t count = FListeners.size();
        for (std::size_t i = 0; i < count; ++i)
            FListeners[i](changes);
    }

private:
    std::vector<TProblemListener> FListeners;
};

class TProblemDocument {
public:
    // An empty board without number, author, file or solution, asking a
    // mate in two: nothing to save.
    TProblemDocument();

    // The listener hears of every change from now on, until the problem
    // goes.
    void Listen(TProblemListener listener) { FListeners.Add(std::move(listener)); }

    // The board as it shows: the problem's position, a step of the
    // solution, or a position of the problem's play shown over them. Its
    // rights are those of the position shown: after a key move shown,
    // Black is to move.
    const TBoard& Board() const { return FShownPlay ? *FShownPlay : FBoard; }
    // The board as the problem and its solution show it, without a
    // position of the play shown over them: what a change of the board
    // starts from, and what undo goes back to.
    const TBoard& SolutionBoard() const { return FBoard; }
    // The problem's position: the one before the key move while a solution
    // is shown, else the board's without a position of the play. This is
    // what a save writes and what is solved and analysed.
    TBoard ProblemPosition() const;

    // A change of the position (a piece set or taken off, an import, an
    // undo): the board takes it, with its rights but those its placement
    // makes impossible, and the solution shown is forgotten, as it solved
    // another position. The board keeps any
    // step of the solution or position of the play it showed, changed.
    void SetPosition(const TBoard& position);
    // The board shows a position of the problem's play (a line of its
    // analysis) over the problem, which stays as it is, solution and all;
    // HidePosition shows the problem again. Any change of the board, and
    // any step of the solution, hides it as well.
    void ShowPosition(const TBoard& position) { FShownPlay = position; }
    void HidePosition() { FShownPlay.reset(); }
    bool PositionShown() const { return FShownPlay.has_value(); }
    // One piece onto square 1..64, or back into its tray for square 0, on
    // the board as it shows. The rights follow the placement: one it makes
    // impossible is gone, a castling it makes possible anew is allowed.
    void PutPiece(uint8_t colour, int slot, uint8_t square);

    // The number and the author; at most NumberFieldSize and
    // AuthorFieldSize characters are kept, as the board file holds no more.
    // A text other than the one held counts as a change.
    const std::string& Number() const { return FNumber; }
    const std::string& Author() const { return FAuthor; }
    void SetNumber(const std::string& number);
    void SetAuthor(const std::string& author);

    // What the problem asks. A board file has no room for it: a problem
    // read from one asks a mate in two, and a change of it is no change of
    // what a save writes. A stipulation other than the one held counts as
    // a change.
    const TStipulation& Stipulation() const { return FStipulation; }
    void SetStipulation(const TStipulation& stipulation);
    // The twins of a problem taken from a collection; none otherwise.
    const std::vector<TTwin>& Twins() const { return FTwins; }

    // The solution shown and its stepping on the board.
    const TShownSolution& Solution() const { return FSolution; }
    bool SolutionShown() const { return !FSolution.KeyMove.empty(); }
    TAnswerOutcome TakeAnswer(const std::string& answer, bool askTime);
    void ShowKeyMove(const std::string& keyMove);
    bool StepSolution(TStep step, int selectedLine);
    bool ChooseSolutionLine(int selectedLine);
    // No solution shown; the board stays as it is.
    void ClearSolution();

    // The board file the problem was last read from or written to; empty
    // while it has none.
    const std::string& FileName() const { return FFileName; }
    // The problem's placement, number or author differ from what its file
    // holds (from an empty board without number or author, without a
    // file). The rights count for nothing here: a board file holds none.
    bool Modified() const;

    // The characters of the number and the author that a board file cannot
    // hold (beyond Latin-1), each once, in the order they come; Save writes
    // "?" in their place.
    std::vector<std::string> CharactersNotKept() const;
    // Writes the problem to a board file, which becomes its file; errors as
    // for TBoard::SaveBoardFile, and then nothing changes.
    void Save(const std::string& fileName);
    // Reads a board file, which becomes the problem's file, with no
    // solution shown, the rights of its placement, asking a mate in two.
    // False, with nothing changed, when the file cannot be
    // opened; errors as for TBoard::LoadBoardFile.
    bool Load(const std::string& fileName);
    // The position shown becomes a problem of its own: no number, author,
    // file or solution, a mate in two; only a board with pieces has
    // something to save.
    void StartNewProblem();
    // A problem handed over from elsewhere (a collection) takes the board's
    // place: its position, number, author, stipulation and twins, no file
    // and no solution. What it holds counts as saved, as its source keeps it.
    void TakeProblem(const TBoard& position, const std::string& number, const std::string& author,
                     const TStipulation& stipulation, const std::vector<TTwin>& twins = {});

private:
    // What a save or a load leaves: the problem's position, number and
    // author are those of the file.
    void MarkSaved(const TBoard& saved);
    void Tell(TProblemChanges changes) const { FListeners.Tell(changes); }

    TBoard FBoard;
    std::optional<TBoard> FShownPlay;
    std::string FNumber;
    std::string FAuthor;
    TStipulation FStipulation = kDirectMateInTwo;
    std::vector<TTwin> FTwins;
    TShownSolution FSolution;
    std::string FFileName;
    // The problem's position as its file holds it, and whether the number
    // or the author were changed since.
    TBoard FSavedPosition;
    bool FFieldsChanged = false;
    TProblemListeners FListeners;
};

}  // namespace workbench
