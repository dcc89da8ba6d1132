// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every format of collections in one table: its name in the dialogs, the
// extensions of its files, how its first line is recognised, its reader
// and its writer. The open and save dialogs, the choice of a reader for a
// file and of a writer for a name are all made from it; a new format is
// one entry here and its reader or writer in files of their own.

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "Collection.h"

namespace workbench {

class TCollectionWriter;

struct TCollectionFormatInfo {
    TCollectionFormat Format;
    // The name in the dialogs' filters: "Partite PGN".
    const char* Name;
    // The extensions, lower case with their dot; the first is the one a
    // saved file gets when its name has none.
    std::vector<std::string> Extensions;
    // What the first line that says anything begins with (in lower case)
    // in a file whose extension names no format.
    std::vector<std::string> FirstLineStarts;
    // The reader of every file nothing else recognises.
    bool ReadsAnyOtherFile = false;
    // Null for a format that is only written (or only read).
    std::unique_ptr<TCollectionReader> (*Read)(std::unique_ptr<std::istream> in) = nullptr;
    std::unique_ptr<TCollectionWriter> (*Write)() = nullptr;
};

// The table, the problem database first: what the save dialog offers first.
const std::vector<TCollectionFormatInfo>& CollectionFormats();
const TCollectionFormatInfo& FormatInfo(TCollectionFormat format);

// The writable format that the extension of the path names; null when it
// names none.
const TCollectionFormatInfo* WritableFormatNamedBy(const std::string& path);

// The filters of the file dialogs: for opening, every collection file
// first, then each format that is read, then every file; for saving, each
// format that is written ("Banca dati di problemi (*.olv *.yaml *.yml)").
std::string OpenDialogFilter();
std::string DialogFilterOf(TCollectionFormat format);
std::string SaveDialogFilter();
// The extension (without its dot) the save dialog gives a name without one.
std::string DefaultSaveSuffix();

}  // namespace workbench
