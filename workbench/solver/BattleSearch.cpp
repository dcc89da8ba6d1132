// SPDX-License-Identifier: GPL-3.0-or-later
#include "BattleSearch.h"

#include <array>
#include <utility>

namespace workbench {

namespace {

using chess::TMoveFields;

// The random numbers of the Zobrist keys, the same in every run: a piece of
// each colour and kind on each square, the rights, the kind of play.
struct TZobrist {
    std::array<std::array<std::array<uint64_t, 64>, 6>, 2> Pieces{};
    std::array<std::array<uint64_t, 2>, 2> Castling{};
    std::array<uint64_t, 9> EnPassant{};
    std::array<uint64_t, 4> Play{};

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
        for (auto& side : Castling)
            for (uint64_t& wing : side)
                wing = next();
        for (uint64_t& file : EnPassant)
            file = next();
        for (uint64_t& play : Play)
            play = next();
    }
};

constexpr TZobrist kZobrist;

// The deepest line: twenty moves each side, a pass and a margin.
constexpr size_t kMostPlies = 48;

uint64_t PieceKey(uint8_t colour, chess::TPieceKind kind, const chess::TSquare& square)
{
    return kZobrist.Pieces[colour][kind][static_cast<size_t>((square.Y - 1) * 8 + square.X - 1)];
}

// What the move changes in the key of the placement.
uint64_t MoveKey(uint8_t side, const TMoveFields& move)
{
    if (move.Castling)
        return PieceKey(side, chess::King, move.KingFrom) ^ PieceKey(side, chess::King, move.KingTo)
               ^ PieceKey(side, chess::Rook, move.FromSq) ^ PieceKey(side, chess::Rook, move.ToSq);
    uint64_t key = PieceKey(side, move.Kind, move.FromSq)
                   ^ PieceKey(side, move.Promotion ? move.PromotionKind : move.Kind, move.ToSq);
    if (move.Capture)
        key ^= PieceKey(static_cast<uint8_t>(1 - side), move.CapturedKind, move.CapturedSquare);
    return key;
}

}  // namespace

bool SameMove(const TMoveFields& a, const TMoveFields& b)
{
    return a.FromSq == b.FromSq && a.ToSq == b.ToSq && a.Castling == b.Castling && a.Promotion == b.Promotion
           && (!a.Promotion || a.PromotionKind == b.PromotionKind);
}

TBattleSearch::TBattleSearch(const chess::TPosition& position, const chess::TRights& rights, TPlay play,
                             TSolverTable& table, const std::atomic<bool>* stop)
    : FPosition(position), FRights(rights), FPlay(play), FTable(table), FStop(stop), FBuffers(kMostPlies),
      FKillers(kMostPlies)
{
    FUndo.reserve(kMostPlies);
    for (const chess::TPieceList* list : {&FPosition.BlackPieces(), &FPosition.WhitePieces()})
        for (const chess::TPieceEntry& piece : *list)
            FKey ^= PieceKey(list->Colour(), piece.Kind, piece.Square());
}

void TBattleSearch::Play(const TMoveFields& move)
{
    FUndo.emplace_back();
    TUndo& undo = FUndo.back();
    static_cast<TMoveFields&>(undo.Move) = move;
    undo.Rights = FRights;
    undo.Key = FKey;
    FKey ^= MoveKey(FPosition.SideToMove(), move);
    FRights = chess::RightsAfter(FRights, move);
    FPosition.DoChessMove(undo.Move);
}

void TBattleSearch::TakeBack()
{
    TUndo& undo = FUndo.back();
    FPosition.UndoChessMove(undo.Move);
    FRights = undo.Rights;
    FKey = undo.Key;
    FUndo.pop_back();
}

void TBattleSearch::Moves(std::vector<TMoveFields>& moves)
{
    moves.clear();
    chess::GenerateProblemMoves(FPosition, FRights, moves);
}

std::vector<TMoveFields>& TBattleSearch::Buffer()
{
    return FBuffers[FUndo.size()];
}

uint64_t TBattleSearch::TableKey() const
{
    uint64_t key = FKey ^ kZobrist.Play[static_cast<size_t>(FPlay)] ^ kZobrist.EnPassant[static_cast<size_t>(FRights.EnPassantFile)];
    for (size_t side = 0; side < 2; ++side)
        for (size_t wing = 0; wing < 2; ++wing)
            if (FRights.Castling[side][wing])
                key ^= kZobrist.Castling[side][wing];
    return key;
}

void TBattleSearch::OrderAttacks(std::vector<TMoveFields>& moves)
{
    // Checks first, captures among them and then the others, the move that
    // forced last at this ply before all: a stable insertion sort, as the
    // lists are short.
    const TMoveFields& killer = FKillers[FUndo.size()];
    const auto score = [&](const TMoveFields& move) {
        if (killer.Valid && SameMove(move, killer))
            return 4;
        return (chess::MayGiveCheck(FPosition, move) ? 2 : 0) + (move.Capture ? 1 : 0);
    };
    std::array<int, 256> scores{};
    const size_t count = std::min(moves.size(), scores.size());
    for (size_t i = 0; i < count; ++i)
        scores[i] = score(moves[i]);
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = i; j > 0 && scores[j - 1] < scores[j]; --j) {
            std::swap(scores[j - 1], scores[j]);
            std::swap(moves[j - 1], moves[j]);
        }
    }
}

bool TBattleSearch::DirectMateInOne()
{
    std::vector<TMoveFields>& moves = Buffer();
    Moves(moves);
    TMoveFields& killer = FKillers[FUndo.size()];
    const auto mates = [&](const TMoveFields& move) {
        if (!chess::MayGiveCheck(FPosition, move))
            return false;
        Play(move);
        const bool mated = InCheck() && !HasMove();
        TakeBack();
        return mated;
    };
    if (killer.Valid) {
        for (const TMoveFields& move : moves)
            if (SameMove(move, killer))
                if (mates(move))
                    return true;
    }
    for (const TMoveFields& move : moves) {
        if (mates(move)) {
            killer = move;
            return true;
        }
    }
    return false;
}

bool TBattleSearch::WhiteCanMate()
{
    return DirectMateInOne();
}

bool TBattleSearch::BlackMoveMates(const TMoveFields& move)
{
    if (!chess::MayGiveCheck(FPosition, move))
        return false;
    Play(move);
    const bool mated = InCheck() && !HasMove();
    TakeBack();
    return mated;
}

bool TBattleSearch::BlackCanMate()
{
    std::vector<TMoveFields>& moves = Buffer();
    Moves(moves);
    for (const TMoveFields& move : moves)
        if (BlackMoveMates(move))
            return true;
    return false;
}

bool TBattleSearch::WhiteForces(int moves)
{
    ++FNodes;
    if (Stopped())
        return false;
    if (FPlay == TPlay::Direct && moves == 1)
        return DirectMateInOne();
    const uint64_t key = TableKey();
    const TSolverTable::TBounds known = FTable.Probe(key);
    if (known.Proved != 0 && known.Proved <= moves)
        return true;
    if (moves <= known.Refuted)
        return false;
    // Whoever can mate in one must in a reflexmate: White's mate fails.
    if (FPlay == TPlay::Reflex && DirectMateInOne()) {
        if (!Stopped())
            FTable.Store(key, moves, false);
        return false;
    }
    std::vector<TMoveFields>& attacks = Buffer();
    Moves(attacks);
    OrderAttacks(attacks);
    for (const TMoveFields& attack : attacks) {
        Play(attack);
        const bool forces = WhiteMoveForces(moves);
        TakeBack();
        if (forces) {
            FKillers[FUndo.size()] = attack;
            if (!Stopped())
                FTable.Store(key, moves, true);
            return true;
        }
    }
    if (!Stopped())
        FTable.Store(key, moves, false);
    return false;
}

bool TBattleSearch::WhiteMoveForces(int moves)
{
    ++FNodes;
    std::vector<TMoveFields>& defences = Buffer();
    Moves(defences);
    if (defences.empty())
        return FPlay == TPlay::Direct && InCheck();
    if (FPlay == TPlay::Reflex) {
        for (const TMoveFields& defence : defences)
            if (BlackMoveMates(defence))
                return true;
    }
    if (moves == 1 && FPlay != TPlay::Self)
        return false;
    // The Black move that refuted last at this ply is tried first.
    TMoveFields& killer = FKillers[FUndo.size()];
    if (killer.Valid) {
        for (size_t i = 0; i < defences.size(); ++i) {
            if (SameMove(defences[i], killer)) {
                std::swap(defences[0], defences[i]);
                break;
            }
        }
    }
    for (const TMoveFields& defence : defences) {
        if (FPlay == TPlay::Self) {
            // Black's mate ends the play as White wants; at the last move
            // every reply must be one.
            if (BlackMoveMates(defence))
                continue;
            if (moves == 1) {
                killer = defence;
                return false;
            }
        }
        Play(defence);
        const bool forces = WhiteForces(moves - 1);
        TakeBack();
        if (!forces) {
            killer = defence;
            return false;
        }
    }
    return true;
}

int TBattleSearch::ForcedLength(int moves)
{
    for (int length = 1; length <= moves; ++length)
        if (WhiteForces(length))
            return length;
    return 0;
}

int TBattleSearch::MoveForcedLength(int moves)
{
    for (int length = 1; length <= moves; ++length)
        if (WhiteMoveForces(length))
            return length;
    return 0;
}

}  // namespace workbench
