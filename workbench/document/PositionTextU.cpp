// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositionTextU.h"

#include <algorithm>
#include <array>

#include "Error.h"
#include "FenPlacementU.h"
#include "Game.h"
#include "ParseStringU.h"
#include "Utils.h"

namespace workbench {

namespace {

using chess::King;
using chess::Pawn;

constexpr size_t MaxPieces = 2 * SlotCount;
constexpr int MaxPawns = 8;

[[noreturn]] void Refuse(const char* what, const std::string& problem)
{
    throw searchcore::Error(std::string(what) + " non valida: " + problem);
}

[[noreturn]] void RefuseFen(const std::string& problem)
{
    Refuse("Posizione", problem);
}

[[noreturn]] void RefuseBoard(const std::string& problem)
{
    Refuse("Scacchiera", problem);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string SquareName(int32_t x, int32_t y)
{
    return {chess::FileLetter(x), chess::RankToChar(y)};
}

const char* ColourWord(uint8_t colour)
{
    return colour == chess::White ? "bianco" : "nero";
}

// The text without the blanks and line ends around it (a line pasted with
// its end); other control characters are part of the text, as they are
// between a FEN's fields.
std::string Trimmed(const std::string& text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

// The whole character of a UTF-8 text that starts at a byte, so that a
// refusal quotes what the user sees.
std::string CharacterAt(const std::string& text, size_t at)
{
    size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        ++end;
    return text.substr(at, end - at);
}

// The placement field, read by the chess library; its faults said here in
// the words of the import.
std::vector<TPlacedPiece> ReadPlacementField(const std::string& placement)
{
    using TKind = chess::TFenPlacementFault::TKind;
    chess::TFenPlacement read = chess::ReadFenPlacement(placement);
    if (!read.Fault)
        return std::move(read.Pieces);
    const chess::TFenPlacementFault& fault = *read.Fault;
    const std::string rankName = "la traversa " + std::to_string(fault.Rank);
    switch (fault.Kind) {
    case TKind::RankCount:
        RefuseFen("la disposizione ha " + std::to_string(fault.Count) + " traverse invece di 8");
    case TKind::NotAPiece:
        RefuseFen(rankName + " contiene " + Quoted(CharacterAt(placement, fault.Offset)) +
                  ", che non è un pezzo (K, Q, R, B, N, P, minuscole per il nero) né una cifra da 1 a 8");
    case TKind::SquareCount:
        break;
    }
    RefuseFen(rankName + " ha " + std::to_string(fault.Count) + " case invece di 8");
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The side a FEN's second field names; White where it names none.
uint8_t SideOfFen(const std::vector<std::string>& fields)
{
    return fields.size() > 1 && fields[1] == "b" ? chess::Black : chess::White;
}

void CheckCastlingField(const std::string& castling)
{
    if (castling == "-")
        return;
    std::string seen;
    for (const char right : castling) {
        if (std::string("KQkq").find(right) == std::string::npos || seen.find(right) != std::string::npos)
            RefuseFen("l'arrocco " + Quoted(castling) + " non è \"-\" né una scelta di K, Q, k, q senza ripetizioni");
        seen += right;
    }
}

// With White to move only a black pawn can just have gone two squares, so
// the square it crossed is on the sixth rank; with Black to move on the
// third.
void CheckEnPassantField(const std::string& square, uint8_t side)
{
    if (square == "-")
        return;
    const char rank = side == chess::White ? '6' : '3';
    if (square.size() != 2 || square[0] < 'a' || square[0] > 'h' || square[1] != rank)
        RefuseFen("la casa di presa en passant " + Quoted(square) + " non è \"-\" né una casa della " +
                  (side == chess::White ? "sesta" : "terza") + " traversa (il " + ColourWord(side) +
                  " ha il tratto)");
}

// Every field but the placement checked for what it says by itself; what
// the rights need of the placement is checked once the pieces stand.
std::vector<TPlacedPiece> ReadFen(const std::vector<std::string>& fields)
{
    if (fields.size() > 6)
        RefuseFen("ha " + std::to_string(fields.size()) +
                  " campi, al massimo 6 (disposizione, tratto, arrocco, en passant, semimosse, mossa)");
    std::vector<TPlacedPiece> pieces = ReadPlacementField(fields[0]);
    if (fields.size() > 1 && fields[1] != "w" && fields[1] != "b")
        RefuseFen("il tratto " + Quoted(fields[1]) + " non è \"w\" (bianco) né \"b\" (nero)");
    if (fields.size() > 2)
        CheckCastlingField(fields[2]);
    if (fields.size() > 3)
        CheckEnPassantField(fields[3], SideOfFen(fields));
    if (fields.size() > 4 && !AllDigits(fields[4]))
        RefuseFen("il numero di semimosse " + Quoted(fields[4]) + " non è un numero");
    // Many programs write the move number of a set-up position as 0: the
    // counters say nothing of the position, so any number will do.
    if (fields.size() > 5 && !AllDigits(fields[5]))
        RefuseFen("il numero della mossa " + Quoted(fields[5]) + " non è un numero");
    return pieces;
}

// The rights a FEN states, checked against the placement on the board;
// the fields it leaves out are those of the placement alone.
TPositionRights RightsOfFen(const std::vector<std::string>& fields, const TBoard& board)
{
    TPositionRights rights = RightsOfPlacement(board);
    rights.SideToMove = SideOfFen(fields);
    if (fields.size() > 2) {
        rights.Castling = chess::RightsFromFen(fields[2], "-").Castling;
        for (const uint8_t colour : {chess::White, chess::Black}) {
            for (const int wing : {KingSide, QueenSide}) {
                if (!rights.Castling[colour][wing] || CastlingPossible(board, colour, wing))
                    continue;
                const std::string rank = std::to_string(HomeRank(colour));
                const char letter = "KQkq"[(colour == chess::White ? 0 : 2) + wing];
                RefuseFen(std::string("l'arrocco ") + letter + " vuole il re " + ColourWord(colour) + " in e" + rank +
                          " e la torre in " + (wing == KingSide ? "h" : "a") + rank);
            }
        }
    }
    if (fields.size() > 3 && fields[3] != "-") {
        const int32_t x = fields[3][0] - 'a' + 1;
        if (!EnPassantPossible(board, rights.SideToMove, x)) {
            const bool blackPawn = rights.SideToMove == chess::White;
            RefuseFen("presa en passant in " + fields[3] + " senza un pedone " +
                      ColourWord(blackPawn ? chess::Black : chess::White) + " appena giunto da " +
                      SquareName(x, blackPawn ? 7 : 2) + " in " + SquareName(x, blackPawn ? 5 : 4));
        }
        rights.EnPassantFile = x;
    }
    return rights;
}

// The board string read strictly: every field must be a piece, so that a
// mistyped one is named rather than left out without a word. Empty fields
// (a trailing comma) add nothing, as everywhere else.
std::vector<TPlacedPiece> ReadBoardString(const std::string& text)
{
    std::vector<TPlacedPiece> pieces;
    for (const std::string& field : searchcore::ParseString(text, ',')) {
        if (field.empty())
            continue;
        const std::string fieldName = "il campo " + Quoted(field);
        if (field.size() != 3)
            RefuseBoard(fieldName + " non è una lettera di pezzo seguita da colonna e traversa");
        TPlacedPiece piece;
        if (!chess::LetterToPiece(field[0], piece.Kind, piece.Colour))
            RefuseBoard(fieldName + " comincia con " + Quoted(CharacterAt(field, 0)) +
                        ", che non è un pezzo (T, C, A, D, R, P, minuscole per il nero)");
        if (!chess::FileFromChar(field[1], piece.X))
            RefuseBoard(fieldName + " ha la colonna " + Quoted(field.substr(1, 1)) + " (da 1 a 8 o da a ad h)");
        if (!chess::RankFromChar(field[2], piece.Y))
            RefuseBoard(fieldName + " ha la traversa " + Quoted(field.substr(2, 1)) + " (da 1 a 8)");
        pieces.push_back(piece);
    }
    return pieces;
}

// The slots of one colour the pieces take, with their kinds; empty with
// the reason filled in when the document's set cannot show them.
struct TSlotChoice {
    std::array<uint8_t, SlotCount> Squares{};
    std::array<uint8_t, SlotCount> Kinds{};
    std::string Problem;
};

TSlotChoice ChooseSlots(const std::vector<TPlacedPiece>& pieces, uint8_t colour)
{
    TSlotChoice choice;
    choice.Kinds = StandardKinds()[colour];
    std::array<bool, SlotCount> taken{};
    // The pieces of a kind beyond the slots the standard set has for it
    // stand in pawns' slots. White's pawn slots come before its pieces'
    // and Black's after, so the first of a kind are White's extra pieces
    // and the last Black's: the pieces of each kind keep the order the
    // text gives them, and a board string the document wrote reads back
    // the same.
    std::array<int, 6> left{};
    for (const uint8_t kind : choice.Kinds)
        --left[kind];
    for (const TPlacedPiece& piece : pieces)
        left[piece.Kind] += piece.Colour == colour;
    std::vector<const TPlacedPiece*> own;
    std::vector<const TPlacedPiece*> extra;
    for (const TPlacedPiece& piece : pieces)
        if (piece.Colour == colour)
            own.push_back(&piece);
    if (colour == chess::Black)
        std::reverse(own.begin(), own.end());
    for (const TPlacedPiece* piece : own) {
        if (left[piece->Kind] > 0) {
            --left[piece->Kind];
            extra.push_back(piece);
        }
    }
    if (colour == chess::Black)
        std::reverse(extra.begin(), extra.end());
    // Every other piece takes a slot of its own kind.
    for (const TPlacedPiece& piece : pieces) {
        if (piece.Colour != colour || std::find(extra.begin(), extra.end(), &piece) != extra.end())
            continue;
        int slot = 0;
        while (taken[slot] || choice.Kinds[slot] != piece.Kind)
            ++slot;
        taken[slot] = true;
        choice.Squares[slot] = XYToSquare(piece.X, piece.Y);
    }
    // What the standard set has no more of stands for a promoted pawn.
    const char* const plural = colour == chess::White ? "bianchi" : "neri";
    const auto freePawnSlots = [&] {
        int count = 0;
        for (int slot = 0; slot < SlotCount; ++slot)
            count += !taken[slot] && choice.Kinds[slot] == Pawn;
        return count;
    }();
    int promoted = 0;
    for (const TPlacedPiece* piece : extra) {
        if (piece->Kind == King) {
            choice.Problem = std::string("ci sono due re ") + plural;
            return choice;
        }
        if (piece->Kind == Pawn) {
            choice.Problem = "ci sono più di " + std::to_string(MaxPawns) + " pedoni " + plural;
            return choice;
        }
        ++promoted;
    }
    if (promoted > freePawnSlots) {
        choice.Problem = std::string("il ") + ColourWord(colour) + " ha " + std::to_string(promoted) +
                         " pezzi oltre il gioco normale ma solo " + std::to_string(freePawnSlots) +
                         " pedoni mancanti che possano essere stati promossi";
        return choice;
    }
    for (const TPlacedPiece* piece : extra) {
        int slot = 0;
        while (taken[slot] || choice.Kinds[slot] != Pawn)
            ++slot;
        taken[slot] = true;
        choice.Kinds[slot] = piece->Kind;
        choice.Squares[slot] = XYToSquare(piece->X, piece->Y);
    }
    return choice;
}

// The pieces on a board, every other piece in its tray. Each piece takes a
// free slot of its colour whose standard kind is its own; a piece the
// standard set holds no more of (a third knight, a second queen) takes a
// pawn's slot, as a promoted pawn would. Refused with the reason when the
// document's set cannot show them.
TBoard PlacedBoard(const std::vector<TPlacedPiece>& pieces, const char* what)
{
    if (pieces.size() > MaxPieces)
        Refuse(what, "ci sono " + std::to_string(pieces.size()) + " pezzi, più dei " + std::to_string(MaxPieces) +
                         " del gioco");
    std::array<bool, 65> occupied{};
    for (const TPlacedPiece& piece : pieces) {
        const uint8_t square = XYToSquare(piece.X, piece.Y);
        if (occupied[square])
            Refuse(what, "due pezzi sulla casa " + SquareName(piece.X, piece.Y));
        occupied[square] = true;
        if (piece.Kind == Pawn && (piece.Y == 1 || piece.Y == 8))
            Refuse(what, std::string("un pedone ") + ColourWord(piece.Colour) + " in " + SquareName(piece.X, piece.Y) +
                             ": i pedoni non stanno sulla prima né sull'ottava traversa");
    }
    TBoard board;
    for (uint8_t colour : {chess::Black, chess::White}) {
        const TSlotChoice choice = ChooseSlots(pieces, colour);
        if (!choice.Problem.empty())
            Refuse(what, choice.Problem);
        board.BoardSquares[colour] = choice.Squares;
        board.BoardKinds[colour] = choice.Kinds;
    }
    return board;
}

struct TReadPosition {
    std::vector<TPlacedPiece> Pieces;
    TBoard Board;
};

TReadPosition ReadPosition(const std::string& text)
{
    const std::string position = Trimmed(text);
    if (position.empty())
        throw searchcore::Error("Il testo è vuoto: incolla una posizione FEN o una scacchiera");
    if (position.find('/') == std::string::npos) {
        TReadPosition read{ReadBoardString(position), {}};
        read.Board = PlacedBoard(read.Pieces, "Scacchiera");
        read.Board.Rights = RightsOfPlacement(read.Board);
        return read;
    }
    const std::vector<std::string> fields = FenFields(position);
    TReadPosition read{ReadFen(fields), {}};
    read.Board = PlacedBoard(read.Pieces, "Posizione");
    read.Board.Rights = RightsOfFen(fields, read.Board);
    return read;
}

}  // namespace

// Split by hand: a string stream costs more than the rest of reading a
// FEN, and collections read one for every problem.
std::vector<std::string> FenFields(const std::string& text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    const std::string fen = Trimmed(text);
    std::vector<std::string> fields;
    for (auto at = fen.begin(); at != fen.end();) {
        const auto first = std::find_if_not(at, fen.end(), isBlank);
        at = std::find_if(first, fen.end(), isBlank);
        if (first != at)
            fields.emplace_back(first, at);
    }
    return fields;
}

std::vector<TPlacedPiece> ReadPositionText(const std::string& text)
{
    return ReadPosition(text).Pieces;
}

bool IsPositionText(const std::string& text)
{
    try {
        ReadPosition(text);
        return true;
    } catch (const searchcore::Error&) {
        return false;
    }
}

void ImportPositionText(TBoard& board, const std::string& text)
{
    board = ReadPosition(text).Board;
}

std::string BoardToFen(const TBoard& board)
{
    std::vector<TPlacedPiece> pieces;
    for (int32_t y = 8; y >= 1; --y) {
        for (int32_t x = 1; x <= 8; ++x) {
            int slot = 0;
            uint8_t colour = 0;
            if (board.FindPieceAt(x, y, slot, colour))
                pieces.push_back({static_cast<chess::TPieceKind>(board.BoardKinds[colour][slot]), colour, x, y});
        }
    }
    return chess::FenPlacementOf(pieces) + " " + FenRightsFields(board.Rights) + " 0 1";
}

}  // namespace workbench
