// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chess position of a problem: the pieces of both sides
// and the side to move, no history. Filled from a board string, changed by
// DoMove and UndoMove, asked about occupancy, attacks, check and the end of
// the game.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "AlfaBetaU.h"
#include "BitsU.h"

namespace chess {

// Piece kinds, one unsigned byte; values outside 0..5 can be stored (they
// are refused by IsValid and raise errors in the movement rules).
enum TPieceKind : uint8_t { Rook = 0, Knight = 1, Bishop = 2, Queen = 3, King = 4, Pawn = 5 };

// Sides and colours.
constexpr uint8_t Black = 0;
constexpr uint8_t White = 1;
constexpr uint8_t NoSide = 255;  // the side to move of a position not yet set

// A square: file X (1..8 = a..h) and rank Y (1..8, rank 1 White's back rank).
struct TSquare {
    int32_t X = 0;
    int32_t Y = 0;
    friend bool operator==(const TSquare&, const TSquare&) = default;
};

// One piece of a list.
struct TPieceEntry {
    TPieceKind Kind = Rook;
    int32_t X = 0;
    int32_t Y = 0;
    TSquare Square() const { return {X, Y}; }
};

// A move state: one candidate move of one piece (a direction and a distance,
// a knight jump, a kind of pawn move, a castling); see PezziU.
using TMoveState = uint16_t;

// What a chess move is made of: everything DoMove and UndoMove need to play
// it and take it back exactly. The move object (TMove) holds these fields,
// and the position keeps its lists of legal moves in this form. The fields
// that go with a flag come after the fields every move has, and are
// meaningful only while their flag is set.
struct TMoveFields {
    TMoveState State = 0;
    bool Valid = false;
    TPieceKind Kind = Rook;  // Rook for a castling
    bool Castling = false;   // held as the rook's move
    bool Promotion = false;
    bool Capture = false;
    int32_t Index = 0;  // the moving piece in the list of the side to move
    TSquare FromSq;
    TSquare ToSq;
    // While Castling:
    TSquare KingFrom;
    TSquare KingTo;
    // While Promotion:
    TPieceKind PromotionKind = Rook;
    // While Capture:
    int32_t CapturedIndex = 0;  // in the opponent's list at the time of the move
    TPieceKind CapturedKind = Rook;
    TSquare CapturedSquare;  // differs from ToSq only en passant
};

class TMove;
class TPosition;

// The pieces of one colour, in list order: the king at index 0, the others in
// the order of the board string. Read-only from outside: every change goes
// through TPosition, and a list always shows the moves played, however it
// was reached.
class TPieceList {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    // Unchecked access; GetPiece of the position is the checked one.
    const TPieceEntry& operator[](int32_t index) const { return FItems[static_cast<size_t>(index)]; }
    uint8_t Colour() const { return FColour; }
    std::vector<TPieceEntry>::const_iterator begin() const { return FItems.begin(); }
    std::vector<TPieceEntry>::const_iterator end() const { return FItems.end(); }
    // The entries, good until the position next changes.
    std::span<const TPieceEntry> Entries() const { return FItems; }

private:
    friend class TPosition;
    explicit TPieceList(uint8_t colour) : FColour(colour) { FItems.reserve(32); }
    std::vector<TPieceEntry> FItems;
    uint8_t FColour;
};

class TPosition : public searchcore::TAbstractPosition {
public:
    TPosition();
    TPosition(const TPosition&) = default;
    TPosition& operator=(const TPosition&) = default;

    // --- TAbstractPosition, in slot order ---
    bool IsValid() const override;
    std::unique_ptr<searchcore::TAbstractMove> NewMove() const override;
    void DoMove(const searchcore::TAbstractMove& move) override;
    void UndoMove(const searchcore::TAbstractMove& move) override;
    bool IsTerminal(int32_t& value) override;
    int32_t Evaluate() override;
    bool IsWinValue(int32_t value) const override;
    std::string ToString() const override;

    // The same as DoMove and UndoMove, for a move known to be a chess move.
    void DoChessMove(const TMove& move);
    void UndoChessMove(const TMove& move);

    uint8_t SideToMove() const { return FSideToMove; }
    void SetSideToMove(uint8_t side)
    {
        FSideToMove = side;
        NewState();
    }
    TPieceList& BlackPieces() { return FBlackPieces; }
    TPieceList& WhitePieces() { return FWhitePieces; }
    const TPieceList& BlackPieces() const { return FBlackPieces; }
    const TPieceList& WhitePieces() const { return FWhitePieces; }

    // Sets side and pieces from the side text and the board string; raises
    // "cannot initialize position: wrong string" when either is refused.
    void SetFromString(const std::string& sideText, const std::string& boardText);
    // "b..." is White, "n..." Black; false (side unchanged) otherwise.
    bool ParseSide(const std::string& text);
    // Appends the pieces of a board string; true when at least one was read.
    bool ParseBoard(const std::string& text);

    // White: own = White's list; any other side: own = Black's list.
    void SideLists(uint8_t side, TPieceList*& own, TPieceList*& opponent);
    void SideLists(uint8_t side, const TPieceList*& own, const TPieceList*& opponent) const;

    // Kind and square of an entry; an index outside the list raises
    // "List index out of bounds (N)".
    void GetPiece(const TPieceList& list, int32_t index, TPieceKind& kind, TSquare& square) const;
    void SetSquare(TPieceList& list, int32_t index, const TSquare& square);
    void SetKind(TPieceList& list, int32_t index, TPieceKind kind);
    // Index -1 does nothing; an index from 0 to Count inserts there.
    void InsertPiece(TPieceList& list, int32_t index, TPieceKind kind, const TSquare& square);
    // Index -1 does nothing.
    void DeletePiece(TPieceList& list, int32_t index);
    // Frees every entry of both lists.
    void FreePieces();

    // The index of the first entry of list standing on square, or -1.
    int32_t IndexAt(const TPieceList& list, const TSquare& square) const
    {
        const TBoardFacts& board = Board();
        if (OnBoard(square.X, square.Y) && IndexExact()) {
            if (&list == &FWhitePieces)
                return board.Index[White][SquareNumber(square.X, square.Y)];
            if (&list == &FBlackPieces)
                return board.Index[Black][SquareNumber(square.X, square.Y)];
        }
        return ScanIndexAt(list, square);
    }
    // Whether a piece of either colour stands on square.
    bool IsOccupied(const TSquare& square) const
    {
        const TBoardFacts& board = Board();
        if (OnBoard(square.X, square.Y))
            return SquareCount(SquareNumber(square.X, square.Y)) != 0;
        return board.OffBoard != 0 && ScanOccupied(square);
    }
    bool IsOccupied(int32_t x, int32_t y) const { return IsOccupied(TSquare{x, y}); }

    // Side attacks the square of the opposing king (entry 0 of its list).
    bool GivesCheck(uint8_t side) const;
    // At least one entry of list attacks square (PieceAttacks with side).
    bool AttacksSquare(uint8_t side, const TPieceList& list, const TSquare& square) const;

    // Whether the legal moves may be found all at once on the piece boards
    // rather than by playing each candidate and asking GivesCheck: the side
    // to move is White or Black, no square holds two pieces, every piece
    // stands on the board and every kind is known. Brings the piece boards
    // up to date when they are behind.
    bool QuickRulesApply()
    {
        // In step, the side to move known: the usual case, answered at once.
        return (Board().InStep && (FSideToMove == White || FSideToMove == Black)) || QuickRulesApplyOtherwise();
    }
    // The legal moves of the side to move in enumeration order, found all at
    // once (GenerateLegalMoves) and kept in the ply's record until the
    // position changes. Nullptr where the quick
    // rules do not apply or the side to move has no pieces.
    const std::vector<TMoveFields>* LegalMoves();
    // The list LegalMoves gave for the position as it stands now, if it was
    // asked for; nullptr otherwise.
    const std::vector<TMoveFields>* KeptLegalMoves() const
    {
        const TPly& ply = FPlies.Top();
        return ply.LegalStamp == FStamp ? &ply.Legal : nullptr;
    }

    // What the move finder needs to know of the position before any move:
    // the square of the side to move's entry 0 (the guard, the king of an
    // ordinary position), whether the opponent attacks it (the side to move
    // is in check), and the squares on the eight lines through it.
    struct TGuardView {
        int32_t Guard = 0;
        bool Attacked = false;
        uint64_t Lines = 0;
        // While attacked: the squares where a piece other than the guard
        // must land to end the attack (the attacker's, and those between it
        // and the guard: the evasions by capture or interposition); none
        // when two pieces attack (a double check).
        uint64_t Parries = 0;
    };
    // Only while QuickRulesApply holds, and the side to move has pieces.
    // Kept until the position next changes.
    const TGuardView& GuardView() const
    {
        if (FViewStamp != FStamp)
            WorkOutGuardView();
        return FView;
    }
    // A legal move is seen at a glance: a piece other than the guard, and
    // not pinned to it (an absolute pin), can move somewhere, or, while one piece attacks the
    // guard, take the attacker or step in between. False says nothing about
    // the pieces on the squares it then puts into unsettled.
    bool QuickMoveSeen(uint64_t* unsettled = nullptr) const;
    // The piece boards, while QuickRulesApply holds: the squares of the
    // pieces of colour, and of its pieces of kind.
    uint64_t ColourBits(uint8_t colour) const
    {
        return Board().ColourBits[colour];
    }
    uint64_t KindBits(uint8_t colour, TPieceKind kind) const
    {
        return Board().KindBits[colour][kind];
    }
    // The list index of the piece of colour on square (0..63), or -1; while
    // QuickRulesApply holds.
    int32_t IndexOn(uint8_t colour, int square) const
    {
        return Board().Index[colour][static_cast<size_t>(square)];
    }
    // Pieces of colour (leaving out the squares of spare) attack square on
    // the board whose occupied squares are occupied; while QuickRulesApply
    // holds.
    bool BoardsAttack(uint8_t colour, int square, uint64_t occupied, uint64_t spare) const
    {
        const TAttackTables& t = AttackTables();
        const auto& kinds = Board().KindBits[colour];
        const uint64_t keep = ~spare;
        if ((t.knight[square] & kinds[Knight] & keep) != 0 || (t.king[square] & kinds[King] & keep) != 0
            || (t.pawnFrom[colour][square] & kinds[Pawn] & keep) != 0)
            return true;
        // A slider missing from occupied would stand behind what it cannot jump.
        const uint64_t straight = (kinds[Rook] | kinds[Queen]) & keep & occupied;
        const uint64_t diagonal = (kinds[Bishop] | kinds[Queen]) & keep & occupied;
        return SlidersReaching(t, square, straight, diagonal, occupied) != 0;
    }

    // Whether every fact the position keeps besides its lists agrees with
    // them (the square index and counts, the guards, the piece boards, the
    // in-step flag, a deferred move, the guard view kept for the stamp):
    // "" when all do, else the first that does not, named. Builds with the
    // sanitizers run it after every move played, taken back or written.
    std::string CheckConsistency() const;

private:
    // CheckConsistency where the sanitizers are on, stopping the program at
    // the first fault; nothing otherwise.
    void CheckedAfterChange() const;

    static bool OnBoard(int32_t x, int32_t y)
    {
        return static_cast<uint32_t>(x - 1) < 8u && static_cast<uint32_t>(y - 1) < 8u;
    }
    static int SquareNumber(int32_t x, int32_t y) { return (y - 1) * 8 + (x - 1); }
    // The index answers IndexAt only while every entry stands on the board
    // and no square holds two pieces; otherwise the lists are scanned.
    bool IndexExact() const { return FBoard.Crowded == 0 && FBoard.OffBoard == 0; }

    int32_t ScanIndexAt(const TPieceList& list, const TSquare& square) const;
    bool ScanOccupied(const TSquare& square) const;
    uint8_t ColourOf(const TPieceList& list) const;
    TPieceEntry& Entry(TPieceList& list, int32_t index);
    const TPieceEntry& Entry(const TPieceList& list, int32_t index) const;

    // The operations that change the pieces; nothing else changes an entry.
    // Each brings every fact below up to date, done straight on the lists,
    // the index, the guard and the boards in step, through its general half
    // otherwise. The list is one of this position's; a bad index raises
    // "List index out of bounds (N)" before anything changes.
    void MovePiece(TPieceList& list, int32_t index, const TSquare& to);
    void PutPiece(TPieceList& list, int32_t index, const TPieceEntry& entry);  // 0..Count: inserted there
    void RemovePiece(TPieceList& list, int32_t index);
    void ChangeKind(TPieceList& list, int32_t index, TPieceKind kind);
    // MovePiece in step, for callers that know the square gone to (0..63)
    // is empty and the index good: the plain move, its take-back and the
    // deferred move.
    [[gnu::always_inline]] void MoveInStep(TPieceList& list, int32_t index, int to);
    // The board facts brought up to a move in step, or to the removal of
    // an entry in step, that the lists already show; the counts are left to
    // the boards.
    void BoardFollowsMove(uint8_t colour, TPieceKind kind, int32_t index, int from, int to);
    void BoardFollowsRemoval(const TPieceList& list, int32_t index, int square, TPieceKind kind);
    [[gnu::noinline]] void MovePieceGenerally(TPieceList& list, int32_t index, const TSquare& to);
    [[gnu::noinline]] void PutPieceGenerally(TPieceList& list, int32_t index, const TPieceEntry& entry);
    [[gnu::noinline]] void RemovePieceGenerally(TPieceList& list, int32_t index);
    [[gnu::noinline]] void ChangeKindGenerally(TPieceList& list, int32_t index, TPieceKind kind);
    bool Owns(const TPieceList& list) const;
    bool EmptyOnBoard(const TSquare& square) const;
    void CountKind(uint8_t colour, TPieceKind kind, int32_t change);
    void GridAdd(int32_t x, int32_t y);
    void GridRemove(int32_t x, int32_t y);
    void RebuildIndex();
    static int SquareOf(const TPieceEntry& e) { return SquareNumber(e.X, e.Y); }

    // QuickRulesApply for a position not in step.
    [[gnu::noinline]] bool QuickRulesApplyOtherwise();
    // IsTerminal where the usual leaf's answer is not seen at once; quick:
    // the quick rules apply and the side to move has pieces.
    [[gnu::noinline]] bool IsTerminalOtherwise(bool quick, int32_t& value);

    // Every kind known, the index exact and the boards up to date: moves are
    // played on the lists, the index and the boards directly.
    bool InStep() const { return FBoard.InStep; }
    // DoChessMove for a plain move in step; false, with nothing changed,
    // for any other.
    bool DoPlainInStep(const TMove& move, uint64_t before);
    // Any move DoPlainInStep leaves, and any taken back other than the last
    // one played, when it was a plain move in step or is still deferred.
    [[gnu::noinline]] void DoOtherMove(const TMove& move, uint64_t before);
    [[gnu::noinline]] void UndoOtherMove(const TMove& move);
    // AttacksSquare worked out from the square outwards over the index.
    bool AttacksFromIndex(uint8_t side, uint8_t colour, int32_t x, int32_t y) const;
    // QuickMoveSeen for the pieces of the side to move on the squares of
    // free: one of them has a move, or one can move to a square of parries.
    // Castlings and captures en passant are not looked at.
    bool FreePieceMoves(uint64_t free) const;
    // Calls found(square) for each piece of side on the squares of among,
    // pawns left out, that can step or jump (a rook, bishop or queen its
    // first step along its lines) to a square free of its own pieces, until
    // found returns true; returns whether it did.
    template <class Found>
    bool ForEachPieceWithAStep(uint8_t side, uint64_t among, Found found) const;
    bool FreePieceParries(uint64_t free, uint64_t parries) const;
    // The guard, a king, can step to a square no opposing piece attacks.
    bool GuardCanStep(int guard) const;
    void WorkOutGuardView() const;

    uint8_t FSideToMove = NoSide;
    TPieceList FBlackPieces{Black};
    TPieceList FWhitePieces{White};

    // What the position keeps beside its lists so that nothing is looked
    // for twice: the square index, the counts, the guards and the piece
    // boards. The operations that change the pieces keep them in step with
    // the lists, but for the move deferred last (see FDeferred), which the
    // lists already show: a reader reaches them through Board(), which
    // writes that move into them first.
    struct TBoardFacts {
        // How many pieces stand on each square, and per colour the list
        // index of the piece on a square (-1 for none), meaningful while
        // IndexExact holds.
        std::array<int32_t, 64> Count{};
        // The in-step halves leave the counts to the boards, where a
        // square's count is its bit; the general halves bring them up to
        // date first (CatchUpCount).
        bool CountBehind = false;
        std::array<std::array<int32_t, 64>, 2> Index{};
        // Per colour, the square of entry 0 of the list (-1 for an empty
        // list), meaningful while the index is exact: the guard (the king)
        // is found without going through the list.
        std::array<int32_t, 2> Guard{-1, -1};
        int32_t Crowded = 0;   // squares holding two or more pieces
        int32_t OffBoard = 0;  // entries whose square lies off the board
        // Per colour, entries whose kind lies outside 0..5 (the attack test
        // must then scan the list, so that it fails with the unknown-kind
        // error).
        std::array<int32_t, 2> BadKinds{};
        // The piece boards (bitboards): per colour and kind, and per colour,
        // one bit a square (bit 0 a1, bit 7 h1, bit 63 h8). Kept in step
        // while the index is exact and every kind known; any other change
        // marks them stale, and QuickRulesApply rebuilds them.
        std::array<std::array<uint64_t, 6>, 2> KindBits{};
        std::array<uint64_t, 2> ColourBits{};
        bool BitsStale = false;
        // InStep, worked out again by whatever changes one of its conditions.
        bool InStep = true;
    };
    // Up to date but for a deferred move: read through Board(), but by the
    // operations that change the pieces and by the helpers of readers that
    // came through Board() first.
    TBoardFacts FBoard;
    const TBoardFacts& Board() const
    {
        if (FDeferred.Pending)
            const_cast<TPosition*>(this)->WriteDeferredMove();
        return FBoard;
    }
    int32_t SquareCount(int square) const
    {
        return FBoard.CountBehind
                   ? static_cast<int32_t>(((FBoard.ColourBits[Black] | FBoard.ColourBits[White]) >> square) & 1)
                   : FBoard.Count[static_cast<size_t>(square)];
    }
    void CatchUpCount();
    void NoteGuard(const TPieceList& list)
    {
        FBoard.Guard[list.Colour()] = list.FItems.empty() ? -1 : SquareOf(list.FItems[0]);
    }
    void MarkBitsStale()
    {
        FBoard.BitsStale = true;
        FBoard.InStep = false;
    }
    void NoteStep()
    {
        FBoard.InStep = (FBoard.Crowded | FBoard.OffBoard | FBoard.BadKinds[Black] | FBoard.BadKinds[White]
                         | int32_t{FBoard.BitsStale})
                        == 0;
    }
    void BitsAdd(uint8_t colour, TPieceKind kind, int32_t x, int32_t y);
    void BitsRemove(uint8_t colour, TPieceKind kind, int32_t x, int32_t y);
    void RebuildBits();

    // The stamp names the placement and side to move as they stand: every
    // change gives a new one, except that UndoChessMove gives back the stamp
    // from before the DoChessMove it undoes. What is worked out for a stamp
    // (the guard view, the legal moves) stands while the stamp does.
    uint64_t FStamp = 1;
    uint64_t FLastStamp = 1;
    // The state of one ply, the placement reached by the moves played and
    // not yet taken back (the depth: 0 before any): the legal moves
    // found for it, and while a deeper ply stands, the move played from it
    // with what taking that move back needs. A search finds a node's moves
    // once, and the records keep their room from node to node; any change
    // other than playing or taking back a move goes back to depth 0.
    struct TPly {
        // The legal moves of the placement of LegalStamp, in enumeration
        // order (LegalMoves).
        uint64_t LegalStamp = 0;
        std::vector<TMoveFields> Legal;
        // The move played from here: the stamp from before it, its squares
        // side by side as in the move (copied in one piece) and its index.
        uint64_t Stamp = 0;
        TSquare From;
        TSquare To;
        int32_t Index = 0;
        // Played as a plain move in step: taking it back needs no checks.
        bool Plain = false;
        bool Matches(const TMove& move) const;
    };
    // The records, from depth 0 to the current one (Top) and the room
    // beyond it; a copy's current record is its own at the same depth.
    class TPlies {
    public:
        TPlies() : FRecords(1), FTop(FRecords.data()) {}
        TPlies(const TPlies& other) : FRecords(other.FRecords), FTop(FRecords.data() + other.Depth()) {}
        TPlies& operator=(const TPlies& other)
        {
            FRecords = other.FRecords;
            FTop = FRecords.data() + other.Depth();
            return *this;
        }
        TPly& Top() { return *FTop; }
        const TPly& Top() const { return *FTop; }
        // The record of the last move played; only while Depth is above 0.
        TPly& Below() { return FTop[-1]; }
        size_t Depth() const { return static_cast<size_t>(FTop - FRecords.data()); }
        void Push()
        {
            if (++FTop == FRecords.data() + FRecords.size())
                Grow();
        }
        void Pop() { --FTop; }
        void Clear() { FTop = FRecords.data(); }

    private:
        [[gnu::noinline]] void Grow()
        {
            const size_t depth = FRecords.size();
            FRecords.emplace_back();
            FTop = FRecords.data() + depth;
        }
        std::vector<TPly> FRecords;
        TPly* FTop;
    };
    TPlies FPlies;
    // Any change other than playing or taking back a move.
    void NewState()
    {
        if (FDeferred.Pending)
            WriteDeferredMove();
        FStamp = ++FLastStamp;
        FPlies.Clear();
    }
    // What the moves of the side to move do to the opposing guard, worked
    // out once for a placement, at the first move played from it: a move
    // that leaves the guard unattacked and one of its pieces a move is known,
    // as it is played, not to end the game; a move that attacks the guard
    // from its square, uncovering nothing, gives the guard view at once.
    struct TReplyView {
        // The quick rules apply, the opponent has pieces and its guard is not
        // attacked.
        bool Usable = false;
        int32_t Guard = 0;
        // Per kind, the squares from which a piece of the side to move would
        // attack the opposing guard.
        std::array<uint64_t, 6> Checks{};
        // The pieces of the side to move that alone stand between the
        // opposing guard and one of their own rooks, bishops or queens:
        // moving one off the line may give a discovered check.
        uint64_t Uncovering = 0;
        // Opposing pieces off their guard's lines, pawns left out, that can
        // step to a square free of their own pieces: a move of the side to
        // move takes that step from none of them but the one it captures.
        // None unless usable.
        uint64_t SureMovers = 0;
    };
    uint64_t FReplyStamp = 0;
    TReplyView FReply;
    void WorkOutReplyView(uint64_t stamp);
    // What piece, about to go in step to square to (taking what stands
    // there) from the placement of stamp before, leaves the opponent: sure
    // of a move (the guard unattacked and a sure mover on the board), or its
    // guard attacked by the piece alone. DeferIfSure defers a move that
    // leaves the opponent sure of one; NoteCheck keeps the check, once the
    // move is written, for the placement it leaves.
    enum class TReply : uint8_t { Unknown, Sure, Check };
    TReply ReplyAfter(uint64_t before, const TPieceEntry& piece, int to);
    // ReplyAfter for a move DoPlainInStep leaves: a capture on the square
    // moved to, played in step; Unknown for any other.
    TReply ReplyAfterOtherMove(const TMove& move, const TPieceList& own, const TPieceList& opponent,
                               uint64_t before);
    bool DeferIfSure(TReply reply, TPieceList& own, int32_t index, const TSquare& to, TPieceList& opponent,
                     int32_t captured);
    // Takes back the deferred move from the lists, never having written it
    // into the board facts.
    void DropDeferredMove();
    // The piece a deferred capture took back on its list.
    [[gnu::noinline]] void PutBackDeferredCapture();
    void NoteCheck(TReply reply, int to);
    // The stamp of a placement that DoChessMove left with the side to move
    // sure of a legal move.
    uint64_t FMoveSureStamp = 0;
    // Such a placement is often only asked whether the game has ended, and
    // then taken back: the move that leads there, a plain move or a capture
    // on the square it goes to, is written on the lists at once, and into
    // the board facts only once something reads them (Board()).
    struct TDeferredMove {
        bool Pending = false;
        uint8_t Colour = White;
        int32_t Index = 0;
        TSquare From;  // on the board
        int32_t To = 0;
        int32_t Captured = -1;  // the list index the piece taken had, or -1
        TPieceKind CapturedKind = Rook;
    };
    TDeferredMove FDeferred;
    // The deferred move is move, captured piece and all.
    bool DeferredIs(const TMove& move) const;
    // Brings the board facts up to the deferred move (Board() for a
    // reader; any change of the pieces first).
    [[gnu::noinline]] void WriteDeferredMove();
    mutable uint64_t FViewStamp = 0;
    mutable TGuardView FView;
    // The room IsTerminal needs to look for a legal move.
    std::vector<TMoveFields> FFirstMoves;
    // The squares of the pieces of colour that attack square (for the
    // guard's square: the checkers).
    uint64_t BitsAttackers(uint8_t colour, int square, uint64_t occupied) const;
};

}  // namespace chess
