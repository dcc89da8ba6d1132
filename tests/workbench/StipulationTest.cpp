// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stipulation.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

// Tables of stipulation texts go through ReadStipulation, and the result is compared with the
// expected play, goal and length. Accepted texts are also written back by StipulationText and
// named by StipulationName, while refused ones must leave Value empty and give a Reason. The last
// test carries parsed values on to Plies and WhiteFirst, so it depends on the reading.
struct TReadCase {
    const char* Text;
    TPlay Play;
    TGoal Goal;
    // Whole moves only: "h#2.5" gives 2 here, and HalfMove carries the rest.
    int Moves;
    bool HalfMove;
    // The normal form, without spaces and with a small prefix letter: "S#10" comes back as "s#10".
    const char* Written;
    const char* Name;
};

TEST(Stipulation, TheFormsOfFilesAndPeopleAreReadShownAndWrittenBack)
{
    const TReadCase cases[] = {
        {"#2", TPlay::Direct, TGoal::Mate, 2, false, "#2", "Matto in 2 mosse"},
        {"# 3", TPlay::Direct, TGoal::Mate, 3, false, "#3", "Matto in 3 mosse"},
        {" #1 ", TPlay::Direct, TGoal::Mate, 1, false, "#1", "Matto in 1 mossa"},
        {"s#2", TPlay::Self, TGoal::Mate, 2, false, "s#2", "Automatto in 2 mosse"},
        {"S#10", TPlay::Self, TGoal::Mate, 10, false, "s#10", "Automatto in 10 mosse"},
        {"r#2", TPlay::Reflex, TGoal::Mate, 2, false, "r#2", "Matto riflesso in 2 mosse"},
        {"h#2", TPlay::Help, TGoal::Mate, 2, false, "h#2", "Aiutomatto in 2 mosse"},
        {"H#2.5", TPlay::Help, TGoal::Mate, 2, true, "h#2.5", "Aiutomatto in 2,5 mosse"},
        {"h#20", TPlay::Help, TGoal::Mate, 20, false, "h#20", "Aiutomatto in 20 mosse"},
        {"=3", TPlay::Direct, TGoal::Stalemate, 3, false, "=3", "Stallo in 3 mosse"},
        {"h=2", TPlay::Help, TGoal::Stalemate, 2, false, "h=2", "Aiutostallo in 2 mosse"},
    };
    for (const TReadCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TStipulationRead read = ReadStipulation(c.Text);
        // Stops the test here, since the lines below dereference Value.
        ASSERT_TRUE(read.Value.has_value()) << read.Reason;
        EXPECT_EQ(read.Value->Play, c.Play);
        EXPECT_EQ(read.Value->Goal, c.Goal);
        EXPECT_EQ(read.Value->Moves, c.Moves);
        EXPECT_EQ(read.Value->HalfMove, c.HalfMove);
        EXPECT_EQ(StipulationText(*read.Value), c.Written);
        EXPECT_EQ(StipulationName(*read.Value), c.Name);
        // Compares the optionals themselves, so a written form that no longer reads back fails
        // too.
        EXPECT_EQ(ReadStipulation(StipulationText(*read.Value)).Value, read.Value);
    }
}

TEST(Stipulation, WhatIsNoOrthodoxStipulationOfThisProgramSaysWhy)
{
    // The second text is only a fragment the reason must contain, so the wording around it may
    // change.
    const std::pair<const char*, const char*> cases[] = {
        {"", "manca"},
        {"+", "studio"},
        {"=", "studio"},
        {"ser-h#3", "serie"},
        {"#0", "da 1 a 20"},
        {"#21", "da 1 a 20"},
        {"#69", "69 mosse"},
        {"#2.5", "non si legge"},
        {"s#", "non si legge"},
        {"#x", "non si legge"},
        {"hs#2", "non è un matto"},
        {"#=2", "non si legge"},
        {"dia3.5", "non è un matto"},
        {"#\v\v2", "non si legge"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        const TStipulationRead read = ReadStipulation(text);
        EXPECT_FALSE(read.Value.has_value());
        EXPECT_NE(read.Reason.find(reason), std::string::npos) << read.Reason;
    }
}

TEST(Stipulation, ThePliesOfThePlayFollowWhoMovesFirst)
{
    // Direct play of n moves has 2n-1 plies (#5: 9), self and reflex 2n (s#2: 4). Help play has 2n
    // with Black first, and a half move adds one and puts White first (h#2.5: 5).
    const std::tuple<const char*, int, bool> cases[] = {
        {"#1", 1, true}, {"#2", 3, true}, {"#5", 9, true}, {"s#2", 4, true},
        {"r#3", 6, true}, {"h#2", 4, false}, {"h#2.5", 5, true}, {"h#1", 2, false},
    };
    for (const auto& [text, plies, whiteFirst] : cases) {
        SCOPED_TRACE(text);
        // Dereferenced unchecked, so each row must be a text that reads.
        const TStipulation stipulation = *ReadStipulation(text).Value;
        EXPECT_EQ(stipulation.Plies(), plies);
        EXPECT_EQ(stipulation.WhiteFirst(), whiteFirst);
    }
    EXPECT_EQ(kDirectMateInTwo, *ReadStipulation("#2").Value);
}

}  // namespace
}  // namespace workbench
