#include "EngineProgramU.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>
#include <iostream>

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
        std::cerr << prefix << name << ": not a number of milliseconds, " << fallback << " taken\n";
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
    return "The program ends by itself after 60 seconds without conversations.\n"
           "\n"
           "Environment, for tests (unset or empty means off):\n"
           "  " + prefix + "DELAY_MS=N          wait N milliseconds before answering\n"
           "  " + prefix + "SILENT=1            never answer\n"
           "  " + prefix + "ANSWER=TEXT         answer TEXT instead of the engine's answer\n"
           "  " + prefix + "IDLE_MS=N           end after N milliseconds without conversations\n";
}

int RunEngine(int argc, char** argv, const std::string& service, const std::string& help,
              enginelink::TServiceHandlers handlers, const std::function<bool()>& hasWork,
              const TEngineKnobs& knobs)
{
    if (argc > 1 && std::string(argv[1]) == "--help") {
        std::cout << help;
        return 0;
    }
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
