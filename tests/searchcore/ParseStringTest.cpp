// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>

#include "ParseStringU.h"

using searchcore::ParseString;
using Fields = std::vector<std::string>;

TEST(ParseString, SplitsKeepingEmptyFieldsAndBlanks)
{
    const struct {
        std::string text;
        Fields fields;
    } cases[] = {
        {"", {""}},
        {"ok,A1234,1200", {"ok", "A1234", "1200"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,", {"a", ""}},
        {",", {"", ""}},
        {"no separator here", {"no separator here"}},
        {" a , b ", {" a ", " b "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseString(c.text, ','), c.fields) << "text: '" << c.text << "'";
}

TEST(ParseString, SlotsFormFillsTheFirstSlotsAndCountsEveryField)
{
    std::array<std::string, 3> three = {"keep", "keep", "keep"};
    EXPECT_EQ(ParseString("x,y", ',', three), 2);
    EXPECT_EQ(three, (std::array<std::string, 3>{"x", "y", "keep"}));

    std::array<std::string, 2> two;
    EXPECT_EQ(ParseString("a,b,c", ',', two), 3);
    EXPECT_EQ(two, (std::array<std::string, 2>{"a", "b"}));

    std::span<std::string> none;
    EXPECT_EQ(ParseString("a,b", ',', none), 2);
}
