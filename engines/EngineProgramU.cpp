// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineProgramU.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>

#include "ProgramInfoU.h"
#include "StrToIntU.h"

namespace engines {

namespace {

const char* Knob(const std::string& prefix, const char* name)
{
    const char* value = std::getenv((prefix + name).c_str());
    return value != nullptr && *value != '\0' ? value : nullptr;
}

int Milliseconds(const std::string& prefix, const char* name, int fallback)
{
    const char* value = Knob(prefix, name);
    if (value == nullptr)
        return fallback;
    try {
        const int ms = searchcore::StrToInt(value);
        return ms >= 0 ? ms : fallback;
    } catch (const std::exception&) {
        std::cerr << prefix << name << ": non è un numero di millisecondi, vale " << fallback << "\n";
        return fallback;
    }
}

}  // namespace

TEngineKnobs ReadKnobs(const std::string& prefix)
{
    TEngineKnobs knobs;
    knobs.DelayMs = Milliseconds(prefix, "DELAY_MS", knobs.DelayMs);
    knobs.IdleMs = Milliseconds(prefix, "IDLE_MS", knobs.IdleMs);
    knobs.RefuseAdvise = Knob(prefix, "REFUSE_ADVISE") != nullptr;
    knobs.Silent = Knob(prefix, "SILENT") != nullptr;
    if (const char* answer = Knob(prefix, "ANSWER"))
        knobs.Answer = answer;
    if (const char* service = Knob(prefix, "REPLY_SERVICE"))
        knobs.ReplyService = service;
    return knobs;
}

std::string KnobsHelp(const std::string& prefix)
{
    return "Il programma termina da solo dopo 60 secondi senza conversazioni.\n"
           "\n"
           "Opzioni:\n"
           "  --help     questo testo.\n"
           "  --version  versione e licenza.\n"
           "\n"
           "Ambiente, per le prove (non impostato o vuoto vuol dire spento):\n"
           "  " + prefix + "DELAY_MS=N          attende N millisecondi prima di rispondere\n"
           "  " + prefix + "SILENT=1            non risponde mai\n"
           "  " + prefix + "ANSWER=TESTO        risponde TESTO invece della risposta del motore\n"
           "  " + prefix + "IDLE_MS=N           termina dopo N millisecondi senza conversazioni\n";
}

int RunEngine(int argc, char** argv, const std::string& service, const std::string& help,
              enginelink::TServiceHandlers handlers, const std::function<bool()>& hasWork,
              const TEngineKnobs& knobs)
{
    // A request given as the argument is not needed; an option is answered
    // without serving.
    if (const std::optional<int> exitCode = searchcore::AnswerStandardOption(argc, argv, service, help))
        return *exitCode;
    QCoreApplication application(argc, argv);
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(knobs.IdleMs);
    enginelink::TServer* server = nullptr;
    QObject::connect(&idle, &QTimer::timeout, &application, [&] {
        if (server->ConversationCount() == 0 && !hasWork())
            QCoreApplication::quit();
        else
            idle.start();
    });
    handlers.Activity = [&idle] { idle.start(); };
    enginelink::TServer listening(std::move(handlers));
    server = &listening;
    if (!listening.Listen(service)) {
        std::cerr << argv[0] << ": " << listening.Error() << '\n';
        return 1;
    }
    idle.start();
    return QCoreApplication::exec();
}

}  // namespace engines
