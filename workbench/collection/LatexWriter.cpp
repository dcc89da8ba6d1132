// SPDX-License-Identifier: GPL-3.0-or-later
// Collections written as a LaTeX document for the problemists' diagram
// package (chess-problem-diagrams): one diagram environment a problem with
// its authors, source, date, distinction, stipulation, pieces, twins,
// themes and comments, the solutions collected after the diagrams. Every
// text comes from outside the program, so each one is escaped: a "\input"
// in an author's name is printed, never run.

#include <algorithm>
#include <array>
#include <cstdint>

#include "CollectionWriters.h"
#include "LineSource.h"

namespace workbench {

namespace {

// The code point of the UTF-8 sequence at text[at], and its length; a
// byte that begins no sequence counts as a code point of its own.
std::pair<uint32_t, size_t> CodePointAt(const std::string& text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    const size_t length = first < 0x80 ? 1 : first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 1;
    if (length == 1 || at + length > text.size())
        return {first, 1};
    uint32_t point = first & (0x7f >> length);
    for (size_t i = 1; i < length; ++i)
        point = (point << 6) | (byte(at + i) & 0x3f);
    return {point, length};
}

// Whether the fonts of the document set the character: Latin (the T1
// encoding), Cyrillic (T2A) and the usual punctuation.
bool IsLatin(uint32_t point)
{
    // The few of these ranges that the input encoding does not know.
    constexpr std::array<uint32_t, 10> unknown = {0x126, 0x127, 0x138, 0x13f, 0x140, 0x149, 0x166, 0x167, 0x2017, 0x201b};
    if (std::find(unknown.begin(), unknown.end(), point) != unknown.end())
        return false;
    return (point >= 0xa0 && point < 0x17f) || (point >= 0x2013 && point <= 0x201e) || point == 0x2026;
}

// The Cyrillic letters the input encoding knows (those of Russian,
// Ukrainian, Belarusian, Serbian and Macedonian).
bool IsCyrillic(uint32_t point)
{
    return point > 0x400 && point < 0x460 && point != 0x40d && point != 0x450 && point != 0x45d;
}

// The text for a LaTeX argument: the special characters as what they
// print, line breaks as line breaks, what no font of the document sets as
// "?".
std::string Escaped(const std::string& written)
{
    const std::string text = ToUtf8(written);
    std::string out;
    bool lineStart = true;
    for (size_t at = 0; at < text.size();) {
        const auto [point, length] = CodePointAt(text, at);
        if (point == '\n') {
            // A break only after something: LaTeX refuses an empty line's.
            if (!lineStart)
                out += "\\newline ";
            lineStart = true;
            at += length;
            continue;
        }
        lineStart = false;
        switch (point) {
        case '\\': out += "\\textbackslash{}"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        case '#': out += "\\#"; break;
        case '$': out += "\\$"; break;
        case '%': out += "\\%"; break;
        case '&': out += "\\&"; break;
        case '_': out += "\\_"; break;
        case '~': out += "\\textasciitilde{}"; break;
        case '^': out += "\\textasciicircum{}"; break;
        case '<': out += "\\textless{}"; break;
        case '>': out += "\\textgreater{}"; break;
        case '|': out += "\\textbar{}"; break;
        case '"': out += "\\textquotedbl{}"; break;
        case '[': out += "{[}"; break;
        case ']': out += "{]}"; break;
        case '\r':
        case '\t': out += ' '; break;
        default:
            if (point >= 0x20 && point < 0x7f)
                out += static_cast<char>(point);
            else if (IsLatin(point) || IsCyrillic(point))
                out += text.substr(at, length);
            else if (point >= 0x20)
                out += '?';
        }
        at += length;
    }
    return out;
}

// A part of a name, escaped, with the characters the package splits names
// at (", " between surname and name, "; " between authors, "/" before an
// abbreviation) in braces, where it does not look.
std::string NamePart(const std::string& text)
{
    std::string part;
    for (const char c : Escaped(text)) {
        if (c == ',' || c == ';' || c == '/')
            part += std::string("{") + c + "}";
        else
            part += c;
    }
    return part;
}

// The authors as the package reads them, "Surname, Name; Surname, Name";
// an author without a name still has the ", " the package looks for.
std::string AuthorsArgument(const std::vector<std::string>& authors)
{
    std::string argument;
    for (const std::string& author : authors) {
        const size_t comma = author.find(", ");
        if (!argument.empty())
            argument += "; ";
        argument += NamePart(author.substr(0, comma)) + ", "
                    + (comma == std::string::npos ? std::string() : NamePart(author.substr(comma + 2)));
    }
    return argument;
}

void Command(std::string& out, const char* name, const std::string& value)
{
    if (!value.empty())
        out += std::string("\\") + name + "{" + Escaped(value) + "}\n";
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "1951-03-12" as year, month and day; any other date as the year's text.
void DateCommands(std::string& out, const std::string& date)
{
    const std::array<const char*, 3> names = {"year", "month", "day"};
    std::array<std::string, 3> parts;
    size_t part = 0;
    for (const char c : date) {
        if ((c == '-' || c == '.') && part < 2)
            ++part;
        else
            parts[part] += c;
    }
    const bool numeric = AllDigits(parts[0]) && (parts[1].empty() || AllDigits(parts[1]))
                         && (parts[2].empty() || AllDigits(parts[2]));
    if (!numeric) {
        Command(out, "year", date);
        return;
    }
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].empty())
            out += std::string("\\") + names[i] + "{" + std::to_string(std::stoi(parts[i].substr(0, 4))) + "}\n";
}

// The issue and the number in the source, "2/948"; a text without "/" is
// the number.
void SourceIdCommands(std::string& out, const std::string& sourceId)
{
    const size_t slash = sourceId.find('/');
    if (slash == std::string::npos) {
        Command(out, "sourcenr", sourceId);
        return;
    }
    Command(out, "issue", sourceId.substr(0, slash));
    Command(out, "sourcenr", sourceId.substr(slash + 1));
}

// "wKc3, wTh2, sKa1": the package's German letters, w White, s Black.
std::string PiecesArgument(const TProblem& problem)
{
    std::string pieces;
    int white = 0;
    int black = 0;
    for (const TPlacedPiece& piece : problem.Pieces) {
        if (!pieces.empty())
            pieces += ", ";
        const bool isWhite = piece.Colour == chess::White;
        (isWhite ? white : black)++;
        pieces += isWhite ? 'w' : 's';
        pieces += "TSLDKB"[piece.Kind];
        pieces += static_cast<char>('a' + piece.X - 1);
        pieces += static_cast<char>('0' + piece.Y);
    }
    return "[" + std::to_string(white) + "+" + std::to_string(black) + "]{" + pieces + "}";
}

std::string Joined(const std::vector<std::string>& texts, const char* separator)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

class TLatexWriter : public TCollectionWriter {
public:
    std::string WhyNotWritten(const TProblem& problem) const override { return WhyNoFen(problem); }

    std::string Start() const override
    {
        // cmap maps the glyphs back to their characters: the PDF's text
        // can be searched and copied.
        return "\\documentclass[a4paper]{article}\n"
               "\\usepackage{cmap}\n"
               "\\usepackage[T2A,T1]{fontenc}\n"
               "\\usepackage[utf8]{inputenc}\n"
               // The Cyrillic letters set in their own encoding wherever
               // they stand, also where the diagram package sets a name
               // in the encoding of the document.
               "\\makeatletter\n"
               "\\@for\\brivana@letter:=CYRYO,CYRDJE,CYRIE,CYRDZE,CYRII,CYRYI,CYRJE,CYRLJE,CYRNJE,CYRTSHE,CYRUSHRT,"
               "CYRDZHE,CYRA,CYRB,CYRV,CYRG,CYRD,CYRE,CYRZH,CYRZ,CYRI,CYRISHRT,CYRK,CYRL,CYRM,CYRN,CYRO,CYRP,CYRR,"
               "CYRS,CYRT,CYRU,CYRF,CYRH,CYRC,CYRCH,CYRSH,CYRSHCH,CYRHRDSN,CYRERY,CYRSFTSN,CYREREV,CYRYU,CYRYA,"
               "cyra,cyrb,cyrv,cyrg,cyrd,cyre,cyrzh,cyrz,cyri,cyrishrt,cyrk,cyrl,cyrm,cyrn,cyro,cyrp,cyrr,cyrs,"
               "cyrt,cyru,cyrf,cyrh,cyrc,cyrch,cyrsh,cyrshch,cyrhrdsn,cyrery,cyrsftsn,cyrerev,cyryu,cyrya,cyryo,"
               "cyrdje,cyrie,cyrdze,cyrii,cyryi,cyrje,cyrlje,cyrnje,cyrtshe,cyrushrt,cyrdzhe\\do{%\n"
               "  \\expandafter\\DeclareTextSymbolDefault\\csname\\brivana@letter\\endcsname{T2A}}\n"
               "\\makeatother\n"
               "\\usepackage{diagram}\n"
               "\\begin{document}\n\n";
    }

    std::string Entry(const TProblem& problem) const override
    {
        std::string out = "\\begin{diagram}\n";
        // A problem of no collection has neither a number nor a place.
        if (const std::string number = NumberOf(problem); number != "0")
            Command(out, "specialdiagnum", number);
        if (!problem.Authors.empty())
            out += "\\author{" + AuthorsArgument(problem.Authors) + "}\n";
        Command(out, "source", problem.Source);
        SourceIdCommands(out, problem.SourceId);
        DateCommands(out, problem.Date);
        Command(out, "award", problem.Distinction);
        Command(out, "tournament", problem.Award);
        out += "\\pieces" + PiecesArgument(problem) + "\n";
        Command(out, "stip", StipulationTextOf(problem));
        std::vector<std::string> twins;
        for (const TTwin& twin : problem.Twins)
            twins.push_back(twin.Name.empty() ? twin.Text : twin.Name + ") " + twin.Text);
        Command(out, "twins", Joined(twins, "; "));
        Command(out, "condition", Joined(problem.Options, "; "));
        Command(out, "themes", Joined(problem.Keywords, ", "));
        Command(out, "comment", Joined(problem.Comments, "\n"));
        Command(out, "sol", problem.Solution);
        return out + "\\end{diagram}\n\n";
    }

    std::string End() const override { return "\\putsol\n\n\\end{document}\n"; }
};

}  // namespace

std::unique_ptr<TCollectionWriter> WriteLatex()
{
    return std::make_unique<TLatexWriter>();
}

}  // namespace workbench
