// SPDX-License-Identifier: GPL-3.0-or-later
// Asks an engine program over the engine link, starting it as the programs
// do, and prints its answer: the install test's way to hear an installed
// engine answer over a real socket.
//   link_ask request PROGRAM TOPIC ITEM
//       the answer to a request, as the three-in-a-row program asks;
//   link_ask execute PROGRAM TOPIC BOARD REPLY_SERVICE
//       the answer the engine executes on REPLY_SERVICE after being handed
//       the board, as the workbench hears a mate-in-two engine.
// Ends with 1 and a reason on the error output when no answer comes.

#include <QCoreApplication>
#include <iostream>
#include <optional>
#include <string>

#include "ClientConvU.h"
#include "ProgramStartU.h"
#include "ServerU.h"
#include "WaitU.h"

namespace {

constexpr int AnswerTimeoutMs = 60000;

int Fail(const std::string& reason)
{
    std::cerr << "link_ask: " << reason << "\n";
    return 1;
}

int Print(const std::optional<std::string>& answer)
{
    if (!answer)
        return Fail("no answer came");
    std::cout << *answer << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool request = arguments.size() == 5 && arguments[1] == "request";
    const bool execute = arguments.size() == 6 && arguments[1] == "execute";
    if (!request && !execute)
        return Fail("usage: link_ask request PROGRAM TOPIC ITEM | execute PROGRAM TOPIC BOARD REPLY_SERVICE");
    const std::string program = arguments[2].toStdString();
    const std::string topic = arguments[3].toStdString();
    const std::string payload = arguments[4].toStdString();

    enginelink::TClientConversation engine;
    if (request) {
        if (!enginelink::OpenStartingEngine(engine, program, topic))
            return Fail("could not reach " + program);
        return Print(engine.Request(payload, AnswerTimeoutMs));
    }

    std::optional<std::string> answer;
    enginelink::TServiceHandlers handlers;
    handlers.AcceptTopic = [](const std::string&) { return true; };
    handlers.Execute = [&answer](const std::string&, const std::string& command) {
        answer = command;
        return true;
    };
    enginelink::TServer replies(handlers);
    if (!replies.Listen(arguments[5].toStdString()))
        return Fail("could not register the reply service: " + replies.Error());
    if (!enginelink::OpenStartingEngine(engine, program, topic))
        return Fail("could not reach " + program);
    if (!engine.Execute(payload, false))
        return Fail(program + " did not take the board");
    engine.Close();
    enginelink::WaitUntil([&answer] { return answer.has_value(); }, AnswerTimeoutMs);
    return Print(answer);
}
