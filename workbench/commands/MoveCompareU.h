// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The comparison of the legal moves of the workbench's rules with those an
// outside developer program ("test") computes: where the files exchanged
// with it lie, how it is started and found, and how its answer is read.

#include <string>
#include <vector>

namespace workbench {

// The name an exercise is filed under: the board file's name without its
// folder and without its extension (from the last "." on); a name without a
// dot stays whole; an untitled board, or a file named only by its
// extension, is "Senza nome", as the window title calls it.
std::string ExerciseName(const std::string& boardFileName);

// The files of one exercise in the developer folder: the board string the
// program reads, "Esercizi/<name>.txt", and the moves it writes,
// "Mosse/<name>_mosse.txt".
struct TComparisonFiles {
    std::string Exercise;
    std::string Moves;
};
TComparisonFiles ComparisonFiles(const std::string& developerFolder, const std::string& name);

// Makes the two subfolders of the developer folder where they are missing;
// raises searchcore::Error with the system's reason when that fails.
void MakeComparisonFolders(const std::string& developerFolder);

// The program's arguments: "--", then "<" and "#>" before the exercise and
// the moves file, each written with forward slashes.
std::vector<std::string> ComparisonArguments(const TComparisonFiles& files);

// The longest line of the moves file that is read whole. A position has at
// most 218 legal moves of about ten characters each with their comma, so a
// longer line is no move list; an ordinary problem's White moves already
// take more than 255 characters.
constexpr size_t kMovesLineLength = 4096;

// The two lines of a moves file split at commas: White's moves, then
// Black's. A line longer than kMovesLineLength is cut there and CutLine
// names it (1 or 2); 0 when both were read whole.
struct TComparisonMoves {
    std::vector<std::string> White;
    std::vector<std::string> Black;
    int CutLine = 0;
};
// Raises searchcore::Error when the file cannot be read.
TComparisonMoves ReadMovesFile(const std::string& fileName);

// The moves in the order the comparison lists show them: alphabetical,
// letter case aside, so that the two groups can be compared by eye.
std::vector<std::string> SortedMoves(std::vector<std::string> moves);

}  // namespace workbench
