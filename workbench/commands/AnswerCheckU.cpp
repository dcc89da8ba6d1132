// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerCheckU.h"

#include <memory>
#include <vector>

#include "Error.h"
#include "InternalEngine.h"
#include "ParseStringU.h"
#include "MoveU.h"
#include "PositionU.h"

namespace workbench {

namespace {

// The legal move of the side to move whose text is moveText, played on the
// position; none when the position has no such move.
std::unique_ptr<searchcore::TAbstractMove> PlayedIfLegal(chess::TPosition& position, const std::string& moveText)
{
    std::unique_ptr<searchcore::TAbstractMove> move = position.NewMove();
    move->First(position);
    for (bool more = move->IsValid(); more; more = move->Next(position)) {
        if (move->ToString() == moveText) {
            position.DoMove(*move);
            return move;
        }
    }
    return nullptr;
}

}  // namespace

std::string CheckedAnswer(const std::string& answer, bool askTime, const std::string& board)
{
    std::vector<std::string> fields = searchcore::ParseString(answer, ',');
    if (fields.size() < 2 || fields[0] != kMateInTwo)
        return answer;
    chess::TPosition position;
    // The fields joined again as they came.
    const auto joined = [&fields] {
        std::string text = fields[0];
        for (size_t i = 1; i < fields.size(); ++i)
            text += "," + fields[i];
        return text;
    };
    try {
        position.SetFromString("bianco", board);
        if (!position.IsValid())
            throw searchcore::Error("no position");
    } catch (const searchcore::Error&) {
        // A board without a position has no legal move at all.
        fields[1] = kImpossibleMove;
        return joined();
    }
    const std::unique_ptr<searchcore::TAbstractMove> key = PlayedIfLegal(position, fields[1]);
    if (!key) {
        fields[1] = kImpossibleMove;
        return joined();
    }
    for (size_t reply = askTime ? 3 : 2; reply < fields.size(); reply += 2) {
        const std::unique_ptr<searchcore::TAbstractMove> played = PlayedIfLegal(position, fields[reply]);
        if (!played) {
            fields[reply] = kImpossibleMove;
            if (reply + 1 < fields.size())
                fields[reply + 1] = kImpossibleMove;
            continue;
        }
        const size_t mate = reply + 1;
        if (mate < fields.size() && fields[mate] != "nil") {
            if (const std::unique_ptr<searchcore::TAbstractMove> mating = PlayedIfLegal(position, fields[mate]))
                position.UndoMove(*mating);
            else
                fields[mate] = kImpossibleMove;
        }
        position.UndoMove(*played);
    }
    return joined();
}

}  // namespace workbench
