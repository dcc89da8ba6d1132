// SPDX-License-Identifier: GPL-3.0-or-later
// The filetto engine program of the engine link: each position requested as
// an item is answered by the internal engine for the conversation's
// request.

#include <QTimer>
#include <iostream>
#include <optional>
#include <string>

#include "EngineProgramU.h"
#include "InternalEngine.h"

namespace {

const std::string Prefix = "MORRENQUIL_";

std::optional<std::string> AnswerOf(const std::string& request, const std::string& position)
{
    try {
        return filetto::EngineAnswer(request, position);
    } catch (const std::exception& e) {
        std::cerr << "morrenquil: " << e.what() << '\n';
        return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const engines::TEngineKnobs knobs = engines::ReadKnobs(Prefix);
    const std::string help =
        "Uso: morrenquil [RICHIESTA]\n"
        "\n"
        "Offre il collegamento tra motori come servizio \"morrenquil\": un elemento\n"
        "chiesto su una conversazione il cui argomento è una richiesta al motore\n"
        "(\"alfabeta,9,T\") è una posizione del filetto; il suo valore è la risposta del\n"
        "motore interno (casella, valore e, se chiesto, il tempo). Una richiesta che il\n"
        "motore rifiuta non ha valore. I collegamenti automatici sono accettati.\n"
        "RICHIESTA, data quando un programma avvia il motore, non serve.\n"
        "\n" +
        engines::KnobsHelp(Prefix) + "  " + Prefix + "REFUSE_ADVISE=1     rifiuta ogni collegamento automatico\n";
    int owed = 0;
    // The filetto asks for the same position twice in a row (the hot link's
    // first value, then the request): the second is answered from the first.
    struct TLastAnswer {
        std::string Request;
        std::string Position;
        std::optional<std::string> Answer;
    };
    std::optional<TLastAnswer> last;
    const auto answerFor = [&last](const std::string& request, const std::string& position) {
        if (!last || last->Request != request || last->Position != position)
            last = TLastAnswer{request, position, AnswerOf(request, position)};
        return last->Answer;
    };
    enginelink::TServiceHandlers handlers;
    handlers.AcceptTopic = [](const std::string&) { return true; };
    handlers.Advise = [&knobs](const std::string&, const std::string&) { return !knobs.RefuseAdvise; };
    handlers.Request = [&](const std::string& request, const std::string& position, enginelink::TReply reply) {
        if (knobs.Silent)
            return;
        ++owed;
        QTimer::singleShot(knobs.DelayMs, [&owed, &knobs, &answerFor, request, position, reply] {
            reply(knobs.Answer ? knobs.Answer : answerFor(request, position));
            --owed;
        });
    };
    return engines::RunEngine(argc, argv, "morrenquil", help, std::move(handlers), [&owed] { return owed > 0; },
                              knobs);
}
