// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionWriters.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "PublishedKeys.h"
#include "Readers.h"
#include "ReplaceFileU.h"

namespace workbench {

namespace {

// One line of text: the line breaks and tabs of a multi-line field as
// blanks.
std::string OneLine(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    return text;
}

std::string CastlingFieldOf(const chess::TRights& rights)
{
    std::string field;
    constexpr int kingSide = 0;
    constexpr int queenSide = 1;
    if (rights.Castling[chess::White][kingSide])
        field += 'K';
    if (rights.Castling[chess::White][queenSide])
        field += 'Q';
    if (rights.Castling[chess::Black][kingSide])
        field += 'k';
    if (rights.Castling[chess::Black][queenSide])
        field += 'q';
    return field.empty() ? "-" : field;
}

// The keys as standard algebraic notation where they are moves of the
// diagram; a key no move fits is written as the file wrote it.
std::vector<std::string> KeysToWrite(const TProblem& problem)
{
    std::vector<std::string> keys;
    for (const TPublishedKey& key : problem.PublishedKeys) {
        const std::string san = key.Move.empty() ? std::string() : SanOfMove(problem, key.Move);
        keys.push_back(san.empty() ? OneLine(key.Text) : san);
    }
    return keys;
}

// A PGN date, "1914.04.??", from a date written "1914", "1914-04",
// "1914-04-12" or already in PGN's own form; any other date as it is.
std::string PgnDate(const std::string& date)
{
    if (date.empty())
        return "????.??.??";
    std::string parts[3];
    size_t part = 0;
    for (const char c : date) {
        if (c == '-' || c == '.') {
            if (++part == 3)
                return date;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '?') {
            parts[part] += c;
        } else {
            return date;
        }
    }
    if (parts[0].size() != 4 || (part >= 1 && parts[1].size() != 2) || (part >= 2 && parts[2].size() != 2))
        return date;
    for (size_t i = part + 1; i < 3; ++i)
        parts[i] = "??";
    return parts[0] + "." + parts[1] + "." + parts[2];
}

std::string PgnTag(const std::string& name, const std::string& value)
{
    std::string escaped;
    for (const char c : OneLine(value)) {
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return "[" + name + " \"" + escaped + "\"]\n";
}

// A detail's name as a tag name: letters, digits and "_" only, a letter
// first; empty when nothing of it is left.
std::string TagName(const std::string& name)
{
    std::string tag;
    for (const char c : name)
        tag += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const size_t first = tag.find_first_not_of("_0123456789");
    return first == std::string::npos ? std::string() : tag.substr(first);
}

// The tags every game has, written from the problem's own fields, and
// those written from the position.
bool WrittenFromFields(const std::string& tag)
{
    for (const char* own : {"Event", "Site", "Date", "Round", "White", "Black", "Result", "SetUp", "FEN", "Stipulation"})
        if (tag == own)
            return true;
    return false;
}

std::string DetailOr(const TProblem& problem, const std::string& name, const std::string& otherwise)
{
    for (const auto& [detail, value] : problem.Details)
        if (detail == name && !value.empty())
            return value;
    return otherwise;
}

// A key written in the movetext: a move, or a remark where its text would
// be read as something else.
std::string MovetextKey(const std::string& key)
{
    if (!key.empty() && key.find_first_of(" {}()[];%$") == std::string::npos)
        return key;
    std::string remark = key;
    std::replace(remark.begin(), remark.end(), '}', ')');
    return "{" + remark + "}";
}

}  // namespace

TSaveFormat SaveFormatOf(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return extension == ".pgn" ? TSaveFormat::Pgn : TSaveFormat::PlainText;
}

bool CanBeWritten(const TProblem& problem)
{
    return problem.State != TReadState::Broken && !problem.Pieces.empty()
           && static_cast<int>(problem.Pieces.size()) == problem.WhiteCount + problem.BlackCount;
}

std::string FullFenOf(const TProblem& problem)
{
    std::string castling = problem.Castling;
    if (castling.empty()) {
        chess::TPosition position;
        position.SetFromString("b", BoardStringOf(problem.Pieces));
        castling = CastlingFieldOf(chess::RightsFromPlacement(position));
    }
    return FenPlacementOf(problem.Pieces) + (problem.BlackToMove ? " b " : " w ") + castling + " "
           + (problem.EnPassant.empty() ? "-" : problem.EnPassant) + " 0 1";
}

std::string PlainTextEntryOf(const TProblem& problem)
{
    std::string entry;
    const auto comment = [&entry](const char* label, const std::string& value) {
        if (!value.empty())
            entry += std::string("# ") + label + ": " + OneLine(value) + "\n";
    };
    comment(NumberDetail, DetailOr(problem, NumberDetail, {}));
    comment(plain_text_label::Authors, AuthorsText(problem));
    comment(plain_text_label::Source, problem.Source);
    comment(plain_text_label::Date, problem.Date);
    comment(plain_text_label::Distinction, problem.Distinction);
    comment(plain_text_label::Stipulation, problem.Stipulation);
    for (const std::string& key : KeysToWrite(problem))
        comment(plain_text_label::Key, key);
    return entry + FullFenOf(problem) + "\n\n";
}

std::string PgnGameOf(const TProblem& problem)
{
    std::string game = PgnTag("Event", problem.Source.empty() ? "?" : problem.Source);
    game += PgnTag("Site", DetailOr(problem, "Site", "?"));
    game += PgnTag("Date", PgnDate(problem.Date));
    game += PgnTag("Round", DetailOr(problem, "Round", "?"));
    game += PgnTag("White", problem.Authors.empty() ? "?" : AuthorsText(problem));
    // Problem games name the stipulation where a game names Black.
    game += PgnTag("Black", problem.Stipulation.empty() ? "?" : problem.Stipulation);
    game += PgnTag("Result", "*");
    if (!problem.Stipulation.empty() && !LooksLikeStipulation(problem.Stipulation))
        game += PgnTag("Stipulation", problem.Stipulation);
    if (!problem.Distinction.empty())
        game += PgnTag("Distinction", problem.Distinction);
    for (const auto& [name, value] : problem.Details) {
        const std::string tag = TagName(name);
        if (!tag.empty() && !WrittenFromFields(tag) && tag != "Distinction")
            game += PgnTag(tag, value);
    }
    game += PgnTag("SetUp", "1");
    game += PgnTag("FEN", FullFenOf(problem));
    std::string movetext;
    const std::string number = problem.BlackToMove ? "1... " : "1. ";
    for (const std::string& key : KeysToWrite(problem)) {
        const std::string move = number + MovetextKey(key);
        movetext += movetext.empty() ? move : " (" + move + ")";
    }
    return game + "\n" + (movetext.empty() ? "*" : movetext + " *") + "\n\n";
}

std::vector<size_t> SaveCollection(const std::string& path, const std::vector<TProblem>& problems,
                                   TSaveFormat format)
{
    std::string text;
    std::vector<size_t> leftOut;
    for (const TProblem& problem : problems) {
        if (!CanBeWritten(problem))
            leftOut.push_back(problem.Number);
        else
            text += format == TSaveFormat::Pgn ? PgnGameOf(problem) : PlainTextEntryOf(problem);
    }
    WriteFileReplacing(path, text);
    return leftOut;
}

TProblem ProblemOfBoard(const std::string& fen, const std::string& number, const std::string& authors)
{
    TProblem problem;
    problem.Stipulation = "#2";
    problem.Authors = AuthorsOfText(authors);
    if (!number.empty())
        problem.Details.emplace_back(NumberDetail, number);
    ReadFenInto(problem, fen, 0);
    FinishProblem(problem);
    return problem;
}

}  // namespace workbench
