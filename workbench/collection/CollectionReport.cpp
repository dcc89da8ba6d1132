// SPDX-License-Identifier: GPL-3.0-or-later
#include "CollectionReport.h"

#include "ExportTextU.h"
#include "SolutionTreeU.h"

namespace workbench {

namespace {

// A field quoted when it holds a separator, a quote or a line break, its
// quotes doubled.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string CsvRow(const std::initializer_list<std::string>& fields)
{
    std::string row;
    for (const std::string& field : fields)
        row += (row.empty() ? "" : ",") + CsvField(field);
    return row + "\n";
}

std::string Joined(const std::vector<std::string>& texts, const char* separator)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

std::string MoveText(const TSolutionMove& move, TReportNotation notation)
{
    return notation == TReportNotation::Json ? move.Uci : AlgebraicMove(EngineTextOfMove(move.Fields));
}

}  // namespace

std::string FoundKeysText(const TCheckedProblem& checked, TReportNotation notation)
{
    std::vector<std::string> moves;
    for (const TAttack& key : checked.Solution.Keys)
        moves.push_back(MoveText(key.Move, notation));
    for (const TSolutionMove& mate : checked.Solution.MatesInOne)
        moves.push_back(MoveText(mate, notation));
    return Joined(moves, " ");
}

std::string TriesText(const TCheckedProblem& checked, TReportNotation notation)
{
    std::vector<std::string> moves;
    for (const TTry& attempt : checked.Solution.Tries)
        moves.push_back(MoveText(attempt.Move, notation));
    return Joined(moves, " ");
}

std::string PublishedKeysText(const TProblem& problem)
{
    std::vector<std::string> moves;
    for (const TPublishedKey& key : problem.PublishedKeys)
        moves.push_back(key.Move.empty() ? key.Text : key.Move);
    return Joined(moves, " ");
}

std::string CsvReportHeader()
{
    return CsvRow({"numero", "autori", "fonte", "data", "distinzione", "condizione", "pezzi", "chiavi pubblicate",
                   "verdetto", "chiavi", "tentativi", "tempo (ms)", "stato", "motivo"});
}

std::string CsvReportRow(const TCheckedProblem& checked, bool done)
{
    const TProblem& p = checked.Problem;
    return CsvRow({std::to_string(p.Number), AuthorsText(p), p.Source, p.Date, p.Distinction, StipulationTextOf(p),
                   p.PieceCount(), PublishedKeysText(p), done ? VerdictText(checked) : "",
                   done ? FoundKeysText(checked, TReportNotation::Json) : "",
                   done ? TriesText(checked, TReportNotation::Json) : "",
                   done && SolvingTime(checked) >= 0 ? std::to_string(SolvingTime(checked)) : "",
                   done ? StateName(checked.State) : "", done ? checked.Reason : ""});
}

}  // namespace workbench
