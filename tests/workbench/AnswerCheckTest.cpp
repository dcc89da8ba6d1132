// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "AnswerCheckU.h"

using workbench::CheckedAnswer;

namespace {

// White: Qb8, Kd3; Black: Ka3. Kc3, and Ka2 Qb2# or Ka4 Qb4#.
const char* const KingWalk = "r13,D28,R43";

}  // namespace

TEST(AnswerCheck, WhatThePositionDoesNotHaveIsNoMove)
{
    struct Case {
        const char* answer;
        bool askTime;
        const char* checked;
    };
    const Case cases[] = {
        // Right answers stay as they are, with or without the time.
        {"ok,R4333,1,R1312,D2822,R1314,D2824", true, "ok,R4333,1,R1312,D2822,R1314,D2824"},
        {"ok,R4333,R1312,D2822", false, "ok,R4333,R1312,D2822"},
        {"ok,R4333", false, "ok,R4333"},
        // A king from a1, where none stands.
        {"ok,R1188,1", true, "ok,?,1"},
        {"ok,nil,1", true, "ok,?,1"},
        // White's move where Black's reply belongs, and a reply into check.
        {"ok,R4333,D2822,D2822", false, "ok,R4333,?,?"},
        {"ok,R4333,1,R1323,D2822", true, "ok,R4333,1,?,?"},
        // A mate that the queen cannot play after the reply; "nil" is no
        // mate, and allowed.
        {"ok,R4333,1,R1312,D2812,R1314,nil", true, "ok,R4333,1,R1312,?,R1314,nil"},
        // The time field is no move: with times asked for, the replies
        // begin after it.
        {"ok,R4333,R1312,D2822", true, "ok,R4333,R1312,?"},
        // Verdicts are not moves to check.
        {"il bianco non matta in 2 mosse,R1188", true, "il bianco non matta in 2 mosse,R1188"},
        {"ok", true, "ok"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedAnswer(c.answer, c.askTime, KingWalk), c.checked) << c.answer;
}

TEST(AnswerCheck, ABoardWithoutAPositionHasNoKeyMove)
{
    EXPECT_EQ(CheckedAnswer("ok,R4333,1", true, ""), "ok,?,1");
    EXPECT_EQ(CheckedAnswer("ok,R4333,1", true, "D28"), "ok,?,1");
}
