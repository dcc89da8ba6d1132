// SPDX-License-Identifier: GPL-3.0-or-later
#include "Game.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "BeepU.h"
#include "Error.h"
#include "ReplaceFileU.h"
#include "StrToIntU.h"
#include "Utils.h"

namespace workbench {

namespace {

using chess::Bishop;
using chess::King;
using chess::Knight;
using chess::Pawn;
using chess::Queen;
using chess::Rook;

// Read across both colours, the standard opening position from a8 to h1.
constexpr TSlotTable InitialKinds{{
    {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook, Pawn, Pawn, Pawn, Pawn, Pawn, Pawn, Pawn, Pawn},
    {Pawn, Pawn, Pawn, Pawn, Pawn, Pawn, Pawn, Pawn, Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook},
}};

// Squares run from 1 to 64 and 0 means the tray, so a table indexed by square needs LastSquare + 1
// entries.
constexpr uint8_t LastSquare = 64;

// Offsets of the board file's fields.
constexpr size_t NumberLengthOffset = 0;
constexpr size_t AuthorLengthOffset = 7;
// After the author's text in bytes 8..47 come 32 squares in 48..79 and 32 kinds in 80..111, which
// ends exactly at BoardFileSize, 112. Within each table a piece lies at colour * SlotCount + slot.
constexpr size_t SquaresOffset = 48;
constexpr size_t KindsOffset = 80;

const char* ColourName(uint8_t colour)
{
    return colour == chess::White ? "bianco" : "nero";
}

// A move text read and checked, ready to be played.
struct TMoveFields {
    chess::TPieceKind Kind = Pawn;
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    bool Capture = false;
    int32_t CapturedX = 0, CapturedY = 0;
};

[[noreturn]] void ThrowBadMove(const std::string& text, const std::string& problem)
{
    throw searchcore::Error("Mossa \"" + text + "\" non valida: " + problem);
}

// The coordinate written at a 1-based position of the text.
int32_t CoordinateAt(const std::string& text, size_t position)
{
    // The length checks in ReadMoveText must come first: substr throws std::out_of_range, not
    // searchcore::Error, when it starts beyond the end of the text.
    const int32_t value = searchcore::StrToInt(text.substr(position - 1, 1));
    if (value < 1 || value > 8)
        ThrowBadMove(text, "la coordinata " + std::to_string(value) + " è fuori dalla scacchiera");
    return value;
}

// A piece letter (after "!" for a promotion), the digits of the from- and
// to-square, and for a capture "x" and the digits of the captured square.
// The character before the captured square is not examined.
TMoveFields ReadMoveText(const std::string& text)
{
    // A 1-based position, as CoordinateAt expects. In "P5254" the letter is at 1 and the digits at
    // 2..5; in "!D5758" the letter is at 2 and the digits at 3..6.
    const size_t letterAt = !text.empty() && text[0] == '!' ? 2 : 1;
    if (text.size() < letterAt + 4)
        ThrowBadMove(text, "è troppo corta");
    TMoveFields move;
    uint8_t letterColour = 0;
    // The colour implied by the letter's case is read but dropped; the side that moves is the
    // colour handed to ApplyMoveText.
    if (!LetterToKind(text[letterAt - 1], move.Kind, letterColour))
        ThrowBadMove(text, "\"" + text.substr(letterAt - 1, 1) + "\" non è la lettera di un pezzo");
    move.X1 = CoordinateAt(text, letterAt + 1);
    move.Y1 = CoordinateAt(text, letterAt + 2);
    move.X2 = CoordinateAt(text, letterAt + 3);
    move.Y2 = CoordinateAt(text, letterAt + 4);
    // Only this exact length makes a capture: "P4453x54" has 8 characters, 1 + 7, with the
    // captured square's digits at 7 and 8.
    move.Capture = text.size() == letterAt + 7;
    if (move.Capture) {
        move.CapturedX = CoordinateAt(text, letterAt + 6);
        move.CapturedY = CoordinateAt(text, letterAt + 7);
    }
    return move;
}

void PutField(std::string& bytes, size_t lengthOffset, const std::string& text, size_t fieldSize)
{
    // A text longer than its field is cut, so the length byte written here stays within the limit
    // that BoardFileProblem checks on loading.
    const size_t length = std::min(text.size(), fieldSize);
    bytes[lengthOffset] = static_cast<char>(length);
    // As many bytes are replaced as are put in, so the string keeps its size and the later offsets
    // stay right.
    bytes.replace(lengthOffset + 1, length, text, 0, length);
}

std::string FieldText(const std::string& bytes, size_t lengthOffset)
{
    // The cast keeps a length byte from being read as a negative number where char is signed.
    // BoardFileProblem must have accepted the bytes before, since the length is not checked here.
    return bytes.substr(lengthOffset + 1, static_cast<uint8_t>(bytes[lengthOffset]));
}

std::string NotABoardFileMessage(const std::string& fileName, const std::string& problem)
{
    return "Il file \"" + fileName + "\" non è una scacchiera valida: " + problem;
}

// Reads up to one byte more than a board file holds, so that a longer file
// shows. False when the file cannot be opened (a folder cannot either).
// Only a regular file is read: a named pipe or a device could keep the
// reader waiting for ever, so anything else is refused with its reason.
bool ReadBoardFileBytes(const std::string& fileName, std::string& bytes)
{
    // Without O_NONBLOCK, opening a named pipe waits for a writer; on a
    // regular file the flag changes nothing.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    // Opening a folder for reading succeeds, so it is recognised only here. The check uses the
    // open descriptor and not the name, so it concerns the very file that is read below.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw searchcore::Error(NotABoardFileMessage(fileName, "non è un file regolare"));
    }
    bytes.assign(BoardFileSize + 1, '\0');
    size_t filled = 0;
    // One read may return fewer bytes than asked for, so reading goes on until the buffer is full
    // or the file ends. A call interrupted by a signal is simply repeated.
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Kept before close, which may overwrite errno.
            const int error = errno;
            ::close(fd);
            throw searchcore::Error(fileName + ": " + std::strerror(error));
        }
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    // Cut to what was really read, because BoardFileProblem judges the file by this size.
    bytes.resize(filled);
    return true;
}

// The first thing that keeps the bytes from being a board file the document
// can take, or the empty text when there is none.
std::string BoardFileProblem(const std::string& bytes)
{
    // Both size checks come first: everything below indexes the bytes at fixed offsets and relies
    // on all 112 being there.
    if (bytes.size() > BoardFileSize)
        return "è più lungo di " + std::to_string(BoardFileSize) + " byte";
    if (bytes.size() < BoardFileSize)
        return "è di " + std::to_string(bytes.size()) + " byte invece di " + std::to_string(BoardFileSize);
    const auto numberLength = static_cast<uint8_t>(bytes[NumberLengthOffset]);
    if (numberLength > NumberFieldSize)
        return "la lunghezza del numero è " + std::to_string(numberLength) + " (al massimo " +
               std::to_string(NumberFieldSize) + ")";
    const auto authorLength = static_cast<uint8_t>(bytes[AuthorLengthOffset]);
    if (authorLength > AuthorFieldSize)
        return "la lunghezza dell'autore è " + std::to_string(authorLength) + " (al massimo " +
               std::to_string(AuthorFieldSize) + ")";
    // Indexed by square number. The range check on the square must stay ahead of its use as an
    // index.
    std::array<bool, LastSquare + 1> taken{};
    for (uint8_t colour : {chess::Black, chess::White}) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            const std::string piece = "il pezzo " + std::to_string(slot) + " del " + ColourName(colour);
            const auto square = static_cast<uint8_t>(bytes[SquaresOffset + colour * SlotCount + slot]);
            const auto kind = static_cast<uint8_t>(bytes[KindsOffset + colour * SlotCount + slot]);
            if (square > LastSquare)
                return piece + " sta sulla casa " + std::to_string(square) + " (al massimo 64)";
            if (kind > Pawn)
                return piece + " ha il tipo " + std::to_string(kind) + " (al massimo 5)";
            // Any number of pieces may share square 0, the tray; on the board a second piece on a
            // square is refused. FindSquare relies on this, as it stops at the first match.
            if (square != 0 && taken[square])
                return "due pezzi stanno sulla casa " + std::to_string(square);
            taken[square] = true;
        }
    }
    return {};
}

}  // namespace

const TSlotTable& StandardKinds()
{
    return InitialKinds;
}

void TBoard::ResetBoard()
{
    BoardSquares = {};
    BoardKinds = InitialKinds;
    Rights = {};
}

std::string TBoard::BoardToString() const
{
    // Pieces in the tray are left out and commas stand only between entries, so a board with all
    // pieces in their trays gives an empty text. A white king on square 61 adds its letter and
    // then "e1".
    std::string board;
    for (uint8_t colour : {chess::Black, chess::White}) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            const uint8_t square = BoardSquares[colour][slot];
            if (square == 0)
                continue;
            int32_t x = 0;
            int32_t y = 0;
            SquareToXY(square, x, y);
            if (!board.empty())
                board += ',';
            board += SlotLetter(colour, slot);
            board += chess::FileToChar(x);
            board += chess::RankToChar(y);
        }
    }
    return board;
}

void TBoard::ApplyMoveText(uint8_t colour, const std::string& text)
{
    // The position before the move is kept because RightsAfterMove compares it with the board as
    // the move leaves it.
    const TBoard before = *this;
    const int32_t homeRank = HomeRank(colour);
    if (text == "o-o") {
        // For White the short castling takes the rook from h1 to f1 and the king from e1 to g1;
        // the long one takes the rook from a1 to d1 and the king to c1.
        MovePieceTo(colour, Rook, 8, homeRank, 6, homeRank);
        MovePieceTo(colour, King, 5, homeRank, 7, homeRank);
    } else if (text == "o-o-o") {
        MovePieceTo(colour, Rook, 1, homeRank, 4, homeRank);
        MovePieceTo(colour, King, 5, homeRank, 3, homeRank);
    } else {
        // The whole text is read and checked before any piece is touched, so an exception from
        // here leaves the board unchanged.
        const TMoveFields move = ReadMoveText(text);
        // The captured piece leaves first: en passant it stands elsewhere
        // than the target, otherwise on the target itself.
        if (move.Capture)
            RemovePieceAt(move.CapturedX, move.CapturedY);
        MovePieceTo(colour, move.Kind, move.X1, move.Y1, move.X2, move.Y2);
    }
    Rights = RightsAfterMove(before.Rights, colour, before, *this);
}

void TBoard::SaveBoardFile(const std::string& fileName, const std::string& number, const std::string& author) const
{
    // Filled with blanks, so the part of a text field that PutField does not cover is written as
    // blanks and the file has a fixed size.
    std::string bytes(BoardFileSize, ' ');
    PutField(bytes, NumberLengthOffset, number, NumberFieldSize);
    PutField(bytes, AuthorLengthOffset, author, AuthorFieldSize);
    for (uint8_t colour : {chess::Black, chess::White}) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            bytes[SquaresOffset + colour * SlotCount + slot] = static_cast<char>(BoardSquares[colour][slot]);
            bytes[KindsOffset + colour * SlotCount + slot] = static_cast<char>(BoardKinds[colour][slot]);
        }
    }
    WriteFileReplacing(fileName, bytes);
}

bool TBoard::LoadBoardFile(const std::string& fileName, std::string& number, std::string& author)
{
    std::string bytes;
    if (!ReadBoardFileBytes(fileName, bytes))
        return false;
    // The bytes are checked as a whole before the first member is assigned; this is what keeps the
    // board and the caller's texts unchanged when the file is refused.
    const std::string problem = BoardFileProblem(bytes);
    if (!problem.empty())
        throw searchcore::Error(NotABoardFileMessage(fileName, problem));
    for (uint8_t colour : {chess::Black, chess::White}) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            BoardSquares[colour][slot] = static_cast<uint8_t>(bytes[SquaresOffset + colour * SlotCount + slot]);
            BoardKinds[colour][slot] = static_cast<uint8_t>(bytes[KindsOffset + colour * SlotCount + slot]);
        }
    }
    // The file stores no rights, so they are worked out from the placement, which must be fully
    // copied by now.
    Rights = RightsOfPlacement(*this);
    number = FieldText(bytes, NumberLengthOffset);
    author = FieldText(bytes, AuthorLengthOffset);
    return true;
}

void TBoard::ExportBoardText(const std::string& fileName) const
{
    WriteFileReplacing(fileName, BoardToString());
}

bool TBoard::FindSquare(uint8_t square, uint8_t& colour, int& slot) const
{
    // Every piece in a tray holds square 0, so without this test a search for 0 would find one of
    // them. When nothing is found, colour and slot are left as they were.
    if (square == 0 || square > LastSquare)
        return false;
    for (uint8_t c : {chess::Black, chess::White}) {
        for (int s = 0; s < SlotCount; ++s) {
            if (BoardSquares[c][s] == square) {
                colour = c;
                slot = s;
                return true;
            }
        }
    }
    return false;
}

bool TBoard::IsSquareFree(uint8_t square) const
{
    // Square 0 and numbers above 64 come out as free too, because FindSquare finds nothing there.
    uint8_t colour = 0;
    int slot = 0;
    return !FindSquare(square, colour, slot);
}

bool TBoard::FindPieceAt(int32_t x, int32_t y, int& slot, uint8_t& colour) const
{
    // Coordinates off the board become square 0, which FindSquare answers with false.
    return FindSquare(XYToSquare(x, y), colour, slot);
}

void TBoard::MovePieceTo(uint8_t colour, chess::TPieceKind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int slot = 0;
    uint8_t owner = 0;
    if (!FindPieceAt(x1, y1, slot, owner) || owner != colour) {
        searchcore::Beep();
        return;
    }
    // A piece already on the target would end up sharing its square.
    const uint8_t target = XYToSquare(x2, y2);
    int targetSlot = 0;
    uint8_t targetOwner = 0;
    const bool targetTaken = FindSquare(target, targetOwner, targetSlot);
    // Target 0 means coordinates off the board; storing it would send the piece to its tray.
    // Finding the moving piece itself on the target is allowed, so a move onto its own square can
    // still change its kind.
    if (target == 0 || (targetTaken && (targetOwner != owner || targetSlot != slot))) {
        searchcore::Beep();
        return;
    }
    // The kind is overwritten on every move, which is how a promotion turns a pawn's slot into
    // another piece.
    BoardKinds[colour][slot] = kind;
    BoardSquares[colour][slot] = target;
}

void TBoard::RemovePieceAt(int32_t x, int32_t y)
{
    int slot = 0;
    uint8_t colour = 0;
    if (!FindPieceAt(x, y, slot, colour)) {
        searchcore::Beep();
        return;
    }
    // Only the square is cleared. The slot keeps its kind, so a promoted pawn lies in the tray as
    // the piece it became.
    BoardSquares[colour][slot] = 0;
}

void SquareToXY(uint8_t square, int32_t& x, int32_t& y)
{
    // Square 57 gives x = 56 % 8 + 1 = 1 and y = 8 - 56 / 8 = 1, which is a1. The tray's 0 would
    // give x = 0, so callers leave it out first.
    x = (square - 1) % 8 + 1;
    y = 8 - (square - 1) / 8;
}

uint8_t XYToSquare(int32_t x, int32_t y)
{
    if (x < 1 || x > 8 || y < 1 || y > 8)
        return 0;
    // The inverse of SquareToXY: e2, x = 5 and y = 2, gives 6 * 8 + 5 = 53.
    return static_cast<uint8_t>((8 - y) * 8 + x);
}

char TBoard::SlotLetter(uint8_t colour, int slot) const
{
    // The checked access throws std::out_of_range for a colour or slot outside the table.
    return chess::PieceLetter(static_cast<chess::TPieceKind>(BoardKinds.at(colour).at(slot)), colour);
}

bool LetterToKind(char letter, chess::TPieceKind& kind, uint8_t& colour)
{
    return chess::LetterToPiece(letter, kind, colour);
}

int32_t HomeRank(uint8_t colour)
{
    return colour == chess::White ? 1 : 8;
}

}  // namespace workbench
