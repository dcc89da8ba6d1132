// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineOptionsU.h"

#include <algorithm>

#include "AlfaBetaU.h"

namespace workbench {

namespace {

bool IsBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

std::string Quoted(const std::string& name)
{
    std::string text = "\"";
    for (char c : name) {
        text += c;
        if (c == '"')
            text += '"';
    }
    return text + '"';
}

// Reads a quoted name starting at text[i] (the opening quote); i ends just
// past the closing quote, or at the end of an unterminated one.
std::string ExtractQuoted(const std::string& text, size_t& i)
{
    std::string name;
    for (++i; i < text.size(); ++i) {
        if (text[i] == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                name += '"';
                ++i;
            } else {
                ++i;
                break;
            }
        } else {
            name += text[i];
        }
    }
    return name;
}

}  // namespace

std::string BuildRequest(uint8_t algorithm, bool askTime, bool askDetails)
{
    std::string request = searchcore::AlgorithmKeyword(algorithm);
    request += askTime ? ",y" : ",n";
    request += askDetails ? ",y" : ",n";
    return request;
}

std::string BuildRequest(const TEngineSettings& settings)
{
    return BuildRequest(settings.Algorithm, settings.AskTime, settings.AskDetails);
}

std::string CommaText(const std::vector<std::string>& names)
{
    // A lone empty name must still read back as one name.
    if (names.size() == 1 && names.front().empty())
        return "\"\"";
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const bool quote = std::any_of(name.begin(), name.end(),
                                       [](char c) { return IsBlankOrControl(c) || c == ',' || c == '"'; });
        if (i > 0)
            text += ',';
        text += quote ? Quoted(name) : name;
    }
    return text;
}

std::vector<std::string> ParseCommaText(const std::string& text)
{
    std::vector<std::string> names;
    size_t i = 0;
    const auto skipBlanks = [&]() {
        while (i < text.size() && IsBlankOrControl(text[i]))
            ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        if (text[i] == '"') {
            names.push_back(ExtractQuoted(text, i));
        } else {
            const size_t start = i;
            while (i < text.size() && !IsBlankOrControl(text[i]) && text[i] != ',')
                ++i;
            names.push_back(text.substr(start, i - start));
        }
        skipBlanks();
        if (i < text.size() && text[i] == ',') {
            if (i + 1 == text.size())
                names.emplace_back();
            ++i;
            skipBlanks();
        }
    }
    return names;
}

}  // namespace workbench
