// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Two-move problems, White to play and mate in two, as board strings. The
// comment gives each position in FEN and its key move in coordinates.

#include <array>
#include <string_view>

namespace bench {

inline constexpr std::array<std::string_view, 26> kMateInTwoProblems = {
    "r58,p35,p24,p13,c33,t62,a72,a11,T17,T87,R15,C44",  // 4k3/R6R/8/K1p5/1p1N4/p1n5/5rb1/b7  key d4f3
    "c17,p27,p26,a36,p55,p65,p44,r54,p84,p53,t83,a51,c81,C37,T66,A34,C43,P73,R12,P52",  // 8/npN5/1pb2R2/4pp2/2Bpk2p/3Np1Pr/K3P3/4b2n  key d3c5
    "r48,c15,a25,c75,t53,d51,T37,C57,C46,P56,P45,A33,R22",  // 3k4/2R1N3/3NP3/nb1P2n1/8/2B1r3/1K6/4q3  key c7c8
    "a48,t78,r88,c77,c66,D67,T76,R81",  // 3b2rk/5Qn1/5nR1/8/8/8/8/7K  key f7f6
    "t57,a77,p86,p15,a45,p75,r34,c64,d61,C47,D26,P14,R42,C41",  // 8/3Nr1b1/1Q5p/p2b2p1/P1k2n2/8/3K4/3N1q2  key d7e5
    "d28,c57,a87,p16,p65,p34,r44,p33,p43,t22,c11,t81,A18,P46,T15,A64,P73,R83,P12,C82,D21",  // Bq6/4n2b/p2P4/R4p2/2pk1B2/2pp2PK/Pr5N/nQ5r  key b1g1
    "d78,a37,p67,c86,r45,p55,c65,p33,p73,A38,P24,D84,A53,P32,P62,R71",  // 2B3q1/2b2p2/7n/3kpn2/1P5Q/2p1B1p1/2P2P2/6K1  key h4e4
    "p57,c77,p36,a56,r44,p54,p13,p63,p42,d62,A37,R14,C64,C53,D32",  // 8/2B1p1n1/2p1b3/8/K2kpN2/p3Np2/2Qp1q2/8  key c2c3
    "c48,p17,r46,a25,c35,p55,d14,p34,C66,P15,P45,R33,C73,P42,D62",  // 3n4/p7/3k1N2/PbnPp3/q1p5/2K3N1/3P1Q2/8  key f2c5
    "c78,p86,r45,a65,d64,t84,t53,c42,T38,R88,A47,T16,A66,C25,D14,P32",  // 2R3nK/3B4/R4B1p/1N1k1b2/Q4q1r/4r3/2Pn4/8  key a4e4
    "c27,p57,p16,r45,p23,p53,t62,d72,D58,P26,P56,C76,P15,P75,C54,R84,P32,A52",  // 4Q3/1n2p3/pP2P1N1/P2k2P1/4N2K/1p2p3/2P1Brq1/8  key e8c6
    "p47,p87,a34,t44,r54,p53,d81,R67,D16,P35,T45,A73,P52",  // 8/3p1K1p/Q7/2PR4/2brk3/4p1B1/4P3/7q  key a6e6
    "t58,p67,p26,d56,p45,a65,r44,t12,p22,c11,C27,P75,C64,T84,P13,P23,T33,P43,D52,P62,A82,R51",  // 4r3/1N3p2/1p2q3/3p1bP1/3k1N1R/PPRP4/rp2QP1B/n3K3  key e2e5
    "p27,t87,a76,r45,a55,p33,p53,d12,c11,C58,D68,R17,P25,C14,T54,P73,P32,P72",  // 4NQ2/Kp5r/6b1/1P1kb3/N3R3/2p1p1P1/q1P3P1/n7  key f8d6
    "t48,r58,t68,p67,p55,D38,T66,R81",  // 2Qrkr2/5p2/5R2/4p3/8/8/8/7K  key f6e6
    "c58,a78,r88,P76,R86,C84",  // 4n1bk/8/6PK/8/7N/8/8/8  key g6g7
    "t66,a34,p13,r11,C24,T52,R31",  // 8/8/5r2/8/1Nb5/p7/4R3/k1K5  key e2a2
    "a76,t83,p12,r11,c81,A16,C44,R31",  // 8/8/B5b1/8/3N4/7r/p7/k1K4n  key a6d3
    "r13,D28,R43",  // 1Q6/8/8/8/8/k2K4/8/8  key d3c3
    "r88,p43,R68,C75,C85,A21",  // 5K1k/8/8/6NN/8/3p4/8/1B6  key g5f7
    "p66,r31,A65,R23,T43",  // 8/8/5p2/5B2/8/1K1R4/8/2k5  key f5g4
    "p27,r25,D37,C24,R23",  // 8/1pQ5/8/1k6/1N6/1K6/8/8  key b4d5
    "r64,C57,R77,A41,D51",  // 8/4N1K1/8/8/5k2/8/8/3BQ3  key e7g6
    "c27,r47,D68,C56,R45",  // 5Q2/1n1k4/4N3/3K4/8/8/8/8  key f8f7
    "p75,p64,r31,A86,R33,A32",  // 8/8/7B/6p1/5p2/2K5/2B5/2k5  key h6f8
    "r68,a77,C48,R47,D87",  // 3N1k2/3K2bQ/8/8/8/8/8/8  key d8e6
};

// Dense positions without pawns: three queens, two rooks and two bishops a
// side, White to play and no mate in two. They make the full-width search as
// wide as chess gets; picked from random placements as the ones where the
// alpha-beta search took longest.
inline constexpr std::array<std::string_view, 6> kDensePositions = {
    "r37,d18,d54,d63,t68,t38,a56,a64,R12,D53,D45,D75,T14,T85,A13,A77",  // q1r2r2/2k3B1/4b3/3Q2QR/R3qb2/B3Qq2/K7/8
    "r47,d55,d22,d41,t56,t45,a12,a78,R72,D83,D76,D54,T42,T35,A68,A26",  // 5Bb1/3k4/1B2r1Q1/2Rrq3/4Q3/7Q/bq1R2K1/3q4
    "r88,d76,d14,d72,t62,t41,a13,a64,R12,D25,D23,D65,T52,T43,A26,A38",  // 2B4k/8/1B4q1/1Q3Q2/q4b2/bQ1R4/K3Rrq1/3r4
    "r88,d61,d11,d48,t13,t26,a25,a54,R82,D31,D32,D34,T27,T74,A63,A28",  // 1B1q3k/1R6/1r6/1b6/2Q1b1R1/r4B2/2Q4K/q1Q2q2
    "r17,d75,d15,d87,t34,t86,a24,a13,R52,D73,D68,D51,T43,T81,A46,A88",  // 5Q1B/k6q/3B3r/q5q1/1br5/b2R2Q1/4K3/4Q2R
    "r47,d27,d22,d66,t36,t53,a37,a85,R82,D12,D76,D45,T42,T18,A46,A71",  // R7/1qbk4/2rB1qQ1/3Q3b/8/4r3/Qq1R3K/6B1
};

}  // namespace bench
