// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lines of a text file, read a block at a time so that a file of any
// size is read in bounded memory: a line longer than MaxLineLength is cut
// there (the rest of it skipped), and each line comes out as UTF-8,
// whether the file was written in UTF-8 or in Latin-1 (as many PGN files
// are): a line that is not valid UTF-8 is read as Latin-1.

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>

namespace workbench {

class TLineSource {
public:
    static constexpr size_t MaxLineLength = 64 * 1024;

    explicit TLineSource(std::istream& in) : FIn(in) {}

    // The next line without its end ("\n" or "\r\n"); false at the end of
    // the file.
    bool Next(std::string& line);
    // The number of the line last read, from 1.
    size_t Number() const { return FNumber; }
    // The line last read was longer than MaxLineLength and was cut.
    bool Cut() const { return FCut; }
    // The line last read held a NUL, which no text file does.
    bool Binary() const { return FBinary; }
    // How many bytes of the file the lines read so far took.
    uint64_t BytesRead() const { return FBytesRead; }

private:
    bool Refill();

    std::istream& FIn;
    std::array<char, 64 * 1024> FBlock{};
    size_t FAt = 0;
    size_t FEnd = 0;
    size_t FNumber = 0;
    uint64_t FBytesRead = 0;
    bool FCut = false;
    bool FBinary = false;
};

// The text as UTF-8: itself when it is valid UTF-8, otherwise read as
// Latin-1.
std::string ToUtf8(const std::string& text);

}  // namespace workbench
