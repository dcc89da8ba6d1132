// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineCheckU.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <set>

#include "ClientConvU.h"
#include "InternalEngine.h"
#include "ParseStringU.h"
#include "ProgramStartU.h"
#include "RegoleU.h"

namespace filetto {

namespace {

// The mark of the player to move: X when both have as many marks.
char PlayerToMove(const std::string& position)
{
    return std::count(position.begin(), position.end(), kMarkX) == std::count(position.begin(), position.end(), kMarkO)
               ? kMarkX
               : kMarkO;
}

bool HasLine(const std::string& position, char mark)
{
    TPosition board;
    board.SetFromString(position);
    return board.HasLine(mark);
}

void WalkGame(const std::string& position, std::set<std::string>& seen, std::vector<std::string>& positions)
{
    if (!seen.insert(position).second)
        return;
    const char mover = PlayerToMove(position);
    const char last = mover == kMarkX ? kMarkO : kMarkX;
    if (HasLine(position, last) || position.find(kEmpty) == std::string::npos)
        return;
    positions.push_back(position);
    for (size_t cell = 0; cell < position.size(); ++cell) {
        if (position[cell] != kEmpty)
            continue;
        std::string next = position;
        next[cell] = mover;
        WalkGame(next, seen, positions);
    }
}

// A whole decimal number, with an optional minus sign.
std::optional<int> NumberOf(const std::string& text)
{
    const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == digits || text.size() > digits + 6 ||
        !std::all_of(text.begin() + static_cast<long>(digits), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(text);
}

struct TCellAndValue {
    int Cell = 0;
    int Value = 0;
};

// The cell and value of an answer "cell,value[,time]"; none when it is not
// of that form.
std::optional<TCellAndValue> ReadAnswer(const std::string& answer)
{
    const std::vector<std::string> fields = searchcore::ParseString(answer, ',');
    if (fields.size() < 2 || fields.size() > 3)
        return std::nullopt;
    const std::optional<int> cell = NumberOf(fields[0]);
    const std::optional<int> value = NumberOf(fields[1]);
    if (!cell || !value)
        return std::nullopt;
    return TCellAndValue{*cell, *value};
}

// The value for the player to move of filling the cell, searched to the
// request's depth as the internal engine searches every move.
int CellValue(const std::string& request, const std::string& position, int cell)
{
    const char mover = PlayerToMove(position);
    std::string after = position;
    after[static_cast<size_t>(cell - 1)] = mover;
    if (HasLine(after, mover))
        return 1;
    const std::vector<std::string> fields = searchcore::ParseString(request, ',');
    const int depth = fields.size() >= 2 ? NumberOf(fields[1]).value_or(0) : 0;
    if (after.find(kEmpty) == std::string::npos || depth <= 1)
        return 0;
    const std::optional<TCellAndValue> reply =
        ReadAnswer(EngineAnswer(fields[0] + "," + std::to_string(depth - 1), after));
    return reply ? -reply->Value : 0;
}

std::string Quoted(const std::string& position)
{
    return "\"" + position + "\"";
}

long long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// The engine's answer about the position, asked on a conversation of its
// own as the filetto asks; none, with the reason, when none came.
std::optional<std::string> AskEngine(const TFilettoCheckOptions& options, const std::string& position,
                                     std::string& failure)
{
    enginelink::TClientConversation conversation;
    if (!enginelink::OpenStartingEngine(conversation, options.Service, options.Request)) {
        failure = "connessione al motore fallita";
        return std::nullopt;
    }
    std::optional<std::string> answer = conversation.Request(position, EngineRequestTimeoutMs);
    if (!answer)
        failure = "nessuna risposta entro " + std::to_string(EngineRequestTimeoutMs / 1000) + " s";
    return answer;
}

}  // namespace

std::vector<std::string> GamePositions()
{
    std::set<std::string> seen;
    std::vector<std::string> positions;
    WalkGame(std::string(kCellCount, kEmpty), seen, positions);
    return positions;
}

TAnswerAgreement CompareAnswers(const std::string& request, const std::string& position, const std::string& internal,
                                const std::string& external, std::string& difference)
{
    const std::optional<TCellAndValue> ours = ReadAnswer(internal);
    const std::optional<TCellAndValue> theirs = ReadAnswer(external);
    if (!theirs) {
        difference = "risposta non valida: \"" + external + "\"";
        return TAnswerAgreement::Different;
    }
    if (!ours || (ours->Cell == theirs->Cell && ours->Value == theirs->Value))
        return TAnswerAgreement::Same;
    const std::string cells =
        "interno " + std::to_string(ours->Cell) + ", motore " + std::to_string(theirs->Cell);
    if (ours->Value != theirs->Value) {
        difference = "valore: interno " + std::to_string(ours->Value) + ", motore " + std::to_string(theirs->Value) +
                     " (cella: " + cells + ")";
        return TAnswerAgreement::Different;
    }
    if (theirs->Cell < 1 || theirs->Cell > kCellCount || position[static_cast<size_t>(theirs->Cell - 1)] != kEmpty) {
        difference = "cella non libera: " + cells;
        return TAnswerAgreement::Different;
    }
    const int value = CellValue(request, position, theirs->Cell);
    if (value == ours->Value) {
        difference = "altra cella di pari valore: " + cells;
        return TAnswerAgreement::OtherCellOfSameValue;
    }
    difference = "cella: " + cells + ", che vale " + std::to_string(value) + " e non " + std::to_string(ours->Value);
    return TAnswerAgreement::Different;
}

int RunEngineCheck(const TFilettoCheckOptions& options, std::ostream& out, std::ostream& err)
{
    int argc = 1;
    char name[] = "filetto-solve";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    const std::vector<std::string> positions = options.Positions.empty() ? GamePositions() : options.Positions;
    int agreements = 0;
    int sameValue = 0;
    int differing = 0;
    int unanswered = 0;
    long long engineMs = 0;
    long long internalMs = 0;
    for (const std::string& position : positions) {
        std::string failure;
        auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> answer = AskEngine(options, position, failure);
        engineMs += MillisecondsSince(start);
        if (!answer) {
            ++unanswered;
            (options.Compare ? out : err) << Quoted(position) << ": " << failure << std::endl;
            continue;
        }
        if (!options.Compare) {
            out << *answer << std::endl;
            continue;
        }
        std::string internal;
        try {
            start = std::chrono::steady_clock::now();
            internal = EngineAnswer(options.Request, position);
            internalMs += MillisecondsSince(start);
        } catch (const std::exception& e) {
            err << "filetto-solve: " << Quoted(position) << ": " << e.what() << std::endl;
            return 2;
        }
        std::string difference;
        switch (CompareAnswers(options.Request, position, internal, *answer, difference)) {
        case TAnswerAgreement::Same:
            ++agreements;
            continue;
        case TAnswerAgreement::OtherCellOfSameValue:
            ++sameValue;
            break;
        case TAnswerAgreement::Different:
            ++differing;
            break;
        }
        out << Quoted(position) << ": " << difference << std::endl;
    }
    if (options.Compare) {
        out << "Posizioni: " << positions.size() << ", concordi: " << agreements
            << ", altra cella di pari valore: " << sameValue << ", diverse: " << differing
            << ", senza risposta: " << unanswered << std::endl;
        out << "Tempo del motore: " << engineMs << " ms, del motore interno: " << internalMs << " ms" << std::endl;
    }
    return unanswered == 0 && differing == 0 ? 0 : 1;
}

}  // namespace filetto
