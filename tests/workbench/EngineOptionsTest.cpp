// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineOptionsU.h"

using namespace workbench;
using Names = std::vector<std::string>;

TEST(BuildRequest, AlgorithmThenTheTwoFlags)
{
    EXPECT_EQ(BuildRequest(1, true, true), "alfabeta,y,y");
    EXPECT_EQ(BuildRequest(0, false, true), "minimax,n,y");
    EXPECT_EQ(BuildRequest(1, true, false), "alfabeta,y,n");
    EXPECT_EQ(BuildRequest(0, false, false), "minimax,n,n");
}

TEST(CommaText, QuotesOnlyWhatNeedsIt)
{
    const struct {
        Names names;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"Taveloq"}, "Taveloq"},
        {{"Taveloq", "/opt/motori/Ordan"}, "Taveloq,/opt/motori/Ordan"},
        {{"a b", "c,d", "e\"f", "g"}, "\"a b\",\"c,d\",\"e\"\"f\",g"},
        {{"tab\there"}, "\"tab\there\""},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a,,b"},
        {{"a", ""}, "a,"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommaText(c.names), c.text);
        EXPECT_EQ(ParseCommaText(c.text), c.names) << c.text;
    }
}

TEST(CommaText, ReadsTextsWrittenByHandAsTheFormAlwaysHas)
{
    const struct {
        const char* text;
        Names names;
    } cases[] = {
        {"  uno , due", {"uno", "due"}},
        {"uno due", {"uno", "due"}},
        {"\"non chiuso", {"non chiuso"}},
        {"\"ab\"cd,e", {"ab", "cd", "e"}},
        {"uno, ", {"uno"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCommaText(c.text), c.names) << c.text;
}
