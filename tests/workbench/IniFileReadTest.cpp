// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a description file costs the room of what the file holds: the
// largest single allocation made while one is loaded is watched through the
// program's own operator new, which is why this test has a binary of its own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "Error.h"
#include "IniFileU.h"

namespace {

std::atomic<bool> watching{false};
std::atomic<size_t> largestAllocation{0};

}  // namespace

// The replacements allocate with malloc and release with free. They are never
// inlined: inlined, the optimiser would see free() release a pointer that its
// caller got from operator new, a pairing it rightly rejects; called, every
// caller pairs operator new with operator delete, at every optimisation level.
[[gnu::noinline]] void* operator new(size_t size)
{
    if (watching && size > largestAllocation)
        largestAllocation = size;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept
{
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

namespace fs = std::filesystem;
using workbench::TIniFile;

namespace {

constexpr size_t Bound = 1 << 20;

class IniFileRead : public ::testing::Test {
protected:
    void TearDown() override { fs::remove(File); }

    void Write(const std::string& text) { std::ofstream(File, std::ios::binary) << text; }

    // The largest allocation while the file loads.
    size_t LargestWhileLoading()
    {
        largestAllocation = 0;
        watching = true;
        const TIniFile ini = TIniFile::Load(File.string());
        watching = false;
        EXPECT_EQ(ini.ReadString("Pieces", "Filename", ""), "pezzi.bmp");
        return largestAllocation;
    }

    const fs::path File = fs::temp_directory_path() / ("ini-read-" + std::to_string(::getpid()) + ".txt");
};

TEST_F(IniFileRead, ASmallFileTakesRoomForWhatItHolds)
{
    const std::string text = "[Pieces]\nFilename=pezzi.bmp\nPieceWidth=40\n";
    Write(text);
    EXPECT_LT(LargestWhileLoading(), 16 * 1024u);
}

TEST_F(IniFileRead, TheBoundStillHolds)
{
    const std::string head = "[Pieces]\nFilename=pezzi.bmp\n";
    Write(head + std::string(Bound - head.size(), ';'));
    EXPECT_EQ(TIniFile::Load(File.string()).ReadString("Pieces", "Filename", ""), "pezzi.bmp");

    Write(head + std::string(Bound - head.size() + 1, ';'));
    try {
        TIniFile::Load(File.string());
        ADD_FAILURE() << "a file past the bound was read";
    } catch (const searchcore::Error& e) {
        EXPECT_EQ(std::string(e.what()), "File \"" + File.string() + "\" is too large");
    }
}

}  // namespace
