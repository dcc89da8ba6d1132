// SPDX-License-Identifier: GPL-3.0-or-later
// Collections written as LaTeX for the diagram package: the document
// compiles with pdflatex, and the text of the PDF holds every field as it
// was, the characters LaTeX reads as commands among them: a "\input" or
// "\write18" in a field comes out as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "CollectionTestProblems.h"
#include "CollectionWriters.h"
#include "ProgramRun.h"

using namespace workbench;
using namespace collection_test;

namespace {

const std::string Fixtures = COLLECTION_FIXTURES;

// The text without its blanks and line breaks, which the page's layout
// puts where it likes.
std::string Squeezed(const std::string& text)
{
    std::string squeezed = text;
    std::erase_if(squeezed, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return squeezed;
}

class TLatexFolder {
public:
    TLatexFolder()
        : FPath(std::filesystem::temp_directory_path() /
                ("collection-latex-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        std::filesystem::create_directories(FPath);
    }
    ~TLatexFolder() { std::filesystem::remove_all(FPath); }
    std::string File(const std::string& name) const { return (FPath / name).string(); }
    std::string Path() const { return FPath.string(); }

private:
    std::filesystem::path FPath;
};

// The document compiled, without shell escapes, and the text of its PDF.
std::string CompiledText(const TLatexFolder& folder, const std::string& tex)
{
    const testcommon::ProgramRun latex =
        testcommon::RunProgram("/usr/bin/pdflatex", {"-no-shell-escape", "-interaction=nonstopmode", "-halt-on-error",
                                                     "-output-directory=" + folder.Path(), tex});
    EXPECT_EQ(latex.status, 0) << latex.out;
    const std::string pdf = tex.substr(0, tex.size() - 4) + ".pdf";
    const testcommon::ProgramRun text = testcommon::RunProgram("/usr/bin/pdftotext", {"-enc", "UTF-8", pdf, "-"});
    EXPECT_EQ(text.status, 0) << text.err;
    return text.out;
}

}  // namespace

TEST(CollectionLatex, TheDocumentCompilesAndShowsEveryFieldAsText)
{
    const TLatexFolder folder;
    const std::vector<TProblem> problems = ReadAll(OpenCollection(Fixtures + "/awkward.olv"));
    const std::string tex = folder.File("awkward.tex");
    // The neutral queen has no place on the package's board of pieces here.
    const std::vector<TLeftOut> leftOut = SaveCollection(tex, problems, TCollectionFormat::Latex);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(leftOut[0].Number, 2u);
    const std::string text = Squeezed(CompiledText(folder, tex));
    for (const char* shown : {
             "Rivista:{speciale}#3&50%_sotto_~^",                  // the source, special characters and all
             "\\input{/etc/hostname}", "\\write18{touch/tmp/brivana_latex_ran}",  // commands as text
             "Back\\slash:Bo", "ИванКузнецов", "JörgMüller",        // names, surname last
             "ŠahovskiVjesnik«64»1947", "4/1914", "1°premio",        // source, date, distinction
             "b)Moveh2h3:again", "c)Exchangec3a1", "SetPlay",        // twins and options
             "1.Kc3-b3!zugzwang.", "1...Ka1-b1", "2.Rh2-h1#",        // the solution
             "secondariga:con\"virgolette\"e\\relax.", "Uncommentodiunariga,da?alFar", "1.Kf6-f7!zugzwang."}) {
        EXPECT_NE(text.find(Squeezed(shown)), std::string::npos) << shown << "\n" << text;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/brivana_latex_ran"));
}

TEST(CollectionLatex, RealCollectionsCompile)
{
    const TLatexFolder folder;
    for (const char* collection : {"real-bron.olv", "real-alekhine.olv", "problems.pgn"}) {
        SCOPED_TRACE(collection);
        const std::vector<TProblem> problems = ReadAll(OpenCollection(Fixtures + "/" + collection));
        const std::string tex = folder.File(std::filesystem::path(collection).stem().string() + ".tex");
        const std::vector<TLeftOut> leftOut = SaveCollection(tex, problems, TCollectionFormat::Latex);
        const std::string text = CompiledText(folder, tex);
        // Each problem written has its diagram with the count of its
        // pieces under it, and its authors (surname last) head its solution.
        ASSERT_LT(leftOut.size(), problems.size());
        for (const TProblem& problem : problems) {
            if (std::any_of(leftOut.begin(), leftOut.end(), [&](const TLeftOut& l) { return l.Number == problem.Number; }))
                continue;
            SCOPED_TRACE("problem " + std::to_string(problem.Number));
            EXPECT_NE(text.find("(" + problem.PieceCount() + ")"), std::string::npos);
            if (!problem.Authors.empty()) {
                const std::string& author = problem.Authors[0];
                EXPECT_NE(text.find(author.substr(0, author.find(", "))), std::string::npos) << author;
            }
        }
    }
}
