#pragma once

// The readers of the four formats, made by ReadCollection; each reads its
// file a line at a time.

#include <memory>

#include "Collection.h"
#include "LineSource.h"

namespace workbench {

class TLineCollectionReader : public TCollectionReader {
public:
    explicit TLineCollectionReader(std::unique_ptr<std::istream> in) : FIn(std::move(in)), FLines(*FIn) {}

    uint64_t BytesRead() const override { return FLines.BytesRead(); }

protected:
    // The next line; a line that was cut or holds a NUL marks the problem
    // broken.
    bool NextLine(std::string& line, TProblem& problem);

    std::unique_ptr<std::istream> FIn;
    TLineSource FLines;
};

std::unique_ptr<TCollectionReader> ReadProblemDatabase(std::unique_ptr<std::istream> in);
std::unique_ptr<TCollectionReader> ReadPgn(std::unique_ptr<std::istream> in);
std::unique_ptr<TCollectionReader> ReadSolverInput(std::unique_ptr<std::istream> in);
std::unique_ptr<TCollectionReader> ReadPlainText(std::unique_ptr<std::istream> in);

}  // namespace workbench
