// The position's cached facts checked against its lists: what each fact
// must say is worked out again here the plain way, square by square and
// entry by entry, and compared with what the position keeps.

#include <cstdio>
#include <cstdlib>

#include "PositionU.h"

namespace chess {

std::string TPosition::CheckConsistency() const
{
    // The lists as they stand, without writing a deferred move: the facts
    // below describe the placement before it.
    const TPieceList* lists[2] = {&FBlackPieces, &FWhitePieces};
    for (uint8_t colour : {Black, White})
        if (lists[colour]->FOwner.Position != this || lists[colour]->FColour != colour)
            return "list " + std::to_string(colour) + " belongs elsewhere";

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
        const std::vector<TPieceEntry>& items = lists[colour]->FItems;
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
    if (FCrowded != crowded)
        return "crowded squares";
    if (FOffBoard != offBoard)
        return "entries off the board";
    if (FBadKinds != badKinds)
        return "unknown kinds";

    if (IndexExact()) {
        for (uint8_t colour : {Black, White}) {
            if (FIndex[colour] != first[colour])
                return "index of colour " + std::to_string(colour);
            const std::vector<TPieceEntry>& items = lists[colour]->FItems;
            if (FGuard[colour] != (items.empty() ? -1 : SquareOf(items[0])))
                return "guard of colour " + std::to_string(colour);
        }
    }
    // The boards stand while not stale, which no change leaves them while
    // the index is inexact or a kind unknown; the counts are left to the
    // boards only while the boards stand.
    if (!FBitsStale && (!IndexExact() || badKinds != std::array<int32_t, 2>{} || FKindBits != kindBits
                        || FColourBits != colourBits))
        return "piece boards";
    if (FCountBehind && FBitsStale)
        return "counts left to stale boards";
    if (FInStep != (IndexExact() && badKinds == std::array<int32_t, 2>{} && !FBitsStale))
        return "in-step flag";

    if (FDeferred.Pending) {
        // A plain move or a capture on the square moved to, played in step
        // by the side not to move now, with its reply sure.
        const uint8_t mover = FDeferred.Colour;
        const std::vector<TPieceEntry>& own = lists[mover]->FItems;
        const std::vector<TPieceEntry>& theirs = lists[mover == White ? Black : White]->FItems;
        const uint64_t to = Bit(FDeferred.To);
        const bool toOk = FDeferred.Captured < 0
                              ? ((colourBits[Black] | colourBits[White]) & to) == 0
                              : static_cast<size_t>(FDeferred.Captured) < theirs.size()
                                    && SquareOf(theirs[static_cast<size_t>(FDeferred.Captured)]) == FDeferred.To;
        if (!FInStep || (mover != White && mover != Black) || FSideToMove == mover
            || static_cast<uint32_t>(FDeferred.Index) >= own.size() || FDeferred.To < 0 || FDeferred.To > 63
            || !toOk || FMoveSureStamp != FStamp)
            return "deferred move";
    } else if (FInStep && FViewStamp == FStamp && (FSideToMove == White || FSideToMove == Black)
               && !lists[FSideToMove]->FItems.empty()) {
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
