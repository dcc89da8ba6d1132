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
        "usage: morrenquil [REQUEST]\n"
        "\n"
        "Serves the engine link as service \"morrenquil\": an item requested on a\n"
        "conversation whose topic is an engine request (\"alfabeta,9,T\") is a\n"
        "position string; its value is the internal engine's answer (cell, value and,\n"
        "when asked, the time). A request that the engine refuses gets no value.\n"
        "Hot links are accepted and need nothing more. REQUEST, given when a program\n"
        "starts the engine, is not needed.\n"
        "\n" +
        engines::KnobsHelp(Prefix) + "  " + Prefix + "REFUSE_ADVISE=1     refuse every hot link\n";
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
