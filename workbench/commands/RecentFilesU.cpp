// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentFilesU.h"

#include <algorithm>

namespace workbench {

namespace {

// Keeps a short list of files, newest first and each path once, and turns it into text and back.
// ToText and FromText share the two words below, so changing one makes entries already stored
// under it unreadable. FromText applies the limits of Add itself, but appends, because the text is
// already in newest-first order.
constexpr const char* kBoardWord = "scacchiera";
constexpr const char* kCollectionWord = "raccolta";

}  // namespace

void TRecentFiles::Add(TRecentKind kind, const std::string& path)
{
    if (path.empty())
        return;
    // Removing by path alone means that a file added again under another kind replaces its old
    // entry. Doing it before the insertion also keeps a repeated file from pushing out the oldest
    // one.
    Remove(path);
    FFiles.insert(FFiles.begin(), {kind, path});
    if (FFiles.size() > kMost)
        FFiles.resize(kMost);
}

void TRecentFiles::Remove(const std::string& path)
{
    std::erase_if(FFiles, [&path](const TRecentFile& file) { return file.Path == path; });
}

std::string TRecentFiles::ToText() const
{
    std::string text;
    for (const TRecentFile& file : FFiles)
        text += std::string(file.Kind == TRecentKind::Board ? kBoardWord : kCollectionWord) + "\t" + file.Path + "\n";
    return text;
}

TRecentFiles TRecentFiles::FromText(const std::string& text)
{
    TRecentFiles files;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a line end is still read; start then passes the end of the text and
        // the loop stops.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t tab = line.find('\t');
        // Only the first tab parts word and path, so a path may hold tabs itself. A line with
        // nothing after the tab is skipped.
        if (tab == std::string::npos || tab + 1 == line.size())
            continue;
        const std::string word = line.substr(0, tab);
        if (word != kBoardWord && word != kCollectionWord)
            continue;
        const std::string path = line.substr(tab + 1);
        const bool seen = std::any_of(files.FFiles.begin(), files.FFiles.end(),
                                      [&path](const TRecentFile& file) { return file.Path == path; });
        // Of two lines with the same path the first, newer one wins, and lines beyond kMost are
        // ignored.
        if (!seen && files.FFiles.size() < kMost)
            files.FFiles.push_back({word == kBoardWord ? TRecentKind::Board : TRecentKind::Collection, path});
    }
    return files;
}

}  // namespace workbench
