// SPDX-License-Identifier: GPL-3.0-or-later
#include "Problem.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Error.h"
#include "FenPlacementU.h"
#include "PublishedKeys.h"
#include "Solver.h"
#include "TwinReader.h"
#include "Utils.h"

namespace workbench {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Colour must match as well as kind, since FinishProblem asks once for each side and breaks the
// problem when either king is missing.
bool HasKing(const std::vector<TPlacedPiece>& pieces, uint8_t colour)
{
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const TPlacedPiece& p) { return p.Kind == chess::King && p.Colour == colour; });
}

// Counts afresh from Pieces, so it suits the readers that put the whole board there at once.
// ReadPieceInto keeps the counts itself instead, because it also counts pieces that never reach
// Pieces; calling this after it would lose them.
void CountPieces(TProblem& problem)
{
    problem.WhiteCount = 0;
    problem.BlackCount = 0;
    for (const TPlacedPiece& piece : problem.Pieces)
        ++(piece.Colour == chess::White ? problem.WhiteCount : problem.BlackCount);
}

// The text without the blanks and line breaks around it.
std::string_view TrimmedText(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone ends here, so the search for the last character below must find one.
    // The result is a view and lives no longer than the text it was cut from.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text without the blanks around it.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Gives each published key the move its text stands for. The first moves are worked out from the
// position once and shared by all the keys, so the pieces must be complete and checked before this
// runs; FinishProblem calls it last for that reason.
void ReadKeys(TProblem& problem)
{
    if (problem.PublishedKeys.empty())
        return;
    const std::vector<TFirstMove> moves = FirstMoves(problem);
    for (TPublishedKey& key : problem.PublishedKeys)
        key.Move = ReadMoveText(key.Text, moves);
}

// A detail's name as a field's: lower case, "_" as "-".
std::string FieldNameOf(const std::string& name)
{
    // "Source_Id" becomes "source-id". A PGN tag name can hold letters, digits and "_" but no "-",
    // so the underscore is how a tag spells a hyphenated field.
    std::string field;
    for (const char c : name)
        field += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return field;
}

TTwin TwinOfText(const std::string& text)
{
    // "b: Move b7 b6"; a twin without a label has no ": " after a word.
    const size_t colon = text.find(": ");
    // The colon ends a label only when no blank comes before it. In "b: Move b7 b6" the colon is
    // at 1 and the first blank at 2, so the label is "b"; in "Move b7: x" the blank at 4 precedes
    // the colon at 7, and the whole text is the twin's.
    if (colon == std::string::npos || colon == 0 || text.find(' ') < colon)
        return ReadTwin(std::string(), text);
    return ReadTwin(text.substr(0, colon), text.substr(colon + 2));
}

// The details a game's tags (or another program's export) give under the
// names of the problem's own fields fill those fields; the others stay.
void TakeFieldDetails(TProblem& problem)
{
    // Details that fill no field are collected here in their order and replace the old list at the
    // end, so a detail taken into a field is not also kept as a detail.
    std::vector<std::pair<std::string, std::string>> others;
    for (auto& [name, value] : problem.Details) {
        const std::string field = FieldNameOf(name);
        if (field == field_name::SourceId)
            problem.SourceId = value;
        else if (field == field_name::Award)
            problem.Award = value;
        else if (field == field_name::IntendedSolutions)
            problem.IntendedSolutions = value;
        else if (field == field_name::Options)
            problem.Options = TextsOfLine(value);
        else if (field == field_name::Keywords)
            problem.Keywords = TextsOfLine(value);
        else if (field == field_name::Comments)
            problem.Comments = TextsOfLine(value);
        else if (field == field_name::Solution) {
            // A solution given as a detail replaces the one the reader found, and the keys are
            // drawn from it again so that the two agree. Their moves stay empty until ReadKeys
            // fills them.
            problem.Solution = SolutionText(value);
            problem.PublishedKeys.clear();
            for (const std::string& key : KeyTextsOfSolution(problem.Solution))
                problem.PublishedKeys.push_back({key, {}});
        } else if (field == field_name::Twins) {
            problem.Twins.clear();
            for (const std::string& twin : TextsOfLine(value))
                AddTwin(problem, TwinOfText(twin), problem.Line);
        } else {
            // The loop holds references, so moving from them empties the entry in Details; that is
            // harmless because the whole list is replaced after the loop.
            others.emplace_back(std::move(name), std::move(value));
            continue;
        }
        // Reached after any field is taken, not only the options. Repeating it changes nothing,
        // since MarkUnsupported keeps the first reason.
        MarkOptions(problem, problem.Line);
    }
    problem.Details = std::move(others);
}

}  // namespace

std::string SolutionText(const std::string& written)
{
    std::string text(TrimmedText(written));
    // One pair of quotes around the whole text is dropped, and the blanks just inside it too. The
    // size test keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = TrimmedText(text.substr(1, text.size() - 2));
    std::string solution;
    size_t at = 0;
    // Runs while at is no greater than the size, so an empty text makes one pass, adds nothing and
    // ends with at at 1.
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        // The search goes backwards and may run past the start of an empty line to an earlier one,
        // which is why last is compared with at below. In "a \n\nb" the second line starts at 3
        // and the search stops at the line break at 2, so nothing is added and the result is
        // "a\n\nb".
        const size_t last = text.find_last_not_of(" \t\r", end == 0 ? 0 : end - 1);
        if (!solution.empty() || at > 0)
            solution += '\n';
        if (last != std::string::npos && last >= at)
            solution.append(text, at, last - at + 1);
        at = end + 1;
    }
    return solution;
}

std::string JoinedTexts(const std::vector<std::string>& texts)
{
    std::string line;
    for (const std::string& text : texts) {
        std::string one = text;
        // A line break inside a text becomes a blank, so the result is always a single line.
        std::replace_if(one.begin(), one.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        if (!line.empty())
            line += "; ";
        line += Trimmed(one);
    }
    return line;
}

std::vector<std::string> TextsOfLine(const std::string& line)
{
    std::vector<std::string> texts;
    std::string_view rest = line;
    while (!rest.empty()) {
        // Only a semicolon followed by a blank separates: "a; b" gives two texts, "a;b" one. Empty
        // pieces are dropped, so "a; ; b" gives two as well.
        const size_t end = std::min(rest.find("; "), rest.size());
        const std::string_view text = Trimmed(rest.substr(0, end));
        if (!text.empty())
            texts.emplace_back(text);
        // The last text has no separator after it, so the step is held to what is left;
        // remove_prefix must not be asked for more than the view holds.
        rest.remove_prefix(std::min(end + 2, rest.size()));
    }
    return texts;
}

std::string TwinsText(const TProblem& problem)
{
    std::vector<std::string> twins;
    for (const TTwin& twin : problem.Twins)
        twins.push_back(twin.Name.empty() ? twin.Text : twin.Name + ": " + twin.Text);
    return JoinedTexts(twins);
}

// Any field not named here, the solution among them, gives an empty line.
std::string FieldLineOf(const TProblem& problem, const std::string& field)
{
    if (field == field_name::SourceId)
        return problem.SourceId;
    if (field == field_name::Award)
        return problem.Award;
    if (field == field_name::IntendedSolutions)
        return problem.IntendedSolutions;
    if (field == field_name::Twins)
        return TwinsText(problem);
    if (field == field_name::Options)
        return JoinedTexts(problem.Options);
    if (field == field_name::Keywords)
        return JoinedTexts(problem.Keywords);
    if (field == field_name::Comments)
        return JoinedTexts(problem.Comments);
    return {};
}

void MarkOptions(TProblem& problem, size_t line)
{
    for (const std::string& option : problem.Options)
        if (!OptionChangesOnlyTheOutput(option))
            problem.MarkUnsupported("opzione \"" + option + "\"", line);
}

// Only a supported problem changes, so the first reason found is the one shown, and a broken
// problem never becomes merely unsupported.
void TProblem::MarkUnsupported(const std::string& reason, size_t line)
{
    if (State != TReadState::Supported)
        return;
    State = TReadState::Unsupported;
    Reason = reason;
    ReasonLine = line;
}

// Broken outranks unsupported: its reason and line replace those already there. Among several
// breakages the first stays.
void TProblem::MarkBroken(const std::string& reason, size_t line)
{
    if (State == TReadState::Broken)
        return;
    State = TReadState::Broken;
    Reason = reason;
    ReasonLine = line;
}

void SetStipulationText(TProblem& problem, const std::string& text, size_t line)
{
    // Both forms are cleared first, so that at most one is ever set: the value when the text was
    // read, the text itself when it was not. A blank text leaves both empty, which FinishProblem
    // reports as a missing stipulation.
    problem.Stipulation.reset();
    problem.UnreadStipulation.clear();
    if (Trimmed(text).empty())
        return;
    TStipulationRead read = ReadStipulation(text);
    if (read.Value) {
        problem.Stipulation = read.Value;
        return;
    }
    problem.UnreadStipulation = text;
    problem.MarkUnsupported(read.Reason, line);
}

std::string StipulationTextOf(const TProblem& problem)
{
    return problem.Stipulation ? StipulationText(*problem.Stipulation) : problem.UnreadStipulation;
}

std::string TProblem::PieceCount() const
{
    return std::to_string(WhiteCount) + "+" + std::to_string(BlackCount);
}

size_t TextSize(const TProblem& problem)
{
    // A key's text counts here besides the solution that holds it, just as the readers charge it
    // twice to their budget.
    size_t size = problem.Source.size() + problem.Date.size() + problem.Distinction.size() +
                  problem.UnreadStipulation.size() + problem.SourceId.size() + problem.Award.size() +
                  problem.IntendedSolutions.size() + problem.PositionText.size() + problem.Solution.size();
    for (const std::vector<std::string>* texts : {&problem.Authors, &problem.Options, &problem.Keywords,
                                                  &problem.Comments})
        for (const std::string& text : *texts)
            size += text.size();
    for (const TTwin& twin : problem.Twins)
        size += twin.Name.size() + twin.Text.size();
    for (const auto& [name, value] : problem.Details)
        size += name.size() + value.size();
    for (const auto& [side, pieces] : problem.PieceLists) {
        size += side.size();
        for (const std::string& piece : pieces)
            size += piece.size();
    }
    for (const TPublishedKey& key : problem.PublishedKeys)
        size += key.Text.size() + key.Move.size();
    return size;
}

std::string TooMuchTextReason()
{
    return "problema troppo lungo (oltre " + std::to_string(MaxProblemText / 1024) + " KB di testo)";
}

bool TTextBudget::Take(TProblem& problem, size_t size, size_t line)
{
    // Compared with what is left rather than added first, so a huge size cannot overflow the sum.
    // A refusal uses up the whole budget: otherwise a shorter text later on could still slip into
    // a problem already marked broken.
    if (size > Left()) {
        FUsed = MaxProblemText;
        problem.MarkBroken(TooMuchTextReason(), line);
        return false;
    }
    FUsed += size;
    return true;
}

std::string NumberOf(const TProblem& problem)
{
    // A number the collection itself gives, kept as a detail, comes before the problem's own
    // Number. An empty one is passed over.
    for (const auto& [name, value] : problem.Details)
        if (name == NumberDetail && !value.empty())
            return value;
    return std::to_string(problem.Number);
}

std::string AuthorsText(const TProblem& problem)
{
    std::string text;
    for (const std::string& author : problem.Authors)
        text += (text.empty() ? "" : "; ") + author;
    return text;
}

std::string SearchedText(const TProblem& problem)
{
    // Authors, source and keywords stand on separate lines, which keeps the end of one from
    // running into the start of the next.
    std::string text = AuthorsText(problem) + "\n" + problem.Source;
    for (const std::string& keyword : problem.Keywords)
        text += "\n" + keyword;
    return text;
}

std::vector<std::string> AuthorsOfText(const std::string& text)
{
    std::vector<std::string> authors;
    std::string_view rest = text;
    while (!rest.empty()) {
        // Splits at the semicolon alone, blank or no blank, and never at a comma: "Rossi,
        // Anna;Bianchi, Ugo" gives two authors with their names whole.
        const size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view author = Trimmed(rest.substr(0, end));
        if (!author.empty())
            authors.emplace_back(author);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return authors;
}

bool OptionChangesOnlyTheOutput(const std::string& option)
{
    // Only the first word decides, in any case: "MaxSolutions 5" is looked up as "maxsolutions".
    // An option not listed gives false, and MarkOptions then marks the problem unsupported.
    std::string word = option.substr(0, option.find(' '));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    for (const char* harmless : {"setplay", "try", "tries", "defence", "variation", "nothreat", "noboard",
                                 "noshortvariations", "maxsolutions", "maxtime", "threat", "movenumbers"})
        if (word == harmless)
            return true;
    return false;
}

std::string BoardStringOf(const std::vector<TPlacedPiece>& pieces)
{
    std::string text;
    for (const TPlacedPiece& piece : pieces) {
        if (!text.empty())
            text += ',';
        text += chess::PieceLetter(piece.Kind, piece.Colour);
        text += chess::FileLetter(piece.X);
        text += chess::RankToChar(piece.Y);
    }
    return text;
}

std::string BoardFenOf(const TProblem& problem)
{
    // Two fields when the castling rights are unknown, as after a board string, and four when they
    // are known.
    const std::string fen = chess::FenPlacementOf(problem.Pieces) + (problem.BlackToMove ? " b" : " w");
    if (problem.Castling.empty())
        return fen;
    // A Black to move's en passant is Black's, which a White to move cannot take.
    const bool enPassant = !problem.EnPassant.empty() && !problem.BlackToMove;
    return fen + " " + problem.Castling + " " + (enPassant ? problem.EnPassant : "-");
}

void ReadFenInto(TProblem& problem, const std::string& fen, size_t line)
{
    // Kept before anything is checked, so a broken problem still has the text it was read from.
    problem.PositionText = fen;
    // Split as the board document splits it, so that a field read here is
    // the one ReadPositionText checked.
    const std::vector<std::string> fields = FenFields(fen);
    if (fields.empty()) {
        problem.MarkBroken("la posizione FEN è vuota", line);
        return;
    }
    // Black to move is kept, its rights with it: a helpmate's stipulation
    // says who moves first whatever the FEN names; any other problem is not
    // checked (FinishProblem, once the stipulation is known).
    if (fields.size() > 1 && fields[1] == "b") {
        problem.BlackToMove = true;
        problem.BlackToMoveLine = line;
    }
    try {
        problem.Pieces = ReadPositionText(fen);
        problem.PiecesChecked = true;
    } catch (const searchcore::Error& error) {
        problem.MarkBroken(error.what(), line);
        return;
    }
    // Reached only when the position was accepted. Fields the FEN leaves out stay as they were,
    // and BoardFenOf takes an empty castling field as unknown.
    if (fields.size() > 2)
        problem.Castling = fields[2];
    if (fields.size() > 3)
        problem.EnPassant = fields[3];
    CountPieces(problem);
}

void ReadBoardStringInto(TProblem& problem, const std::string& board, size_t line)
{
    problem.PositionText = board;
    try {
        problem.Pieces = ReadPositionText(board);
        problem.PiecesChecked = true;
    } catch (const searchcore::Error& error) {
        problem.MarkBroken(error.what(), line);
        return;
    }
    CountPieces(problem);
}

namespace {

bool AllSquares(const std::string& text, size_t from)
{
    // An even length is what lets the loop read text[i + 1] without passing the end.
    if (from >= text.size() || (text.size() - from) % 2 != 0)
        return false;
    for (size_t i = from; i < text.size(); i += 2)
        if (text[i] < 'a' || text[i] > 'h' || text[i + 1] < '1' || text[i + 1] > '8')
            return false;
    return true;
}

}  // namespace

void ReadPieceInto(TProblem& problem, const std::string& piece, uint8_t colour, size_t line)
{
    // The code is what comes before the squares: one letter, or two.
    size_t squares = 1;
    // Tries a code of one letter, then of two. "Sb1g1" has squares from 1 on, so the code is "S"
    // with two squares; "Xya1" leaves the odd "ya1" after one letter, so the code is "Xy".
    // Reaching 3 means neither fits.
    while (squares <= 2 && !AllSquares(piece, squares))
        ++squares;
    // The test on squares must come first: at 3 the range could run past the end of a short text.
    const bool readable = squares <= 2 && std::all_of(piece.begin(), piece.begin() + static_cast<long>(squares),
                                                      [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (!readable) {
        problem.MarkBroken("pezzo non leggibile: \"" + piece + "\" (una lettera di pezzo e una o più case)", line);
        return;
    }
    const std::string code = piece.substr(0, squares);
    const size_t count = (piece.size() - squares) / 2;
    int& counted = colour == chess::White ? problem.WhiteCount : problem.BlackCount;
    // Counted before the kind is known, so a heterodox piece is in the count though not in Pieces.
    // FinishProblem compares the two to learn whether the board is whole.
    counted += static_cast<int>(count);
    // In the order of the kinds: rook, knight, bishop, queen, king, pawn.
    const std::string standard = "RSBQKP";
    // The position in the string is cast to the piece kind, so its order must follow the enum's. A
    // two-letter code is never a standard piece.
    const size_t kind = code.size() == 1 ? standard.find(static_cast<char>(std::toupper(code[0]))) : std::string::npos;
    if (kind == std::string::npos) {
        problem.MarkUnsupported("pezzo eterodosso \"" + code + "\"", line);
        return;
    }
    // One piece for each square, with file and rank from 1 to 8: "e1" gives 5 and 1.
    for (size_t i = 0; i < count; ++i)
        problem.Pieces.push_back({static_cast<chess::TPieceKind>(kind), colour, piece[squares + 2 * i] - 'a' + 1,
                                  piece[squares + 2 * i + 1] - '0'});
}

void AddTwin(TProblem& problem, TTwin twin, size_t line)
{
    // Copied before the twin is moved into the list. The twin has to be in the list before
    // TwinName can be asked for its name by position.
    const std::string unsupported = twin.Unsupported;
    problem.Twins.push_back(std::move(twin));
    if (!unsupported.empty())
        problem.MarkUnsupported("gemello " + TwinName(problem.Twins, problem.Twins.size() - 1) +
                                    ") non supportato: \"" + unsupported + "\"",
                                line);
}

// Called once the reader has filled the problem. The order matters: details come first, since they
// may change options, twins and solution; whatever breaks the problem ends the work; and of the
// unsupported reasons the earliest is the one kept.
void FinishProblem(TProblem& problem)
{
    TakeFieldDetails(problem);
    if (problem.State == TReadState::Broken)
        return;
    if (problem.PositionText.empty()) {
        // A game from the opening position is kept as unsupported by its
        // reader; anything else without a position cannot be read.
        if (problem.State == TReadState::Supported)
            problem.MarkBroken("manca la posizione", problem.Line);
        return;
    }
    // Every reader's pieces pass the board document's own checks.
    try {
        // Pieces set one by one are written out as a board string and read back only for the error
        // that may be thrown; the pieces returned are not used.
        if (!problem.PiecesChecked)
            ReadPositionText(BoardStringOf(problem.Pieces));
    } catch (const searchcore::Error& error) {
        problem.MarkBroken(error.what(), problem.Line);
        return;
    }
    for (const uint8_t colour : {chess::White, chess::Black}) {
        if (!HasKing(problem.Pieces, colour)) {
            problem.MarkBroken(colour == chess::White ? "manca il re bianco" : "manca il re nero", problem.Line);
            return;
        }
    }
    // Known only now, because the stipulation may be read after the position. In a helpmate Black
    // to move is no obstacle.
    const bool help = problem.Stipulation && problem.Stipulation->Play == TPlay::Help;
    if (problem.BlackToMove && !help)
        problem.MarkUnsupported("il nero ha il tratto", problem.BlackToMoveLine);
    if (!problem.Stipulation && problem.UnreadStipulation.empty())
        problem.MarkUnsupported("manca la condizione (per esempio #2)", problem.Line);
    if (problem.Stipulation) {
        // Kept and shown, never analysed wrongly.
        const TSupport support = SolverSupport(*problem.Stipulation);
        if (!support.Solved)
            problem.MarkUnsupported("condizione \"" + StipulationText(*problem.Stipulation) + "\": " + support.Reason,
                                    problem.Line);
    }
    // With a fairy piece left off the board the moves would be wrong.
    const bool everyPieceOnBoard =
        static_cast<int>(problem.Pieces.size()) == problem.WhiteCount + problem.BlackCount;
    // A helpmate's solution is read as whole lines when it is checked.
    if (!problem.BlackToMove && everyPieceOnBoard && !help)
        ReadKeys(problem);
}

}  // namespace workbench
