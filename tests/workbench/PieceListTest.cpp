// SPDX-License-Identifier: GPL-3.0-or-later
#include "PieceListU.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Error.h"
#include "FenPlacementU.h"

namespace workbench {
namespace {

// The pieces as a FEN placement: one text to compare, whatever order the
// list gave them in.
std::string PlacementOf(const std::string& typed)
{
    return chess::FenPlacementOf(ReadTypedPosition(typed));
}

TEST(TypedPosition, PieceListsInItalianOrEnglishLettersAndTheirColours)
{
    const std::pair<const char*, const char*> cases[] = {
        // Italian letters, a "/" between the colours, the case saying nothing.
        {"Re1 Dd4 Tc2 / re8 pe7", "4k3/4p3/8/8/3Q4/8/2R5/4K3"},
        {"Re1 Dd4 Tc2 / Re8 Pe7", "4k3/4p3/8/8/3Q4/8/2R5/4K3"},
        // English letters after colour words, S and N both knights.
        {"white Ke1 Qd4 Sc3 black Ke8 Nb8", "1n2k3/8/8/8/3Q4/2N5/8/4K3"},
        // The letter's case alone.
        {"Kb1 Sc3 ka8 pa7", "k7/p7/8/8/8/2N5/8/1K6"},
        // As a problem column prints it: headings, a piece with several
        // squares, bare squares for pawns, the count checked.
        {"Bianco: Rg1, Dd1, Pe2f2 (4+2) Nero: Rg8, h7", "6k1/7p/8/8/8/8/4PP2/3Q2K1"},
        {"W: Kg1 Bb2; B: Kg8 Bb7", "6k1/1b6/8/8/8/8/1B6/6K1"},
        // Only R and P: Italian, R the king.
        {"Re1 Pd2 / re8", "4k3/8/8/8/8/8/3P4/4K3"},
        // A FEN is taken as it is.
        {"  8/8/8/8/8/8/8/K6k w - - 0 1", "8/8/8/8/8/8/8/K6k"},
    };
    for (const auto& [typed, placement] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(PlacementOf(typed), placement);
    }
}

TEST(TypedPosition, ARefusalNamesTheFirstTokenItCannotRead)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "vuoto"},
        {"Re1 Xz9 Dd4 / re8", "\"Xz9\""},
        {"Re1 Dd44 / re8", "\"Dd44\""},
        {"Ke1 Dd4 / ke8", "\"Dd4\" è in lettere italiane, ma \"Ke1\" in lettere inglesi"},
        {"Re1 / re1", "due pezzi sulla casa e1"},
        {"Re1 e2 re8", "il pedone \"e2\""},
        {"Re1 Dd4 / re8 (3+1)", "il conteggio dice 3 pezzi bianchi, la lista ne ha 2"},
        {"Re1 / re8 / pe7", "secondo \"/\""},
        {"Re1 Pe8 / re7", "pedone"},
        {"bianco", "non ci sono pezzi"},
    };
    for (const auto& [typed, reason] : cases) {
        SCOPED_TRACE(typed);
        try {
            ReadTypedPosition(typed);
            ADD_FAILURE() << "read";
        } catch (const searchcore::Error& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace workbench
