// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineCheckU.h"

#include <QCoreApplication>
#include <algorithm>
#include <deque>
#include <exception>
#include <iostream>
#include <set>

#include "ClientConvU.h"
#include "InternalEngine.h"
#include "Problems.h"
#include "ProgramStartU.h"
#include "ServerU.h"
#include "SolutionU.h"
#include "WaitU.h"

namespace workbench {

namespace {

// The reply and mate pairs of an answer, as "reply mate" texts.
std::set<std::string> Lines(const TAnswerFields& fields)
{
    // A set, so the order in which an engine lists the replies does not count and a repeated pair
    // counts once. The test i + 1 < size, rather than i < size - 1, also holds for an empty list,
    // where the unsigned subtraction would wrap.
    std::set<std::string> lines;
    for (size_t i = 0; i + 1 < fields.Details.size(); i += 2)
        lines.insert(fields.Details[i] + " " + fields.Details[i + 1]);
    // An odd last field is a reply without a mate. It is kept with a mark, so that a cut answer
    // shows up as a difference instead of passing unnoticed.
    if (fields.Details.size() % 2 != 0)
        lines.insert(fields.Details.back() + " (senza matto)");
    return lines;
}

// "a b, c d": the lines in one set and not in the other.
std::string LinesOnlyIn(const std::set<std::string>& these, const std::set<std::string>& others)
{
    // Called twice with the sets swapped, it gives both halves of the difference. The lines come
    // out sorted, as the set holds them.
    std::string text;
    for (const std::string& line : these) {
        if (others.contains(line))
            continue;
        if (!text.empty())
            text += ", ";
        text += line;
    }
    return text;
}

long long MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    // The steady clock does not jump when the system time is set, so the difference cannot turn
    // negative.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// The workbench's side of the link: the board goes to the engine, and its
// answer comes back on the workbench's own service. Answers carry nothing
// that ties them to a board; since an engine answers in the order the boards
// came, an answer that comes while a board that had timed out still owes
// one is that board's, late.
class TExternalSolver {
public:
    // Handlers() runs while the members declared after FServer are not yet constructed. It only
    // captures this, and the handlers must not be called before the constructor has finished.
    TExternalSolver(std::ostream& out) : FOut(out), FServer(Handlers()) {}

    bool Listen(const std::string& service, std::string& error)
    {
        if (FServer.Listen(service))
            return true;
        error = FServer.Error();
        return false;
    }

    // The engine's answer to the board; none, with the reason, when it
    // could not be asked or gave none in time.
    std::optional<std::string> Solve(const std::string& service, const std::string& request, const std::string& board,
                                     std::string& failure)
    {
        // An answer left from the board before would end the wait at once and be returned for this
        // board.
        FAnswer.reset();
        enginelink::TClientConversation conversation;
        if (!enginelink::OpenStartingEngine(conversation, service, request)) {
            failure = "connessione al motore fallita";
            return std::nullopt;
        }
        // Set before the board is sent, so that an answer arriving while Execute or Close still
        // runs is taken as this board's and not reported as unasked.
        FWaiting = true;
        const bool sent = conversation.Execute(board, false);
        // The conversation is not needed for the answer, which comes in through FServer.
        conversation.Close();
        if (sent)
            enginelink::WaitUntil([this] { return FAnswer.has_value(); }, EngineAnswerTimeoutMs);
        FWaiting = false;
        if (!sent) {
            failure = "scacchiera non trasmessa";
            return std::nullopt;
        }
        // Only a board that was sent can owe an answer, so the two failures above leave
        // FLateBoards alone.
        if (!FAnswer) {
            failure = "nessuna risposta entro " + std::to_string(EngineAnswerTimeoutMs / 1000) + " s";
            FLateBoards.push_back(board);
        }
        return FAnswer;
    }

private:
    enginelink::TServiceHandlers Handlers()
    {
        enginelink::TServiceHandlers handlers;
        handlers.AcceptTopic = [](const std::string& topic) {
            return QString::fromStdString(topic).compare("OrdanTopic", Qt::CaseInsensitive) == 0;
        };
        handlers.Execute = [this](const std::string&, const std::string& command) {
            // If board A timed out and B is now being waited for, the first answer to come is
            // printed as A's and takes A off the list; the next one becomes FAnswer for B. Testing
            // FWaiting first would give A's answer to B.
            if (!FLateBoards.empty()) {
                FOut << FLateBoards.front() << ": risposta in ritardo: " << command << std::endl;
                FLateBoards.pop_front();
            } else if (FWaiting) {
                FAnswer = command;
            } else {
                FOut << "risposta non chiesta: " << command << std::endl;
            }
            return true;
        };
        return handlers;
    }

    std::ostream& FOut;
    enginelink::TServer FServer;
    // True only from just before a board is sent until its wait is over.
    bool FWaiting = false;
    std::optional<std::string> FAnswer;
    // Boards that timed out, the oldest first, each still owing an answer.
    std::deque<std::string> FLateBoards;
};

}  // namespace

std::vector<std::string> AnswerDifferences(const std::string& internal, const std::string& external, bool askTime)
{
    const TAnswerFields ours = SplitAnswer(internal, askTime);
    const TAnswerFields theirs = SplitAnswer(external, askTime);
    std::vector<std::string> differences;
    if (ours.Phrase != theirs.Phrase)
        differences.push_back("frase: interno \"" + ours.Phrase + "\", motore \"" + theirs.Phrase + "\"");
    if (ours.KeyMove != theirs.KeyMove)
        differences.push_back("mossa chiave: interno " + ours.KeyMove + ", motore " + theirs.KeyMove);
    // The two times are not compared, since each engine measures its own search; the external one
    // only has to be a number.
    if (askTime && !IsMilliseconds(theirs.SolveTime))
        differences.push_back("tempo del motore non numerico: \"" + theirs.SolveTime + "\"");
    // The same reply with another mate differs on both sides: "R4635 P4546" against "R4635 P4547"
    // gives one entry for the internal engine and one for the external one.
    const std::set<std::string> ourLines = Lines(ours);
    const std::set<std::string> theirLines = Lines(theirs);
    if (const std::string only = LinesOnlyIn(ourLines, theirLines); !only.empty())
        differences.push_back("risposte e matti solo dell'interno: " + only);
    if (const std::string only = LinesOnlyIn(theirLines, ourLines); !only.empty())
        differences.push_back("risposte e matti solo del motore: " + only);
    return differences;
}

std::vector<std::string> DefaultCheckBoards()
{
    return {bench::kMateInTwoProblems.begin(), bench::kMateInTwoProblems.end()};
}

int RunEngineCheck(const TEngineCheckOptions& options, std::ostream& out, std::ostream& err)
{
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are locals declared before it. It is itself declared before the solver, and so outlives the
    // server in it.
    int argc = 1;
    char name[] = "brivana-solve";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    bool askTime = false;
    // Checked before any engine is contacted. ProcessRequest below raises the same errors for a
    // bad request, but outside any try.
    try {
        askTime = ParseEngineRequest(options.Request).Times;
    } catch (const std::exception& e) {
        err << "brivana-solve: richiesta '" << options.Request << "': " << e.what() << std::endl;
        return 2;
    }
    TExternalSolver solver(out);
    std::string error;
    // The service has to be held before the first board goes out, or the engine's answer would
    // have nowhere to arrive.
    if (!solver.Listen(options.ReplyService, error)) {
        err << "brivana-solve: le risposte del motore arrivano al servizio \"" << options.ReplyService
            << "\", che è già preso (" << error << "): chiudere il Brivana aperto e riprovare" << std::endl;
        return 2;
    }
    const std::vector<std::string> boards =
        options.Boards.empty() && options.Compare ? DefaultCheckBoards() : options.Boards;
    int agreements = 0;
    int differing = 0;
    int unanswered = 0;
    long long engineMs = 0;
    long long internalMs = 0;
    for (const std::string& board : boards) {
        std::string failure;
        auto start = std::chrono::steady_clock::now();
        const std::optional<std::string> answer = solver.Solve(options.Service, options.Request, board, failure);
        // Counted for boards without an answer too, so it includes opening the connection and any
        // full timeout. The internal time covers only the boards that were answered.
        engineMs += MillisecondsSince(start);
        if (!answer) {
            // In a comparison a missing answer is part of the report on out; otherwise out carries
            // only answers and the failure goes to err.
            ++unanswered;
            (options.Compare ? out : err) << board << ": " << failure << std::endl;
            continue;
        }
        if (!options.Compare) {
            out << *answer << std::endl;
            continue;
        }
        std::string internal;
        start = std::chrono::steady_clock::now();
        ProcessRequest(options.Request, board, 0, nullptr, internal);
        internalMs += MillisecondsSince(start);
        const std::vector<std::string> differences = AnswerDifferences(internal, *answer, askTime);
        for (const std::string& difference : differences)
            out << board << ": " << difference << std::endl;
        // The conditional yields one of the two counters itself, which is then incremented. In a
        // comparison the two and unanswered add up to the number of boards.
        ++(differences.empty() ? agreements : differing);
    }
    if (options.Compare) {
        out << "Scacchiere: " << boards.size() << ", concordi: " << agreements << ", diverse: " << differing
            << ", senza risposta: " << unanswered << std::endl;
        out << "Tempo del motore: " << engineMs << " ms, del motore interno: " << internalMs << " ms" << std::endl;
    }
    // Without a comparison differing stays 0, so the exit code depends on the unanswered boards
    // alone.
    return unanswered == 0 && differing == 0 ? 0 : 1;
}

}  // namespace workbench
