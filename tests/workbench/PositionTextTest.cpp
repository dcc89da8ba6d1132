// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "Game.h"
#include "PositionTextU.h"

using namespace workbench;

namespace {

// B. P. Barnes, Schweizerische Schachzeitung 2008, #2.
constexpr const char* kBarnesFen = "2n5/1Kp5/3kP3/B5Q1/2PP4/4p3/8/2RR4 w - - 0 1";
// The same position as kBarnesFen in the program's own notation: piece letter, file digit, rank
// digit, lower case for Black. So c38 is the black knight on file 3, rank 8, the "2n5" that opens
// the FEN, and R27 is the white king on b7.
constexpr const char* kBarnesBoard = "c38,p37,r46,p53,R27,P56,A15,D75,P34,P44,T31,T41";
// What the board held before every import: a refusal must leave it so.
constexpr const char* kBoardBefore = "r58,R51,D48";

// Starts from a board that already holds three men, so an import that merely added pieces, or
// touched the board before refusing, leaves a trace the comparisons see.
class PositionText : public ::testing::Test {
protected:
    void SetUp() override
    {
        Board.ResetBoard();
        ImportPositionText(Board, kBoardBefore);
    }

    TBoard Board;
};

// The comparison is on plain text, so the expected pieces stand in the order BoardToString writes
// them, not in that of the input: "Re1,re8,Ta1," comes back as "r58,T11,R51".
struct Accepted {
    const char* text;
    const char* board;
};

// The message is compared whole, quoted field and numbers included, so a change of wording in the
// import has to be made here too.
struct Refused {
    const char* text;
    const char* message;
};

}  // namespace

TEST_F(PositionText, AcceptedTextsGiveTheirBoard)
{
    const Accepted cases[] = {
        // A problem book's FEN, whole, with blanks around it and a line end.
        {"  2n5/1Kp5/3kP3/B5Q1/2PP4/4p3/8/2RR4 w - - 0 1\n", "c38,r46,p37,p53,P56,P34,P44,T31,A15,D75,R27,T41"},
        // The placement alone, and with some of the other fields.
        {"4k3/8/8/8/8/8/8/4K2R", "r58,T81,R51"},
        {"4k3/8/8/8/8/8/8/4K2R w", "r58,T81,R51"},
        {"4k3/8/8/8/8/8/8/4K2R w K", "r58,T81,R51"},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 12 40", "t18,r58,t88,T11,R51,T81"},
        // En passant: Black's pawn has just gone from d7 to d5.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 2", "r58,p45,P55,R51"},
        // Promoted pieces take the slots of missing pawns.
        {"4k3/8/8/8/8/8/8/QQ2K2N w - -", "r58,D11,C81,D21,R51"},
        {"qq2k3/8/8/8/8/8/8/4K3 w", "d18,r58,d28,R51"},
        {"8/8/8/8/8/8/8/8 w - - 0 1", ""},
        // The move number 0 that many programs write for a set-up position.
        {"4k3/8/8/8/8/8/8/4K2R w K - 1 0", "r58,T81,R51"},
        // Tabs between the fields, as spaces.
        {"4k3/8/8/8/8/8/8/4K2R\tw\tK\t-", "r58,T81,R51"},
        // The program's own board string, files as digits or letters, in
        // any order, a trailing comma as everywhere.
        {kBarnesBoard, "c38,r46,p37,p53,P56,P34,P44,T31,A15,D75,R27,T41"},
        {"Re1,re8,Ta1,", "r58,T11,R51"},
    };
    for (const Accepted& c : cases) {
        SetUp();
        EXPECT_EQ(testcommon::ErrorOf([&] { ImportPositionText(Board, c.text); }), "no error") << c.text;
        EXPECT_EQ(Board.BoardToString(), c.board) << c.text;
    }
}

TEST_F(PositionText, RefusedTextsNameTheFaultAndLeaveTheBoard)
{
    const Refused cases[] = {
        {"", "Il testo è vuoto: incolla una posizione FEN o una scacchiera"},
        {" \n", "Il testo è vuoto: incolla una posizione FEN o una scacchiera"},
        {"4k3/8/8/8/8/8/8/8/4K3 w", "Posizione non valida: la disposizione ha 9 traverse invece di 8"},
        {"4k3/8/8/8/8/8/4K3 w", "Posizione non valida: la disposizione ha 7 traverse invece di 8"},
        {"4k3/8/8/8/8/8/8/4X3 w",
         "Posizione non valida: la traversa 1 contiene \"X\", che non è un pezzo (K, Q, R, B, N, P, minuscole per "
         "il nero) né una cifra da 1 a 8"},
        {"4k3/8/8/8/8/8/8/4Ké2 w",
         "Posizione non valida: la traversa 1 contiene \"é\", che non è un pezzo (K, Q, R, B, N, P, minuscole per "
         "il nero) né una cifra da 1 a 8"},
        {"4k3/8/8/8/8/8/8/4K4 w", "Posizione non valida: la traversa 1 ha 9 case invece di 8"},
        {"4k3/9/8/8/8/8/8/4K3 w",
         "Posizione non valida: la traversa 7 contiene \"9\", che non è un pezzo (K, Q, R, B, N, P, minuscole per "
         "il nero) né una cifra da 1 a 8"},
        {"4k3/8/8/8/8/8/8/4K3 W", "Posizione non valida: il tratto \"W\" non è \"w\" (bianco) né \"b\" (nero)"},
        {"4k3/8/8/8/8/8/8/4K3 w K",
         "Posizione non valida: l'arrocco K vuole il re bianco in e1 e la torre in h1"},
        {"4k3/8/8/8/8/8/8/R3K3 w QQ",
         "Posizione non valida: l'arrocco \"QQ\" non è \"-\" né una scelta di K, Q, k, q senza ripetizioni"},
        {"4k3/8/8/8/8/8/8/4K3 w - e3",
         "Posizione non valida: la casa di presa en passant \"e3\" non è \"-\" né una casa della sesta traversa (il "
         "bianco ha il tratto)"},
        {"4k3/8/8/8/8/8/8/4K3 b - e6",
         "Posizione non valida: la casa di presa en passant \"e6\" non è \"-\" né una casa della terza traversa (il "
         "nero ha il tratto)"},
        {"4k3/8/8/8/8/8/8/4K3 w - d6",
         "Posizione non valida: presa en passant in d6 senza un pedone nero appena giunto da d7 in d5"},
        // The pawn cannot have come over a piece, nor from a square a piece holds.
        {"4k3/3p4/8/3pP3/8/8/8/4K3 w - d6",
         "Posizione non valida: presa en passant in d6 senza un pedone nero appena giunto da d7 in d5"},
        {"4k3/8/3n4/3pP3/8/8/8/4K3 w - d6",
         "Posizione non valida: presa en passant in d6 senza un pedone nero appena giunto da d7 in d5"},
        {"4k3/8/8/3pP3/8/8/8/4K3 b - d3",
         "Posizione non valida: presa en passant in d3 senza un pedone bianco appena giunto da d2 in d4"},
        {"4k3/8/8/8/8/8/8/4K3 w k", "Posizione non valida: l'arrocco k vuole il re nero in e8 e la torre in h8"},
        {"4k3/8/8/8/8/8/8/4K3 w - - x 1", "Posizione non valida: il numero di semimosse \"x\" non è un numero"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 x", "Posizione non valida: il numero della mossa \"x\" non è un numero"},
        // Spaces and tabs part the fields; another control character is
        // part of the field it stands in.
        {"4k3/8/8/8/8/8/8/4K3 w - -\f0 1",
         "Posizione non valida: la casa di presa en passant \"-\f0\" non è \"-\" né una casa della sesta traversa "
         "(il bianco ha il tratto)"},
        {"4k3/8/8/8/8/8/8/4K3 w\v- - 0 1",
         "Posizione non valida: il tratto \"w\v-\" non è \"w\" (bianco) né \"b\" (nero)"},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 bm",
         "Posizione non valida: ha 7 campi, al massimo 6 (disposizione, tratto, arrocco, en passant, semimosse, "
         "mossa)"},
        {"4k3/8/8/8/8/8/8/4KK2 w", "Posizione non valida: ci sono due re bianchi"},
        {"4k3/pppppppp/p7/8/8/8/8/4K3 w", "Posizione non valida: ci sono più di 8 pedoni neri"},
        {"4k3/8/8/8/8/8/PPPPPPP1/QQQ1K3 w",
         "Posizione non valida: il bianco ha 2 pezzi oltre il gioco normale ma solo 1 pedoni mancanti che possano "
         "essere stati promossi"},
        {"rnbqkbnr/pppppppp/pppppppp/8/8/PPPPPPPP/PPPPPPPP/RNBQKBNR w",
         "Posizione non valida: ci sono 48 pezzi, più dei 32 del gioco"},
        {"4k2P/8/8/8/8/8/8/4K3 w",
         "Posizione non valida: un pedone bianco in h8: i pedoni non stanno sulla prima né sull'ottava traversa"},
        {"r59,R51", "Scacchiera non valida: il campo \"r59\" ha la traversa \"9\" (da 1 a 8)"},
        {"r58,R91", "Scacchiera non valida: il campo \"R91\" ha la colonna \"9\" (da 1 a 8 o da a ad h)"},
        {"r58,K51",
         "Scacchiera non valida: il campo \"K51\" comincia con \"K\", che non è un pezzo (T, C, A, D, R, P, "
         "minuscole per il nero)"},
        {"r58, R51",
         "Scacchiera non valida: il campo \" R51\" non è una lettera di pezzo seguita da colonna e traversa"},
        {"r58,R51,T51", "Scacchiera non valida: due pezzi sulla casa e1"},
        {"r58,R51,R52", "Scacchiera non valida: ci sono due re bianchi"},
    };
    for (const Refused& c : cases) {
        SetUp();
        const std::string before = Board.BoardToString();
        const auto kindsBefore = Board.BoardKinds;
        EXPECT_EQ(testcommon::ErrorOf([&] { ImportPositionText(Board, c.text); }), c.message) << c.text;
        EXPECT_EQ(Board.BoardToString(), before) << c.text;
        EXPECT_EQ(Board.BoardKinds, kindsBefore) << c.text;
        EXPECT_FALSE(IsPositionText(c.text)) << c.text;
    }
}

TEST_F(PositionText, FenOfTheBoardReadsBackToTheSameBoard)
{
    ImportPositionText(Board, kBarnesBoard);
    // The board string has neither castling rights nor move counters, so the FEN ends in the
    // defaults "- - 0 1"; no castling is written because White's king is on b7 and Black's on d6.
    EXPECT_EQ(BoardToFen(Board), kBarnesFen);
    const std::string board = Board.BoardToString();
    ImportPositionText(Board, BoardToFen(Board));
    EXPECT_EQ(Board.BoardToString(), board);

    // A board string the document wrote reads back the same, promoted
    // pieces in pawns' slots included.
    for (const char* board : {"r58,D11,C81,D21,R51", "d18,r58,d28,R51"}) {
        // Both strings are already in the board's own order, so they must come back letter for
        // letter.
        ImportPositionText(Board, board);
        EXPECT_EQ(Board.BoardToString(), board);
    }

    // Castling is written where king and rook stand for it; promoted
    // pieces keep their kind.
    ImportPositionText(Board, "r3k3/8/8/8/8/8/8/QQ2K2R w");
    // White has king e1 and rook h1 but a queen on a1, hence K without Q; Black has king e8 and
    // rook a8, hence q without k. The input ended after "w", so the remaining fields are filled
    // in.
    EXPECT_EQ(BoardToFen(Board), "r3k3/8/8/8/8/8/8/QQ2K2R w Kq - 0 1");
    Board.ResetBoard();
    EXPECT_EQ(BoardToFen(Board), "8/8/8/8/8/8/8/8 w - - 0 1");
}

TEST_F(PositionText, AFenCopiesBackWithItsOwnRights)
{
    const Accepted cases[] = {
        // The rights as stated, also where the placement would allow more.
        {"r3k2r/8/8/4pPp1/8/8/8/R3K2R w Kq g6 0 1", "r3k2r/8/8/4pPp1/8/8/8/R3K2R w Kq g6 0 1"},
        {"b1B5/1P1p2p1/Qprp1p2/b1P5/pnp5/B6P/rNP1PP1P/RNk1K2R w - - 0 1",
         "b1B5/1P1p2p1/Qprp1p2/b1P5/pnp5/B6P/rNP1PP1P/RNk1K2R w - - 0 1"},
        {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "4k3/8/8/8/8/8/8/4K2R w K - 0 1"},
        // Black to move, White's pawn just gone from e2 to e4.
        {"4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1"},
        // Fields left out, and a board string: castling as the placement
        // allows, White to move, no en passant.
        {"r3k2r/8/8/8/8/8/8/4K2R", "r3k2r/8/8/8/8/8/8/4K2R w Kkq - 0 1"},
        {"r3k2r/8/8/4pP2/8/8/8/4K2R b", "r3k2r/8/8/4pP2/8/8/8/4K2R b Kkq - 0 1"},
        {"r58,R51,T81,t18", "r3k3/8/8/8/8/8/8/4K2R w Kq - 0 1"},
    };
    for (const Accepted& c : cases) {
        // Each text replaces the rights of the one before as well.
        ImportPositionText(Board, "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
        ImportPositionText(Board, c.text);
        EXPECT_EQ(BoardToFen(Board), c.board) << c.text;
        TBoard again;
        ImportPositionText(again, BoardToFen(Board));
        EXPECT_EQ(again.Rights, Board.Rights) << c.text;
    }
}
