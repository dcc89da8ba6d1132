// SPDX-License-Identifier: GPL-3.0-or-later
#include "SolverBoard.h"

#include <bit>

namespace workbench {

namespace {

using chess::Bishop;
using chess::King;
using chess::Knight;
using chess::Pawn;
using chess::Queen;
using chess::Rook;

// The colours serve as indices 0 and 1 of the arrays below, which is why 1 - side is the opponent
// throughout.
constexpr int kBlack = chess::Black;
constexpr int kWhite = chess::White;

// The random numbers of the Zobrist keys, the same in every run.
struct TZobrist {
    std::array<std::array<std::array<uint64_t, 64>, 6>, 2> Pieces{};
    uint64_t WhiteToMove = 0;
    std::array<uint64_t, 16> Castling{};
    std::array<uint64_t, 9> EnPassant{};

    // The draws come from one running state, so the order of these loops fixes every number:
    // changing it, or drawing once more in between, changes all the keys that follow.
    constexpr TZobrist()
    {
        uint64_t state = 0x9e3779b97f4a7c15ull;
        const auto next = [&state]() {
            // splitmix64
            uint64_t z = (state += 0x9e3779b97f4a7c15ull);
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            return z ^ (z >> 31);
        };
        for (auto& colour : Pieces)
            for (auto& kind : colour)
                for (uint64_t& square : kind)
                    square = next();
        WhiteToMove = next();
        for (uint64_t& rights : Castling)
            rights = next();
        for (uint64_t& file : EnPassant)
            file = next();
        // No en passant file and no castling right add nothing to the key, so Key can index both
        // arrays without asking first.
        EnPassant[0] = 0;
        Castling[0] = 0;
    }
};

constexpr TZobrist kZobrist;

// Directions: north, east, north-east, north-west (increasing squares),
// south, west, south-west, south-east (decreasing).
constexpr std::array<int, 8> kFileStep = {0, 1, 1, -1, 0, -1, -1, 1};
// Read together with kFileStep, one direction per index. Directions 0 to 3 lead to higher squares
// and 4 to 7 to lower ones, and Slide relies on that split to find the nearest blocker.
constexpr std::array<int, 8> kRankStep = {1, 0, 1, 1, -1, 0, -1, -1};

// Squares are numbered rank * 8 + file from a1 = 0 to h8 = 63, and bit n of a mask is square n.
// The geometry is worked out here once, so that move generation only looks it up.
struct TTables {
    std::array<std::array<uint64_t, 64>, 8> Rays{};
    std::array<uint64_t, 64> Knight{};
    std::array<uint64_t, 64> King{};
    std::array<std::array<uint64_t, 64>, 2> Pawn{};  // the squares a pawn of the colour attacks
    std::array<uint64_t, 64> Lines{};                // every square a queen reaches on an empty board
    std::array<std::array<uint64_t, 64>, 64> Between{};
    std::array<uint8_t, 64> CastlingEnds{};          // the rights a move from or to the square ends

    TTables()
    {
        const auto bit = [](int file, int rank) { return uint64_t{1} << (rank * 8 + file); };
        const auto on = [](int file, int rank) { return file >= 0 && file < 8 && rank >= 0 && rank < 8; };
        for (int square = 0; square < 64; ++square) {
            const int file = square % 8, rank = square / 8;
            for (int d = 0; d < 8; ++d) {
                for (int f = file + kFileStep[d], r = rank + kRankStep[d]; on(f, r); f += kFileStep[d], r += kRankStep[d])
                    Rays[d][square] |= bit(f, r);
                Lines[square] |= Rays[d][square];
                if (on(file + kFileStep[d], rank + kRankStep[d]))
                    King[square] |= bit(file + kFileStep[d], rank + kRankStep[d]);
            }
            for (const auto& [df, dr] : {std::pair{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}})
                if (on(file + df, rank + dr))
                    Knight[square] |= bit(file + df, rank + dr);
            for (const int df : {-1, 1}) {
                if (on(file + df, rank + 1))
                    Pawn[kWhite][square] |= bit(file + df, rank + 1);
                if (on(file + df, rank - 1))
                    Pawn[kBlack][square] |= bit(file + df, rank - 1);
            }
        }
        for (int from = 0; from < 64; ++from)
            for (int d = 0; d < 8; ++d) {
                uint64_t between = 0;
                for (int f = from % 8 + kFileStep[d], r = from / 8 + kRankStep[d]; on(f, r);
                     f += kFileStep[d], r += kRankStep[d]) {
                    // Stored before the square itself is added, so both ends stay out: from a1 (0)
                    // northwards, a2 (8) gets nothing and a4 (24) gets squares 8 and 16. Pairs on
                    // no common line keep 0.
                    Between[from][r * 8 + f] = between;
                    between |= bit(f, r);
                }
            }
        // The bits are those of CastlingBit: 1 and 2 for White's king and queen side, 4 and 8 for
        // Black's. A king's first square ends both rights of its side, a rook's corner only one.
        CastlingEnds[4] = 1 | 2;
        CastlingEnds[7] = 1;
        CastlingEnds[0] = 2;
        CastlingEnds[60] = 4 | 8;
        CastlingEnds[63] = 4;
        CastlingEnds[56] = 8;
    }
};

// Worked out once at start: too many steps for a constant expression.
const TTables kTables;

// The squares a slider reaches in one direction, up to and including the first occupied one,
// whatever its colour; callers mask out their own pieces where these do not count.
uint64_t Slide(int square, int direction, uint64_t occupied)
{
    uint64_t ray = kTables.Rays[direction][square];
    const uint64_t blockers = ray & occupied;
    if (blockers != 0) {
        // On a rising direction the nearest blocker is the lowest bit, on a falling one the
        // highest.
        const int nearest = direction < 4 ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
        // The ray from the blocker is wholly part of the ray from the square, so the exclusive or
        // cuts off what lies behind. From a1 north with a piece on a4 (24), squares 32 to 56 go
        // and 8, 16 and 24 stay.
        ray ^= kTables.Rays[direction][nearest];
    }
    return ray;
}

uint64_t RookAttacks(int square, uint64_t occupied)
{
    return Slide(square, 0, occupied) | Slide(square, 1, occupied) | Slide(square, 4, occupied)
           | Slide(square, 5, occupied);
}

uint64_t BishopAttacks(int square, uint64_t occupied)
{
    return Slide(square, 2, occupied) | Slide(square, 3, occupied) | Slide(square, 6, occupied)
           | Slide(square, 7, occupied);
}

// The castling bit of the side and wing (0: king side, 1: queen side).
constexpr uint8_t CastlingBit(int side, int wing)
{
    return static_cast<uint8_t>(1 << ((side == kWhite ? 0 : 2) + wing));
}

}  // namespace

// Bitboards, square array and key change together here and in Remove, so they cannot drift apart.
// The square must be empty: a piece already there would keep its bit while its entry in FSquares
// is overwritten.
void TSolverBoard::Put(uint8_t colour, int kind, int square)
{
    const uint64_t bit = uint64_t{1} << square;
    FPieces[colour][static_cast<size_t>(kind)] |= bit;
    FColours[colour] |= bit;
    // Zero means empty, hence the added 1. Colour 1 with kind 2 is stored as 11, and (11 - 1) % 8
    // gives back 2, the way Play and TakeBack read it.
    FSquares[static_cast<size_t>(square)] = static_cast<uint8_t>(colour * 8 + kind + 1);
    FPieceKey ^= kZobrist.Pieces[colour][static_cast<size_t>(kind)][static_cast<size_t>(square)];
}

// The caller must name the colour and kind that really stand there: the key is changed by
// exclusive or, and a wrong piece would be mixed in instead of taken out.
void TSolverBoard::Remove(uint8_t colour, int kind, int square)
{
    const uint64_t bit = uint64_t{1} << square;
    FPieces[colour][static_cast<size_t>(kind)] &= ~bit;
    FColours[colour] &= ~bit;
    FSquares[static_cast<size_t>(square)] = 0;
    FPieceKey ^= kZobrist.Pieces[colour][static_cast<size_t>(kind)][static_cast<size_t>(square)];
}

// Starts from an empty board, because Put only adds to what is there. The coordinates of the
// position count from 1: X = 5, Y = 4 (e4) becomes 3 * 8 + 4 = 28.
void TSolverBoard::Load(const chess::TPosition& position, const chess::TRights& rights)
{
    *this = TSolverBoard();
    for (const chess::TPieceList* list : {&position.BlackPieces(), &position.WhitePieces()})
        for (const chess::TPieceEntry& piece : *list)
            Put(list->Colour(), piece.Kind, (piece.Y - 1) * 8 + piece.X - 1);
    FSide = position.SideToMove();
    for (const int side : {kBlack, kWhite})
        for (const int wing : {0, 1})
            if (rights.Castling[static_cast<size_t>(side)][static_cast<size_t>(wing)])
                FCastling |= CastlingBit(side, wing);
    FEnPassantFile = static_cast<uint8_t>(rights.EnPassantFile);
}

// Side, castling and en passant are mixed in on demand, while FPieceKey holds the placement alone.
// The en passant file counts even when no pawn can take, so the same placement right after a
// double step has another key.
uint64_t TSolverBoard::Key() const
{
    return FPieceKey ^ (FSide == kWhite ? kZobrist.WhiteToMove : 0) ^ kZobrist.Castling[FCastling]
           ^ kZobrist.EnPassant[FEnPassantFile];
}

// There must be a king of this colour: an empty bitboard would give 64, one past the end of the
// tables.
int TSolverBoard::KingSquare(uint8_t colour) const
{
    return std::countr_zero(FPieces[colour][King]);
}

// The colour matters to pawns only, which are the default case, and the occupied squares to
// sliders only. The result may include squares held by the piece's own side.
uint64_t TSolverBoard::AttacksOf(uint8_t colour, int kind, int square, uint64_t occupied) const
{
    switch (kind) {
    case Rook:
        return RookAttacks(square, occupied);
    case Knight:
        return kTables.Knight[static_cast<size_t>(square)];
    case Bishop:
        return BishopAttacks(square, occupied);
    case Queen:
        return RookAttacks(square, occupied) | BishopAttacks(square, occupied);
    case King:
        return kTables.King[static_cast<size_t>(square)];
    default:
        return kTables.Pawn[colour][static_cast<size_t>(square)];
    }
}

bool TSolverBoard::Attacked(int square, uint8_t by) const
{
    return Attacked(square, by, FColours[0] | FColours[1]);
}

// Looks outwards from the square: a knight's jump from it finds the knights that reach it, and so
// on for each kind. Pawns need the table of the opposite colour, since they attack in one
// direction: a white pawn attacks e4 from d3 or f3, the squares a black pawn on e4 would attack.
uint64_t TSolverBoard::Attackers(int square, uint8_t by) const
{
    const auto& pieces = FPieces[by];
    const size_t s = static_cast<size_t>(square);
    const uint64_t occupied = FColours[0] | FColours[1];
    return (kTables.Knight[s] & pieces[Knight]) | (kTables.King[s] & pieces[King]) | (kTables.Pawn[1 - by][s] & pieces[Pawn])
           | (RookAttacks(square, occupied) & (pieces[Rook] | pieces[Queen]))
           | (BishopAttacks(square, occupied) & (pieces[Bishop] | pieces[Queen]));
}

// The occupied squares are the caller's, so a king can be tested as if it had left its square. The
// pieces are still those of the board, but one standing on the square itself does not count, as no
// table or ray holds its own starting square.
bool TSolverBoard::Attacked(int square, uint8_t by, uint64_t occupied) const
{
    const auto& pieces = FPieces[by];
    const size_t s = static_cast<size_t>(square);
    if ((kTables.Knight[s] & pieces[Knight]) != 0 || (kTables.King[s] & pieces[King]) != 0
        || (kTables.Pawn[1 - by][s] & pieces[Pawn]) != 0)
        return true;
    const uint64_t straight = pieces[Rook] | pieces[Queen];
    const uint64_t diagonal = pieces[Bishop] | pieces[Queen];
    // Lines is a cheap first look that spares the slides when no such piece shares a line with the
    // square. It mixes straight and diagonal lines, so it can only rule out; the slide decides.
    return ((kTables.Lines[s] & straight) != 0 && (RookAttacks(square, occupied) & straight) != 0)
           || ((kTables.Lines[s] & diagonal) != 0 && (BishopAttacks(square, occupied) & diagonal) != 0);
}

// Lists the moves by the way the pieces go, without asking whether the own king is left in check;
// Moves, HasMove and Checks sort that out. The order of this list is the order in which the moves
// are tried, since the filters keep it.
void TSolverBoard::Candidates(TBoardMoves& moves) const
{
    moves.Count = 0;
    const uint8_t side = FSide;
    const uint8_t other = static_cast<uint8_t>(1 - side);
    const uint64_t own = FColours[side];
    const uint64_t enemy = FColours[other];
    const uint64_t occupied = own | enemy;
    const auto add = [&moves](int from, int to, uint8_t promotion, uint8_t flags) {
        moves.Moves[static_cast<size_t>(moves.Count++)] =
            TBoardMove{static_cast<uint8_t>(from), static_cast<uint8_t>(to), promotion, flags};
    };
    // A pawn reaching either end rank gives four moves in place of one, a capture keeping its flag
    // in each.
    const auto addPawn = [&](int from, int to, uint8_t flags) {
        if (to >= 56 || to < 8) {
            for (const uint8_t kind : {uint8_t{Queen}, uint8_t{Knight}, uint8_t{Rook}, uint8_t{Bishop}})
                add(from, to, kind, flags);
        } else {
            add(from, to, TBoardMove::kNoPromotion, flags);
        }
    };
    for (int kind = Rook; kind <= Pawn; ++kind) {
        // Each step of this loop, and of those like it, clears the lowest set bit, so the squares
        // come in rising order.
        for (uint64_t pieces = FPieces[side][static_cast<size_t>(kind)]; pieces != 0; pieces &= pieces - 1) {
            const int from = std::countr_zero(pieces);
            if (kind == Pawn) {
                const int step = side == kWhite ? 8 : -8;
                const int to = from + step;
                if ((occupied >> to & 1) == 0) {
                    addPawn(from, to, 0);
                    const int startRank = side == kWhite ? 1 : 6;
                    // Asked only when the square in front is free, so a double step never jumps
                    // over a piece.
                    if (from / 8 == startRank && (occupied >> (to + step) & 1) == 0)
                        add(from, to + step, TBoardMove::kNoPromotion, TBoardMove::kDoubleStep);
                }
                for (uint64_t t = kTables.Pawn[side][static_cast<size_t>(from)] & enemy; t != 0; t &= t - 1)
                    addPawn(from, std::countr_zero(t), TBoardMove::kCapture);
                continue;
            }
            for (uint64_t t = AttacksOf(side, kind, from, occupied) & ~own; t != 0; t &= t - 1) {
                const int to = std::countr_zero(t);
                add(from, to, TBoardMove::kNoPromotion, (enemy >> to & 1) != 0 ? TBoardMove::kCapture : 0);
            }
        }
    }
    // En passant, on the file the rights name, where an opposing pawn
    // stands beside one of ours with the square behind it free.
    if (FEnPassantFile != 0) {
        const int file = FEnPassantFile - 1;
        // For White and file index 4, target is 44 (e6) and passed is 36 (e5), where the black
        // pawn stands. The ordinary captures do not find this move, because its target square is
        // empty.
        const int target = (side == kWhite ? 40 : 16) + file;
        const int passed = (side == kWhite ? 32 : 24) + file;
        if ((FPieces[other][Pawn] >> passed & 1) != 0 && (occupied >> target & 1) == 0)
            for (uint64_t p = kTables.Pawn[other][static_cast<size_t>(target)] & FPieces[side][Pawn]; p != 0; p &= p - 1)
                add(std::countr_zero(p), target, TBoardMove::kNoPromotion, TBoardMove::kCapture | TBoardMove::kEnPassant);
    }
    // Castling: the right, king and rook on their first squares, the
    // squares between free, the king not in check nor crossing an attacked
    // square (where it lands, the test of legality sees).
    const int home = side == kWhite ? 0 : 56;
    if ((FCastling & (CastlingBit(side, 0) | CastlingBit(side, 1))) != 0 && (FPieces[side][King] >> (home + 4) & 1) != 0
        && !Attacked(home + 4, other)) {
        // Shifting to home + 5 and masking with 3 asks for f and g to be free.
        if ((FCastling & CastlingBit(side, 0)) != 0 && (FPieces[side][Rook] >> (home + 7) & 1) != 0
            && (occupied >> (home + 5) & 3) == 0 && !Attacked(home + 5, other))
            add(home + 4, home + 6, TBoardMove::kNoPromotion, TBoardMove::kCastling);
        // The mask 7 covers b, c and d. The b square must be free for the rook to pass, but it may
        // be attacked, as the king does not cross it.
        if ((FCastling & CastlingBit(side, 1)) != 0 && (FPieces[side][Rook] >> home & 1) != 0
            && (occupied >> (home + 1) & 7) == 0 && !Attacked(home + 3, other))
            add(home + 4, home + 2, TBoardMove::kNoPromotion, TBoardMove::kCastling);
    }
}

// The full test: plays the move on a copy and looks whether the king of the side that moved can be
// taken. It holds for every kind of move but costs a board copy, so the other overload turns to it
// only for en passant and pinned pieces.
bool TSolverBoard::Legal(const TBoardMove& move) const
{
    TSolverBoard after = *this;
    TUndo undo;
    after.Play(move, undo);
    return !after.Attacked(after.KingSquare(FSide), after.FSide);
}

// The own pieces that alone stand between their king and an opposing slider. The slides run on an
// empty board to find every slider on a line with the king, however many pieces are in the way.
uint64_t TSolverBoard::Pinned() const
{
    const int king = KingSquare(FSide);
    const uint8_t other = static_cast<uint8_t>(1 - FSide);
    const uint64_t occupied = FColours[0] | FColours[1];
    uint64_t pinned = 0;
    const uint64_t snipers = (RookAttacks(king, 0) & (FPieces[other][Rook] | FPieces[other][Queen]))
                             | (BishopAttacks(king, 0) & (FPieces[other][Bishop] | FPieces[other][Queen]));
    for (uint64_t s = snipers; s != 0; s &= s - 1) {
        const uint64_t between =
            kTables.Between[static_cast<size_t>(king)][static_cast<size_t>(std::countr_zero(s))] & occupied;
        // Exactly one piece between: the first test excludes none, where the slider gives check,
        // and the second excludes two or more. With king e1, rook e8 and a knight on e4 only bit
        // 28 is left; were the piece the opponent's, the colour mask would drop it.
        if (between != 0 && (between & (between - 1)) == 0)
            pinned |= between & FColours[FSide];
    }
    return pinned;
}

// What the quick test of legality needs, worked out once for all the moves of a position. It holds
// for this position only and must be made anew after Play or TakeBack.
TSolverBoard::TLegality TSolverBoard::Legality() const
{
    TLegality legality;
    legality.King = KingSquare(FSide);
    legality.Pinned = Pinned();
    legality.Checkers = Attackers(legality.King, static_cast<uint8_t>(1 - FSide));
    // One checker exactly. With king e1 and rook e8 the check is parried on e2 to e7 or by taking
    // on e8; a knight or an adjacent checker has nothing between and can only be taken.
    if (legality.Checkers != 0 && (legality.Checkers & (legality.Checkers - 1)) == 0) {
        const int checker = std::countr_zero(legality.Checkers);
        legality.Parries =
            legality.Checkers | kTables.Between[static_cast<size_t>(legality.King)][static_cast<size_t>(checker)];
    }
    return legality;
}

// Expects a move from Candidates. Most moves are decided by masks alone: a piece that is not
// pinned cannot expose its king, so it only has to deal with a check already there.
bool TSolverBoard::Legal(const TBoardMove& move, const TLegality& legality) const
{
    const uint8_t other = static_cast<uint8_t>(1 - FSide);
    if (move.From == legality.King) {
        // The king may not stand where it is attacked once it has left its
        // square (a slider behind it reaches on); the squares a castling
        // crosses were looked at when it was listed.
        const uint64_t occupied = (FColours[0] | FColours[1]) & ~(uint64_t{1} << legality.King);
        return !Attacked(move.To, other, occupied);
    }
    // Two pawns leave their squares at once, which can open a line that Pinned does not see. It
    // must also come before the test of Parries: a checking pawn on e5 is taken by a move to e6,
    // which is not among them.
    if ((move.Flags & TBoardMove::kEnPassant) != 0)
        return Legal(move);
    // A pinned piece can never parry a check from another piece, so in check it is out at once.
    // Otherwise it may still move along the line of the pin, which the full test finds out.
    if ((legality.Pinned >> move.From & 1) != 0)
        return legality.Checkers == 0 && Legal(move);
    // Out of a single check by taking the checker or stepping between; out
    // of a double check only the king moves.
    return legality.Checkers == 0 || (legality.Parries >> move.To & 1) != 0;
}

// Filters the list in place. The kept count never passes the reading index, so no move is
// overwritten before it has been looked at, and the order stays.
void TSolverBoard::Moves(TBoardMoves& moves) const
{
    Candidates(moves);
    const TLegality legality = Legality();
    int kept = 0;
    for (int i = 0; i < moves.Count; ++i) {
        const TBoardMove& move = moves.Moves[static_cast<size_t>(i)];
        if (Legal(move, legality))
            moves.Moves[static_cast<size_t>(kept++)] = move;
    }
    moves.Count = kept;
}

// Stops at the first legal move found. It does not tell mate from stalemate: that takes a look at
// whether the side is in check.
bool TSolverBoard::HasMove() const
{
    // The king's own steps first: after a check they mostly decide, and
    // they need no list of the other moves.
    const TLegality legality = Legality();
    const uint8_t other = static_cast<uint8_t>(1 - FSide);
    const uint64_t occupied = (FColours[0] | FColours[1]) & ~(uint64_t{1} << legality.King);
    for (uint64_t t = kTables.King[static_cast<size_t>(legality.King)] & ~FColours[FSide]; t != 0; t &= t - 1)
        if (!Attacked(std::countr_zero(t), other, occupied))
            return true;
    // Two checkers or more: only a king's move would help, and the loop above found none.
    if ((legality.Checkers & (legality.Checkers - 1)) != 0)
        return false;
    TBoardMoves moves;
    Candidates(moves);
    // Leaving out the king also leaves out castling, which loses nothing: where castling is
    // listed, the square next to the king on that side is free and not attacked, so the loop above
    // has already returned.
    for (const TBoardMove& move : moves)
        if (move.From != legality.King && Legal(move, legality))
            return true;
    return false;
}

// The legal moves that may give check, not those that surely do: some are let through on
// suspicion, so the caller still has to look for the check. The cheaper of the two tests runs
// first.
void TSolverBoard::Checks(TBoardMoves& moves) const
{
    Candidates(moves);
    const TLegality legality = Legality();
    const TCheckInfo info = CheckInfo();
    int kept = 0;
    for (int i = 0; i < moves.Count; ++i) {
        const TBoardMove& move = moves.Moves[static_cast<size_t>(i)];
        if (MayGiveCheck(move, info) && Legal(move, legality))
            moves.Moves[static_cast<size_t>(kept++)] = move;
    }
    moves.Count = kept;
}

// Looks from the opposing king outwards: for each kind, the squares from which it would give
// check, and the own pieces whose leaving may uncover a slider behind them. Like Legality, it is
// good for one position only.
TSolverBoard::TCheckInfo TSolverBoard::CheckInfo() const
{
    TCheckInfo info;
    const uint8_t other = static_cast<uint8_t>(1 - FSide);
    const int king = KingSquare(other);
    const size_t k = static_cast<size_t>(king);
    const uint64_t occupied = FColours[0] | FColours[1];
    info.Squares[Knight] = kTables.Knight[k];
    info.Squares[Bishop] = BishopAttacks(king, occupied);
    info.Squares[Rook] = RookAttacks(king, occupied);
    info.Squares[Queen] = info.Squares[Bishop] | info.Squares[Rook];
    // The table of the king's own colour gives the squares our pawns check from: for a black king
    // on e8 those are d7 and f7.
    info.Squares[Pawn] = kTables.Pawn[other][k];
    const auto& own = FPieces[FSide];
    const uint64_t snipers = (RookAttacks(king, 0) & (own[Rook] | own[Queen]))
                             | (BishopAttacks(king, 0) & (own[Bishop] | own[Queen]));
    for (uint64_t s = snipers; s != 0; s &= s - 1) {
        const uint64_t between = kTables.Between[k][static_cast<size_t>(std::countr_zero(s))] & occupied;
        if (between != 0 && (between & (between - 1)) == 0)
            info.Discoverers |= between & FColours[FSide];
    }
    return info;
}

// Must never answer no for a move that checks, while a yes too many only costs time.
bool TSolverBoard::MayGiveCheck(const TBoardMove& move, const TCheckInfo& info) const
{
    // Castling brings the rook into play and en passant empties two squares, so neither fits the
    // tables and both pass unexamined. A discoverer passes too, though it may stay on the line and
    // uncover nothing.
    if ((move.Flags & (TBoardMove::kCastling | TBoardMove::kEnPassant)) != 0 || (info.Discoverers >> move.From & 1) != 0)
        return true;
    // The squares in info were found with the moving piece still in place. That does no harm here:
    // a slider standing between its target and the king on their line would be giving check
    // already.
    if (move.Promotion == TBoardMove::kNoPromotion)
        return (info.Squares[static_cast<size_t>((FSquares[move.From] - 1) % 8)] >> move.To & 1) != 0;
    // The new piece may look back through the square the pawn left.
    const uint8_t other = static_cast<uint8_t>(1 - FSide);
    const uint64_t occupied = ((FColours[0] | FColours[1]) & ~(uint64_t{1} << move.From)) | (uint64_t{1} << move.To);
    return (AttacksOf(FSide, move.Promotion, move.To, occupied) >> KingSquare(other) & 1) != 0;
}

// The move must come from this position's list; nothing is checked here. What the move alone
// cannot restore is saved in undo before anything changes.
void TSolverBoard::Play(const TBoardMove& move, TUndo& undo)
{
    undo.Move = move;
    undo.Captured = 0;
    undo.Castling = FCastling;
    undo.EnPassantFile = FEnPassantFile;
    undo.Key = FPieceKey;
    const uint8_t side = FSide;
    const uint8_t other = static_cast<uint8_t>(1 - side);
    // Read now, because Remove clears the entry of the square the piece leaves.
    const int kind = (FSquares[move.From] - 1) % 8;
    if ((move.Flags & TBoardMove::kCastling) != 0) {
        const bool kingSide = move.To > move.From;
        Remove(side, King, move.From);
        Put(side, King, move.To);
        Remove(side, Rook, kingSide ? move.From + 3 : move.From - 4);
        Put(side, Rook, kingSide ? move.From + 1 : move.From - 1);
    } else {
        if ((move.Flags & TBoardMove::kEnPassant) != 0) {
            Remove(other, Pawn, side == kWhite ? move.To - 8 : move.To + 8);
            undo.Captured = Pawn + 1;
        } else if (move.Capture()) {
            // The captured piece goes before the mover lands, as Put needs an empty square. It is
            // saved as kind + 1, so that 0 can mean no capture.
            const int captured = (FSquares[move.To] - 1) % 8;
            Remove(other, captured, move.To);
            undo.Captured = static_cast<uint8_t>(captured + 1);
        }
        Remove(side, kind, move.From);
        Put(side, move.Promotion != TBoardMove::kNoPromotion ? move.Promotion : kind, move.To);
    }
    // Both ends count: a rook leaving h8 (63) ends the right with bit 4, and so does a capture on
    // h8. Rights already lost stay lost.
    FCastling &= static_cast<uint8_t>(~(kTables.CastlingEnds[move.From] | kTables.CastlingEnds[move.To]));
    // Lasts for one reply, since each move that is not a double step sets it back to 0. After
    // e2-e4 it is 28 % 8 + 1 = 5.
    FEnPassantFile = (move.Flags & TBoardMove::kDoubleStep) != 0 ? static_cast<uint8_t>(move.To % 8 + 1) : 0;
    FSide = other;
}

// Undoes the latest move played and no other, so moves must be taken back in the reverse order of
// play, each with its own undo.
void TSolverBoard::TakeBack(const TUndo& undo)
{
    const TBoardMove& move = undo.Move;
    FSide = static_cast<uint8_t>(1 - FSide);
    const uint8_t side = FSide;
    const uint8_t other = static_cast<uint8_t>(1 - side);
    if ((move.Flags & TBoardMove::kCastling) != 0) {
        const bool kingSide = move.To > move.From;
        Remove(side, King, move.To);
        Put(side, King, move.From);
        Remove(side, Rook, kingSide ? move.From + 1 : move.From - 1);
        Put(side, Rook, kingSide ? move.From + 3 : move.From - 4);
    } else {
        // What stands on the target is the promoted piece after a promotion, so that is what is
        // removed, and a pawn goes back in its place.
        const int landed = (FSquares[move.To] - 1) % 8;
        Remove(side, landed, move.To);
        Put(side, move.Promotion != TBoardMove::kNoPromotion ? Pawn : landed, move.From);
        // Asked before the ordinary capture, since undo.Captured is set here as well but the pawn
        // returns beside the target square, not onto it.
        if ((move.Flags & TBoardMove::kEnPassant) != 0)
            Put(other, Pawn, side == kWhite ? move.To - 8 : move.To + 8);
        else if (undo.Captured != 0)
            Put(other, undo.Captured - 1, move.To);
    }
    // Restored from the copy, because a cleared castling bit does not show whether the right was
    // there before the move.
    FCastling = undo.Castling;
    FEnPassantFile = undo.EnPassantFile;
    FPieceKey = undo.Key;
}

}  // namespace workbench
