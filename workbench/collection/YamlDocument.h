// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One YAML document read from its text as libyaml's stream of events into
// a small tree: scalars, sequences and mappings, each with its line. An
// alias is a reference to the node its anchor names, never a copy, so the
// tree is never larger than the text; what a reader makes of the nodes is
// where an alias can grow, and the reader counts it there. The nodes are
// kept between documents, so reading many small documents allocates
// little.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace workbench {

enum class TYamlKind { Scalar, Sequence, Mapping };

struct TYamlNode {
    TYamlKind Kind = TYamlKind::Scalar;
    std::string Text;           // a scalar's text
    std::vector<size_t> Items;  // a sequence's entries; a mapping's keys and values in turn
    size_t Line = 0;            // from 0, in the text read
};

class TYamlDocument {
public:
    // Deeper collections than this are refused: a problem's fields are
    // two levels deep.
    static constexpr size_t MaxNesting = 64;

    // Reads the text; false with Error() and ErrorLine() set when it is no
    // YAML, has an alias without its anchor or nests too deep.
    bool Read(const std::string& text);

    const TYamlNode& Root() const { return FNodes[FRoot]; }
    const TYamlNode& Node(size_t index) const { return FNodes[index]; }
    const std::string& Error() const { return FError; }
    size_t ErrorLine() const { return FErrorLine; }

private:
    size_t NewNode(TYamlKind kind, size_t line);
    bool Fail(const std::string& error, size_t line);

    std::vector<TYamlNode> FNodes;
    size_t FUsed = 0;
    size_t FRoot = 0;
    std::vector<std::pair<std::string, size_t>> FAnchors;
    std::string FError;
    size_t FErrorLine = 0;
};

}  // namespace workbench
