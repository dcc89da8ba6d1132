// SPDX-License-Identifier: GPL-3.0-or-later
// Answers one filetto engine request from the command line, as the game's
// internal engine would: filetto-solve REQUEST POSITION. Or asks an external
// engine, and checks it against the own one.

#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "EngineCheckU.h"
#include "InternalEngine.h"
#include "ProgramInfoU.h"
#include "RegoleU.h"

namespace {

constexpr const char* kUsage =
    "Uso: filetto-solve RICHIESTA POSIZIONE\n"
    "     filetto-solve --motore SERVIZIO [--confronta] RICHIESTA [POSIZIONE...]\n"
    "\n"
    "Cerca la mossa migliore della posizione e stampa la risposta del motore:\n"
    "cella,valore[,tempo in millisecondi].\n"
    "\n"
    "RICHIESTA  algoritmo (minimax o alfabeta), profondità e, se si vuole il\n"
    "           tempo, un terzo campo qualsiasi: per esempio alfabeta,9,T\n"
    "POSIZIONE  9 caratteri, le celle da 1 a 9 riga per riga dall'alto a\n"
    "           sinistra, ciascuna spazio, X oppure O; contiene spazi, quindi\n"
    "           va scritta tra virgolette: per esempio \"X   O    \"\n"
    "\n"
    "Con --motore chiede al motore esterno del servizio, sul collegamento tra\n"
    "programmi (avviandolo se serve); con --confronta chiede anche al motore\n"
    "interno e stampa ogni differenza e un riepilogo. Senza posizioni, ogni\n"
    "posizione che può nascere in una partita.\n"
    "\n"
    "Valore, per chi muove: 1 vince, -1 perde, 0 nessuno forza la vittoria\n"
    "entro la profondità (a profondità piena: patta).\n"
    "In caso di errore il messaggio va su stderr e l'uscita è diversa da 0.\n"
    "\n"
    "Opzioni:\n"
    "  --help     questo testo.\n"
    "  --version  versione e licenza.\n";

// The engine refuses a position with another character only after its
// search, with a bare integer error; named here before anything runs.
std::string BadCellText(const std::string& position)
{
    for (size_t i = 0; i < position.size(); ++i) {
        const char c = position[i];
        if (c != filetto::kEmpty && c != filetto::kMarkX && c != filetto::kMarkO)
            return "carattere '" + std::string(1, c) + "' non valido nella cella " + std::to_string(i + 1) +
                   " della posizione: ogni cella è uno spazio, X oppure O";
    }
    return {};
}

// filetto-solve --motore SERVIZIO [--confronta] RICHIESTA [POSIZIONE...]
int CheckEngine(const std::vector<std::string>& args)
{
    filetto::TFilettoCheckOptions options;
    size_t next = 2;
    options.Service = args[1];
    if (next < args.size() && args[next] == "--confronta") {
        options.Compare = true;
        ++next;
    }
    if (next >= args.size()) {
        std::cerr << kUsage;
        return 2;
    }
    options.Request = args[next++];
    options.Positions.assign(args.begin() + static_cast<long>(next), args.end());
    for (const std::string& position : options.Positions) {
        if (const std::string bad = BadCellText(position); !bad.empty()) {
            std::cerr << bad << '\n';
            return 2;
        }
    }
    return filetto::RunEngineCheck(options, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc >= 3 && std::string(argv[1]) == "--motore")
        return CheckEngine(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::optional<int> exitCode = searchcore::AnswerStandardOption(argc, argv, "filetto-solve", kUsage))
        return *exitCode;
    if (argc == 2 && std::string(argv[1]) == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 3) {
        std::cerr << kUsage;
        return 2;
    }
    if (const std::string bad = BadCellText(argv[2]); !bad.empty()) {
        std::cerr << bad << '\n';
        return 1;
    }
    try {
        std::cout << filetto::EngineAnswer(argv[1], argv[2]) << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
