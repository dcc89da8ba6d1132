// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace workbench {

// Read-only view of a text file in INI form: "[Section]" lines open a
// section, "Key=Value" lines give values. Section and key names match
// without regard to case; where a name repeats, its first occurrence wins.
// Blanks around names and values are dropped, as are one pair of matching
// quotes around a value; lines starting with ";" are comments.
class TIniFile {
public:
    // Raises searchcore::Error when the file cannot be read or is larger
    // than any description file can sensibly be.
    static TIniFile Load(const std::string& fileName);
    static TIniFile Parse(const std::string& text);

    bool SectionExists(const std::string& section) const;
    std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // A value that does not read as an integer counts as missing.
    int32_t ReadInteger(const std::string& section, const std::string& key, int32_t fallback) const;

private:
    struct TSection {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Values;
    };
    const TSection* FindSection(const std::string& section) const;

    std::vector<TSection> FSections;
};

}  // namespace workbench
