// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "FileCommandsU.h"

using namespace workbench;

TEST(FileCommands, TitleNamesTheBoardFileWithoutItsFolder)
{
    // "[*]" is where Qt puts the mark for unsaved changes, so it has to stay in the title.
    EXPECT_EQ(WindowTitle(""), "Senza nome[*] - Brivana");
    EXPECT_EQ(WindowTitle("/home/u/Esercizi/1234.kvb"), "1234.kvb[*] - Brivana");
    EXPECT_EQ(WindowTitle("problema 7.kvb"), "problema 7.kvb[*] - Brivana");
}

TEST(FileCommands, BoardCommandsWaitForAChessboardPicture)
{
    TGfxSet gfx;
    EXPECT_FALSE(BoardFileCommandsEnabled(gfx));
    gfx.ChessboardFile = "Legno 40 scacchiera.bmp";
    EXPECT_TRUE(BoardFileCommandsEnabled(gfx));
}

TEST(FileCommands, FiltersTakeTheFormOfQtFileDialogs)
{
    // "|" splits the label from its patterns and ";" splits the patterns: "Immagini|*.bmp;*.png"
    // becomes "Immagini (*.bmp *.png)". Qt wants spaces between patterns and ";;" between filters.
    EXPECT_EQ(QtFileFilter(BoardFileDialog.Filter), "File kvb (*.kvb);;Tutti i file (*)");
    EXPECT_EQ(QtFileFilter(TextFileDialog.Filter), "File di testo (*.txt);;Tutti i file (*)");
    EXPECT_EQ(QtFileFilter("Immagini|*.bmp;*.png"), "Immagini (*.bmp *.png)");
    EXPECT_EQ(BoardFileDialog.DefaultExtension, "kvb");
    EXPECT_EQ(TextFileDialog.DefaultExtension, "txt");
}
