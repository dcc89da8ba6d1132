// SPDX-License-Identifier: GPL-3.0-or-later
// Problem database exports written: one YAML document a problem, its
// fields in the order and the forms the database writes them (a list of
// authors, the pieces of each side as a flow list, the solution a literal
// block in quotes), written by libyaml's emitter, which quotes and escapes
// whatever a text needs, so that the reader gives back every field as it
// was.

#include <yaml.h>

#include "CollectionWriters.h"
#include "LineSource.h"
#include "PublishedKeys.h"

namespace workbench {

namespace {

// libyaml's emitter writing into a text.
class TYamlEmitter {
public:
    TYamlEmitter()
    {
        yaml_emitter_initialize(&FEmitter);
        yaml_emitter_set_output(&FEmitter, &TYamlEmitter::Write, &FText);
        yaml_emitter_set_unicode(&FEmitter, 1);
        yaml_emitter_set_indent(&FEmitter, 2);
        yaml_event_t event;
        yaml_stream_start_event_initialize(&event, YAML_UTF8_ENCODING);
        Emit(event);
        yaml_document_start_event_initialize(&event, nullptr, nullptr, nullptr, 0);
        Emit(event);
    }
    ~TYamlEmitter() { yaml_emitter_delete(&FEmitter); }
    TYamlEmitter(const TYamlEmitter&) = delete;
    TYamlEmitter& operator=(const TYamlEmitter&) = delete;

    void Scalar(const std::string& text, yaml_scalar_style_t style = YAML_ANY_SCALAR_STYLE)
    {
        // Every text is UTF-8 as the emitter needs; one that came in
        // another way is taken as Latin-1.
        const std::string utf8 = ToUtf8(text);
        yaml_event_t event;
        yaml_scalar_event_initialize(&event, nullptr, nullptr,
                                     reinterpret_cast<yaml_char_t*>(const_cast<char*>(utf8.data())),
                                     static_cast<int>(utf8.size()), 1, 1, style);
        Emit(event);
    }
    void BeginMapping()
    {
        yaml_event_t event;
        yaml_mapping_start_event_initialize(&event, nullptr, nullptr, 1, YAML_BLOCK_MAPPING_STYLE);
        Emit(event);
    }
    void EndMapping()
    {
        yaml_event_t event;
        yaml_mapping_end_event_initialize(&event);
        Emit(event);
    }
    void BeginSequence(yaml_sequence_style_t style)
    {
        yaml_event_t event;
        yaml_sequence_start_event_initialize(&event, nullptr, nullptr, 1, style);
        Emit(event);
    }
    void EndSequence()
    {
        yaml_event_t event;
        yaml_sequence_end_event_initialize(&event);
        Emit(event);
    }

    // The document ended and its text.
    std::string Finish()
    {
        yaml_event_t event;
        yaml_document_end_event_initialize(&event, 1);
        Emit(event);
        yaml_stream_end_event_initialize(&event);
        Emit(event);
        return std::move(FText);
    }

private:
    static int Write(void* data, unsigned char* buffer, size_t size)
    {
        static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), size);
        return 1;
    }

    // The emitter fails only on events out of order, which this writer
    // never sends, or on text that is not UTF-8, which Scalar converts.
    void Emit(yaml_event_t& event) { yaml_emitter_emit(&FEmitter, &event); }

    yaml_emitter_t FEmitter;
    std::string FText;
};

void TextField(TYamlEmitter& out, const char* name, const std::string& value)
{
    if (value.empty())
        return;
    out.Scalar(name);
    out.Scalar(value, value.find('\n') != std::string::npos ? YAML_LITERAL_SCALAR_STYLE : YAML_ANY_SCALAR_STYLE);
}

void ListField(TYamlEmitter& out, const char* name, const std::vector<std::string>& values)
{
    if (values.empty())
        return;
    out.Scalar(name);
    out.BeginSequence(YAML_BLOCK_SEQUENCE_STYLE);
    for (const std::string& value : values)
        out.Scalar(value,
                   value.find('\n') != std::string::npos ? YAML_LITERAL_SCALAR_STYLE : YAML_ANY_SCALAR_STYLE);
    out.EndSequence();
}

// Twins as the file had them: a mapping of labels, or a list (or one
// text) where none has a label.
void TwinsField(TYamlEmitter& out, const TProblem& problem)
{
    if (problem.Twins.empty())
        return;
    bool labelled = false;
    for (const auto& twin : problem.Twins)
        labelled = labelled || !twin.Name.empty();
    out.Scalar(field_name::Twins);
    if (labelled) {
        out.BeginMapping();
        for (const TTwin& twin : problem.Twins) {
            out.Scalar(twin.Name);
            out.Scalar(twin.Text);
        }
        out.EndMapping();
    } else if (problem.Twins.size() == 1) {
        out.Scalar(problem.Twins.front().Text);
    } else {
        out.BeginSequence(YAML_BLOCK_SEQUENCE_STYLE);
        for (const auto& twin : problem.Twins)
            out.Scalar(twin.Text);
        out.EndSequence();
    }
}

// The sides of the position and their pieces ("white", {"Kc3", "Rh2"}).
using TSides = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The pieces of the standard game, in the database's letters ("Sc5").
TSides SidesOfPieces(const std::vector<TPlacedPiece>& pieces)
{
    TSides sides{{"white", {}}, {"black", {}}};
    for (const TPlacedPiece& piece : pieces) {
        std::string word(1, "RSBQKP"[piece.Kind]);
        word += static_cast<char>('a' + piece.X - 1);
        word += static_cast<char>('0' + piece.Y);
        sides[piece.Colour == chess::White ? 0 : 1].second.push_back(word);
    }
    return sides;
}

// The lists as the database gave them, or those of the pieces of a FEN or
// a board string; none for a position no list names.
TSides SidesOf(const TProblem& problem)
{
    if (!problem.PieceLists.empty())
        return problem.PieceLists;
    return CanBeWritten(problem) ? SidesOfPieces(problem.Pieces) : TSides();
}

// The solution as written; where it does not give the keys (a game's
// first move, keys found by checking), the keys in its place, each marked
// "!" as the reader finds keys.
std::string SolutionToWrite(const TProblem& problem)
{
    if (SolutionGivesTheKeys(problem))
        return problem.Solution;
    std::string solution;
    for (const TPublishedKey& key : problem.PublishedKeys) {
        const std::string san = key.Move.empty() ? std::string() : SanOfMove(problem, key.Move);
        solution += (solution.empty() ? "1." : "\n1.") + (san.empty() ? key.Text : san) + " !";
    }
    return solution;
}

class TProblemDatabaseWriter : public TCollectionWriter {
public:
    std::string WhyNotWritten(const TProblem& problem) const override
    {
        if (problem.State == TReadState::Broken)
            return "il problema non si legge (" + problem.Reason + ")";
        if (SidesOf(problem).empty())
            return "la posizione non si scrive (pezzi eterodossi che il formato del file non nomina)";
        if (StatesRightsOfItsOwn(problem))
            return "il tratto al nero, l'arrocco o la presa en passant della FEN non hanno un campo nel formato";
        return {};
    }

    std::string Entry(const TProblem& problem) const override
    {
        TYamlEmitter out;
        out.BeginMapping();
        ListField(out, "authors", problem.Authors);
        TextField(out, "source", problem.Source);
        TextField(out, field_name::SourceId, problem.SourceId);
        TextField(out, "date", problem.Date);
        TextField(out, "distinction", problem.Distinction);
        TextField(out, field_name::Award, problem.Award);
        out.Scalar("algebraic");
        out.BeginMapping();
        for (const auto& [side, pieces] : SidesOf(problem)) {
            out.Scalar(side);
            out.BeginSequence(YAML_FLOW_SEQUENCE_STYLE);
            for (const std::string& piece : pieces)
                out.Scalar(piece);
            out.EndSequence();
        }
        out.EndMapping();
        TextField(out, "stipulation", StipulationTextOf(problem));
        TwinsField(out, problem);
        ListField(out, field_name::Options, problem.Options);
        TextField(out, field_name::IntendedSolutions, problem.IntendedSolutions);
        if (const std::string solution = SolutionToWrite(problem); !solution.empty()) {
            // In quotes, as the database writes it; the reader takes them off.
            out.Scalar("solution");
            out.Scalar("\"" + solution + "\"", YAML_LITERAL_SCALAR_STYLE);
        }
        ListField(out, field_name::Keywords, problem.Keywords);
        ListField(out, field_name::Comments, problem.Comments);
        // Every detail, an empty one too, under its name as the file had it.
        for (const auto& [name, value] : problem.Details) {
            out.Scalar(name);
            out.Scalar(value, value.find('\n') != std::string::npos ? YAML_LITERAL_SCALAR_STYLE
                                                                    : YAML_ANY_SCALAR_STYLE);
        }
        out.EndMapping();
        return out.Finish();
    }
};

}  // namespace

std::unique_ptr<TCollectionWriter> WriteProblemDatabase()
{
    return std::make_unique<TProblemDatabaseWriter>();
}

}  // namespace workbench
