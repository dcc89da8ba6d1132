// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionFormats.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "CollectionWriters.h"
#include "Readers.h"

namespace workbench {

namespace {

// Answers every question about formats by walking one table in order: which format a path or a
// first line names, which reader opens a stream, and what the file dialogs offer. Extensions and
// first lines are put in lower case before they are compared, so the table's own texts must be
// lower case too. A null Read or Write keeps an entry out of the choices that need it, and the
// order of the entries settles which match wins and which filter is shown first.
std::string LowerCase(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for accented letters.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return text;
}

// Takes only the last extension, with its dot: "Raccolta.PGN" gives ".pgn" and "a.b.txt" gives
// ".txt". A name without a dot gives an empty text, which matches no entry.
std::string ExtensionOf(const std::string& path)
{
    return LowerCase(std::filesystem::path(path).extension().string());
}

bool HasExtension(const TCollectionFormatInfo& info, const std::string& extension)
{
    return std::find(info.Extensions.begin(), info.Extensions.end(), extension) != info.Extensions.end();
}

// "Partite PGN (*.pgn)".
std::string FilterOf(const std::string& name, const std::vector<std::string>& extensions)
{
    std::string patterns;
    // Each extension already has its dot, so ".yaml" and ".yml" become "*.yaml *.yml".
    for (const std::string& extension : extensions)
        patterns += (patterns.empty() ? "*" : " *") + extension;
    return name + " (" + patterns + ")";
}

}  // namespace

const std::vector<TCollectionFormatInfo>& CollectionFormats()
{
    // Built once, at the first call, and never changed, so the references and pointers into it
    // that the functions below return stay valid.
    static const std::vector<TCollectionFormatInfo> formats = {
        {TCollectionFormat::ProblemDatabase, "Banca dati di problemi", {".olv", ".yaml", ".yml"},
         {"---", "authors:"}, false, ReadProblemDatabase, WriteProblemDatabase},
        {TCollectionFormat::Pgn, "Partite PGN", {".pgn"}, {"["}, false, ReadPgn, WritePgn},
        {TCollectionFormat::SolverInput, "Input di solutori", {".inp"}, {"begi"}, false, ReadSolverInput, nullptr},
        {TCollectionFormat::PlainText, "Testo, una posizione a riga", {".txt"}, {}, true, ReadPlainText,
         WritePlainText},
        {TCollectionFormat::Latex, "Documento LaTeX", {".tex"}, {}, false, nullptr, WriteLatex},
    };
    return formats;
}

const TCollectionFormatInfo& FormatInfo(TCollectionFormat format)
{
    for (const TCollectionFormatInfo& info : CollectionFormats())
        if (info.Format == format)
            return info;
    // A format without an entry falls back to the first one, so the table must never be empty.
    return CollectionFormats().front();
}

const TCollectionFormatInfo* WritableFormatNamedBy(const std::string& path)
{
    const std::string extension = ExtensionOf(path);
    for (const TCollectionFormatInfo& info : CollectionFormats())
        if (info.Write != nullptr && HasExtension(info, extension))
            return &info;
    return nullptr;
}

// The extension decides before the content: "a.txt" is plain text even if it begins with "[". Only
// when no readable format has the extension is the first line tried, so "a.dat" beginning with
// "[Event" is read as PGN, and so is "a.tex", since LaTeX has no reader.
TCollectionFormat FormatOf(const std::string& path, const std::string& firstLine)
{
    const std::string extension = ExtensionOf(path);
    for (const TCollectionFormatInfo& info : CollectionFormats())
        if (info.Read != nullptr && HasExtension(info, extension))
            return info.Format;
    const std::string line = LowerCase(firstLine);
    for (const TCollectionFormatInfo& info : CollectionFormats())
        if (info.Read != nullptr)
            for (const std::string& start : info.FirstLineStarts)
                if (line.rfind(start, 0) == 0)
                    return info.Format;
    for (const TCollectionFormatInfo& info : CollectionFormats())
        if (info.ReadsAnyOtherFile)
            return info.Format;
    return TCollectionFormat::PlainText;
}

std::unique_ptr<TCollectionReader> ReadCollection(std::unique_ptr<std::istream> in, TCollectionFormat format)
{
    // The reader takes over the stream.
    const TCollectionFormatInfo& info = FormatInfo(format);
    if (info.Read != nullptr)
        return info.Read(std::move(in));
    // A format that is only written is read as any other file.
    return FormatInfo(FormatOf({}, {})).Read(std::move(in));
}

std::string OpenDialogFilter()
{
    // Gathers the extensions of all readable formats for the combined filter, which goes first;
    // that is why each single filter is added with a leading ";;".
    std::vector<std::string> every;
    std::string filters;
    for (const TCollectionFormatInfo& info : CollectionFormats()) {
        if (info.Read == nullptr)
            continue;
        every.insert(every.end(), info.Extensions.begin(), info.Extensions.end());
        filters += ";;" + FilterOf(info.Name, info.Extensions);
    }
    return FilterOf("Raccolte di problemi", every) + filters + ";;Tutti i file (*)";
}

std::string DialogFilterOf(TCollectionFormat format)
{
    const TCollectionFormatInfo& info = FormatInfo(format);
    return FilterOf(info.Name, info.Extensions);
}

// Lists the writable formats in table order, LaTeX included; solver input is left out because it
// has no writer.
std::string SaveDialogFilter()
{
    std::string filters;
    for (const TCollectionFormatInfo& info : CollectionFormats())
        if (info.Write != nullptr)
            filters += (filters.empty() ? "" : ";;") + FilterOf(info.Name, info.Extensions);
    return filters;
}

std::string DefaultSaveSuffix()
{
    // The first writable entry decides, as it does for the first save filter: ".olv" gives "olv".
    // Such an entry needs at least one extension.
    for (const TCollectionFormatInfo& info : CollectionFormats())
        if (info.Write != nullptr)
            return info.Extensions.front().substr(1);
    return {};
}

}  // namespace workbench
