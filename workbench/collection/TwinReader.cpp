// SPDX-License-Identifier: GPL-3.0-or-later
#include "TwinReader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <vector>

namespace workbench {

namespace {

using chess::TPlacedPiece;
using chess::TSquare;

std::string Lower(std::string text)
{
    // The cast to unsigned char matters for bytes above 127: where char is signed they would reach
    // std::tolower as negative values, for which its behaviour is undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// The words of a twin, the arrows of a mirror and a substitution set apart
// ("a1<-->h1", "wP==>wS" and "wP ==> wS" read alike).
std::vector<std::string> Words(std::string text)
{
    for (const std::string arrow : {"<-->", "==>"}) {
        // Each replacement adds two spaces, so the search resumes behind the padded arrow; from
        // the same place it would find that arrow again without end. In "wP==>wS" the arrow is at
        // 2, the text becomes "wP ==> wS" and the search goes on at 2 + 3 + 2 = 7, the second "w".
        for (size_t at = text.find(arrow); at != std::string::npos; at = text.find(arrow, at + arrow.size() + 2)) {
            text.replace(at, arrow.size(), " " + arrow + " ");
        }
    }
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A square as file and rank, both from 1, the file letter in either case: "C7" gives {3, 7}. A
// word of another length, the empty one included, or one off the board gives nullopt, which is how
// ReadChange notices a missing square.
std::optional<TSquare> SquareOf(const std::string& word)
{
    if (word.size() != 2)
        return std::nullopt;
    const char file = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    if (file < 'a' || file > 'h' || word[1] < '1' || word[1] > '8')
        return std::nullopt;
    return TSquare{file - 'a' + 1, word[1] - '0'};
}

// Either case is taken, so the case of a letter tells nothing about the colour. "b" is a bishop
// here and Black in ColourWord; its place in the text decides which of the two is asked.
std::optional<chess::TPieceKind> KindOf(char letter)
{
    switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'K': return chess::King;
    case 'Q': return chess::Queen;
    case 'R': return chess::Rook;
    case 'B': return chess::Bishop;
    case 'S':
    case 'N': return chess::Knight;
    case 'P': return chess::Pawn;
    default: return std::nullopt;
    }
}

std::optional<uint8_t> ColourWord(const std::string& word)
{
    const std::string lower = Lower(word);
    if (lower == "white" || lower == "w")
        return chess::White;
    if (lower == "black" || lower == "b")
        return chess::Black;
    return std::nullopt;
}

// A piece of a substitution: "wP" (White's pawns), "P" (the pawns of both).
bool ReadSubstitutePiece(const std::string& word, TPlacedPiece& piece, bool& anyColour)
{
    if (word.size() == 1) {
        // A single letter is read as a kind, so "b" means the bishops and not Black. piece.Colour
        // stays as it was, and anyColour is what marks it as not given.
        anyColour = true;
        const auto kind = KindOf(word[0]);
        if (kind)
            piece.Kind = *kind;
        return kind.has_value();
    }
    if (word.size() != 2)
        return false;
    const auto colour = ColourWord(std::string(1, word[0]));
    const auto kind = KindOf(word[1]);
    if (!colour || !kind)
        return false;
    anyColour = false;
    // A substitution names no square; the two 1s only fill the coordinates.
    piece = {*kind, *colour, 1, 1};
    return true;
}

// A cursor over the words that only moves forward. Past the end, Peek and Take give an empty word
// instead of failing, so ReadChange can take its arguments first and let their parsing refuse the
// absent ones.
class TTwinWords {
public:
    explicit TTwinWords(std::vector<std::string> words) : FWords(std::move(words)) {}

    bool Done() const { return FAt >= FWords.size(); }
    std::string Peek() const { return Done() ? std::string() : FWords[FAt]; }
    std::string Take() { return Done() ? std::string() : FWords[FAt++]; }
    std::optional<TSquare> TakeSquare() { return SquareOf(Take()); }
    // The words from the current one on, as written.
    std::string Rest(size_t from) const
    {
        // The words are joined by single spaces, so an arrow written tight comes back with spaces
        // around it, while the case stays as typed.
        std::string text;
        for (size_t i = from; i < FWords.size(); ++i)
            text += (text.empty() ? "" : " ") + FWords[i];
        return text;
    }
    size_t At() const { return FAt; }

private:
    std::vector<std::string> FWords;
    size_t FAt = 0;
};

// One change from the words; nullopt when they are no change this program knows.
std::optional<TTwinChange> ReadChange(TTwinWords& words)
{
    // Words taken here stay taken even when nullopt follows, so a caller that wants them back has
    // to note At() before the call.
    const std::string command = Lower(words.Take());
    TTwinChange change;
    if (command == "move" || command == "exchange" || command == "shift") {
        change.Kind = command == "move" ? TTwinChangeKind::Move
                      : command == "exchange" ? TTwinChangeKind::Exchange
                                              : TTwinChangeKind::Shift;
        // Two statements fix the order in which the squares are taken; as arguments of a single
        // call they could be read in either order.
        const auto from = words.TakeSquare();
        const auto to = words.TakeSquare();
        if (!from || !to)
            return std::nullopt;
        change.From = *from;
        change.To = *to;
        return change;
    }
    if (command == "remove") {
        change.Kind = TTwinChangeKind::Remove;
        const auto from = words.TakeSquare();
        if (!from)
            return std::nullopt;
        change.From = *from;
        return change;
    }
    if (command == "add") {
        change.Kind = TTwinChangeKind::Add;
        const auto colour = ColourWord(words.Take());
        const std::string piece = words.Take();
        // Piece and square are one word after the colour: "rf7" splits into the rook "r" and the
        // square "f7", {6, 7}.
        if (!colour || piece.size() != 3)
            return std::nullopt;
        const auto kind = KindOf(piece[0]);
        const auto square = SquareOf(piece.substr(1));
        if (!kind || !square)
            return std::nullopt;
        change.Piece = {*kind, *colour, square->X, square->Y};
        change.To = *square;
        return change;
    }
    if (command == "substitute") {
        change.Kind = TTwinChangeKind::Substitute;
        bool anyFrom = false;
        bool anyTo = false;
        if (!ReadSubstitutePiece(words.Take(), change.Piece, anyFrom))
            return std::nullopt;
        // The arrow may be left out: "wP wS" reads like "wP==>wS".
        if (words.Peek() == "==>")
            words.Take();
        // Both pieces name a colour or neither does, since one AnyColour serves the whole change:
        // "wP==>S" is refused.
        if (!ReadSubstitutePiece(words.Take(), change.NewPiece, anyTo) || anyFrom != anyTo)
            return std::nullopt;
        change.AnyColour = anyFrom;
        return change;
    }
    if (command == "rotate") {
        change.Kind = TTwinChangeKind::Rotate;
        const std::string degrees = words.Take();
        // After this comparison std::stoi can only get a text it converts, so it cannot throw.
        if (degrees != "90" && degrees != "180" && degrees != "270")
            return std::nullopt;
        change.Degrees = std::stoi(degrees);
        return change;
    }
    if (command == "mirror") {
        change.Kind = TTwinChangeKind::Mirror;
        const std::string first = Lower(words.Take());
        const std::string arrow = words.Take();
        const std::string second = Lower(words.Take());
        if (arrow != "<-->")
            return std::nullopt;
        // Sorting the two corners makes their order irrelevant: "h1<-->a1" and "a1<-->h1" both
        // give "a1h1". The comparisons below therefore list each pair once, the smaller corner
        // first.
        const std::string pair = std::min(first, second) + std::max(first, second);
        if (pair == "a1h1" || pair == "a8h8")
            change.Axis = TMirrorAxis::Files;
        else if (pair == "a1a8" || pair == "h1h8")
            change.Axis = TMirrorAxis::Ranks;
        else if (pair == "a1h8")
            change.Axis = TMirrorAxis::Diagonal;
        else if (pair == "a8h1")
            change.Axis = TMirrorAxis::AntiDiagonal;
        else
            return std::nullopt;
        return change;
    }
    if (command == "stipulation") {
        change.Kind = TTwinChangeKind::Stipulation;
        const TStipulationRead read = ReadStipulation(words.Take());
        if (!read.Value)
            return std::nullopt;
        change.NewStipulation = *read.Value;
        return change;
    }
    if (command == "polishtype") {
        change.Kind = TTwinChangeKind::PolishType;
        return change;
    }
    return std::nullopt;
}

}  // namespace

// Reads changes until the words run out or one is not understood. Changes read before that point
// are kept beside the Unsupported rest, so a caller has to look at both.
TTwin ReadTwin(const std::string& name, const std::string& text)
{
    TTwin twin;
    twin.Name = name;
    twin.Text = text;
    TTwinWords words(Words(text));
    // Only peeked at, because without "Continued" this word is already the command of the first
    // change.
    const std::string first = Lower(words.Peek());
    if (first == "continued" || first == "cont") {
        twin.Continued = true;
        words.Take();
    }
    while (!words.Done()) {
        // Noted before ReadChange moves on, so that Unsupported begins with the command word and
        // not in the middle of its arguments: "Remove c8 Move a1 z9" keeps the removal and reports
        // "Move a1 z9".
        const size_t start = words.At();
        const std::optional<TTwinChange> change = ReadChange(words);
        if (!change) {
            twin.Unsupported = words.Rest(start);
            break;
        }
        twin.Changes.push_back(*change);
    }
    // A twin never comes back with neither changes nor an explanation: "Continued" alone ends up
    // here with its whole text as Unsupported.
    if (twin.Changes.empty() && twin.Unsupported.empty())
        twin.Unsupported = text.empty() ? "(vuoto)" : text;
    return twin;
}

// Single letters from "a" to "y" step to the next one. Anything else gets an apostrophe, so after
// "z" come "z'" and "z''" and the names stay distinct.
std::string NextTwinName(const std::string& previous)
{
    if (previous.size() == 1 && previous[0] >= 'a' && previous[0] < 'z')
        return std::string(1, static_cast<char>(previous[0] + 1));
    return previous + "'";
}

}  // namespace workbench
