// SPDX-License-Identifier: GPL-3.0-or-later
// The position's cached facts checked against its lists: what each fact
// must say is worked out again here the plain way, square by square and
// entry by entry, and compared with what the position keeps.

#include <cstdio>
#include <cstdlib>

#include "PositionU.h"

namespace chess {

std::string TPosition::CheckConsistency() const
{
    if (FBlackPieces.FColour != Black || FWhitePieces.FColour != White)
        return "list colours";
    // The board facts describe the lists without a deferred move, which the
    // lists already show: it is taken back on copies of them first.
    std::array<std::vector<TPieceEntry>, 2> lists{FBlackPieces.FItems, FWhitePieces.FItems};
    if (FDeferred.Pending) {
        const uint8_t mover = FDeferred.Colour;
        if (mover != White && mover != Black)
            return "deferred move";
        std::vector<TPieceEntry>& own = lists[mover];
        std::vector<TPieceEntry>& theirs = lists[mover == White ? Black : White];
        if (static_cast<uint32_t>(FDeferred.Index) >= own.size() || !OnBoard(FDeferred.From.X, FDeferred.From.Y)
            || FDeferred.To < 0 || FDeferred.To > 63 || SquareOf(own[static_cast<size_t>(FDeferred.Index)]) != FDeferred.To
            || FDeferred.Captured > static_cast<int32_t>(theirs.size()))
            return "deferred move";
        own[static_cast<size_t>(FDeferred.Index)].X = FDeferred.From.X;
        own[static_cast<size_t>(FDeferred.Index)].Y = FDeferred.From.Y;
        if (FDeferred.Captured >= 0)
            theirs.insert(theirs.begin() + FDeferred.Captured,
                          TPieceEntry{FDeferred.CapturedKind, (FDeferred.To & 7) + 1, (FDeferred.To >> 3) + 1});
    }

    // How many pieces stand on each square, those off the board, unknown
    // kinds, and the first entry of each colour on each square.
    std::array<int32_t, 64> count{};
    std::array<std::array<int32_t, 64>, 2> first{};
    for (auto& squares : first)
        squares.fill(-1);
    int32_t offBoard = 0;
    std::array<int32_t, 2> badKinds{};
    std::array<std::array<uint64_t, 6>, 2> kindBits{};
    std::array<uint64_t, 2> colourBits{};
    for (uint8_t colour : {Black, White}) {
        const std::vector<TPieceEntry>& items = lists[colour];
        for (size_t i = 0; i < items.size(); ++i) {
            const TPieceEntry& e = items[i];
            if (e.Kind > Pawn)
                ++badKinds[colour];
            if (!OnBoard(e.X, e.Y)) {
                ++offBoard;
                continue;
            }
            const int square = SquareOf(e);
            ++count[static_cast<size_t>(square)];
            if (first[colour][static_cast<size_t>(square)] == -1)
                first[colour][static_cast<size_t>(square)] = static_cast<int32_t>(i);
            if (e.Kind <= Pawn)
                kindBits[colour][e.Kind] |= Bit(square);
            colourBits[colour] |= Bit(square);
        }
    }
    int32_t crowded = 0;
    for (int square = 0; square < 64; ++square) {
        if (count[static_cast<size_t>(square)] >= 2)
            ++crowded;
        if (SquareCount(square) != count[static_cast<size_t>(square)])
            return "count of square " + std::to_string(square);
    }
    if (FBoard.Crowded != crowded)
        return "crowded squares";
    if (FBoard.OffBoard != offBoard)
        return "entries off the board";
    if (FBoard.BadKinds != badKinds)
        return "unknown kinds";

    if (IndexExact()) {
        for (uint8_t colour : {Black, White}) {
            if (FBoard.Index[colour] != first[colour])
                return "index of colour " + std::to_string(colour);
            const std::vector<TPieceEntry>& items = lists[colour];
            if (FBoard.Guard[colour] != (items.empty() ? -1 : SquareOf(items[0])))
                return "guard of colour " + std::to_string(colour);
        }
    }
    // The boards stand while not stale, which no change leaves them while
    // the index is inexact or a kind unknown; the counts are left to the
    // boards only while the boards stand.
    if (!FBoard.BitsStale && (!IndexExact() || badKinds != std::array<int32_t, 2>{} || FBoard.KindBits != kindBits
                        || FBoard.ColourBits != colourBits))
        return "piece boards";
    if (FBoard.CountBehind && FBoard.BitsStale)
        return "counts left to stale boards";
    if (FBoard.InStep != (IndexExact() && badKinds == std::array<int32_t, 2>{} && !FBoard.BitsStale))
        return "in-step flag";

    if (FDeferred.Pending) {
        // A plain move or a capture on the square moved to, played in step
        // by the side not to move now, with its reply sure: the square
        // moved to was empty before it or held the piece taken.
        const uint8_t mover = FDeferred.Colour;
        const uint64_t empty = ~(colourBits[Black] | colourBits[White]);
        const uint64_t taken = FDeferred.Captured < 0 ? 0 : colourBits[mover == White ? Black : White];
        if (!FBoard.InStep || FSideToMove == mover || ((empty | taken) & Bit(FDeferred.To)) == 0
            || FMoveSureStamp != FStamp)
            return "deferred move";
    } else if (FBoard.InStep && FViewStamp == FStamp && (FSideToMove == White || FSideToMove == Black)
               && !lists[FSideToMove].empty()) {
        // The guard view kept for the placement, against one worked out anew.
        const TGuardView kept = FView;
        WorkOutGuardView();
        const TGuardView fresh = FView;
        FView = kept;
        if (kept.Guard != fresh.Guard || kept.Attacked != fresh.Attacked || kept.Lines != fresh.Lines
            || kept.Parries != fresh.Parries)
            return "guard view";
    }
    if (FStamp > FLastStamp || FViewStamp > FLastStamp || FReplyStamp > FLastStamp)
        return "stamps";
    return "";
}

void TPosition::CheckedAfterChange() const
{
#ifdef BRIVANA_CHECK_POSITION
    const std::string fault = CheckConsistency();
    if (!fault.empty()) {
        std::fprintf(stderr, "position inconsistent: %s\n", fault.c_str());
        std::abort();
    }
#endif
}

}  // namespace chess
