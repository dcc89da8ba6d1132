// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutU.h"

namespace filetto {

std::string AboutMessage(std::chrono::year_month_day today)
{
    using namespace std::chrono;
    const std::string authors = today > year_month_day{2003y, January, 1d}
        ? "Realizzato dal gruppo di sviluppo del filetto"
        : "Realizzato dal gruppo di sviluppo del filetto, versione preliminare per le prove del motore";
    // A line feed and then a carriage return, as the message has always had.
    return "Gioco del filetto\n\r" + authors;
}

}  // namespace filetto
