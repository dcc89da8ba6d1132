// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of problem database exports (YAML): see CollectionChecks for
// what it must keep. And its writer: every problem that is written reads
// back with the same fields.

#include <sstream>

#include "CollectionChecks.h"
#include "CollectionWriters.h"
#include "FuzzSupport.h"

namespace {

using namespace workbench;

std::vector<TProblem> ReadAll(const std::string& text)
{
    std::vector<TProblem> problems;
    const std::unique_ptr<TCollectionReader> reader =
        ReadCollection(std::make_unique<std::istringstream>(text), TCollectionFormat::ProblemDatabase);
    for (TProblem problem; reader->Next(problem);)
        problems.push_back(problem);
    return problems;
}

// The fields the database holds; the reason of an unchecked problem may
// change, its fields written in the database's order, not the input's.
bool SameFields(const TProblem& a, const TProblem& b)
{
    return a.Authors == b.Authors && a.Source == b.Source && a.SourceId == b.SourceId && a.Date == b.Date
           && a.Distinction == b.Distinction && a.Award == b.Award && a.Stipulation == b.Stipulation
           && a.IntendedSolutions == b.IntendedSolutions && a.Twins == b.Twins && a.Options == b.Options
           && a.Keywords == b.Keywords && a.Comments == b.Comments && a.Solution == b.Solution
           && a.Details == b.Details && a.State == b.State && BoardStringOf(a.Pieces) == BoardStringOf(b.Pieces)
           && a.WhiteCount == b.WhiteCount && a.BlackCount == b.BlackCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::RequireSoundCollection(data, size, TCollectionFormat::ProblemDatabase);
    const std::vector<TProblem> problems = ReadAll(fuzz::Text(data, size));
    const TWrittenCollection written = WriteCollection(problems, TCollectionFormat::ProblemDatabase);
    const std::vector<TProblem> back = ReadAll(written.Text);
    fuzz::Require(back.size() + written.LeftOut.size() == problems.size(), "every problem is written or left out");
    size_t next = 0;
    for (const TProblem& problem : problems) {
        if (next < written.LeftOut.size() && written.LeftOut[next].Number == problem.Number) {
            fuzz::Require(!written.LeftOut[next].Reason.empty(), "a problem left out says why");
            ++next;
            continue;
        }
        fuzz::Require(SameFields(back.at(problem.Number - 1 - next), problem),
                      "a problem written reads back with the same fields");
    }
    return 0;
}
