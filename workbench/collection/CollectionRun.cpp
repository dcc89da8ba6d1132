// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionRun.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ostream>

#include "CollectionCheck.h"
#include "CollectionFormats.h"
#include "CollectionWriters.h"
#include "Error.h"

namespace workbench {

namespace {

// "12 problemi verificati, circa 40 s rimanenti": the time left from the
// share of the file read so far.
std::string ProgressLine(size_t count, const TCollectionReader& reader, double seconds)
{
    std::string line = std::to_string(count) + " problemi verificati";
    if (reader.FileSize() > 0 && reader.BytesRead() > 0) {
        const double share = static_cast<double>(reader.BytesRead()) / static_cast<double>(reader.FileSize());
        const auto left = static_cast<long>(seconds / share - seconds + 0.5);
        line += ", circa " + std::to_string(std::max(0L, left)) + " s rimanenti";
    }
    return line;
}

}  // namespace

int RunCollectionCheck(const TCollectionRunOptions& options, std::ostream& out, std::ostream& err)
{
    std::unique_ptr<TCollectionReader> reader;
    try {
        reader = OpenCollection(options.Path);
    } catch (const searchcore::Error& error) {
        err << error.what() << "\n";
        return 1;
    }
    std::array<size_t, kProblemStates> counts{};
    size_t count = 0;
    size_t unread = 0;
    const auto start = std::chrono::steady_clock::now();
    TCheckOptions check;
    check.Limit = options.Limit;
    CheckCollection(*reader, options.Threads, [&](const TCheckedProblem& checked) {
        ++counts[static_cast<size_t>(checked.State)];
        ++count;
        unread += checked.Problem.State == TReadState::Broken;
        if (options.Progress)
            err << "\r\033[K";
        out << (options.Json ? CheckedProblemJson(checked) : CheckedProblemLine(checked)) << "\n";
        out.flush();
        if (options.Progress) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            err << ProgressLine(count, *reader, seconds) << std::flush;
        }
    }, check, options.Part);
    if (options.Progress)
        err << "\r\033[K";
    std::ostream& summary = options.Json ? err : out;
    summary << count << " problemi:";
    for (int state = 0; state < kProblemStates; ++state)
        summary << (state == 0 ? " " : ", ") << counts[static_cast<size_t>(state)] << " "
                << StateName(static_cast<TProblemState>(state));
    summary << "\n";
    return unread > 0 ? 1 : 0;
}

int RunCollectionConversion(const std::string& from, const std::string& to, std::ostream& out, std::ostream& err)
{
    const TCollectionFormatInfo* format = WritableFormatNamedBy(to);
    if (format == nullptr) {
        err << "Il nome \"" << to << "\" non ha l'estensione di un formato che si scrive (.olv, .pgn, .txt, .tex)\n";
        return 2;
    }
    std::vector<TProblem> problems;
    try {
        const std::unique_ptr<TCollectionReader> reader = OpenCollection(from);
        for (TProblem problem; reader->Next(problem);)
            problems.push_back(std::move(problem));
        const std::vector<TLeftOut> leftOut = SaveCollection(to, problems, format->Format);
        for (const TLeftOut& problem : leftOut)
            err << "problema " << problem.Number << " non scritto: " << problem.Reason << "\n";
        out << problems.size() - leftOut.size() << " problemi scritti in " << to << " (" << format->Name << ")";
        if (!leftOut.empty())
            out << ", " << leftOut.size() << " non scritti";
        out << "\n";
        return leftOut.empty() ? 0 : 1;
    } catch (const searchcore::Error& error) {
        err << error.what() << "\n";
        return 1;
    }
}

}  // namespace workbench
