// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TraceLinesU.h"

using searchcore::TTraceLines;

namespace {

std::vector<std::string> AllLines(const TTraceLines& lines)
{
    std::vector<std::string> all;
    for (size_t i = 0; i < lines.Count(); ++i)
        all.emplace_back(lines.Line(i));
    return all;
}

}  // namespace

TEST(TraceLines, KeepsEveryLineWholeAndInOrder)
{
    TTraceLines lines;
    // Empty lines and lines longer than the small-string buffer among them.
    const std::vector<std::string> written{"", "a", std::string(300, 'x'), "", "-1000,1000", "last"};
    for (const std::string& line : written)
        lines.Add(line);
    EXPECT_EQ(AllLines(lines), written);
}

TEST(TraceLines, ClearingStartsAnewAndGivesTheMemoryBack)
{
    TTraceLines lines;
    for (int i = 0; i < 10000; ++i)
        lines.Add("livello " + std::to_string(i));
    const size_t held = lines.BytesHeld();
    EXPECT_GE(held, 10000u * 10u);
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0u);
    EXPECT_LT(lines.BytesHeld(), held / 100);
    lines.Add("second run");
    EXPECT_EQ(AllLines(lines), std::vector<std::string>{"second run"});
}
