// SPDX-License-Identifier: GPL-3.0-or-later
// The mate-in-two engine program of the engine link: each board executed on
// a conversation is solved by the internal engine for the conversation's
// request, and the answer is executed on the workbench's own service.

#include <QTimer>
#include <deque>
#include <iostream>

#include "ClientConvU.h"
#include "EngineProgramU.h"
#include "InternalEngine.h"

namespace {

const std::string Prefix = "TAVELOQ_";

void SendAnswer(const std::string& replyService, const std::string& answer)
{
    enginelink::TClientConversation workbench;
    if (!workbench.Open(replyService, "OrdanTopic") || !workbench.Execute(answer, true))
        std::cerr << "taveloq: non è stato possibile dare la risposta a " << replyService << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    const engines::TEngineKnobs knobs = engines::ReadKnobs(Prefix);
    const std::string help =
        "Uso: taveloq [RICHIESTA]\n"
        "\n"
        "Offre il collegamento tra motori come servizio \"taveloq\": una scacchiera\n"
        "eseguita su una conversazione il cui argomento è una richiesta al motore\n"
        "(\"alfabeta,y,y\") è risolta dal motore interno del matto in due, e la\n"
        "risposta è eseguita sull'argomento \"OrdanTopic\" del servizio del banco di\n"
        "lavoro. RICHIESTA, data quando un programma avvia il motore, non serve.\n"
        "\n" +
        engines::KnobsHelp(Prefix) + "  " + Prefix + "REPLY_SERVICE=NOME  il servizio del banco di lavoro (brivana)\n";
    // Answers leave in the order their boards came, each once its delay
    // has passed.
    struct TOwedAnswer {
        std::string Request;
        std::string Board;
        bool Ready = false;
    };
    std::deque<TOwedAnswer> owed;
    bool sending = false;
    const auto sendReadyAnswers = [&owed, &sending, &knobs] {
        if (sending)
            return;
        sending = true;
        while (!owed.empty() && owed.front().Ready) {
            const TOwedAnswer answer = owed.front();
            SendAnswer(knobs.ReplyService,
                       knobs.Answer ? *knobs.Answer : workbench::AnswerOrError(answer.Request, answer.Board));
            owed.pop_front();
        }
        sending = false;
    };
    enginelink::TServiceHandlers handlers;
    handlers.AcceptTopic = [](const std::string&) { return true; };
    handlers.Execute = [&](const std::string& request, const std::string& board) {
        if (knobs.Silent)
            return true;
        owed.push_back({request, board});
        TOwedAnswer* answer = &owed.back();
        // The command is acknowledged first; the answer goes its own way.
        QTimer::singleShot(knobs.DelayMs, [answer, &sendReadyAnswers] {
            answer->Ready = true;
            sendReadyAnswers();
        });
        return true;
    };
    return engines::RunEngine(argc, argv, "taveloq", help, std::move(handlers), [&owed] { return !owed.empty(); },
                              knobs);
}
