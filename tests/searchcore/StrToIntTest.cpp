// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Error.h"
#include "StrToIntU.h"

using searchcore::StrToInt;

TEST(StrToInt, AcceptsDecimalAndHexadecimalForms)
{
    const struct {
        std::string text;
        int32_t value;
    } cases[] = {
        {"9", 9},           {"  42", 42},           {"+7", 7},          {"-12", -12},
        {"$1F", 31},        {"-$10", -16},          {"$FFFFFFFF", -1},  {"0009", 9},
        {"2147483647", 2147483647},                 {"-2147483648", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusesAnythingElseQuotingTheText)
{
    for (const std::string text : {"", " ", "-", "$", "12a", "4 ", "1.5", "x9", "2147483648", "$100000000", "0x10"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const searchcore::Error& e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' non è un valore intero valido");
        }
    }
}
