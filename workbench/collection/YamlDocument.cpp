// SPDX-License-Identifier: GPL-3.0-or-later
#include "YamlDocument.h"

#include <yaml.h>

#include <algorithm>

namespace workbench {

namespace {

// The parser and its event, given back on every way out.
struct TParser {
    // The struct owns what libyaml allocates for the parser; a copy would delete it twice, hence
    // no copying.
    yaml_parser_t Parser;
    TParser() { yaml_parser_initialize(&Parser); }
    ~TParser() { yaml_parser_delete(&Parser); }
    TParser(const TParser&) = delete;
    TParser& operator=(const TParser&) = delete;
};

struct TEvent {
    // Zeroed, so the destructor has nothing to free when no event was filled in.
    yaml_event_t Event{};
    ~TEvent() { yaml_event_delete(&Event); }
};

const char* Text(const yaml_char_t* text)
{
    return reinterpret_cast<const char*>(text);
}

}  // namespace

size_t TYamlDocument::NewNode(TYamlKind kind, size_t line)
{
    // Slots are reused from the front, and clearing a node usually keeps its memory for the next
    // document. Growing FNodes can move the nodes, so they are referred to by index and not by
    // pointer.
    if (FUsed == FNodes.size())
        FNodes.emplace_back();
    TYamlNode& node = FNodes[FUsed];
    node.Kind = kind;
    node.Text.clear();
    node.Items.clear();
    node.Line = line;
    return FUsed++;
}

bool TYamlDocument::Fail(const std::string& error, size_t line)
{
    FError = error;
    FErrorLine = line;
    // The constant false lets Read report and leave in one statement.
    return false;
}

bool TYamlDocument::Read(const std::string& text)
{
    FUsed = 0;
    FAnchors.clear();
    FError.clear();
    FErrorLine = 0;
    // Made before parsing, so Root() has a valid node even when Read fails at the first event.
    FRoot = NewNode(TYamlKind::Scalar, 0);  // an empty document is an empty scalar
    TParser parser;
    // libyaml keeps a pointer to the text and copies nothing here, so the text has to outlive the
    // parser.
    yaml_parser_set_input_string(&parser.Parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // The collections open, innermost last.
    std::vector<size_t> open;
    bool rootSeen = false;
    for (;;) {
        TEvent event;
        if (!yaml_parser_parse(&parser.Parser, &event.Event)) {
            const yaml_mark_t& mark = parser.Parser.problem_mark;
            return Fail(parser.Parser.problem != nullptr ? parser.Parser.problem : "errore", mark.line);
        }
        const yaml_event_t& e = event.Event;
        const size_t line = e.start_mark.line;
        if (e.type == YAML_STREAM_END_EVENT)
            return true;
        if (e.type == YAML_DOCUMENT_START_EVENT && rootSeen)
            return Fail("più di un documento", line);
        // An end event brings no node of its own; it closes the innermost collection.
        if (e.type == YAML_SEQUENCE_END_EVENT || e.type == YAML_MAPPING_END_EVENT) {
            open.pop_back();
            continue;
        }
        size_t node = 0;
        const yaml_char_t* anchor = nullptr;
        switch (e.type) {
        case YAML_SCALAR_EVENT:
            node = NewNode(TYamlKind::Scalar, line);
            // Assigned by length, as a scalar may contain a NUL character that would cut a C
            // string short.
            FNodes[node].Text.assign(Text(e.data.scalar.value), e.data.scalar.length);
            anchor = e.data.scalar.anchor;
            break;
        case YAML_SEQUENCE_START_EVENT:
        case YAML_MAPPING_START_EVENT:
            // Checked before the node is made: 64 collections may be open at once, and the 65th is
            // refused.
            if (open.size() == MaxNesting)
                return Fail("annidamento troppo profondo (oltre " + std::to_string(MaxNesting) + " livelli)", line);
            node = NewNode(e.type == YAML_SEQUENCE_START_EVENT ? TYamlKind::Sequence : TYamlKind::Mapping, line);
            anchor = e.type == YAML_SEQUENCE_START_EVENT ? e.data.sequence_start.anchor : e.data.mapping_start.anchor;
            break;
        case YAML_ALIAS_EVENT: {
            const std::string name = Text(e.data.alias.anchor);
            // The latest anchor of the name is the one an alias means.
            const auto found = std::find_if(FAnchors.rbegin(), FAnchors.rend(),
                                            [&](const auto& entry) { return entry.first == name; });
            if (found == FAnchors.rend())
                return Fail("alias *" + name + " senza la sua ancora", line);
            node = found->second;
            break;
        }
        default:
            continue;  // stream and document starts, document ends
        }
        // An alias leaves anchor null, so only nodes that carry an anchor themselves are recorded.
        if (anchor != nullptr)
            FAnchors.emplace_back(Text(anchor), node);
        if (open.empty()) {
            FRoot = node;
            rootSeen = true;
        } else {
            // For "a: 1" the default root is node 0, the mapping 1, "a" 2 and "1" 3, so the
            // mapping's Items become {2, 3}.
            FNodes[open.back()].Items.push_back(node);
        }
        // Opened only after it was added to its parent; opened earlier, it would become its own
        // entry.
        if (e.type == YAML_SEQUENCE_START_EVENT || e.type == YAML_MAPPING_START_EVENT)
            open.push_back(node);
    }
}

}  // namespace workbench
