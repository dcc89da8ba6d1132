// SPDX-License-Identifier: GPL-3.0-or-later
#include "PositionU.h"

#include <bit>

#include "BitsU.h"
#include "Error.h"
#include "LegalMovesU.h"
#include "MoveU.h"
#include "ParseStringU.h"
#include "PezziU.h"
#include "Utils.h"

namespace chess {

namespace {

[[noreturn]] void ThrowListIndex(int32_t index)
{
    throw searchcore::Error("List index out of bounds (" + std::to_string(index) + ")");
}

uint8_t OtherSide(uint8_t side)
{
    return side == White ? Black : White;
}

bool BadKind(TPieceKind kind)
{
    return kind > Pawn;
}

// Removes entry index, the ones after it moving one place down: by hand,
// as the lists are short and erase would call out for the move.
inline void ShiftDown(std::vector<TPieceEntry>& items, int32_t index)
{
    for (size_t i = static_cast<size_t>(index); i + 1 < items.size(); ++i)
        items[i] = items[i + 1];
    items.pop_back();
}

}  // namespace

TPosition::TPosition()
{
    for (auto& colour : FBoard.Index)
        colour.fill(-1);
}

// --- Square index ---------------------------------------------------------

void TPosition::CatchUpCount()
{
    if (!FBoard.CountBehind)
        return;
    const uint64_t occupied = FBoard.ColourBits[Black] | FBoard.ColourBits[White];
    for (int square = 0; square < 64; ++square)
        FBoard.Count[square] = static_cast<int32_t>((occupied >> square) & 1);
    FBoard.CountBehind = false;
}

// --- The operations that change the pieces --------------------------------
//
// Each brings every fact kept beside the lists up to date. The usual case,
// in step and staying so (the square gone to on the board and empty, every
// kind known), is done straight on the list, the index, the guard and the
// boards, the counts left to the boards; any other goes through the counts
// first, which keep track of crowded squares, pieces off the board and
// unknown kinds, and brings the index and the boards along as far as they
// can follow.

inline bool TPosition::Owns(const TPieceList& list) const
{
    return &list == &FWhitePieces || &list == &FBlackPieces;
}

inline bool TPosition::EmptyOnBoard(const TSquare& square) const
{
    return OnBoard(square.X, square.Y)
           && ((FBoard.ColourBits[Black] | FBoard.ColourBits[White]) & Bit(SquareNumber(square.X, square.Y))) == 0;
}

inline void TPosition::MovePiece(TPieceList& list, int32_t index, const TSquare& to)
{
    if (InStep() && Owns(list) && static_cast<uint32_t>(index) < list.FItems.size() && EmptyOnBoard(to))
        MoveInStep(list, index, SquareNumber(to.X, to.Y));
    else
        MovePieceGenerally(list, index, to);
}

inline void TPosition::MoveInStep(TPieceList& list, int32_t index, int to)
{
    TPieceEntry& e = list.FItems[static_cast<size_t>(index)];
    const int from = SquareOf(e);
    e.X = (to & 7) + 1;
    e.Y = (to >> 3) + 1;
    BoardFollowsMove(list.Colour(), e.Kind, index, from, to);
}

inline void TPosition::BoardFollowsMove(uint8_t colour, TPieceKind kind, int32_t index, int from, int to)
{
    FBoard.CountBehind = true;
    FBoard.Index[colour][from] = -1;
    FBoard.Index[colour][to] = index;
    const uint64_t change = Bit(from) ^ Bit(to);
    FBoard.KindBits[colour][kind] ^= change;
    FBoard.ColourBits[colour] ^= change;
    if (index == 0)
        FBoard.Guard[colour] = to;
}

inline void TPosition::RemovePiece(TPieceList& list, int32_t index)
{
    if (!(InStep() && Owns(list) && static_cast<uint32_t>(index) < list.FItems.size())) {
        RemovePieceGenerally(list, index);
        return;
    }
    const TPieceEntry e = list.FItems[static_cast<size_t>(index)];
    ShiftDown(list.FItems, index);
    BoardFollowsRemoval(list, index, SquareOf(e), e.Kind);
}

inline void TPosition::BoardFollowsRemoval(const TPieceList& list, int32_t index, int square, TPieceKind kind)
{
    FBoard.CountBehind = true;
    const uint8_t colour = list.Colour();
    FBoard.KindBits[colour][kind] &= ~Bit(square);
    FBoard.ColourBits[colour] &= ~Bit(square);
    auto& squares = FBoard.Index[colour];
    squares[square] = -1;
    // The entries after it have moved one place down, their index with them.
    const std::vector<TPieceEntry>& items = list.FItems;
    for (size_t i = static_cast<size_t>(index); i < items.size(); ++i)
        squares[SquareOf(items[i])] = static_cast<int32_t>(i);
    NoteGuard(list);
}

inline void TPosition::PutPiece(TPieceList& list, int32_t index, const TPieceEntry& entry)
{
    if (!(InStep() && Owns(list) && static_cast<uint32_t>(index) <= list.FItems.size() && !BadKind(entry.Kind)
          && EmptyOnBoard(entry.Square()))) {
        PutPieceGenerally(list, index, entry);
        return;
    }
    FBoard.CountBehind = true;
    std::vector<TPieceEntry>& items = list.FItems;
    const int square = SquareOf(entry);
    const uint8_t colour = list.Colour();
    FBoard.KindBits[colour][entry.Kind] |= Bit(square);
    FBoard.ColourBits[colour] |= Bit(square);
    auto& squares = FBoard.Index[colour];
    // The entries from index on move one place up, their index with them.
    items.emplace_back();
    for (size_t i = items.size() - 1; i > static_cast<size_t>(index); --i) {
        items[i] = items[i - 1];
        squares[SquareOf(items[i])] = static_cast<int32_t>(i);
    }
    items[static_cast<size_t>(index)] = entry;
    squares[square] = index;
    NoteGuard(list);
}

inline void TPosition::ChangeKind(TPieceList& list, int32_t index, TPieceKind kind)
{
    if (!(InStep() && Owns(list) && static_cast<uint32_t>(index) < list.FItems.size() && !BadKind(kind))) {
        ChangeKindGenerally(list, index, kind);
        return;
    }
    TPieceEntry& e = list.FItems[static_cast<size_t>(index)];
    const uint64_t bit = Bit(SquareOf(e));
    FBoard.KindBits[list.Colour()][e.Kind] &= ~bit;
    FBoard.KindBits[list.Colour()][kind] |= bit;
    e.Kind = kind;
}

// The general halves: the counts first, then the index and the boards where
// they stay exact, else marked for rebuilding.

void TPosition::GridAdd(int32_t x, int32_t y)
{
    CatchUpCount();
    if (OnBoard(x, y)) {
        if (++FBoard.Count[SquareNumber(x, y)] == 2)
            ++FBoard.Crowded;
    } else {
        ++FBoard.OffBoard;
    }
    NoteStep();
}

void TPosition::GridRemove(int32_t x, int32_t y)
{
    CatchUpCount();
    if (OnBoard(x, y)) {
        if (FBoard.Count[SquareNumber(x, y)]-- == 2)
            --FBoard.Crowded;
    } else {
        --FBoard.OffBoard;
    }
    NoteStep();
}

void TPosition::RebuildIndex()
{
    for (auto& colour : FBoard.Index)
        colour.fill(-1);
    for (const TPieceList* list : {&FBlackPieces, &FWhitePieces}) {
        // Backwards, so that the first entry on a square is the one kept.
        for (int32_t i = list->Count() - 1; i >= 0; --i) {
            const TPieceEntry& e = (*list)[i];
            if (OnBoard(e.X, e.Y))
                FBoard.Index[list->Colour()][SquareNumber(e.X, e.Y)] = i;
        }
    }
}

void TPosition::MovePieceGenerally(TPieceList& list, int32_t index, const TSquare& to)
{
    TPieceEntry& e = Entry(list, index);
    const bool wasExact = IndexExact();
    GridRemove(e.X, e.Y);
    GridAdd(to.X, to.Y);
    if (wasExact && IndexExact()) {
        if (!BadKind(e.Kind)) {
            BitsRemove(ColourOf(list), e.Kind, e.X, e.Y);
            BitsAdd(ColourOf(list), e.Kind, to.X, to.Y);
        } else {
            MarkBitsStale();
        }
        auto& squares = FBoard.Index[ColourOf(list)];
        squares[SquareNumber(e.X, e.Y)] = -1;
        squares[SquareNumber(to.X, to.Y)] = index;
        e.X = to.X;
        e.Y = to.Y;
        NoteGuard(list);
        return;
    }
    MarkBitsStale();
    e.X = to.X;
    e.Y = to.Y;
    if (IndexExact())
        RebuildIndex();
    NoteGuard(list);
}

void TPosition::PutPieceGenerally(TPieceList& list, int32_t index, const TPieceEntry& entry)
{
    if (index < 0 || index > list.Count())
        ThrowListIndex(index);
    const uint8_t colour = ColourOf(list);
    const bool wasExact = IndexExact();
    list.FItems.insert(list.FItems.begin() + index, entry);
    CountKind(colour, entry.Kind, 1);
    GridAdd(entry.X, entry.Y);
    if (wasExact && IndexExact() && !BadKind(entry.Kind))
        BitsAdd(colour, entry.Kind, entry.X, entry.Y);
    else
        MarkBitsStale();
    if (wasExact && IndexExact()) {
        // The entries from index on have moved one place up.
        auto& squares = FBoard.Index[colour];
        for (int32_t i = index; i < list.Count(); ++i)
            squares[SquareNumber(list[i].X, list[i].Y)] = i;
    } else if (IndexExact()) {
        RebuildIndex();
    }
    NoteGuard(list);
}

void TPosition::RemovePieceGenerally(TPieceList& list, int32_t index)
{
    if (index < 0 || index >= list.Count())
        ThrowListIndex(index);
    const uint8_t colour = ColourOf(list);
    const bool wasExact = IndexExact();
    const TPieceEntry e = list[index];
    CountKind(colour, e.Kind, -1);
    GridRemove(e.X, e.Y);
    list.FItems.erase(list.FItems.begin() + index);
    if (wasExact && !BadKind(e.Kind))
        BitsRemove(colour, e.Kind, e.X, e.Y);
    else
        MarkBitsStale();
    if (wasExact) {
        // Removing a piece cannot spoil an exact index.
        auto& squares = FBoard.Index[colour];
        squares[SquareNumber(e.X, e.Y)] = -1;
        for (int32_t i = index; i < list.Count(); ++i)
            squares[SquareNumber(list[i].X, list[i].Y)] = i;
    } else if (IndexExact()) {
        RebuildIndex();
    }
    NoteGuard(list);
}

void TPosition::BitsAdd(uint8_t colour, TPieceKind kind, int32_t x, int32_t y)
{
    const uint64_t bit = Bit(SquareNumber(x, y));
    FBoard.KindBits[colour][kind] |= bit;
    FBoard.ColourBits[colour] |= bit;
}

void TPosition::BitsRemove(uint8_t colour, TPieceKind kind, int32_t x, int32_t y)
{
    const uint64_t bit = Bit(SquareNumber(x, y));
    FBoard.KindBits[colour][kind] &= ~bit;
    FBoard.ColourBits[colour] &= ~bit;
}

void TPosition::RebuildBits()
{
    FBoard.KindBits = {};
    FBoard.ColourBits = {};
    for (const TPieceList* list : {&FBlackPieces, &FWhitePieces})
        for (const TPieceEntry& e : *list)
            BitsAdd(list->Colour(), e.Kind, e.X, e.Y);
    FBoard.BitsStale = false;
    NoteStep();
}

int32_t TPosition::ScanIndexAt(const TPieceList& list, const TSquare& square) const
{
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list[i].X == square.X && list[i].Y == square.Y)
            return i;
    return -1;
}

bool TPosition::ScanOccupied(const TSquare& square) const
{
    return ScanIndexAt(FBlackPieces, square) != -1 || ScanIndexAt(FWhitePieces, square) != -1;
}

uint8_t TPosition::ColourOf(const TPieceList& list) const
{
    if (&list == &FWhitePieces)
        return White;
    if (&list == &FBlackPieces)
        return Black;
    throw searchcore::Error("piece list of another position");
}

TPieceEntry& TPosition::Entry(TPieceList& list, int32_t index)
{
    ColourOf(list);
    if (index < 0 || index >= list.Count())
        ThrowListIndex(index);
    return list.FItems[static_cast<size_t>(index)];
}

const TPieceEntry& TPosition::Entry(const TPieceList& list, int32_t index) const
{
    if (index < 0 || index >= list.Count())
        ThrowListIndex(index);
    return list[index];
}

// --- Pieces ------------------------------------------------------------

void TPosition::SideLists(uint8_t side, TPieceList*& own, TPieceList*& opponent)
{
    if (side == White) {
        own = &FWhitePieces;
        opponent = &FBlackPieces;
    } else {
        own = &FBlackPieces;
        opponent = &FWhitePieces;
    }
}

void TPosition::SideLists(uint8_t side, const TPieceList*& own, const TPieceList*& opponent) const
{
    if (side == White) {
        own = &FWhitePieces;
        opponent = &FBlackPieces;
    } else {
        own = &FBlackPieces;
        opponent = &FWhitePieces;
    }
}

void TPosition::GetPiece(const TPieceList& list, int32_t index, TPieceKind& kind, TSquare& square) const
{
    const TPieceEntry& e = Entry(list, index);
    kind = e.Kind;
    square = {e.X, e.Y};
}

void TPosition::SetSquare(TPieceList& list, int32_t index, const TSquare& square)
{
    NewState();
    MovePiece(list, index, square);
}

void TPosition::SetKind(TPieceList& list, int32_t index, TPieceKind kind)
{
    NewState();
    ChangeKind(list, index, kind);
}

void TPosition::ChangeKindGenerally(TPieceList& list, int32_t index, TPieceKind kind)
{
    CatchUpCount();
    TPieceEntry& e = Entry(list, index);
    const uint8_t colour = ColourOf(list);
    CountKind(colour, e.Kind, -1);
    CountKind(colour, kind, 1);
    if (IndexExact() && !BadKind(e.Kind) && !BadKind(kind)) {
        BitsRemove(colour, e.Kind, e.X, e.Y);
        BitsAdd(colour, kind, e.X, e.Y);
    } else {
        MarkBitsStale();
    }
    e.Kind = kind;
}

void TPosition::CountKind(uint8_t colour, TPieceKind kind, int32_t change)
{
    if (BadKind(kind))
        FBoard.BadKinds[colour] += change;
    NoteStep();
}

void TPosition::InsertPiece(TPieceList& list, int32_t index, TPieceKind kind, const TSquare& square)
{
    if (index == -1)
        return;
    NewState();
    PutPiece(list, index, TPieceEntry{kind, square.X, square.Y});
}

void TPosition::DeletePiece(TPieceList& list, int32_t index)
{
    if (index == -1)
        return;
    NewState();
    RemovePiece(list, index);
}

void TPosition::FreePieces()
{
    NewState();
    FBlackPieces.FItems.clear();
    FWhitePieces.FItems.clear();
    FBoard.Count.fill(0);
    FBoard.CountBehind = false;
    FBoard.Crowded = 0;
    FBoard.OffBoard = 0;
    FBoard.BadKinds = {};
    for (auto& colour : FBoard.Index)
        colour.fill(-1);
    FBoard.KindBits = {};
    FBoard.ColourBits = {};
    FBoard.BitsStale = false;
    FBoard.Guard = {-1, -1};
    NoteStep();
}

// --- Board string ------------------------------------------------------

void TPosition::SetFromString(const std::string& sideText, const std::string& boardText)
{
    if (!ParseSide(sideText) || !ParseBoard(boardText))
        throw searchcore::Error("cannot initialize position: wrong string");
}

bool TPosition::ParseSide(const std::string& text)
{
    if (text.empty())
        return false;
    if (text[0] == 'b') {
        FSideToMove = White;
        NewState();
        return true;
    }
    if (text[0] == 'n') {
        FSideToMove = Black;
        NewState();
        return true;
    }
    return false;
}

bool TPosition::ParseBoard(const std::string& text)
{
    NewState();
    bool stored = false;
    for (const std::string& field : searchcore::ParseString(text, ',')) {
        TPieceKind kind;
        uint8_t colour;
        int32_t file;
        int32_t rank;
        if (field.size() != 3 || !LetterToPiece(field[0], kind, colour) || !FileFromChar(field[1], file)
            || !RankFromChar(field[2], rank))
            continue;
        TPieceList& list = colour == White ? FWhitePieces : FBlackPieces;
        // A king always goes in front; any other piece at the end.
        PutPiece(list, kind == King ? 0 : list.Count(), TPieceEntry{kind, file, rank});
        stored = true;
    }
    return stored;
}

std::string TPosition::ToString() const
{
    std::string text;
    text.reserve(4 * static_cast<size_t>(FBlackPieces.Count() + FWhitePieces.Count()));
    for (const TPieceList* list : {&FBlackPieces, &FWhitePieces}) {
        for (const TPieceEntry& e : *list) {
            if (!text.empty())
                text += ',';
            text += PieceLetter(e.Kind, list->Colour());
            text += FileToChar(e.X);
            text += RankToChar(e.Y);
        }
    }
    return text;
}

// --- Validity and the search's operations --------------------------------

bool TPosition::IsValid() const
{
    if (FSideToMove != Black && FSideToMove != White)
        return false;
    for (const TPieceList* list : {&FBlackPieces, &FWhitePieces}) {
        if (list->Empty() || (*list)[0].Kind != King || list->Count() > 16)
            return false;
        for (int32_t i = 0; i < list->Count(); ++i) {
            const TPieceEntry& e = (*list)[i];
            if (e.Kind > Pawn || !OnBoard(e.X, e.Y) || (e.Kind == King && i != 0))
                return false;
        }
    }
    std::array<bool, 64> marked{};
    for (const TPieceList* list : {&FBlackPieces, &FWhitePieces}) {
        for (const TPieceEntry& e : *list) {
            bool& flag = marked[static_cast<size_t>(SquareNumber(e.X, e.Y))];
            if (flag)
                return false;
            flag = true;
        }
    }
    return true;
}

std::unique_ptr<searchcore::TAbstractMove> TPosition::NewMove() const
{
    return std::make_unique<TMove>();
}

void TPosition::DoMove(const searchcore::TAbstractMove& move)
{
    DoChessMove(static_cast<const TMove&>(move));
}

void TPosition::UndoMove(const searchcore::TAbstractMove& move)
{
    UndoChessMove(static_cast<const TMove&>(move));
}

void TPosition::DoChessMove(const TMove& move)
{
    if (FDeferred.Pending)
        WriteDeferredMove();
    const uint64_t before = FStamp;
    // A new stamp before anything changes, so that a move that fails half
    // way leaves no stamp standing for a placement it has changed.
    FStamp = ++FLastStamp;
    const bool plain = DoPlainInStep(move, before);
    if (!plain)
        DoOtherMove(move, before);
    FSideToMove = FSideToMove == White ? Black : White;
    TPly& ply = FPlies.Top();
    ply.Stamp = before;
    ply.From = move.FromSq;
    ply.To = move.ToSq;
    ply.Index = move.Index;
    ply.Plain = plain;
    FPlies.Push();
    CheckedAfterChange();
}

inline bool TPosition::TPly::Matches(const TMove& move) const
{
    return From == move.FromSq && To == move.ToSq && Index == move.Index;
}

inline TPosition::TReply TPosition::ReplyAfter(uint64_t before, const TPieceEntry& piece, int to)
{
    if (FReplyStamp != before)
        WorkOutReplyView(before);
    const uint64_t target = Bit(to);
    const uint64_t from = Bit(SquareOf(piece));
    if (((FReply.Checks[piece.Kind] & target) | (FReply.Uncovering & from)) == 0)
        return (FReply.SureMovers & ~target) != 0 ? TReply::Sure : TReply::Unknown;
    // Attacking the guard from its square, it is the only attacker.
    return FReply.Usable && (FReply.Uncovering & from) == 0 ? TReply::Check : TReply::Unknown;
}

inline bool TPosition::DeferIfSure(TReply reply, TPieceList& own, int32_t index, const TSquare& to,
                                   TPieceList& opponent, int32_t captured)
{
    if (reply != TReply::Sure)
        return false;
    TPieceEntry& e = own.FItems[static_cast<size_t>(index)];
    FDeferred.Pending = true;
    FDeferred.Colour = own.Colour();
    FDeferred.Index = index;
    FDeferred.From = e.Square();
    FDeferred.To = SquareNumber(to.X, to.Y);
    FDeferred.Captured = captured;
    if (captured >= 0) {
        FDeferred.CapturedKind = opponent.FItems[static_cast<size_t>(captured)].Kind;
        ShiftDown(opponent.FItems, captured);
    }
    e.X = to.X;
    e.Y = to.Y;
    FMoveSureStamp = FStamp;
    return true;
}

inline void TPosition::DropDeferredMove()
{
    FDeferred.Pending = false;
    TPieceList& own = FDeferred.Colour == White ? FWhitePieces : FBlackPieces;
    TPieceEntry& e = own.FItems[static_cast<size_t>(FDeferred.Index)];
    e.X = FDeferred.From.X;
    e.Y = FDeferred.From.Y;
    if (FDeferred.Captured >= 0)
        PutBackDeferredCapture();
}

void TPosition::PutBackDeferredCapture()
{
    // The list keeps its room: the entries from the captured one's index
    // on move one place up.
    std::vector<TPieceEntry>& theirs = (FDeferred.Colour == White ? FBlackPieces : FWhitePieces).FItems;
    theirs.emplace_back();
    for (size_t i = theirs.size() - 1; i > static_cast<size_t>(FDeferred.Captured); --i)
        theirs[i] = theirs[i - 1];
    theirs[static_cast<size_t>(FDeferred.Captured)] =
        TPieceEntry{FDeferred.CapturedKind, (FDeferred.To & 7) + 1, (FDeferred.To >> 3) + 1};
}

inline void TPosition::NoteCheck(TReply reply, int to)
{
    if (reply == TReply::Check) {
        const TAttackTables& t = AttackTables();
        FView = {FReply.Guard, true, t.lines[FReply.Guard], Bit(to) | t.between[FReply.Guard][to]};
        FViewStamp = FStamp;
    }
}

void TPosition::WorkOutReplyView(uint64_t stamp)
{
    FReplyStamp = stamp;
    FReply.Usable = false;
    FReply.SureMovers = 0;
    if (FSideToMove != White && FSideToMove != Black)
        return;
    const uint8_t side = FSideToMove;
    const uint8_t opponent = OtherSide(side);
    const int guard = FBoard.Guard[opponent];
    const uint64_t occupied = FBoard.ColourBits[Black] | FBoard.ColourBits[White];
    if (guard < 0 || BitsAttackers(side, guard, occupied) != 0)
        return;
    const TAttackTables& t = AttackTables();
    const auto& kinds = FBoard.KindBits[side];
    TReplyView& r = FReply;
    r.Usable = true;
    r.Guard = guard;
    r.Checks[Knight] = t.knight[guard];
    r.Checks[King] = t.king[guard];
    r.Checks[Pawn] = t.pawnFrom[side][guard];
    r.Checks[Rook] = StraightReach(t, guard, occupied);
    r.Checks[Bishop] = DiagonalReach(t, guard, occupied);
    r.Checks[Queen] = r.Checks[Rook] | r.Checks[Bishop];
    r.Uncovering = 0;
    ForEachPin(t, guard, kinds[Rook] | kinds[Queen], kinds[Bishop] | kinds[Queen], FBoard.ColourBits[side],
               FBoard.ColourBits[opponent], [&r](int shield, uint64_t) { r.Uncovering |= Bit(shield); });
    ForEachPieceWithAStep(opponent, ~(t.lines[guard] | Bit(guard)), [&r](int square) {
        r.SureMovers |= Bit(square);
        return false;
    });
}

void TPosition::DoOtherMove(const TMove& move, uint64_t before)
{
    TPieceList* own;
    TPieceList* opponent;
    SideLists(FSideToMove, own, opponent);
    Entry(*own, move.Index);  // checks the index before anything changes
    const TReply reply = ReplyAfterOtherMove(move, *own, *opponent, before);
    const int to = SquareNumber(move.ToSq.X, move.ToSq.Y);
    if (DeferIfSure(reply, *own, move.Index, move.ToSq, *opponent, move.Capture ? move.CapturedIndex : -1))
        return;
    // The captured piece leaves first, so that no square ever holds two
    // pieces in between; the lists end up as removing it last would leave them.
    if (move.Capture)
        RemovePiece(*opponent, move.CapturedIndex);
    MovePiece(*own, move.Index, move.ToSq);
    if (move.Castling)
        MovePiece(*own, 0, move.KingTo);
    else if (move.Promotion)
        ChangeKind(*own, move.Index, move.PromotionKind);
    NoteCheck(reply, to);
}

TPosition::TReply TPosition::ReplyAfterOtherMove(const TMove& move, const TPieceList& own,
                                                 const TPieceList& opponent, uint64_t before)
{
    // Castlings, promotions and captures en passant change more than one
    // square's line to the opposing guard: those are left to the guard view.
    if (!InStep() || move.Castling || move.Promotion || !OnBoard(move.ToSq.X, move.ToSq.Y))
        return TReply::Unknown;
    const int to = SquareNumber(move.ToSq.X, move.ToSq.Y);
    if (move.Capture) {
        if (static_cast<uint32_t>(move.CapturedIndex) >= opponent.FItems.size()
            || SquareOf(opponent.FItems[static_cast<size_t>(move.CapturedIndex)]) != to)
            return TReply::Unknown;
    } else if (((FBoard.ColourBits[Black] | FBoard.ColourBits[White]) & Bit(to)) != 0) {
        return TReply::Unknown;
    }
    return ReplyAfter(before, own.FItems[static_cast<size_t>(move.Index)], to);
}

void TPosition::UndoChessMove(const TMove& move)
{
    // Taking back the last move played restores the placement from before
    // it, and so its stamp; anything else is a placement of its own.
    const bool last = FPlies.Depth() != 0 && FPlies.Below().Matches(move);
    FSideToMove = FSideToMove == White ? Black : White;
    if (last && FDeferred.Pending && DeferredIs(move)) {
        // Never written into the board facts: only the lists go back.
        DropDeferredMove();
    } else {
        if (FDeferred.Pending)
            WriteDeferredMove();
        if (last && FPlies.Below().Plain && !(move.Capture | move.Castling | move.Promotion) && InStep()) {
            // The placement is the one the move left, the piece on its
            // square and the square it came from empty.
            MoveInStep(FSideToMove == White ? FWhitePieces : FBlackPieces, move.Index,
                       SquareNumber(move.FromSq.X, move.FromSq.Y));
        } else {
            FStamp = ++FLastStamp;
            UndoOtherMove(move);
        }
    }
    if (last) {
        FPlies.Pop();
        FStamp = FPlies.Top().Stamp;
    } else {
        FPlies.Clear();
    }
    CheckedAfterChange();
}

void TPosition::UndoOtherMove(const TMove& move)
{
    TPieceList* own;
    TPieceList* opponent;
    SideLists(FSideToMove, own, opponent);
    // The moving piece goes back first, then the captured one returns to
    // its old index (the reverse of DoChessMove's order).
    MovePiece(*own, move.Index, move.FromSq);
    if (move.Castling)
        MovePiece(*own, 0, move.KingFrom);
    else if (move.Promotion)
        ChangeKind(*own, move.Index, Pawn);
    if (move.Capture)
        PutPiece(*opponent, move.CapturedIndex,
                 TPieceEntry{move.CapturedKind, move.CapturedSquare.X, move.CapturedSquare.Y});
}

// --- Moves played in step ------------------------------------------------

// A plain move (no capture, castling or promotion) in step: the piece goes
// to an empty square of the board.
bool TPosition::DoPlainInStep(const TMove& move, uint64_t before)
{
    TPieceList& own = FSideToMove == White ? FWhitePieces : FBlackPieces;
    if ((move.Capture | move.Castling | move.Promotion) || !InStep()
        || static_cast<uint32_t>(move.Index) >= own.FItems.size() || !OnBoard(move.ToSq.X, move.ToSq.Y))
        return false;
    const int to = SquareNumber(move.ToSq.X, move.ToSq.Y);
    if (((FBoard.ColourBits[Black] | FBoard.ColourBits[White]) & Bit(to)) != 0)
        return false;
    const TReply reply = ReplyAfter(before, own.FItems[static_cast<size_t>(move.Index)], to);
    if (DeferIfSure(reply, own, move.Index, move.ToSq, FSideToMove == White ? FBlackPieces : FWhitePieces, -1))
        return true;
    MoveInStep(own, move.Index, to);
    NoteCheck(reply, to);
    return true;
}

void TPosition::WriteDeferredMove()
{
    FDeferred.Pending = false;
    const TPieceList& own = FDeferred.Colour == White ? FWhitePieces : FBlackPieces;
    if (FDeferred.Captured >= 0)
        BoardFollowsRemoval(FDeferred.Colour == White ? FBlackPieces : FWhitePieces, FDeferred.Captured, FDeferred.To,
                            FDeferred.CapturedKind);
    BoardFollowsMove(FDeferred.Colour, own.FItems[static_cast<size_t>(FDeferred.Index)].Kind, FDeferred.Index,
                     SquareNumber(FDeferred.From.X, FDeferred.From.Y), FDeferred.To);
    CheckedAfterChange();
}

bool TPosition::DeferredIs(const TMove& move) const
{
    if (move.Castling || move.Promotion || move.Capture != (FDeferred.Captured >= 0))
        return false;
    if (!move.Capture)
        return true;
    return move.CapturedIndex == FDeferred.Captured && move.CapturedSquare == move.ToSq
           && move.CapturedKind == FDeferred.CapturedKind;
}

[[gnu::flatten]] bool TPosition::IsTerminal(int32_t& value)
{
    // The cheapest answer first: the move that led here may have known it.
    // Otherwise, most often the guard is not attacked and a piece off its
    // lines can move.
    if (FMoveSureStamp == FStamp)
        return false;
    const bool quick = QuickRulesApply() && !(FSideToMove == White ? FWhitePieces : FBlackPieces).FItems.empty();
    if (quick) {
        const TGuardView& view = GuardView();
        if (!view.Attacked && FreePieceMoves(~(view.Lines | Bit(view.Guard))))
            return false;
    }
    return IsTerminalOtherwise(quick, value);
}

bool TPosition::IsTerminalOtherwise(bool quick, int32_t& value)
{
    // A move seen at a glance, then the legal moves of the pieces up to the
    // first that has any, and where the boards do not apply the first legal
    // move by the plain rules.
    if (quick) {
        uint64_t unsettled = 0;
        if (QuickMoveSeen(&unsettled) || HasLegalMove(*this, FFirstMoves, unsettled))
            return false;
        value = GuardView().Attacked ? 1 : 0;
        return true;
    }
    TMove move;
    if (move.FindLegal(*this, 0, 0))
        return false;
    value = GivesCheck(OtherSide(FSideToMove)) ? 1 : 0;
    return true;
}

const std::vector<TMoveFields>* TPosition::LegalMoves()
{
    if (!QuickRulesApply() || (FSideToMove == White ? FWhitePieces : FBlackPieces).FItems.empty())
        return nullptr;
    TPly& ply = FPlies.Top();
    if (ply.LegalStamp != FStamp) {
        ply.Legal.clear();
        GenerateLegalMoves(*this, ply.Legal);
        ply.LegalStamp = FStamp;
    }
    return &ply.Legal;
}

int32_t TPosition::Evaluate()
{
    return 0;
}

bool TPosition::IsWinValue(int32_t value) const
{
    return value == 1;
}

// --- Check and attacks -------------------------------------------------

bool TPosition::GivesCheck(uint8_t side) const
{
    const TPieceList* own;
    const TPieceList* opponent;
    SideLists(side, own, opponent);
    TPieceKind kind;
    TSquare kingSquare;
    GetPiece(*opponent, 0, kind, kingSquare);
    return AttacksSquare(side, *own, kingSquare);
}

bool TPosition::AttacksSquare(uint8_t side, const TPieceList& list, const TSquare& square) const
{
    const TBoardFacts& board = Board();
    // The entries in list order; the first hit ends it.
    // While the index is exact and every kind is known, looking outwards
    // from the square gives the same answer faster.
    const bool ownList = &list == &FWhitePieces || &list == &FBlackPieces;
    if (ownList && IndexExact() && OnBoard(square.X, square.Y) && board.BadKinds[list.Colour()] == 0)
        return AttacksFromIndex(side, list.Colour(), square.X, square.Y);
    for (const TPieceEntry& e : list)
        if (PieceAttacks(side, *this, e.Kind, TSquare{e.X, e.Y}, square))
            return true;
    return false;
}

bool TPosition::QuickRulesApplyOtherwise()
{
    if ((FSideToMove != White && FSideToMove != Black) || !IndexExact() || FBoard.BadKinds[Black] != 0
        || FBoard.BadKinds[White] != 0)
        return false;
    if (FBoard.BitsStale)
        RebuildBits();
    return true;
}

void TPosition::WorkOutGuardView() const
{
    const TAttackTables& t = AttackTables();
    const TBoardFacts& board = Board();
    TGuardView view;
    view.Guard = board.Guard[FSideToMove];
    const uint64_t occupied = board.ColourBits[Black] | board.ColourBits[White];
    const uint64_t attackers = BitsAttackers(OtherSide(FSideToMove), view.Guard, occupied);
    view.Attacked = attackers != 0;
    view.Lines = t.lines[view.Guard];
    if (view.Attacked && (attackers & (attackers - 1)) == 0)
        view.Parries = attackers | t.between[view.Guard][std::countr_zero(attackers)];
    FView = view;
    FViewStamp = FStamp;
}

uint64_t TPosition::BitsAttackers(uint8_t colour, int square, uint64_t occupied) const
{
    const TAttackTables& t = AttackTables();
    const auto& kinds = FBoard.KindBits[colour];
    uint64_t attackers = (t.knight[square] & kinds[Knight]) | (t.king[square] & kinds[King])
                         | (t.pawnFrom[colour][square] & kinds[Pawn]);
    const uint64_t straight = (kinds[Rook] | kinds[Queen]) & occupied;
    const uint64_t diagonal = (kinds[Bishop] | kinds[Queen]) & occupied;
    return attackers | SlidersReaching(t, square, straight, diagonal, occupied);
}

bool TPosition::QuickMoveSeen(uint64_t* unsettled) const
{
    const TPieceList& own = FSideToMove == White ? FWhitePieces : FBlackPieces;
    const uint64_t mine = Board().ColourBits[FSideToMove];
    if (unsettled)
        *unsettled = mine;
    if (own.Empty())
        return false;
    const TGuardView& view = GuardView();
    // A piece off the guard's lines cannot uncover an attack on it by
    // leaving. With the guard not attacked, any move it has is legal; with
    // the guard attacked by one piece, any move that takes the attacker or
    // steps in between.
    if (view.Attacked && view.Parries == 0)
        return false;
    const uint64_t offLines = ~(view.Lines | Bit(view.Guard));
    if (view.Attacked ? FreePieceParries(offLines, view.Parries) : FreePieceMoves(offLines))
        return true;
    // On the guard's lines, a piece is as free unless it alone stands between
    // the guard and an opposing rook, bishop or queen.
    const TAttackTables& t = AttackTables();
    const uint8_t opponent = OtherSide(FSideToMove);
    const auto& kinds = FBoard.KindBits[opponent];
    uint64_t onLines = view.Lines & mine;
    ForEachPin(t, view.Guard, kinds[Rook] | kinds[Queen], kinds[Bishop] | kinds[Queen], mine, FBoard.ColourBits[opponent],
               [&onLines](int shield, uint64_t) { onLines &= ~Bit(shield); });
    if (onLines != 0 && (view.Attacked ? FreePieceParries(onLines, view.Parries) : FreePieceMoves(onLines)))
        return true;
    // A king as the guard moves by its steps alone (a castling is the rook's
    // move), and is judged by them.
    uint64_t guard = Bit(view.Guard);
    if ((FBoard.KindBits[FSideToMove][King] & guard) != 0) {
        if (GuardCanStep(view.Guard))
            return true;
        guard = 0;
    }
    // Judged and found without a move: the pieces other than the guard, but
    // for the pinned ones and the pawns (captures en passant). A rook that
    // could castle was judged too: the squares up to its king are empty, and
    // nothing can pin it along its rank.
    if (unsettled)
        *unsettled = guard | (view.Lines & mine & ~onLines) | FBoard.KindBits[FSideToMove][Pawn];
    return false;
}

bool TPosition::GuardCanStep(int guard) const
{
    const TAttackTables& t = AttackTables();
    const uint8_t opponent = OtherSide(FSideToMove);
    const uint64_t theirs = FBoard.ColourBits[opponent];
    const uint64_t left = (FBoard.ColourBits[FSideToMove] | theirs) & ~Bit(guard);
    for (uint64_t rest = t.king[guard] & ~FBoard.ColourBits[FSideToMove]; rest != 0; rest &= rest - 1) {
        const int square = std::countr_zero(rest);
        if (!BoardsAttack(opponent, square, left | Bit(square), theirs & Bit(square)))
            return true;
    }
    return false;
}

template <class Found>
inline bool TPosition::ForEachPieceWithAStep(uint8_t side, uint64_t among, Found found) const
{
    const TAttackTables& t = AttackTables();
    const auto& kinds = FBoard.KindBits[side];
    const uint64_t mine = FBoard.ColourBits[side];
    for (uint64_t rest = kinds[Knight] & among; rest != 0; rest &= rest - 1)
        if ((t.knight[std::countr_zero(rest)] & ~mine) != 0 && found(std::countr_zero(rest)))
            return true;
    for (uint64_t rest = kinds[King] & among; rest != 0; rest &= rest - 1)
        if ((t.king[std::countr_zero(rest)] & ~mine) != 0 && found(std::countr_zero(rest)))
            return true;
    // A slider that can make its first step can move.
    for (uint64_t rest = (kinds[Rook] | kinds[Queen]) & among; rest != 0; rest &= rest - 1) {
        const int square = std::countr_zero(rest);
        if ((t.king[square] & t.straightLines[square] & ~mine) != 0 && found(square))
            return true;
    }
    for (uint64_t rest = (kinds[Bishop] | kinds[Queen]) & among; rest != 0; rest &= rest - 1) {
        const int square = std::countr_zero(rest);
        if ((t.king[square] & t.diagonalLines[square] & ~mine) != 0 && found(square))
            return true;
    }
    return false;
}

inline bool TPosition::FreePieceMoves(uint64_t free) const
{
    const uint8_t side = FSideToMove;
    if (ForEachPieceWithAStep(side, free, [](int) { return true; }))
        return true;
    const TAttackTables& t = AttackTables();
    const uint64_t mine = FBoard.ColourBits[side];
    const uint64_t theirs = FBoard.ColourBits[OtherSide(side)];
    // A pawn's step forward, or the taking of an opposing piece.
    const uint64_t pawns = FBoard.KindBits[side][Pawn] & free;
    if (((side == White ? pawns << 8 : pawns >> 8) & ~(mine | theirs)) != 0)
        return true;
    for (uint64_t rest = pawns; rest != 0; rest &= rest - 1)
        if ((t.pawnFrom[OtherSide(side)][std::countr_zero(rest)] & theirs) != 0)
            return true;
    return false;
}

bool TPosition::FreePieceParries(uint64_t free, uint64_t parries) const
{
    // The parrying squares are the attacker's and empty ones between it and
    // the guard; the pieces are looked at one by one, as they are few.
    const TAttackTables& t = AttackTables();
    const uint8_t side = FSideToMove;
    const auto& kinds = FBoard.KindBits[side];
    const uint64_t theirs = FBoard.ColourBits[OtherSide(side)];
    const uint64_t occupied = FBoard.ColourBits[side] | theirs;
    for (uint64_t rest = kinds[Knight] & free; rest != 0; rest &= rest - 1)
        if ((t.knight[std::countr_zero(rest)] & parries) != 0)
            return true;
    for (uint64_t rest = kinds[King] & free; rest != 0; rest &= rest - 1)
        if ((t.king[std::countr_zero(rest)] & parries) != 0)
            return true;
    // A rook, bishop or queen along a line with nothing in between.
    const auto reaches = [&](uint64_t sliders, const uint64_t (&lines)[64]) {
        for (uint64_t rest = sliders & free; rest != 0; rest &= rest - 1) {
            const int from = std::countr_zero(rest);
            for (uint64_t targets = lines[from] & parries; targets != 0; targets &= targets - 1)
                if ((t.between[from][std::countr_zero(targets)] & occupied) == 0)
                    return true;
        }
        return false;
    };
    if (reaches(kinds[Rook] | kinds[Queen], t.straightLines) || reaches(kinds[Bishop] | kinds[Queen], t.diagonalLines))
        return true;
    // A pawn taking the attacker, or stepping once, or twice from its
    // starting rank, onto an empty parrying square.
    const uint64_t pawns = kinds[Pawn] & free;
    if (pawns == 0)
        return false;
    if (const uint64_t attacker = parries & theirs;
        attacker != 0 && (t.pawnFrom[side][std::countr_zero(attacker)] & pawns) != 0)
        return true;
    const uint64_t empty = ~occupied;
    const uint64_t thirdRank = side == White ? 0x0000000000FF0000u : 0x0000FF0000000000u;
    const uint64_t once = (side == White ? pawns << 8 : pawns >> 8) & empty;
    const uint64_t twice = (side == White ? (once & thirdRank) << 8 : (once & thirdRank) >> 8) & empty;
    return ((once | twice) & parries) != 0;
}

bool TPosition::AttacksFromIndex(uint8_t side, uint8_t colour, int32_t x, int32_t y) const
{
    const TPieceList& list = colour == White ? FWhitePieces : FBlackPieces;
    const auto& index = FBoard.Index[colour];
    auto kindAt = [&](int32_t px, int32_t py) -> int {
        const int32_t i = index[SquareNumber(px, py)];
        return i == -1 ? -1 : list[i].Kind;
    };
    // Along the eight lines: the first piece met, if it is one of list's.
    for (int d = 1; d <= 8; ++d) {
        const bool straight = d % 2 == 1;
        int32_t px = x + kDirectionDX[d];
        int32_t py = y + kDirectionDY[d];
        for (int32_t distance = 1; OnBoard(px, py); ++distance, px += kDirectionDX[d], py += kDirectionDY[d]) {
            if (SquareCount(SquareNumber(px, py)) == 0)
                continue;
            const int kind = kindAt(px, py);
            if (kind == Queen || (kind == Rook && straight) || (kind == Bishop && !straight)
                || (kind == King && distance == 1))
                return true;
            break;
        }
    }
    // Knights a jump away.
    for (int j = 1; j <= 8; ++j) {
        const int32_t px = x + kJumpDX[j];
        const int32_t py = y + kJumpDY[j];
        if (OnBoard(px, py) && kindAt(px, py) == Knight)
            return true;
    }
    // Pawns one rank behind, on either side (behind as seen from side).
    const int32_t py = y - (side == White ? 1 : -1);
    for (int32_t px : {x - 1, x + 1})
        if (OnBoard(px, py) && kindAt(px, py) == Pawn)
            return true;
    return false;
}

}  // namespace chess
