// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportTextU.h"

#include "Error.h"
#include "PositionTextU.h"
#include "ReplaceFileU.h"
#include "Utils.h"

namespace workbench {

namespace {

std::string SquareText(char fileDigit, char rankDigit)
{
    return {chess::FileLetter(fileDigit - '0'), rankDigit};
}

std::string Joined(const std::vector<std::string>& lines, const std::string& separator)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : separator) + line;
    return text;
}

}  // namespace

std::string MovePiece(char letter, TPieceNotation pieces)
{
    if (pieces == TPieceNotation::Letters)
        return std::string(1, letter);
    switch (letter) {
    case 'R':
        return "\u2654";
    case 'D':
        return "\u2655";
    case 'T':
        return "\u2656";
    case 'A':
        return "\u2657";
    case 'C':
        return "\u2658";
    default:
        return std::string(1, letter);
    }
}

std::string AlgebraicMove(const std::string& moveText, TPieceNotation pieces)
{
    if (moveText == "nil")
        return "--";
    if (moveText == "o-o")
        return "0-0";
    if (moveText == "o-o-o")
        return "0-0-0";
    if (!IsPlayableMoveText(moveText))
        return moveText;
    const bool promotion = moveText[0] == '!';
    const size_t letterAt = promotion ? 1 : 0;
    const char letter = moveText[letterAt];
    const std::string from = SquareText(moveText[letterAt + 1], moveText[letterAt + 2]);
    const std::string to = SquareText(moveText[letterAt + 3], moveText[letterAt + 4]);
    const bool capture = moveText.size() > letterAt + 5;
    std::string text =
        (letter == 'P' || promotion ? "" : MovePiece(letter, pieces)) + from + (capture ? "x" : "-") + to;
    if (promotion)
        text += "=" + MovePiece(letter, pieces);
    // A pawn that takes a piece not on its target took it en passant.
    if (capture && letter == 'P' && SquareText(moveText[letterAt + 6], moveText[letterAt + 7]) != to)
        text += " e.p.";
    return text;
}

std::vector<std::string> SolutionLines(const TShownSolution& solution, TPieceNotation pieces)
{
    std::vector<std::string> lines{"1." + AlgebraicMove(solution.KeyMove, pieces) + "!"};
    for (int line = 0; line < solution.LineCount(); ++line) {
        std::string blackReply;
        std::string whiteMate;
        DetailPair(solution.Details, line, blackReply, whiteMate);
        lines.push_back("1..." + AlgebraicMove(blackReply, pieces) + " 2." + AlgebraicMove(whiteMate, pieces) + "#");
    }
    return lines;
}

std::string AnswerString(const TShownSolution& solution)
{
    std::vector<std::string> fields{solution.Phrase, solution.KeyMove};
    if (!solution.SolveTime.empty())
        fields.push_back(solution.SolveTime);
    fields.insert(fields.end(), solution.Details.begin(), solution.Details.end());
    return Joined(fields, ",");
}

namespace {

// "Gemelli: b) Move h2 h3; c) Exchange c3 a1" and a line end; empty for a
// problem without twins.
std::string TwinsLine(const std::vector<TTwin>& twins)
{
    std::string line;
    for (size_t i = 0; i < twins.size(); ++i)
        line += (line.empty() ? "Gemelli: " : "; ") + TwinName(twins, i) + ") " + twins[i].Text;
    return line.empty() ? line : line + "\n";
}

}  // namespace

std::string ExportText(TExportContent content, TExportNotation notation, const TProblemDocument& problem,
                       const std::vector<std::string>& analysis, TPieceNotation pieces)
{
    const TBoard& shown = problem.Board();
    const bool chess = notation == TExportNotation::Chess;
    const std::string analysisText =
        chess && !analysis.empty() ? "Analisi completa: " + StipulationName(problem.Stipulation()) + " ("
                                         + StipulationText(problem.Stipulation()) + ")\n" + Joined(analysis, "\n") + "\n"
                                   : "";
    const std::string twinsText = chess ? TwinsLine(problem.Twins()) : "";
    if (content == TExportContent::Position)
        return chess ? BoardToFen(shown) + "\n" + twinsText + analysisText : shown.BoardToString();
    if (!problem.SolutionShown())
        throw searchcore::Error("Nessuna soluzione da esportare: premi prima \"Cerca soluzione\"");
    std::vector<std::string> lines;
    if (content == TExportContent::Both) {
        const TBoard position = problem.ProblemPosition();
        lines.push_back(chess ? BoardToFen(position) : position.BoardToString());
        if (!twinsText.empty())
            lines.push_back(twinsText.substr(0, twinsText.size() - 1));
    }
    if (chess) {
        const std::vector<std::string> solutionLines = SolutionLines(problem.Solution(), pieces);
        lines.insert(lines.end(), solutionLines.begin(), solutionLines.end());
        return Joined(lines, "\n") + "\n" + analysisText;
    }
    lines.push_back(AnswerString(problem.Solution()));
    return Joined(lines, "\n");
}

void ExportToFile(const std::string& fileName, TExportContent content, TExportNotation notation,
                  const TProblemDocument& problem, const std::vector<std::string>& analysis, TPieceNotation pieces)
{
    WriteFileReplacing(fileName, ExportText(content, notation, problem, analysis, pieces));
}

}  // namespace workbench
