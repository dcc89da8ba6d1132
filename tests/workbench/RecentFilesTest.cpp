// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentFilesU.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

TEST(RecentFiles, TheNewestComesFirstOnceAndTheOldestBeyondEightGoes)
{
    TRecentFiles recent;
    for (int i = 1; i <= 10; ++i)
        recent.Add(i % 2 ? TRecentKind::Board : TRecentKind::Collection, "/p/" + std::to_string(i));
    // Ten are added and eight kept, so the oldest left is /p/3; odd numbers are boards, even ones
    // collections.
    ASSERT_EQ(recent.Files().size(), TRecentFiles::kMost);
    EXPECT_EQ(recent.Files().front(), (TRecentFile{TRecentKind::Collection, "/p/10"}));
    EXPECT_EQ(recent.Files().back(), (TRecentFile{TRecentKind::Board, "/p/3"}));

    // Opened again: moved to the front, not listed twice.
    recent.Add(TRecentKind::Collection, "/p/6");
    ASSERT_EQ(recent.Files().size(), TRecentFiles::kMost);
    EXPECT_EQ(recent.Files()[0].Path, "/p/6");
    EXPECT_EQ(recent.Files()[1].Path, "/p/10");
    EXPECT_EQ(std::count(recent.Files().begin(), recent.Files().end(), TRecentFile{TRecentKind::Collection, "/p/6"}),
              1);

    recent.Remove("/p/10");
    recent.Add(TRecentKind::Board, "");
    // Removing /p/10 brings /p/9 up behind /p/6, and the empty path is not added, so seven remain.
    EXPECT_EQ(recent.Files()[1].Path, "/p/9");
    EXPECT_EQ(recent.Files().size(), TRecentFiles::kMost - 1);
}

TEST(RecentFiles, TheTextReadsBackAndADamagedLineLosesOnlyItself)
{
    TRecentFiles recent;
    recent.Add(TRecentKind::Collection, "/home/anna/raccolte/tre mosse.olv");
    recent.Add(TRecentKind::Board, "/home/anna/Esercizi/è qui.kvb");
    const std::string text = recent.ToText();
    EXPECT_EQ(TRecentFiles::FromText(text).Files(), recent.Files());

    // Four lines must be ignored: one without a tab, one with an empty path, one of an unknown
    // kind, and at the end a path already listed. The last also shows that reading keeps the first
    // place of a repeated path, since otherwise the order would differ from the original list.
    const TRecentFiles damaged = TRecentFiles::FromText("rubbish\nscacchiera\t\nquadro\t/x.kvb\n" + text +
                                                        "raccolta\t/home/anna/raccolte/tre mosse.olv\n");
    EXPECT_EQ(damaged.Files(), recent.Files());
}

}  // namespace
}  // namespace workbench
