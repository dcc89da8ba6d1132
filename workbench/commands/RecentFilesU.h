// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The files last opened or saved, boards and collections together, newest
// first, as the File menu offers them again; kept between runs as a text
// of one line a file.

#include <cstddef>
#include <string>
#include <vector>

namespace workbench {

enum class TRecentKind { Board, Collection };

struct TRecentFile {
    TRecentKind Kind = TRecentKind::Board;
    std::string Path;
    bool operator==(const TRecentFile&) const = default;
};

class TRecentFiles {
public:
    static constexpr size_t kMost = 8;

    // The file goes first; an older entry of the same path goes, and the
    // oldest beyond kMost.
    void Add(TRecentKind kind, const std::string& path);
    void Remove(const std::string& path);
    const std::vector<TRecentFile>& Files() const { return FFiles; }

    // "scacchiera<TAB>path" or "raccolta<TAB>path", one line a file. A
    // line of another form is left out when read, so a damaged text loses
    // only that line.
    std::string ToText() const;
    static TRecentFiles FromText(const std::string& text);

private:
    std::vector<TRecentFile> FFiles;
};

}  // namespace workbench
