// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The readers of the four formats, made by ReadCollection; each reads its
// file a line at a time.

#include <memory>
#include <utility>

#include "Collection.h"
#include "LineSource.h"

namespace workbench {

class TLineCollectionReader : public TCollectionReader {
public:
    explicit TLineCollectionReader(std::unique_ptr<std::istream> in) : FIn(std::move(in)), FLines(*FIn) {}

    uint64_t BytesRead() const override { return FLines.BytesRead(); }

protected:
    // The next line; a line that was cut or holds a NUL marks the problem
    // broken.
    bool NextLine(std::string& line, TProblem& problem);

    std::unique_ptr<std::istream> FIn;
    TLineSource FLines;
};

// The problem's data in a plain-text collection: comment lines such as
// "# Autori: Rossi, Anna" before the position they belong to, and
// "# Numero: 77" for the detail NumberDetail; the fields of the problem
// database under labels of their own ("# Gemelli: b: Move b7 b6"), kept as
// details of the fields' names, which FinishProblem takes into the fields.
namespace plain_text_label {
inline constexpr const char* Authors = "Autori";
inline constexpr const char* Source = "Fonte";
inline constexpr const char* Date = "Data";
inline constexpr const char* Distinction = "Distinzione";
inline constexpr const char* Stipulation = "Condizione";
inline constexpr const char* Key = "Chiave";
// The problem database's fields of their own, each on one line.
inline constexpr std::pair<const char*, const char*> Fields[] = {
    {"Numero nella fonte", field_name::SourceId}, {"Torneo", field_name::Award},
    {"Soluzioni previste", field_name::IntendedSolutions}, {"Gemelli", field_name::Twins},
    {"Opzioni", field_name::Options}, {"Temi", field_name::Keywords}, {"Commenti", field_name::Comments}};
}  // namespace plain_text_label

// Whether a PGN game's Black tag holds a stipulation ("#2", "h#3",
// "s#2"), as problem games use it, rather than a player.
bool LooksLikeStipulation(const std::string& text);

std::unique_ptr<TCollectionReader> ReadProblemDatabase(std::unique_ptr<std::istream> in);
std::unique_ptr<TCollectionReader> ReadPgn(std::unique_ptr<std::istream> in);
std::unique_ptr<TCollectionReader> ReadSolverInput(std::unique_ptr<std::istream> in);
std::unique_ptr<TCollectionReader> ReadPlainText(std::unique_ptr<std::istream> in);

}  // namespace workbench
