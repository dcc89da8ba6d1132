// SPDX-License-Identifier: GPL-3.0-or-later
#include "IniFileU.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Error.h"
#include "FileErrorU.h"
#include "StrToIntU.h"

namespace workbench {

namespace {

// Description files are a few hundred bytes; this bound only keeps a wrong
// file from being read whole into memory.
constexpr size_t MaxIniFileSize = 1 << 20;

std::string Trim(const std::string& s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && blank(s[begin]))
        ++begin;
    while (end > begin && blank(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

std::string Unquote(const std::string& value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool SameText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

TIniFile TIniFile::Load(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw searchcore::Error(CannotOpenFileMessage(fileName, std::strerror(errno)));
    // Read piece by piece, so that the text takes the room of what the file
    // holds rather than of the bound.
    std::string text;
    std::array<char, 4096> piece;
    do {
        in.read(piece.data(), piece.size());
        text.append(piece.data(), static_cast<size_t>(in.gcount()));
        if (text.size() > MaxIniFileSize)
            throw searchcore::Error("File \"" + fileName + "\" is too large");
    } while (in);
    if (in.bad())
        throw searchcore::Error(CannotOpenFileMessage(fileName, std::strerror(errno)));
    return Parse(text);
}

TIniFile TIniFile::Parse(const std::string& text)
{
    TIniFile ini;
    std::istringstream lines(text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text);
    TSection* current = nullptr;
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            const std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            current = &ini.FSections.emplace_back(TSection{name, {}});
            continue;
        }
        const size_t equals = line.find('=');
        if (current == nullptr || equals == std::string::npos)
            continue;
        current->Values.emplace_back(Trim(line.substr(0, equals)), Unquote(Trim(line.substr(equals + 1))));
    }
    return ini;
}

const TIniFile::TSection* TIniFile::FindSection(const std::string& section) const
{
    for (const TSection& s : FSections)
        if (SameText(s.Name, section))
            return &s;
    return nullptr;
}

bool TIniFile::SectionExists(const std::string& section) const
{
    return FindSection(section) != nullptr;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) const
{
    if (const TSection* s = FindSection(section))
        for (const auto& [name, value] : s->Values)
            if (SameText(name, key))
                return value;
    return fallback;
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t fallback) const
{
    const std::string text = ReadString(section, key, "");
    try {
        return searchcore::StrToInt(text);
    } catch (const searchcore::Error&) {
        return fallback;
    }
}

}  // namespace workbench
