// The mate-in-two engine program of the engine link: each board executed on
// a conversation is solved by the internal engine for the conversation's
// request, and the answer is executed on the workbench's own service.

#include <QTimer>
#include <iostream>

#include "ClientConvU.h"
#include "EngineProgramU.h"
#include "InternalEngine.h"

namespace {

const std::string Prefix = "TAVELOQ_";

std::string AnswerOf(const std::string& request, const std::string& board)
{
    try {
        std::string answer;
        workbench::ProcessRequest(request, board, 0, nullptr, answer);
        return answer;
    } catch (const std::exception& e) {
        // A malformed request gets its error as the answer's phrase, so the
        // workbench shows it rather than waiting for ever.
        return e.what();
    }
}

void SendAnswer(const std::string& replyService, const std::string& answer)
{
    enginelink::TClientConversation workbench;
    if (!workbench.Open(replyService, "OrdanTopic") || !workbench.Execute(answer, true))
        std::cerr << "taveloq: the answer could not be given to " << replyService << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    const engines::TEngineKnobs knobs = engines::ReadKnobs(Prefix);
    const std::string help =
        "usage: taveloq [REQUEST]\n"
        "\n"
        "Serves the engine link as service \"taveloq\": a board string executed on a\n"
        "conversation whose topic is an engine request (\"alfabeta,y,y\") is solved by\n"
        "the internal mate-in-two engine, and the answer is executed on topic\n"
        "\"OrdanTopic\" of the workbench's service. REQUEST, given when a program\n"
        "starts the engine, is not needed.\n"
        "\n" +
        engines::KnobsHelp(Prefix) + "  " + Prefix + "REPLY_SERVICE=NAME  the workbench's service (brivana)\n";
    int owed = 0;
    enginelink::TServiceHandlers handlers;
    handlers.AcceptTopic = [](const std::string&) { return true; };
    handlers.Execute = [&](const std::string& request, const std::string& board) {
        if (knobs.Silent)
            return true;
        ++owed;
        // The command is acknowledged first; the answer goes its own way.
        QTimer::singleShot(knobs.DelayMs, [&owed, &knobs, request, board] {
            SendAnswer(knobs.ReplyService, knobs.Answer ? *knobs.Answer : AnswerOf(request, board));
            --owed;
        });
        return true;
    };
    return engines::RunEngine(argc, argv, "taveloq", help, std::move(handlers), [&owed] { return owed > 0; }, knobs);
}
