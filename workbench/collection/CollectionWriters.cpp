// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionWriters.h"

#include <algorithm>
#include <cctype>

#include "CollectionFormats.h"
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

TCollectionFormat SaveFormatOf(const std::string& path)
{
    const TCollectionFormatInfo* named = WritableFormatNamedBy(path);
    return named != nullptr ? named->Format : TCollectionFormat::PlainText;
}

bool CanBeWritten(const TProblem& problem)
{
    return WhyNoFen(problem).empty();
}

std::string WhyNoFen(const TProblem& problem)
{
    if (problem.State == TReadState::Broken)
        return "il problema non si legge (" + problem.Reason + ")";
    if (problem.Pieces.empty()
        || static_cast<int>(problem.Pieces.size()) != problem.WhiteCount + problem.BlackCount)
        return "la posizione non si scrive come FEN (pezzi eterodossi)";
    return {};
}

bool SolutionGivesTheKeys(const TProblem& problem)
{
    const std::vector<std::string> texts = KeyTextsOfSolution(problem.Solution);
    if (texts.size() != problem.PublishedKeys.size())
        return false;
    std::vector<TFirstMove> moves;
    for (size_t i = 0; i < texts.size(); ++i) {
        const TPublishedKey& key = problem.PublishedKeys[i];
        if (key.Move.empty()) {
            if (texts[i] != key.Text)
                return false;
            continue;
        }
        if (moves.empty())
            moves = FirstMoves(problem);
        if (ReadMoveText(texts[i], moves) != key.Move)
            return false;
    }
    return true;
}

bool StatesRightsOfItsOwn(const TProblem& problem)
{
    if (problem.BlackToMove || (!problem.EnPassant.empty() && problem.EnPassant != "-"))
        return true;
    if (problem.Castling.empty() || problem.Pieces.empty())
        return false;
    std::string stated;
    for (const char right : std::string("KQkq"))
        if (problem.Castling.find(right) != std::string::npos)
            stated += right;
    chess::TPosition position;
    position.SetFromString("b", BoardStringOf(problem.Pieces));
    return (stated.empty() ? "-" : stated) != CastlingFieldOf(chess::RightsFromPlacement(position));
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
    comment(plain_text_label::Stipulation, StipulationTextOf(problem));
    for (const auto& [label, field] : plain_text_label::Fields)
        comment(label, FieldLineOf(problem, field));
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
    const std::string stipulation = StipulationTextOf(problem);
    game += PgnTag("Black", stipulation.empty() ? "?" : stipulation);
    game += PgnTag("Result", "*");
    if (!stipulation.empty() && !LooksLikeStipulation(stipulation))
        game += PgnTag("Stipulation", stipulation);
    if (!problem.Distinction.empty())
        game += PgnTag("Distinction", problem.Distinction);
    // The problem database's fields in tags of their names, which every
    // reader takes back into the fields.
    for (const char* field : field_name::All)
        if (const std::string line = FieldLineOf(problem, field); !line.empty())
            game += PgnTag(TagName(field), line);
    // The published solution, where the keys come from it, on one line.
    if (!problem.Solution.empty() && SolutionGivesTheKeys(problem))
        game += PgnTag(field_name::Solution, JoinedTexts({problem.Solution}));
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

namespace {

class TPgnWriter : public TCollectionWriter {
public:
    std::string WhyNotWritten(const TProblem& problem) const override { return WhyNoFen(problem); }
    std::string Entry(const TProblem& problem) const override { return PgnGameOf(problem); }
};

class TPlainTextWriter : public TCollectionWriter {
public:
    std::string WhyNotWritten(const TProblem& problem) const override { return WhyNoFen(problem); }
    std::string Entry(const TProblem& problem) const override { return PlainTextEntryOf(problem); }
};

}  // namespace

std::unique_ptr<TCollectionWriter> WritePgn()
{
    return std::make_unique<TPgnWriter>();
}

std::unique_ptr<TCollectionWriter> WritePlainText()
{
    return std::make_unique<TPlainTextWriter>();
}

TWrittenCollection WriteCollection(const std::vector<TProblem>& problems, TCollectionFormat format)
{
    const std::unique_ptr<TCollectionWriter> writer = FormatInfo(format).Write();
    TWrittenCollection written;
    written.Text = writer->Start();
    for (const TProblem& problem : problems) {
        std::string why = writer->WhyNotWritten(problem);
        if (why.empty())
            written.Text += writer->Entry(problem);
        else
            written.LeftOut.push_back({problem.Number, std::move(why)});
    }
    written.Text += writer->End();
    return written;
}

std::vector<TLeftOut> SaveCollection(const std::string& path, const std::vector<TProblem>& problems,
                                     TCollectionFormat format)
{
    TWrittenCollection written = WriteCollection(problems, format);
    WriteFileReplacing(path, written.Text);
    return std::move(written.LeftOut);
}

TProblem ProblemOfBoard(const std::string& fen, const std::string& number, const std::string& authors,
                        const TStipulation& stipulation)
{
    TProblem problem;
    problem.Stipulation = stipulation;
    problem.Authors = AuthorsOfText(authors);
    if (!number.empty())
        problem.Details.emplace_back(NumberDetail, number);
    ReadFenInto(problem, fen, 0);
    FinishProblem(problem);
    return problem;
}

}  // namespace workbench
