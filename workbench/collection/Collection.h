// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A collection of problems read from a file, one problem at a time: a
// collection of a million problems is read without holding its text. The
// formats composers keep their problems in: a problem database's YAML
// export, PGN games set up from a position, the plain input of problem
// solvers, and plain text, one position a line.

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "Problem.h"

namespace workbench {

// The formats of collections; CollectionFormats holds what each is.
enum class TCollectionFormat { ProblemDatabase, Pgn, SolverInput, PlainText, Latex };

class TCollectionReader {
public:
    virtual ~TCollectionReader() = default;
    // The next problem of the file, numbered from 1 in file order; false
    // at the end. A problem that cannot be read comes out broken, with the
    // reason and the line, and the reading goes on after it.
    bool Next(TProblem& problem);

    // How far the reading has come: the bytes read so far, and the size of
    // the file (0 when the reader reads no file), for an estimate of the
    // time left.
    virtual uint64_t BytesRead() const = 0;
    uint64_t FileSize() const { return FFileSize; }
    void SetFileSize(uint64_t size) { FFileSize = size; }

protected:
    // The next problem's fields as the format gives them, Number and the
    // last checks left to Next.
    virtual bool ReadNext(TProblem& problem) = 0;

private:
    size_t FCount = 0;
    uint64_t FFileSize = 0;
};

// A reader over problems already read, as a window lists them (with those
// added since), for checking them all again: numbered from 1 in order.
class TProblemListReader : public TCollectionReader {
public:
    explicit TProblemListReader(std::vector<TProblem> problems) : FProblems(std::move(problems)) {}
    uint64_t BytesRead() const override { return 0; }

protected:
    bool ReadNext(TProblem& problem) override;

private:
    std::vector<TProblem> FProblems;
    size_t FNext = 0;
};

// A reader of the format over the stream, which the reader then owns.
std::unique_ptr<TCollectionReader> ReadCollection(std::unique_ptr<std::istream> in, TCollectionFormat format);

// The format a file is read in, by its name's extension (.olv, .yaml,
// .yml; .pgn; .inp; anything else) and where that says nothing, by its
// first line.
TCollectionFormat FormatOf(const std::string& path, const std::string& firstLine);

// Opens a collection file. Raises searchcore::Error, in Italian, for what
// is no collection: a missing or unreadable file, a folder, a named pipe
// or device, an empty file, a binary one.
std::unique_ptr<TCollectionReader> OpenCollection(const std::string& path);

}  // namespace workbench
