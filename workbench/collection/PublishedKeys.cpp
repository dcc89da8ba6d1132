// SPDX-License-Identifier: GPL-3.0-or-later
#include "PublishedKeys.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "MoveU.h"
#include "Problem.h"
#include "Utils.h"

namespace workbench {

namespace {

using chess::TPieceKind;
using chess::TSquare;

// Reads two characters as a square with file and rank counted from 1, so "b3" gives {2, 3}. Text
// too short, or a character off the board, gives nullopt instead of a square out of range.
std::optional<TSquare> SquareAt(const std::string& text, size_t at)
{
    if (at + 2 > text.size())
        return std::nullopt;
    const char file = text[at];
    const char rank = text[at + 1];
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8')
        return std::nullopt;
    return TSquare{file - 'a' + 1, rank - '0'};
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The move without what problem texts write after it: checks, mates,
// annotations, the en passant mark.
std::string WithoutMarks(std::string text)
{
    // Marks can stand in any order, so the passes repeat until one removes nothing. "gxf6 e.p.+"
    // loses "+", then "e.p.", and the next pass takes the blank left behind, giving "gxf6".
    for (bool changed = true; changed;) {
        changed = false;
        while (!text.empty() && std::string(" \t!?+#").find(text.back()) != std::string::npos) {
            text.pop_back();
            changed = true;
        }
        for (const char* mark : {"e.p.", "ep.", "e.p", "ep"}) {
            if (EndsWith(text, mark)) {
                text.erase(text.size() - std::char_traits<char>::length(mark));
                changed = true;
                break;
            }
        }
    }
    return text;
}

// What a move text says: the piece, the target, what it says of the
// square it comes from, the promotion's letter, or a castling.
struct TMoveWords {
    TPieceKind Kind = chess::Pawn;
    TSquare To;
    int32_t FromFile = 0;  // 0: not said
    int32_t FromRank = 0;
    char Promotion = 0;  // q, r, b, n
    int CastlingWing = 0;  // 1 the king's side, 2 the queen's side
};

bool PromotionLetter(char letter, char& promotion)
{
    // The two strings run in parallel: the index of a letter here picks the lower-case letter used
    // in move texts. S and N both give 'n'.
    const std::string letters = "QRBNS";
    const size_t at = letters.find(letter);
    if (at == std::string::npos)
        return false;
    promotion = "qrbnn"[at];
    return true;
}

// Takes the text apart from both ends: piece letter first, promotion last, and what remains must
// be squares. It knows nothing of the position, so a well-formed text may still be no legal move;
// Fits decides that.
std::optional<TMoveWords> ReadMoveWords(const std::string& written)
{
    std::string text = WithoutMarks(written);
    // Castling is compared in one spelling, so "0-0" and "O-O" both become "O-O".
    std::replace(text.begin(), text.end(), '0', 'O');
    TMoveWords words;
    if (text == "O-O" || text == "O-O-O") {
        words.CastlingWing = text == "O-O" ? 1 : 2;
        return words;
    }
    std::replace(text.begin(), text.end(), 'O', '0');  // only castling has a letter O
    size_t at = 0;
    // Only a capital names a piece, which keeps "bxc3", a pawn from the b-file, apart from "Bxc3",
    // a bishop. Without a capital the kind stays Pawn.
    if (!text.empty() && std::isupper(static_cast<unsigned char>(text[0]))) {
        const std::string letters = "RSBQKPN";
        const size_t kind = letters.find(text[0]);
        if (kind == std::string::npos)
            return std::nullopt;
        // Stands in the order of the letters above, so both must change together. S and N are both
        // the knight.
        constexpr TPieceKind kinds[] = {chess::Rook, chess::Knight, chess::Bishop, chess::Queen,
                                        chess::King, chess::Pawn, chess::Knight};
        words.Kind = kinds[kind];
        at = 1;
    }
    // The promotion, at the end: "=Q", "/Q", "(Q)" or the letter alone.
    if (text.size() >= at + 3 && text.back() == ')' && text[text.size() - 3] == '(') {
        // For "b8(R)" the letter is the last but one; cutting three characters leaves "b8". A
        // letter that names no promotion piece rejects the whole text.
        if (!PromotionLetter(text[text.size() - 2], words.Promotion))
            return std::nullopt;
        text.resize(text.size() - 3);
    } else if (text.size() > at && std::isupper(static_cast<unsigned char>(text.back()))) {
        if (!PromotionLetter(text.back(), words.Promotion))
            return std::nullopt;
        // "b8=R" loses the R and then the "=", while "b8R" loses the R alone; both leave "b8".
        text.pop_back();
        if (!text.empty() && (text.back() == '=' || text.back() == '/'))
            text.pop_back();
    }
    // The squares, with the capture and move signs left out.
    std::string squares;
    for (size_t i = at; i < text.size(); ++i)
        if (std::string("x*:-").find(text[i]) == std::string::npos)
            squares += text[i];
    // Two characters are the target alone ("b3"), three add a file or a rank ("db3", "4b3"), four
    // give both squares ("d4b3").
    if (squares.size() < 2 || squares.size() > 4)
        return std::nullopt;
    // The target is the last two characters, so whatever precedes it describes the square of
    // origin.
    const std::optional<TSquare> to = SquareAt(squares, squares.size() - 2);
    if (!to)
        return std::nullopt;
    words.To = *to;
    for (size_t i = 0; i + 2 < squares.size(); ++i) {
        const char c = squares[i];
        // A file is taken only before a rank, and each only once: "d4b3" sets FromFile 4 and
        // FromRank 4, while "4db3" is rejected.
        if (c >= 'a' && c <= 'h' && words.FromFile == 0 && words.FromRank == 0)
            words.FromFile = c - 'a' + 1;
        else if (c >= '1' && c <= '8' && words.FromRank == 0)
            words.FromRank = c - '0';
        else
            return std::nullopt;
    }
    return words;
}

// Compares only what the text says; an origin file or rank of 0 matches any. Capture signs were
// dropped on reading, so "Sb3" also fits a capture on b3. The promotion must agree exactly: "b8"
// without a letter does not fit a pawn move that promotes there.
bool Fits(const TMoveWords& words, const TFirstMove& move)
{
    // The wing is known by the king's target file: 7 is the king's side, any other the queen's.
    // The remaining words are not set for a castling, so they are not compared.
    if (words.CastlingWing != 0)
        return move.Castling && (move.To.X == 7) == (words.CastlingWing == 1);
    return move.Kind == words.Kind && move.To == words.To && (words.FromFile == 0 || move.From.X == words.FromFile)
           && (words.FromRank == 0 || move.From.Y == words.FromRank) && move.Promotion == words.Promotion;
}

}  // namespace

chess::TRights RightsOf(const TProblem& problem, const chess::TPosition& position)
{
    chess::TRights rights = problem.Castling.empty() ? chess::RightsFromPlacement(position)
                                                     : chess::RightsFromFen(problem.Castling, "-");
    // Only the en passant file is taken from this second reading; the castling rights settled
    // above stay as they are.
    if (!problem.EnPassant.empty())
        rights.EnPassantFile = chess::RightsFromFen("-", problem.EnPassant).EnPassantFile;
    return rights;
}

TProblemPosition PositionOf(const TProblem& problem)
{
    TProblemPosition diagram;
    diagram.Position.SetFromString("b", BoardStringOf(problem.Pieces));
    // The pieces must be set first, since the castling rights may be derived from their placement.
    diagram.Rights = RightsOf(problem, diagram.Position);
    return diagram;
}

std::vector<TFirstMove> FirstMoves(const TProblem& problem)
{
    TProblemPosition diagram = PositionOf(problem);
    return LegalMovesOf(diagram.Position, diagram.Rights);
}

std::vector<TFirstMove> LegalMovesOf(chess::TPosition& position, const chess::TRights& rights)
{
    std::vector<chess::TMoveFields> legal;
    chess::GenerateProblemMoves(position, rights, legal);
    std::vector<TFirstMove> moves;
    moves.reserve(legal.size());
    for (const chess::TMoveFields& move : legal) {
        TFirstMove first;
        // A castling is listed as the king's move, so a text such as "Ke1-g1" fits it as well as
        // "O-O" does.
        first.Kind = move.Castling ? chess::King : move.Kind;
        first.From = move.Castling ? move.KingFrom : move.FromSq;
        first.To = move.Castling ? move.KingTo : move.ToSq;
        first.Castling = move.Castling;
        first.Uci = chess::UciText(move);
        // The promotion letter is the last character of the move text ("e7e8r" gives 'r'), so Uci
        // has to be filled before this.
        if (move.Promotion)
            first.Promotion = first.Uci.back();
        moves.push_back(std::move(first));
    }
    return moves;
}

// Unreadable, unmatched and ambiguous texts all give an empty string. With knights on d2 and d4
// both able to reach b3, "Sb3" fits two moves and gives nothing, while "Sd4-b3" gives "d4b3".
std::string ReadMoveText(const std::string& text, const std::vector<TFirstMove>& moves)
{
    const std::optional<TMoveWords> words = ReadMoveWords(text);
    if (!words)
        return {};
    const TFirstMove* found = nullptr;
    for (const TFirstMove& move : moves) {
        if (!Fits(*words, move))
            continue;
        // The search runs on after the first fit because a second one must cancel it.
        if (found != nullptr)
            return {};
        found = &move;
    }
    return found != nullptr ? found->Uci : std::string();
}

// Meant for a text that ReadMoveText found no move for: it does not test this itself, and returns
// a message for any text.
std::string KeyFault(const std::string& text, const TProblem& problem)
{
    const std::optional<TMoveWords> words = ReadMoveWords(text);
    // No move text holds a "p" but the en passant mark ("ep.", "e.p.").
    const bool markedEnPassant = text.find("ep") != std::string::npos || text.find("e.p") != std::string::npos;
    // White captures en passant onto the sixth rank, so any other target cannot be explained by a
    // missing right.
    if (words && markedEnPassant && words->Kind == chess::Pawn && words->To.Y == 6) {
        TProblem granted = problem;
        // Grants the right on a copy and reads the text again. For "gxf6 e.p." the square becomes
        // "f6"; if a legal move now fits, the right was what was lacking.
        granted.EnPassant = std::string(1, chess::FileLetter(words->To.X)) + "6";
        if (!ReadMoveText(text, FirstMoves(granted)).empty())
            return "\"" + text + "\" è una presa en passant, che vuole il diritto di prendere en passant: "
                   "il diagramma non lo dà (lo dà solo la storia della partita)";
    }
    return "\"" + text + "\" non si legge come mossa legale del bianco nel diagramma";
}

namespace {

// A piece's letter in standard algebraic notation; none for a pawn.
std::string SanLetter(chess::TPieceKind kind)
{
    switch (kind) {
    case chess::Rook:
        return "R";
    case chess::Knight:
        return "N";
    case chess::Bishop:
        return "B";
    case chess::Queen:
        return "Q";
    case chess::King:
        return "K";
    default:
        return {};
    }
}

// What tells the move from the other moves of its kind of piece to the
// same square: the file where that is enough, else the rank, else both.
std::string Disambiguation(const chess::TMoveFields& move, const std::vector<chess::TMoveFields>& legal)
{
    bool rival = false;
    bool sameFile = false;
    bool sameRank = false;
    for (const chess::TMoveFields& other : legal) {
        // Only other pieces of the same kind bound for the same square count as rivals. The moved
        // piece is skipped by its square of origin.
        if (other.Castling || other.Kind != move.Kind || other.ToSq != move.ToSq || other.FromSq == move.FromSq)
            continue;
        rival = true;
        sameFile = sameFile || other.FromSq.X == move.FromSq.X;
        sameRank = sameRank || other.FromSq.Y == move.FromSq.Y;
    }
    if (!rival)
        return {};
    const std::string file(1, chess::FileLetter(move.FromSq.X));
    const std::string rank(1, chess::RankToChar(move.FromSq.Y));
    // Rooks on a1 and h1 going to e1 differ by file, giving "Rae1". Knights on d2 and d4 going to
    // b3 share the file, so the rank decides: "N4b3". Both are needed only when rivals share the
    // file and the rank.
    if (!sameFile)
        return file;
    return sameRank ? file + rank : rank;
}

std::string SanWithoutCheck(const chess::TMoveFields& move, const std::vector<chess::TMoveFields>& legal)
{
    if (move.Castling)
        return move.KingTo.X == 7 ? "O-O" : "O-O-O";
    const std::string to = std::string(1, chess::FileLetter(move.ToSq.X)) + chess::RankToChar(move.ToSq.Y);
    if (move.Kind == chess::Pawn) {
        // A pawn capture always names its file of origin, as in "exd6", so pawns never need
        // Disambiguation.
        std::string san = move.Capture ? std::string(1, chess::FileLetter(move.FromSq.X)) + "x" + to : to;
        if (move.Promotion)
            san += "=" + SanLetter(move.PromotionKind);
        return san;
    }
    return SanLetter(move.Kind) + Disambiguation(move, legal) + (move.Capture ? "x" : "") + to;
}

}  // namespace

std::string SanOfMove(const TProblem& problem, const std::string& uci)
{
    TProblemPosition diagram = PositionOf(problem);
    chess::TPosition& position = diagram.Position;
    const chess::TRights& rights = diagram.Rights;
    std::vector<chess::TMoveFields> legal;
    chess::GenerateProblemMoves(position, rights, legal);
    const auto played = std::find_if(legal.begin(), legal.end(),
                                     [&](const chess::TMoveFields& move) { return chess::UciText(move) == uci; });
    if (played == legal.end())
        return {};
    std::string san = SanWithoutCheck(*played, legal);
    chess::TMove move;
    static_cast<chess::TMoveFields&>(move) = *played;
    position.DoChessMove(move);
    // After the move the opponent is to move. Check with a reply gives "+", check without one "#",
    // and no check gives no sign even when no reply exists. The reply is sought under the rights
    // as this move leaves them.
    if (chess::SideToMoveInCheck(position))
        san += chess::HasProblemMove(position, chess::RightsAfter(rights, *played)) ? "+" : "#";
    position.UndoChessMove(move);
    return san;
}

std::vector<std::string> KeyTextsOfSolution(const std::string& solution)
{
    // Brackets and braces left out, nested or not.
    std::string text;
    // Depth never falls below zero: a stray closing bracket is kept as text, since a negative
    // depth would drop all that follows.
    int depth = 0;
    for (const char c : solution) {
        if (c == '[' || c == '{')
            ++depth;
        else if ((c == ']' || c == '}') && depth > 0)
            --depth;
        else if (depth == 0)
            text += c;
    }
    std::vector<std::string> keys;
    // Positions past the end count as blank, so the scans below need no separate case for a move
    // that ends the text.
    const auto blank = [&](size_t i) { return i >= text.size() || std::isspace(static_cast<unsigned char>(text[i])); };
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        // "1." at the start of a word, not "1..." and not "11.".
        if (text[i] != '1' || text[i + 1] != '.' || (i > 0 && !blank(i - 1) && text[i - 1] != '('))
            continue;
        size_t at = i + 2;
        // Stops at the line's end, so a bare "1." does not take the first word of the next line as
        // its move.
        while (at < text.size() && blank(at) && text[at] != '\n')
            ++at;
        // Black's first move: "1...", "1. ...", "1…".
        if (at < text.size() && (text[at] == '.' || text.compare(at, 3, "\xE2\x80\xA6") == 0))
            continue;
        size_t end = at;
        // The word keeps a check sign that sticks to it: "1.Qd5+ !" gives "Qd5+", which
        // ReadMoveText can still read.
        while (end < text.size() && !blank(end) && text[end] != '?' && text[end] != '!')
            ++end;
        // A try is marked after the check or mate sign, if any.
        size_t mark = end;
        while (mark < text.size() && ((blank(mark) && text[mark] != '\n') || text[mark] == '+' || text[mark] == '#'))
            ++mark;
        const std::string move = text.substr(at, end - at);
        i = end > i ? end - 1 : i;
        // Only the first mark counts: "?!" makes a try, "!?" leaves a key.
        if (move.empty() || (mark < text.size() && text[mark] == '?'))
            continue;
        // Keys are compared as written, so "Nxb3" and "Sb3" both stay even if they mean one move.
        if (std::find(keys.begin(), keys.end(), move) == keys.end())
            keys.push_back(move);
    }
    return keys;
}

}  // namespace workbench
