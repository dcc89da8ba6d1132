// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's engine, on the request and board string that an external
// caller (brivana-solve, the engine link) hands it. It raises only its two
// request errors; it answers with one of its phrases; a key move, every
// Black reply and every White mate it names are legal moves; and minimax and
// alpha-beta give the same answer on every valid position that could arise
// in a game with White to move. Input: the request, a line end, the board.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "Error.h"
#include "FuzzSupport.h"
#include "InternalEngine.h"
#include "MoveU.h"
#include "ParseStringU.h"
#include "PositionU.h"

using namespace workbench;

namespace {

constexpr std::array Phrases = {kMateInTwo,       kMateInOne, kNoMateInTwo, kBlackMates, kWhiteCheckmated,
                                kStalemate,       kIllegalPosition, kEmptyBoard, kRulesFailed};

bool IsLegal(chess::TPosition& position, const std::string& moveText)
{
    chess::TMove move;
    move.First(position);
    for (bool more = move.IsValid(); more; more = move.Next(position))
        if (move.ToString() == moveText)
            return true;
    return false;
}

// Plays the legal move with that text.
void Play(chess::TPosition& position, const std::string& moveText, chess::TMove& move)
{
    move.First(position);
    for (bool more = move.IsValid(); more; more = move.Next(position)) {
        if (move.ToString() == moveText) {
            position.DoMove(move);
            return;
        }
    }
    fuzz::Require(false, "the move to play is legal");
}

// The key move and, when the answer lists them, each Black reply with
// White's answer, checked on the board.
void RequireLegalMoves(const std::string& board, const std::vector<std::string>& fields, size_t firstReply)
{
    chess::TPosition position;
    position.SetFromString("bianco", board);
    fuzz::Require(IsLegal(position, fields[1]), "the key move is a legal move");
    if (fields.size() <= firstReply)
        return;
    fuzz::Require((fields.size() - firstReply) % 2 == 0, "replies come in pairs");
    chess::TMove key;
    Play(position, fields[1], key);
    for (size_t i = firstReply; i + 1 < fields.size(); i += 2) {
        chess::TMove reply;
        Play(position, fields[i], reply);
        fuzz::Require(fields[i + 1] == "nil" || IsLegal(position, fields[i + 1]), "White's answer is a legal move");
        position.UndoMove(reply);
    }
}

// Valid for the rules and reachable in a game: Black, who has just moved,
// does not stand in check.
bool IsGamePosition(const std::string& board)
{
    chess::TPosition position;
    try {
        position.SetFromString("bianco", board);
        return position.IsValid() && !position.GivesCheck(chess::White);
    } catch (const searchcore::Error&) {
        return false;
    }
}

std::string Answer(const std::string& request, const std::string& board)
{
    std::string answer;
    ProcessRequest(request, board, 0, nullptr, answer);
    return answer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [request, board] = fuzz::SplitAtFirstLine(fuzz::Text(data, size));
    std::string answer;
    try {
        answer = Answer(request, board);
    } catch (const searchcore::Error& e) {
        const std::string message = e.what();
        fuzz::Require(message == "topic malformato" || message == "Algoritmo sconosciuto",
                      "the engine raises only its request errors");
        return 0;
    }
    const std::vector<std::string> fields = searchcore::ParseString(answer, ',');
    fuzz::Require(std::find(Phrases.begin(), Phrases.end(), fields[0]) != Phrases.end(),
                  "the answer starts with one of the engine's phrases");
    if (fields[0] == kMateInTwo || fields[0] == kMateInOne) {
        fuzz::Require(fields.size() >= 2, "a mate names its key move");
        const std::vector<std::string> options = searchcore::ParseString(request, ',');
        const size_t firstReply = IsYes(options[1]) ? 3 : 2;
        RequireLegalMoves(board, fields, fields[0] == kMateInTwo ? firstReply : fields.size());
    }

    // Without the time, which differs from run to run, both searches must
    // give the same answer, replies included.
    if (IsGamePosition(board))
        fuzz::Require(Answer("minimax,n,y", board) == Answer("alfabeta,n,y", board),
                      "minimax and alpha-beta give the same answer on a game position");
    return 0;
}
