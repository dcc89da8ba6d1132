// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramInfoU.h"

#include <iostream>

namespace searchcore {

// Builds the version text and answers a leading option. The result is an exit status for the
// caller to return: nothing here ends the process, and an empty optional tells the caller to carry
// on.
std::string ProjectVersion()
{
    return BRIVANA_VERSION;
}

std::string VersionText(const std::string& program)
{
    return program + " " + ProjectVersion() +
           "\n"
           "Copyright (C) Quarvex\n"
           "Licenza GPL versione 3 o successiva <https://www.gnu.org/licenses/gpl-3.0.html>.\n"
           "Questo è software libero: lo si può modificare e ridistribuire.\n"
           "Non c'è alcuna garanzia, nei limiti permessi dalla legge.\n";
}

std::optional<int> AnswerStandardOption(int argc, char** argv, const std::string& program, const std::string& help)
{
    if (argc < 2)
        return std::nullopt;
    // As a std::string, the argument is compared by its text and not by its address.
    const std::string first = argv[1];
    if (first == "--help") {
        std::cout << help;
        return 0;
    }
    if (first == "--version") {
        std::cout << VersionText(program);
        return 0;
    }
    // A search from position 0 backwards can match at the start alone: "--x" and a bare "--" are
    // caught, "-x" and "a--b" are not.
    if (first.rfind("--", 0) == 0) {
        std::cerr << program << ": opzione sconosciuta: " << first << "\nProva '" << program << " --help'.\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace searchcore
