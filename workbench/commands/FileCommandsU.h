// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules of the board file commands that need no window: the main
// window's title, when the commands can run, and what their file dialogs
// offer.

#include <string>
#include <vector>

#include "GfxSetU.h"

namespace workbench {

// "Senza nome[*] - Brivana" for a board without a file, else the file's name
// without its folder followed by "[*] - Brivana"; the window shows "[*]" as
// a mark of changes not saved.
std::string WindowTitle(const std::string& currentFileName);

// Emptying, opening and saving the board need a board on screen: a
// graphics set with a chessboard picture.
bool BoardFileCommandsEnabled(const TGfxSet& mainGfx);

// The folder beside the program that board files are kept in.
extern const char* const ExercisesFolderName;

// What a file dialog offers: its filter in the "description|patterns|..."
// form, and the extension given to a name typed without one.
struct TFileDialogSettings {
    std::string Filter;
    std::string DefaultExtension;
};

extern const TFileDialogSettings BoardFileDialog;
extern const TFileDialogSettings TextFileDialog;
// A picture of the diagram: PNG, or SVG when the name ends in ".svg".
extern const TFileDialogSettings DiagramFileDialog;

// The question asked before a board file is saved whose number or author
// holds characters the file cannot keep (it writes "?" for them): the
// characters, then whether to save anyway.
std::string CharactersNotKeptQuestion(const std::vector<std::string>& characters);

// A "description|patterns|..." filter in the form of Qt's file dialogs,
// "description (patterns);;...", patterns separated by blanks. "*.*" means
// every file, also one without a dot, and becomes "*".
std::string QtFileFilter(const std::string& filter);

}  // namespace workbench
