// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileCommandsU.h"

#include <filesystem>

#include "ParseStringU.h"

namespace workbench {

// Holds the fixed folder name and dialog filters of the board file commands, and builds the texts
// their windows show from the arguments alone. The filters are kept as "description|patterns"
// pairs, the form QtFileFilter takes apart and rewrites for Qt's dialogs.
const char* const ExercisesFolderName = "Esercizi";

const TFileDialogSettings BoardFileDialog{"File kvb (*.kvb)|*.kvb|Tutti i file|*.*", "kvb"};
const TFileDialogSettings TextFileDialog{"File di testo (*.txt)|*.txt|Tutti i file|*.*", "txt"};
const TFileDialogSettings DiagramFileDialog{"Immagine PNG (*.png)|*.png|Disegno SVG (*.svg)|*.svg", "png"};

std::string WindowTitle(const std::string& currentFileName)
{
    const std::string name =
        currentFileName.empty() ? "Senza nome" : std::filesystem::path(currentFileName).filename().string();
    // Qt shows the mark "*" in place of "[*]" while the board has changes
    // not saved.
    return name + "[*] - Brivana";
}

bool BoardFileCommandsEnabled(const TGfxSet& mainGfx)
{
    return !mainGfx.ChessboardFile.empty();
}

std::string QtFileFilter(const std::string& filter)
{
    const std::vector<std::string> parts = searchcore::ParseString(filter, '|');
    std::string qtFilter;
    // Takes the parts two at a time, a description and its patterns. A last description without
    // patterns is left out, and a filter without any pair gives an empty text.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (std::string pattern : searchcore::ParseString(parts[i + 1], ';')) {
            if (pattern == "*.*")
                pattern = "*";
            patterns += (patterns.empty() ? "" : " ") + pattern;
        }
        // Qt reads the patterns from the parentheses, so a description that
        // shows them already keeps its own wording.
        std::string entry = parts[i];
        // The search uses the rewritten patterns: "File kvb (*.kvb)" already shows its own and
        // stays as it is, while "Tutti i file" with "*.*" becomes "Tutti i file (*)".
        if (entry.find("(" + patterns + ")") == std::string::npos)
            entry += " (" + patterns + ")";
        qtFilter += (qtFilter.empty() ? "" : ";;") + entry;
    }
    return qtFilter;
}

std::string CharactersNotKeptQuestion(const std::vector<std::string>& characters)
{
    std::string list;
    for (const std::string& character : characters)
        list += (list.empty() ? "" : ", ") + character;
    return "Il file di scacchiera non può contenere questi caratteri di numero e autore: " + list +
           ". Salvare comunque, con \"?\" al loro posto?";
}

}  // namespace workbench
