// Plain text: one position a line, a FEN (a text with "/" between its
// ranks) or a board string; blank lines and lines beginning with "#" say
// nothing. Each position is a mate in two to check, with no published key.

#include "Readers.h"

namespace workbench {

namespace {

class TPlainTextReader : public TLineCollectionReader {
public:
    using TLineCollectionReader::TLineCollectionReader;

protected:
    bool ReadNext(TProblem& problem) override
    {
        std::string line;
        while (NextLine(line, problem)) {
            const size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] == '#') {
                // A cut comment spoils no problem.
                problem = TProblem();
                continue;
            }
            const std::string text = line.substr(first, line.find_last_not_of(" \t") - first + 1);
            problem.Line = FLines.Number();
            problem.Stipulation = "#2";
            if (problem.State == TReadState::Broken)
                problem.PositionText = text.substr(0, 80);
            else if (text.find('/') != std::string::npos)
                ReadFenInto(problem, text, problem.Line);
            else
                ReadBoardStringInto(problem, text, problem.Line);
            return true;
        }
        return false;
    }
};

}  // namespace

std::unique_ptr<TCollectionReader> ReadPlainText(std::unique_ptr<std::istream> in)
{
    return std::make_unique<TPlainTextReader>(std::move(in));
}

}  // namespace workbench
