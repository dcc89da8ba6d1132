// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of collections compare problems by.

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Collection.h"

namespace collection_test {

inline std::vector<workbench::TProblem> ReadAll(std::unique_ptr<workbench::TCollectionReader> reader)
{
    std::vector<workbench::TProblem> problems;
    for (workbench::TProblem problem; reader->Next(problem);)
        problems.push_back(problem);
    return problems;
}

inline std::vector<workbench::TProblem> ReadText(const std::string& text, workbench::TCollectionFormat format)
{
    return ReadAll(workbench::ReadCollection(std::make_unique<std::istringstream>(text), format));
}

// The pieces in an order of their own, so that formats listing them in
// different orders compare equal.
inline std::string Placement(const workbench::TProblem& problem)
{
    std::vector<workbench::TPlacedPiece> pieces = problem.Pieces;
    std::sort(pieces.begin(), pieces.end(), [](const workbench::TPlacedPiece& a, const workbench::TPlacedPiece& b) {
        return std::tie(a.Colour, a.Kind, a.X, a.Y) < std::tie(b.Colour, b.Kind, b.X, b.Y);
    });
    return workbench::BoardStringOf(pieces);
}

inline std::vector<std::string> KeyMoves(const workbench::TProblem& problem)
{
    std::vector<std::string> moves;
    for (const workbench::TPublishedKey& key : problem.PublishedKeys)
        moves.push_back(key.Move);
    return moves;
}

}  // namespace collection_test
