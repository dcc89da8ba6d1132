// Answers one filetto engine request from the command line, as the game's
// internal engine would: filetto-solve REQUEST POSITION.

#include <cstdint>
#include <exception>
#include <iostream>
#include <string>

#include "InternalEngine.h"
#include "RegoleU.h"

namespace {

constexpr const char* kUsage =
    "Uso: filetto-solve RICHIESTA POSIZIONE\n"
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
    "Valore, per chi muove: 1 vince, -1 perde, 0 nessuno forza la vittoria\n"
    "entro la profondità (a profondità piena: patta).\n"
    "In caso di errore il messaggio va su stderr e l'uscita è diversa da 0.\n";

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

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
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
