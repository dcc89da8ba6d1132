// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChessTestUtil.h"

#include <set>
#include <stdexcept>

#include "FenPlacementU.h"
#include "PezziU.h"
#include "Utils.h"

namespace chesstest {

using namespace chess;

// Links the tests' board strings and FENs to the enumeration of moves. Make fills a position;
// MoveTexts, Perft and Divide walk its moves with First and Next, and the two that count play each
// move and take it back before asking for the next. BoardFromFen and SideFromFen lead from a FEN
// to the arguments of Make, and FenOf leads back, working out castling and en passant from where
// the pieces stand.
TPosition Make(const std::string& side, const std::string& board)
{
    TPosition position;
    position.SetFromString(side, board);
    return position;
}

std::vector<std::string> MoveTexts(TPosition& position)
{
    std::vector<std::string> texts;
    TMove move;
    move.First(position);
    // The do loop below uses the move before it calls Next, so a position without legal moves has
    // to leave here.
    if (!move.IsValid())
        return texts;
    do
        texts.push_back(move.ToString());
    while (move.Next(position));
    return texts;
}

std::string Uci(const TMove& move)
{
    auto square = [](const TSquare& s) {
        // X and Y count from 1: {5, 1} becomes "e1".
        return std::string(1, static_cast<char>('a' + s.X - 1)) + static_cast<char>('0' + s.Y);
    };
    // Castling is told by the king's two squares, so it returns before FromSq and ToSq are read.
    if (move.Castling)
        return square(move.KingFrom) + square(move.KingTo);
    std::string text = square(move.FromSq) + square(move.ToSq);
    if (move.Promotion)
        text += move.PromotionKind == Queen ? 'q' : 'n';
    return text;
}

uint64_t Perft(TPosition& position, int depth)
{
    if (depth == 0)
        return 1;
    TMove move;
    move.First(position);
    if (!move.IsValid())
        return 0;
    uint64_t nodes = 0;
    do {
        // At the last ply each legal move is one leaf, so it is counted without being played. The
        // continue jumps to the loop's condition, so Next still runs.
        if (depth == 1) {
            ++nodes;
            continue;
        }
        position.DoChessMove(move);
        nodes += Perft(position, depth - 1);
        // The move must be taken back before Next, which goes on enumerating in the position the
        // move came from.
        position.UndoChessMove(move);
    } while (move.Next(position));
    return nodes;
}

std::map<std::string, uint64_t> Divide(TPosition& position, int depth)
{
    std::map<std::string, uint64_t> result;
    TMove move;
    move.First(position);
    if (!move.IsValid())
        return result;
    do {
        position.DoChessMove(move);
        // depth must be at least 1; at 1 each move gets the single leaf Perft returns for depth 0.
        // Adding instead of assigning makes a move enumerated twice show up as a doubled count.
        result[Uci(move)] += Perft(position, depth - 1);
        position.UndoChessMove(move);
    } while (move.Next(position));
    return result;
}

std::string BoardFromFen(const std::string& fen)
{
    // Without a blank, find gives npos and substr keeps the whole text, so a bare placement is
    // accepted too.
    const TFenPlacement read = ReadFenPlacement(fen.substr(0, fen.find(' ')));
    if (read.Fault)
        throw std::runtime_error("bad FEN placement in " + fen);
    // Indexed by colour: Black's list comes first.
    std::string lists[2];
    for (const TPlacedPiece& piece : read.Pieces) {
        std::string& list = lists[piece.Colour];
        if (!list.empty())
            list += ',';
        list += PieceLetter(piece.Kind, piece.Colour);
        list += FileToChar(piece.X);
        list += RankToChar(piece.Y);
    }
    // With one colour missing, the comma would stand at an end of the string, so it is left out.
    if (lists[Black].empty() || lists[White].empty())
        return lists[Black] + lists[White];
    return lists[Black] + "," + lists[White];
}

std::string SideFromFen(const std::string& fen)
{
    const size_t space = fen.find(' ');
    // A text that ends at the blank, or has none, counts as White to move.
    return space != std::string::npos && fen.compare(space + 1, 1, "b") == 0 ? "nero" : "bianco";
}

std::string FenOf(const TPosition& position)
{
    // Zero marks an empty square; the castling and en-passant tests below rely on it.
    char board[8][8] = {};
    std::vector<TPlacedPiece> pieces;
    for (const TPieceList* list : {&position.BlackPieces(), &position.WhitePieces()})
        for (const TPieceEntry& e : *list) {
            board[e.Y - 1][e.X - 1] = FenLetter(e.Kind, list->Colour());
            pieces.push_back({e.Kind, list->Colour(), e.X, e.Y});
        }
    std::string fen = FenPlacementOf(pieces);
    const uint8_t side = position.SideToMove();
    fen += side == White ? " w " : " b ";

    // Castling rights by placement: king on e1/e8 and rook in the corner.
    auto at = [&](int x, int y) { return board[y - 1][x - 1]; };
    std::string rights;
    if (at(5, 1) == 'K' && at(8, 1) == 'R')
        rights += 'K';
    if (at(5, 1) == 'K' && at(1, 1) == 'R')
        rights += 'Q';
    if (at(5, 8) == 'k' && at(8, 8) == 'r')
        rights += 'k';
    if (at(5, 8) == 'k' && at(1, 8) == 'r')
        rights += 'q';
    fen += rights.empty() ? "-" : rights;

    // En passant by placement, for the side to move.
    const char ownPawn = side == White ? 'P' : 'p';
    const char theirPawn = side == White ? 'p' : 'P';
    // The ranks are seen from the side to move: for White, a black pawn on rank 5 that came from
    // rank 7 over rank 6.
    const int fromRank = RelativeRank(side, 5);
    const int targetRank = RelativeRank(side, 6);
    const int startRank = RelativeRank(side, 7);
    std::set<int> files;
    for (int x = 1; x <= 8; ++x) {
        // The pawn can have made a double step only if the square it left and the one it crossed
        // are both empty.
        if (at(x, fromRank) != theirPawn || at(x, targetRank) != 0 || at(x, startRank) != 0)
            continue;
        // The tests on x come first, so that at is not asked for a file beyond the board.
        if ((x > 1 && at(x - 1, fromRank) == ownPawn) || (x < 8 && at(x + 1, fromRank) == ownPawn))
            files.insert(x);
    }
    if (files.size() > 1)
        throw std::runtime_error("en passant on two files: no FEN can say so");
    // The field names the square behind the pawn: with White to move and the black pawn on d5, it
    // is "d6".
    if (files.empty())
        fen += " -";
    else
        fen += std::string(" ") + static_cast<char>('a' + *files.begin() - 1) + static_cast<char>('0' + targetRank);
    // The two move counters are fixed values, not taken from the position.
    fen += " 0 1";
    return fen;
}

std::string StockfishPath()
{
    return STOCKFISH_PATH;
}

}  // namespace chesstest
