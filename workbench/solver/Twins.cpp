// SPDX-License-Identifier: GPL-3.0-or-later
#include "Twins.h"

#include <algorithm>

namespace workbench {

namespace {

using chess::TPlacedPiece;
using chess::TSquare;

std::string SquareName(const TSquare& square)
{
    // Coordinates count from 1, so X 5 and Y 4 give "e4". The result has one character for each,
    // which holds only for squares on the board.
    return {static_cast<char>('a' + square.X - 1), static_cast<char>('0' + square.Y)};
}

bool OnBoard(int x, int y)
{
    return x >= 1 && x <= 8 && y >= 1 && y <= 8;
}

// Gives end() for an empty square, which callers must test before use. The iterator is valid only
// until the vector is next erased from or added to.
std::vector<TPlacedPiece>::iterator PieceOn(std::vector<TPlacedPiece>& pieces, const TSquare& square)
{
    return std::find_if(pieces.begin(), pieces.end(),
                        [&square](const TPlacedPiece& p) { return p.X == square.X && p.Y == square.Y; });
}

// Every piece to where the map sends its square.
template <typename TMap>
void MapSquares(std::vector<TPlacedPiece>& pieces, TMap map)
{
    // Each piece is mapped from its own old square without a look at the others, so two may share
    // a square halfway through; a map that sends different squares to different squares leaves
    // them apart at the end.
    for (TPlacedPiece& piece : pieces) {
        const TSquare to = map(piece.X, piece.Y);
        piece.X = to.X;
        piece.Y = to.Y;
    }
}

// One change made; false with the fault when it cannot be.
bool Change(TTwinPosition& position, const TTwinChange& change)
{
    std::vector<TPlacedPiece>& pieces = position.Pieces;
    // Records the fault and returns false, so a case can refuse in a single return.
    const auto noPiece = [&position](const TSquare& square) {
        position.Fault = "nessun pezzo in " + SquareName(square);
        return false;
    };
    switch (change.Kind) {
    case TTwinChangeKind::Move: {
        const auto moving = PieceOn(pieces, change.From);
        if (moving == pieces.end())
            return noPiece(change.From);
        // The piece is copied before the erase, which invalidates its iterator. The target is
        // searched only afterwards, so a move onto its own square does not take the piece itself.
        TPlacedPiece piece = *moving;
        pieces.erase(moving);
        const auto taken = PieceOn(pieces, change.To);
        // Whatever stands on the target goes, of either colour, so that no square holds two
        // pieces.
        if (taken != pieces.end())
            pieces.erase(taken);
        piece.X = change.To.X;
        piece.Y = change.To.Y;
        pieces.push_back(piece);
        return true;
    }
    case TTwinChangeKind::Remove: {
        const auto removed = PieceOn(pieces, change.From);
        if (removed == pieces.end())
            return noPiece(change.From);
        pieces.erase(removed);
        return true;
    }
    case TTwinChangeKind::Add: {
        const auto taken = PieceOn(pieces, change.To);
        if (taken != pieces.end())
            pieces.erase(taken);
        // The coordinates held in change.Piece are overwritten: To alone says where the piece
        // lands.
        TPlacedPiece piece = change.Piece;
        piece.X = change.To.X;
        piece.Y = change.To.Y;
        pieces.push_back(piece);
        return true;
    }
    case TTwinChangeKind::Exchange: {
        const auto first = PieceOn(pieces, change.From);
        const auto second = PieceOn(pieces, change.To);
        // Both squares are checked before anything changes. Nothing is erased in this case, so
        // both iterators stay valid for the swap.
        if (first == pieces.end())
            return noPiece(change.From);
        if (second == pieces.end())
            return noPiece(change.To);
        std::swap(first->X, second->X);
        std::swap(first->Y, second->Y);
        return true;
    }
    case TTwinChangeKind::Substitute:
        // Each piece is tested once, against the kind it had, and finding none to substitute is no
        // fault. With White's knight to become a bishop, Black's knights stay unless AnyColour is
        // set.
        for (TPlacedPiece& piece : pieces) {
            if (piece.Kind != change.Piece.Kind || (!change.AnyColour && piece.Colour != change.Piece.Colour))
                continue;
            piece.Kind = change.NewPiece.Kind;
            // Without a colour the piece keeps its own.
            if (!change.AnyColour)
                piece.Colour = change.NewPiece.Colour;
        }
        return true;
    case TTwinChangeKind::Rotate:
        // One pass is a quarter turn that takes a1 (1,1) to h1 (8,1) and h1 to h8 (8,8),
        // anticlockwise as White sees the board. For 180 degrees it runs twice, so a1 ends on h8.
        for (int turned = 0; turned < change.Degrees; turned += 90)
            MapSquares(pieces, [](int x, int y) { return TSquare{9 - y, x}; });
        return true;
    case TTwinChangeKind::Mirror:
        MapSquares(pieces, [&change](int x, int y) {
            // Files sends a1 to h1, Ranks sends a1 to a8, Diagonal keeps the a1-h8 line and sends
            // b1 to a2. The anti-diagonal leaves the switch for the last return: a8 stays and a1
            // goes to h8.
            switch (change.Axis) {
            case TMirrorAxis::Files:
                return TSquare{9 - x, y};
            case TMirrorAxis::Ranks:
                return TSquare{x, 9 - y};
            case TMirrorAxis::Diagonal:
                return TSquare{y, x};
            case TMirrorAxis::AntiDiagonal:
                break;
            }
            return TSquare{9 - y, 9 - x};
        });
        return true;
    case TTwinChangeKind::Shift: {
        // The two squares give only the offset, so From need not hold a piece: a1 to b3 shifts
        // everything by one file and two ranks.
        const int dx = change.To.X - change.From.X;
        const int dy = change.To.Y - change.From.Y;
        // All pieces are tested before one is moved, so a refused shift leaves the position as it
        // was and the fault names the square where the piece still stands.
        for (const TPlacedPiece& piece : pieces) {
            if (!OnBoard(piece.X + dx, piece.Y + dy)) {
                position.Fault = "il pezzo in " + SquareName({piece.X, piece.Y}) + " esce dalla scacchiera";
                return false;
            }
        }
        MapSquares(pieces, [dx, dy](int x, int y) { return TSquare{x + dx, y + dy}; });
        return true;
    }
    case TTwinChangeKind::Stipulation:
        position.Stipulation = change.NewStipulation;
        return true;
    case TTwinChangeKind::PolishType:
        // Only the colours change hands; squares and stipulation stay.
        for (TPlacedPiece& piece : pieces)
            piece.Colour = piece.Colour == chess::White ? chess::Black : chess::White;
        return true;
    }
    return true;
}

}  // namespace

TTwinPosition ApplyTwin(const std::vector<TPlacedPiece>& pieces, const TStipulation& stipulation, const TTwin& twin)
{
    // The changes work on a copy, so the caller's diagram stays whole for the next twin. They
    // apply in order, each on the result of the one before, and stop at the first fault; what was
    // changed until then remains in the position returned.
    TTwinPosition position{pieces, stipulation, {}};
    for (const TTwinChange& change : twin.Changes)
        if (!Change(position, change))
            break;
    return position;
}

std::vector<TTwinPosition> TwinPositions(const std::vector<TPlacedPiece>& pieces, const TStipulation& stipulation,
                                         const std::vector<TTwin>& twins)
{
    std::vector<TTwinPosition> positions;
    positions.reserve(twins.size());
    for (const TTwin& twin : twins) {
        // A continued twin starts from the result of the twin before it, pieces and stipulation
        // alike. The first has none before it and starts from the diagram even when marked as
        // continued.
        if (twin.Continued && !positions.empty()) {
            const TTwinPosition before = positions.back();
            // A faulty position is passed on unchanged, fault included, through the continued
            // twins that follow, until one starts again from the diagram. The result thus keeps
            // one position for each twin, at the same index.
            positions.push_back(before.Fault.empty() ? ApplyTwin(before.Pieces, before.Stipulation, twin) : before);
        } else {
            positions.push_back(ApplyTwin(pieces, stipulation, twin));
        }
    }
    return positions;
}

std::string TwinName(const std::vector<TTwin>& twins, size_t index)
{
    // An index past the end throws std::out_of_range.
    const TTwin& twin = twins.at(index);
    if (!twin.Name.empty())
        return twin.Name;
    // Index 0 gives "b" and index 24 gives "z"; from there on the number takes over, with "26" for
    // index 25.
    return index < 25 ? std::string(1, static_cast<char>('b' + index)) : std::to_string(index + 1);
}

bool FromZeroPosition(const std::vector<TTwin>& twins)
{
    // Looks at the name as given: TwinName falls back to "b" for an unnamed first twin, so "a" can
    // come only from the twin itself.
    return !twins.empty() && twins.front().Name == "a";
}

}  // namespace workbench
