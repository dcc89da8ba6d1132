// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "DebugU.h"
#include "Error.h"

using namespace searchcore;
namespace fs = std::filesystem;

namespace {

class ListStrings : public TStrings {
public:
    void Clear() override { lines.clear(); }
    void Add(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TraceFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("trace-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        file = dir / "debug.txt";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    fs::path file;
};

}  // namespace

TEST(Trace, LevelDecidesWhichMessageLevelsPass)
{
    const struct {
        uint8_t level;
        bool passes0, passes1, passes2;
    } cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, true, true, false}, {3, false, false, false},
        {255, false, false, false},
    };
    ListStrings list;
    for (const auto& c : cases) {
        TDebug debug(c.level, list);
        EXPECT_EQ(debug.LevelEnabled(0), c.passes0) << int(c.level);
        EXPECT_EQ(debug.LevelEnabled(1), c.passes1) << int(c.level);
        EXPECT_EQ(debug.LevelEnabled(2), c.passes2) << int(c.level);
        debug.Open();
        debug.Write(0, "node %d", {0});
        debug.Write(1, "move %d", {1});
        debug.Close();
        std::vector<std::string> expected;
        if (c.passes0)
            expected.push_back("node 0");
        if (c.passes1)
            expected.push_back("move 1");
        EXPECT_EQ(list.lines, expected) << int(c.level);
    }
}

TEST(Trace, FormatsIntegersWithSignAndStringsAsTheyAre)
{
    EXPECT_EQ(FormatTrace("Interno  %d: %s     --> %d,%d", {2, std::string("r58,R51"), -1000, 1000}),
              "Interno  2: r58,R51     --> -1000,1000");
    EXPECT_EQ(FormatTrace("100%", {}), "100%");
    EXPECT_THROW(FormatTrace("%d %d", {1}), Error);
    EXPECT_THROW(FormatTrace("%s", {7}), Error);
}

TEST(Trace, ListIsEmptiedByEveryOpenSoItHoldsTheLastRun)
{
    ListStrings list;
    list.lines = {"old content"};
    TDebug none(0, list);
    none.Open();
    none.Write(0, "dropped", {});
    none.Close();
    EXPECT_EQ(list.lines, std::vector<std::string>{"old content"}) << "level 0 leaves the list alone";

    TDebug outOfRange(7, list);
    outOfRange.Open();
    EXPECT_TRUE(list.lines.empty()) << "an unknown level still empties the list";

    TDebug debug(1, list);
    debug.Open();
    debug.Write(0, "first run", {});
    debug.Close();
    debug.Open();
    debug.Write(0, "second run", {});
    debug.Close();
    EXPECT_EQ(list.lines, std::vector<std::string>{"second run"});
}

TEST(Trace, ListTraceLetsTheWindowRepaintAfterEveryLine)
{
    int calls = 0;
    SetPendingMessagesHook([&calls] { ++calls; });
    ListStrings list;
    TDebug debug(2, list);
    debug.Open();
    debug.Write(0, "a", {});
    debug.Write(1, "b", {});
    debug.Write(2, "dropped", {});
    debug.Close();
    SetPendingMessagesHook(nullptr);
    EXPECT_EQ(calls, 2);
}

TEST_F(TraceFile, FileHoldsTheLastRunWithCarriageReturnLineFeeds)
{
    TDebug debug(2, file.string());
    debug.Open();
    debug.Write(0, "old %d", {1});
    debug.Close();
    debug.Open();
    debug.Write(0, "VITTORIA %d: %s = %d", {1, std::string("r58"), 1});
    debug.Write(1, "taglio vittoria (%s,%d)", {std::string("nil"), -1});
    debug.Close();
    EXPECT_EQ(ReadFile(file), "VITTORIA 1: r58 = 1\r\ntaglio vittoria (nil,-1)\r\n");
}

TEST_F(TraceFile, LevelZeroNeverTouchesTheFile)
{
    {
        std::ofstream(file) << "keep me";
    }
    TDebug debug(0, file.string());
    debug.Open();
    debug.Write(0, "x", {});
    debug.Close();
    EXPECT_EQ(ReadFile(file), "keep me");

    TDebug unknownLevel(9, file.string());
    unknownLevel.Open();
    unknownLevel.Close();
    EXPECT_EQ(ReadFile(file), "") << "an unknown level still re-creates the file";
}

TEST_F(TraceFile, AFileThatCannotBeCreatedRaisesTheSystemError)
{
    TDebug debug(1, (dir / "missing-folder" / "debug.txt").string());
    try {
        debug.Open();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("No such file or directory"), std::string::npos) << e.what();
    }
}

TEST_F(TraceFile, ARequestTraceGoesToTheListShownElseToDebugTxtInTheCurrentFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    ListStrings list;
    {
        const std::unique_ptr<TDebug> shown = MakeTrace(1, &list);
        shown->Open();
        shown->Write(0, "nodo %d", {7});
        shown->Close();
    }
    const bool fileAfterListTrace = fs::exists(file);
    {
        const std::unique_ptr<TDebug> unseen = MakeTrace(1, nullptr);
        unseen->Open();
        unseen->Write(0, "nodo %d", {8});
        unseen->Close();
    }
    fs::current_path(previous);
    EXPECT_EQ(list.lines, std::vector<std::string>{"nodo 7"});
    EXPECT_FALSE(fileAfterListTrace);
    EXPECT_EQ(ReadFile(file), "nodo 8\r\n");
}
