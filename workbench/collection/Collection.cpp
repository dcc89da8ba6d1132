// SPDX-License-Identifier: GPL-3.0-or-later
#include "Collection.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "Error.h"
#include "Readers.h"

namespace workbench {

namespace {

[[noreturn]] void Refuse(const std::string& path, const std::string& why)
{
    throw searchcore::Error("Impossibile aprire la raccolta \"" + path + "\": " + why);
}

}  // namespace

bool TCollectionReader::Next(TProblem& problem)
{
    problem = TProblem();
    if (!ReadNext(problem))
        return false;
    problem.Number = ++FCount;
    // Each reader stops taking text at the cap; whatever took more is
    // broken all the same.
    if (TextSize(problem) > MaxProblemText)
        problem.MarkBroken(TooMuchTextReason(), problem.Line);
    // Whatever the last checks find wrong spoils this problem alone: the
    // reading goes on with the next.
    try {
        FinishProblem(problem);
    } catch (const searchcore::Error& error) {
        problem.MarkBroken(error.what(), problem.Line);
    }
    return true;
}

bool TProblemListReader::ReadNext(TProblem& problem)
{
    if (FNext == FProblems.size())
        return false;
    problem = FProblems[FNext++];
    return true;
}

bool TLineCollectionReader::NextLine(std::string& line, TProblem& problem)
{
    if (!FLines.Next(line))
        return false;
    if (FLines.Cut())
        problem.MarkBroken("riga troppo lunga (oltre " + std::to_string(TLineSource::MaxLineLength) + " caratteri)",
                           FLines.Number());
    if (FLines.Binary())
        problem.MarkBroken("la riga contiene un carattere nullo: non è testo", FLines.Number());
    return true;
}

std::unique_ptr<TCollectionReader> OpenCollection(const std::string& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        Refuse(path, "il file non esiste");
    if (std::filesystem::is_directory(status))
        Refuse(path, "è una cartella");
    // A pipe or a device would block the reading or never end.
    if (!std::filesystem::is_regular_file(status))
        Refuse(path, "non è un file normale");
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in)
        Refuse(path, std::strerror(errno));
    std::string start(4096, '\0');
    in->read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<size_t>(in->gcount()));
    if (start.empty())
        Refuse(path, "il file è vuoto");
    if (start.find('\0') != std::string::npos)
        Refuse(path, "non è un file di testo");
    in->clear();
    in->seekg(0);
    // The first line that says anything.
    std::string firstLine;
    size_t at = start.find_first_not_of(" \t\r\n");
    if (at != std::string::npos)
        firstLine = start.substr(at, start.find_first_of("\r\n", at) - at);
    std::unique_ptr<TCollectionReader> reader = ReadCollection(std::move(in), FormatOf(path, firstLine));
    reader->SetFileSize(std::filesystem::file_size(path, error));
    return reader;
}

}  // namespace workbench
