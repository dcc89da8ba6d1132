// SPDX-License-Identifier: GPL-3.0-or-later
#include "PieceListU.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

#include "Error.h"
#include "Utils.h"

namespace workbench {

namespace {

using chess::TPieceKind;

[[noreturn]] void Refuse(const std::string& problem)
{
    throw searchcore::Error("Posizione non valida: " + problem);
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Lower(std::string text)
{
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which Latin-1 or UTF-8 letters have where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The text cut at blanks and commas; "/" and ";" stand as tokens of their
// own, brackets and full stops go.
std::vector<std::string> Tokens(const std::string& text)
{
    // "Re1 Dd4/re8" becomes "Re1", "Dd4", "/" and "re8". No token is ever empty, which
    // ReadPieceToken needs when it takes the first character.
    std::vector<std::string> tokens;
    std::string token;
    const auto flush = [&] {
        if (!token.empty())
            tokens.push_back(std::move(token));
        // A moved-from string has an unspecified content, so it is cleared before the next token
        // is gathered.
        token.clear();
    };
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == '(' || c == ')' || c == '.') {
            flush();
        } else if (c == '/' || c == ';') {
            flush();
            tokens.emplace_back(1, c);
        } else {
            token += c;
        }
    }
    flush();
    return tokens;
}

std::optional<uint8_t> ColourWord(std::string token)
{
    // The colon is remembered before it is cut off: the full words count with or without it, the
    // single letters only with it.
    const bool colon = !token.empty() && token.back() == ':';
    if (colon)
        token.pop_back();
    token = Lower(token);
    for (const char* white : {"bianco", "bianchi", "white"})
        if (token == white)
            return chess::White;
    for (const char* black : {"nero", "neri", "black"})
        if (token == black)
            return chess::Black;
    // A lone letter is a colour only as a heading: "w:", "b:", "n:".
    if (colon && token == "w")
        return chess::White;
    if (colon && (token == "b" || token == "n"))
        return chess::Black;
    return std::nullopt;
}

// "3+2": the count of White's pieces and Black's.
std::optional<std::array<int, 2>> PieceCount(const std::string& token)
{
    const size_t plus = token.find('+');
    // Both sides of the plus must be there, and five characters leave room for "16+16". With at
    // most three digits on a side, std::stoi below can neither fail nor overflow.
    if (plus == std::string::npos || plus == 0 || plus + 1 == token.size() || token.size() > 5)
        return std::nullopt;
    const auto digits = [](const std::string& part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string white = token.substr(0, plus);
    const std::string black = token.substr(plus + 1);
    if (!digits(white) || !digits(black))
        return std::nullopt;
    std::array<int, 2> count{};
    count[chess::White] = std::stoi(white);
    count[chess::Black] = std::stoi(black);
    return count;
}

enum class TLanguage { Unknown, Italian, English };

struct TLetter {
    char Letter;
    TPieceKind Kind;
};
// R and P stand in both tables, and R means a different piece in each: king here, rook in the
// English one. That is why a letter's kind is settled only once the whole text has been read.
constexpr std::array<TLetter, 6> kItalian{
    {{'R', chess::King}, {'D', chess::Queen}, {'T', chess::Rook}, {'A', chess::Bishop}, {'C', chess::Knight},
     {'P', chess::Pawn}}};
constexpr std::array<TLetter, 7> kEnglish{
    {{'K', chess::King}, {'Q', chess::Queen}, {'R', chess::Rook}, {'B', chess::Bishop}, {'N', chess::Knight},
     {'S', chess::Knight}, {'P', chess::Pawn}}};

template <size_t N>
std::optional<TPieceKind> KindOf(const std::array<TLetter, N>& letters, char letter)
{
    // An empty result means the letter is not in the table, so the function also serves to test
    // whether a language has the letter.
    for (const TLetter& l : letters)
        if (l.Letter == letter)
            return l.Kind;
    return std::nullopt;
}

// A piece token as written: its letter (0 for a pawn given by its squares
// alone) and its squares.
struct TPieceToken {
    std::string Text;
    char Letter = 0;
    // Letter is stored in upper case, so the case as typed is kept here for lists that show the
    // colour by it.
    bool UpperCase = false;
    std::vector<std::pair<int32_t, int32_t>> Squares;
    // Empty for a piece standing before any colour word or separator; ReadPieceList then settles
    // its colour in its second pass.
    std::optional<uint8_t> Colour;
};

bool ReadSquares(const std::string& text, size_t from, std::vector<std::pair<int32_t, int32_t>>& squares)
{
    // At least one square is required, so a letter alone is no piece. On false the vector may
    // already hold some squares, and the caller must clear it.
    if (from >= text.size() || (text.size() - from) % 2 != 0)
        return false;
    for (size_t at = from; at < text.size(); at += 2) {
        const char file = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
        const char rank = text[at + 1];
        if (file < 'a' || file > 'h' || rank < '1' || rank > '8')
            return false;
        squares.emplace_back(file - 'a' + 1, rank - '0');
    }
    return true;
}

std::optional<TPieceToken> ReadPieceToken(const std::string& text)
{
    TPieceToken token{text, 0, false, {}, std::nullopt};
    // Bare squares are tried first. They have an even length and a letter with squares an odd one,
    // so the two cannot be confused: "b4" is a pawn on b4, while "ba4" is the piece b on a4.
    if (ReadSquares(text, 0, token.Squares))
        return token;
    token.Squares.clear();
    const char first = text.front();
    if (!std::isalpha(static_cast<unsigned char>(first)) || !ReadSquares(text, 1, token.Squares))
        return std::nullopt;
    token.UpperCase = std::isupper(static_cast<unsigned char>(first)) != 0;
    token.Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
    if (!KindOf(kItalian, token.Letter) && !KindOf(kEnglish, token.Letter))
        return std::nullopt;
    return token;
}

TLanguage LanguageOf(char letter)
{
    // Expects a letter found in at least one table, as ReadPieceToken ensures. D gives Italian, K
    // gives English, and R or P, being in both, gives Unknown.
    if (!KindOf(kEnglish, letter))
        return TLanguage::Italian;
    if (!KindOf(kItalian, letter))
        return TLanguage::English;
    return TLanguage::Unknown;
}

const char* LanguageName(TLanguage language)
{
    return language == TLanguage::Italian ? "italiane" : "inglesi";
}

std::vector<TPlacedPiece> ReadPieceList(const std::string& text)
{
    // The first pass gathers the tokens with the colour in force at each and finds the language;
    // the second settles colours and kinds. It takes two because a "/" or a telling letter may
    // come after the pieces it affects.
    std::vector<TPieceToken> pieces;
    std::optional<std::array<int, 2>> count;
    std::optional<uint8_t> colour;
    bool separated = false;
    TLanguage language = TLanguage::Unknown;
    // The token that settled the language, quoted when a later one contradicts it.
    std::string languageToken;
    for (const std::string& token : Tokens(text)) {
        if (const auto word = ColourWord(token)) {
            colour = *word;
            continue;
        }
        if (token == "/" || token == ";") {
            if (separated)
                Refuse("c'è un secondo " + Quoted(token) + ": divide i pezzi bianchi dai neri una volta sola");
            separated = true;
            // What follows is Black's until a colour word says otherwise. Earlier pieces without a
            // colour keep it empty and become White's in the second pass.
            colour = chess::Black;
            continue;
        }
        if (const auto counted = PieceCount(token)) {
            count = counted;
            continue;
        }
        std::optional<TPieceToken> piece = ReadPieceToken(token);
        if (!piece)
            Refuse("non si legge " + Quoted(token) +
                   ": un pezzo è una lettera (R D T A C P oppure K Q R B N P) seguita dalle case");
        if (piece->Letter != 0) {
            const TLanguage own = LanguageOf(piece->Letter);
            if (own != TLanguage::Unknown && language != TLanguage::Unknown && own != language)
                Refuse(Quoted(token) + " è in lettere " + LanguageName(own) + ", ma " + Quoted(languageToken) +
                       " in lettere " + LanguageName(language) + ": scrivi tutti i pezzi in una lingua");
            // Only the first telling letter sets the language; in "Re1 Dd4" that is the D, and the
            // R before it is then read as a king.
            if (own != TLanguage::Unknown && language == TLanguage::Unknown) {
                language = own;
                languageToken = token;
            }
        }
        piece->Colour = colour;
        pieces.push_back(std::move(*piece));
    }
    if (pieces.empty())
        Refuse("non ci sono pezzi");
    std::vector<TPlacedPiece> placed;
    for (const TPieceToken& piece : pieces) {
        // Before any colour word: White's when a "/" follows, else the
        // letter's case tells.
        uint8_t pieceColour = chess::White;
        if (piece.Colour) {
            pieceColour = *piece.Colour;
        } else if (!separated) {
            // A bare square has no letter whose case could show the colour.
            if (piece.Letter == 0)
                Refuse("il pedone " + Quoted(piece.Text) +
                       " non dice di che colore è: scrivi \"bianco\" e \"nero\" o una \"/\" tra i pezzi");
            pieceColour = piece.UpperCase ? chess::White : chess::Black;
        }
        TPieceKind kind = chess::Pawn;
        // An unsettled language counts as Italian. Neither lookup can come back empty, because
        // letters found only in the other language were refused in the first pass.
        if (piece.Letter != 0)
            kind = language == TLanguage::English ? *KindOf(kEnglish, piece.Letter) : *KindOf(kItalian, piece.Letter);
        for (const auto& [x, y] : piece.Squares) {
            const auto same = [x = x, y = y](const TPlacedPiece& p) { return p.X == x && p.Y == y; };
            // Earlier squares of the same token are in the list as well, so "Pa2a2" is refused
            // too.
            if (std::any_of(placed.begin(), placed.end(), same))
                Refuse(std::string("due pezzi sulla casa ") + chess::FileLetter(x) + chess::RankToChar(y));
            placed.push_back({kind, pieceColour, x, y});
        }
    }
    if (count) {
        // Squares are counted, not tokens: "Pa2b2c2" makes three pieces. Both sides must agree
        // with the count given.
        for (const uint8_t side : {chess::White, chess::Black}) {
            const auto pieceCount = std::count_if(placed.begin(), placed.end(),
                                                  [side](const TPlacedPiece& p) { return p.Colour == side; });
            if (pieceCount != (*count)[side])
                Refuse(std::string("il conteggio dice ") + std::to_string((*count)[side]) + " pezzi " +
                       (side == chess::White ? "bianchi" : "neri") + ", la lista ne ha " +
                       std::to_string(pieceCount));
        }
    }
    return placed;
}

// A FEN's placement is eight ranks between seven "/" and nothing else.
bool LooksLikeFen(const std::string& text)
{
    // A list has at most one "/", so seven of them tell a FEN apart. Leading blanks must be gone
    // already, or the placement would be empty and pass the character test.
    const size_t slashes = std::count(text.begin(), text.end(), '/');
    const size_t firstBlank = text.find_first_of(" \t");
    const std::string placement = text.substr(0, firstBlank);
    return slashes == 7 && placement.find_first_not_of("KQRBNPkqrbnp12345678/") == std::string::npos;
}

}  // namespace

namespace {

// The typed text as a text ImportPositionText reads: the FEN as typed, or
// the placement of the list of pieces.
std::string PositionTextOf(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        throw searchcore::Error("Il testo è vuoto: scrivi i pezzi con le loro case o una posizione FEN");
    const std::string trimmed = text.substr(first);
    if (LooksLikeFen(trimmed))
        return trimmed;
    // The list is turned into a FEN placement, so both forms of input go through the same checks
    // afterwards.
    return chess::FenPlacementOf(ReadPieceList(trimmed));
}

}  // namespace

std::vector<TPlacedPiece> ReadTypedPosition(const std::string& text)
{
    // The checks of a pasted position, on the placement of the list.
    return ReadPositionText(PositionTextOf(text));
}

void ImportTypedPosition(TBoard& board, const std::string& text)
{
    // The text is read before ImportPositionText is entered, so a list refused while reading
    // throws before the board is touched.
    ImportPositionText(board, PositionTextOf(text));
}

}  // namespace workbench
