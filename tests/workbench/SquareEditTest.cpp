// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "Game.h"
#include "PositionRightsU.h"
#include "PositionTextU.h"
#include "SquareEditU.h"

namespace {

using namespace workbench;

uint8_t Square(const char* name)
{
    return XYToSquare(name[0] - 'a' + 1, name[1] - '0');
}

TBoard Imported(const std::string& text)
{
    TBoard board;
    ImportPositionText(board, text);
    return board;
}

// The board as a FEN's placement, which names no slots: what the user sees.
std::string Placement(const TBoard& board)
{
    const std::string fen = BoardToFen(board);
    return fen.substr(0, fen.find(' '));
}

int TrayCount(const TBoard& board, uint8_t colour, chess::TPieceKind kind)
{
    int count = 0;
    for (int slot = 0; slot < SlotCount; ++slot)
        count += board.BoardSquares[colour][slot] == 0 && board.BoardKinds[colour][slot] == kind;
    return count;
}

TEST(SquareEditTest, EveryPieceHasItsItalianName)
{
    const struct {
        TSquarePiece piece;
        const char* name;
    } cases[] = {
        {{chess::King, chess::White}, "Re bianco"},     {{chess::Queen, chess::White}, "Donna bianca"},
        {{chess::Rook, chess::White}, "Torre bianca"},  {{chess::Bishop, chess::White}, "Alfiere bianco"},
        {{chess::Knight, chess::White}, "Cavallo bianco"}, {{chess::Pawn, chess::White}, "Pedone bianco"},
        {{chess::King, chess::Black}, "Re nero"},       {{chess::Queen, chess::Black}, "Donna nera"},
        {{chess::Rook, chess::Black}, "Torre nera"},    {{chess::Bishop, chess::Black}, "Alfiere nero"},
        {{chess::Knight, chess::Black}, "Cavallo nero"}, {{chess::Pawn, chess::Black}, "Pedone nero"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SquarePieceName(c.piece), c.name);
}

TEST(SquareEditTest, APieceComesFromItsTrayOrAPromotedPawnsPlace)
{
    // Both white queens: the first from its own place, the second from a
    // pawn's, which the tray then lacks.
    TBoard board;
    SetSquare(board, Square("d1"), TSquarePiece{chess::Queen, chess::White});
    EXPECT_EQ(Placement(board), "8/8/8/8/8/8/8/3Q4");
    EXPECT_EQ(TrayCount(board, chess::White, chess::Queen), 0);
    EXPECT_EQ(TrayCount(board, chess::White, chess::Pawn), 8);
    SetSquare(board, Square("h5"), TSquarePiece{chess::Queen, chess::White});
    EXPECT_EQ(Placement(board), "8/8/8/7Q/8/8/8/3Q4");
    EXPECT_EQ(TrayCount(board, chess::White, chess::Pawn), 7);
    // The board string the document writes reads back as the same position.
    EXPECT_EQ(Placement(Imported(board.BoardToString())), Placement(board));

    // A piece put on an occupied square sends the one there to its tray.
    SetSquare(board, Square("h5"), TSquarePiece{chess::Knight, chess::Black});
    EXPECT_EQ(Placement(board), "8/8/8/7n/8/8/8/3Q4");
    EXPECT_EQ(TrayCount(board, chess::White, chess::Queen), 1);
    // Emptied, the square's piece goes back too; an empty square stays so.
    SetSquare(board, Square("h5"), std::nullopt);
    SetSquare(board, Square("a1"), std::nullopt);
    EXPECT_EQ(Placement(board), "8/8/8/8/8/8/8/3Q4");
    EXPECT_EQ(TrayCount(board, chess::Black, chess::Knight), 2);
}

TEST(SquareEditTest, WhatTheSetCannotGiveIsRefusedAndChangesNothing)
{
    // White with all sixteen pieces on the board: nothing more of White's,
    // but a piece may take the place of one of its own.
    const TBoard full = Imported("4k3/8/8/8/8/8/PPPPPPPP/RNBQKBNR w - - 0 1");
    const struct {
        const char* square;
        TSquarePiece piece;
        const char* error;
    } refused[] = {
        {"e4", {chess::Queen, chess::White},
         "Non si può mettere Donna bianca in e4: il bianco ha già sulla scacchiera tutti i suoi 16 pezzi, né resta nel "
         "suo vassoio un pedone che possa essere stato promosso"},
        {"e4", {chess::King, chess::Black}, "Non si può mettere Re nero in e4: il nero ha già il suo re in e8"},
        {"e1", {chess::Pawn, chess::Black},
         "Non si può mettere Pedone nero in e1: i pedoni non stanno sulla prima né sull'ottava traversa"},
        {"c8", {chess::Pawn, chess::White},
         "Non si può mettere Pedone bianco in c8: i pedoni non stanno sulla prima né sull'ottava traversa"},
    };
    for (const auto& c : refused) {
        TBoard board = full;
        EXPECT_EQ(testcommon::ErrorOf([&] { SetSquare(board, Square(c.square), c.piece); }), c.error) << c.square;
        EXPECT_EQ(board, full) << c.square;
        const std::string error = c.error;
        EXPECT_EQ(SquarePieceProblem(full, Square(c.square), c.piece), error.substr(error.find(": ") + 2));
    }
    // The pawn on d2 made a queen, the king moved by putting it elsewhere:
    // the square's own piece counts as gone.
    TBoard board = full;
    SetSquare(board, Square("d2"), TSquarePiece{chess::Queen, chess::White});
    EXPECT_EQ(Placement(board), "4k3/8/8/8/8/8/PPPQPPPP/RNBQKBNR");
    SetSquare(board, Square("e1"), TSquarePiece{chess::King, chess::White});
    EXPECT_EQ(Placement(board), "4k3/8/8/8/8/8/PPPQPPPP/RNBQKBNR");
    // A pawn comes back out of a promoted piece's place when no pawn is left.
    SetSquare(board, Square("d2"), std::nullopt);
    SetSquare(board, Square("d3"), TSquarePiece{chess::Pawn, chess::White});
    EXPECT_EQ(Placement(board), "4k3/8/8/8/8/3P4/PPP1PPPP/RNBQKBNR");
}

TEST(SquareEditTest, TheRightsFollowThePlacementAsAfterADrag)
{
    // King and rook set on their squares allow the castling anew; the rook
    // taken off (or replaced) leaves it impossible.
    TBoard board;
    SetSquare(board, Square("e1"), TSquarePiece{chess::King, chess::White});
    SetSquare(board, Square("e8"), TSquarePiece{chess::King, chess::Black});
    EXPECT_FALSE(board.Rights.Castling[chess::White][KingSide]);
    SetSquare(board, Square("h1"), TSquarePiece{chess::Rook, chess::White});
    EXPECT_TRUE(board.Rights.Castling[chess::White][KingSide]);
    EXPECT_FALSE(board.Rights.Castling[chess::White][QueenSide]);
    SetSquare(board, Square("h1"), TSquarePiece{chess::Knight, chess::White});
    EXPECT_FALSE(board.Rights.Castling[chess::White][KingSide]);
    SetSquare(board, Square("h1"), TSquarePiece{chess::Rook, chess::White});
    SetSquare(board, Square("h1"), std::nullopt);
    EXPECT_FALSE(board.Rights.Castling[chess::White][KingSide]);
}

}  // namespace
