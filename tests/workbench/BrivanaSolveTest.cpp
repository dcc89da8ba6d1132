// SPDX-License-Identifier: GPL-3.0-or-later
// brivana-solve, the command-line twin of the internal engine, run as a
// process on good and bad input.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ParseStringU.h"
#include "ProgramRun.h"
#include "UnansweredPipe.h"

using testcommon::ProgramRun;

namespace {

// Runs brivana-solve with the arguments (no shell), input as its standard
// input.
ProgramRun Solve(const std::vector<std::string>& args, const std::string& input = "")
{
    return testcommon::RunProgram(BRIVANA_SOLVE_PATH, args, input);
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The answer with its time field (the third) taken out.
std::string WithoutTime(const std::string& answer)
{
    std::vector<std::string> fields = searchcore::ParseString(answer, ',');
    if (fields.size() < 3 || fields[0] != "ok")
        return answer;
    EXPECT_EQ(fields[2].find_first_not_of("0123456789"), std::string::npos) << answer;
    fields.erase(fields.begin() + 2);
    std::string text;
    for (const std::string& f : fields)
        text += (text.empty() ? "" : ",") + f;
    return text;
}

// B. P. Barnes, Schweizerische Schachzeitung 2008: 1.d5!
constexpr const char* kBarnes2008 = "c38,p37,r46,p53,R27,P56,A15,D75,P34,P44,T31,T41";
constexpr const char* kBarnes2008Answer =
    "ok,P4445,R4635,P4546,C3817,P3435,C3826,P3435,C3857,P3435,P3736,P3435,P3735,A1537,P5352,P3435";

}  // namespace

TEST(BrivanaSolve, BoardsFromTheArguments)
{
    const ProgramRun run = Solve({kBarnes2008, "r58,R51", "r88,d23,R11"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(WithoutTime(lines[0]), kBarnes2008Answer);
    EXPECT_EQ(lines[1], "il bianco non matta in 2 mosse");
    EXPECT_EQ(lines[2], "patta");
}

TEST(BrivanaSolve, BoardsFromStandardInput)
{
    const ProgramRun run = Solve({}, std::string(kBarnes2008) + "\nr58,R51\r\n\nre8,Re1,Ta1\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(WithoutTime(lines[0]), kBarnes2008Answer);
    EXPECT_EQ(lines[1], "il bianco non matta in 2 mosse");
    EXPECT_EQ(lines[2], "scacchiera vuota");  // an empty line is an empty board
    EXPECT_EQ(lines[3], "il bianco non matta in 2 mosse");
    EXPECT_EQ(Solve({}, "").out, "");
}

TEST(BrivanaSolve, RequestOption)
{
    EXPECT_EQ(Solve({"--request", "minimax,n,n", kBarnes2008}).out, "ok,P4445\n");
    EXPECT_EQ(Solve({"--request", "alfabeta,n,y", kBarnes2008}).out, std::string(kBarnes2008Answer) + "\n");
    const ProgramRun run = Solve({"--request", "alfabeta,y,n", kBarnes2008});
    EXPECT_EQ(WithoutTime(Lines(run.out).at(0)), "ok,P4445");
}

TEST(BrivanaSolve, BadRequestFailsEveryLine)
{
    const ProgramRun run = Solve({"--request", "Minimax,y,y"}, "r58,R51\nr88,d23,R11\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Lines(run.err), (std::vector<std::string>{"brivana-solve: 'r58,R51': Algoritmo sconosciuto",
                                                        "brivana-solve: 'r88,d23,R11': Algoritmo sconosciuto"}));
    EXPECT_EQ(Solve({"--request", "alfabeta,y", "r58,R51"}).err, "brivana-solve: 'r58,R51': topic malformato\n");
}

TEST(BrivanaSolve, LegalMoves)
{
    const ProgramRun run = Solve({"--moves", "bianco", "R51,T81,r58", "r88,d23,R11"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  "R5141,R5142,R5152,R5162,R5161,o-o,T8171,T8161,T8182,T8183,T8184,T8185,T8186,T8187,T8188",
                  ""}));  // stalemated: no move
    const ProgramRun black = Solve({"--moves", "nero"}, "r58,t88,R51,p57\n");
    EXPECT_EQ(black.out, "R5848,R5868,R5867,R5847,o-o,T8878,T8868,T8887,T8886,T8885,T8884,T8883,T8882,T8881,"
                         "P5756,P5755\n");
}

TEST(BrivanaSolve, BadLineDoesNotStopTheOthers)
{
    const ProgramRun run = Solve({"--moves", "bianco"}, "R51,r58\nxyz\nR11,r88\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"R5141,R5142,R5152,R5162,R5161", "R1112,R1122,R1121"}));
    EXPECT_EQ(run.err, "brivana-solve: 'xyz': cannot initialize position: wrong string\n");
}

TEST(BrivanaSolve, UsageAndWrongArguments)
{
    const ProgramRun help = Solve({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Uso: brivana-solve", 0), 0u);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--moves", "white", "r58,R51"}, {"--moves"}, {"--request"}, {"--depth", "3"}}) {
        const ProgramRun run = Solve(args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Uso: brivana-solve"), std::string::npos);
    }
}

namespace {

// A board file of the workbench, byte by byte: every piece in its tray but
// the black king on a3, the white queen on b8 and the white king on d3.
std::string QueenAndKingBoardFile()
{
    std::string bytes(112, '\0');
    bytes[0] = 2;
    bytes.replace(1, 6, "12    ");
    bytes[7] = 0;
    bytes.replace(8, 40, std::string(40, ' '));
    const int black = 48, white = 64, blackKinds = 80, whiteKinds = 96;
    bytes[black + 4] = 41;   // the black king, slot 4, on a3
    bytes[white + 11] = 2;   // the white queen, slot 11, on b8
    bytes[white + 12] = 44;  // the white king, slot 12, on d3
    const char backRank[8] = {0, 1, 2, 3, 4, 2, 1, 0};
    for (int slot = 0; slot < 16; ++slot) {
        bytes[blackKinds + slot] = slot < 8 ? backRank[slot] : 5;
        bytes[whiteKinds + slot] = slot < 8 ? 5 : backRank[slot - 8];
    }
    return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

TEST(BrivanaSolve, BoardFilesAreSolvedAsTheirBoardStrings)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brivana-solve-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string good = (folder / "good.kvb").string();
    const std::string damaged = (folder / "damaged.kvb").string();
    const std::string missing = (folder / "missing.kvb").string();
    WriteFile(good, QueenAndKingBoardFile());
    WriteFile(damaged, QueenAndKingBoardFile().substr(0, 111));

    const ProgramRun fromString = Solve({"--request", "alfabeta,n,y", "r13,D28,R43"});
    const ProgramRun run = Solve({"--request", "alfabeta,n,y", damaged, good, missing, "r13,D28,R43"});
    std::filesystem::remove_all(folder);

    EXPECT_EQ(run.status, 1) << "two arguments were not answered";
    ASSERT_EQ(fromString.status, 0);
    EXPECT_EQ(run.out, fromString.out + fromString.out) << "the good file and the board string, in order";
    const std::vector<std::string> errors = Lines(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    EXPECT_NE(errors[0].find(damaged), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find(missing), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("impossibile aprire"), std::string::npos) << errors[1];
}

TEST(BrivanaSolve, ANamedPipeIsRefusedWithoutWaitingForAWriter)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brivana-solve-pipe-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const ProgramRun run = [&] {
        testcommon::UnansweredPipe pipe((folder / "x.kvb").string());
        const ProgramRun solved = Solve({pipe.Path(), "r13,D28,R43"});
        EXPECT_FALSE(pipe.ReaderHadToBeReleased()) << "brivana-solve waited for a writer";
        return solved;
    }();
    std::filesystem::remove_all(folder);

    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.out).size(), 1u) << "the board string after the pipe is still solved: " << run.out;
    EXPECT_NE(run.err.find("x.kvb"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("non è un file regolare"), std::string::npos) << run.err;
}

namespace {

// T. R. Dawson 1922: two keys, 1.Cb2-d3+ and 1.0-0+.
constexpr const char* kDawson1922 =
    "aa8,Ac8,Pb7,pd7,pg7,Da6,pb6,tc6,pd6,pf6,aa5,Pc5,pa4,cb4,pc4,Aa3,Ph3,ta2,Cb2,Pc2,Pe2,Pf2,Ph2,Ta1,Cb1,rc1,Re1,Th1";

// The JSON line with its "ms" field's value replaced by 0.
std::string WithoutMilliseconds(const std::string& line)
{
    const size_t at = line.rfind("\"ms\":");
    if (at == std::string::npos)
        return line;
    const size_t end = line.find('}', at);
    EXPECT_EQ(line.substr(at + 5, end - at - 5).find_first_not_of("0123456789"), std::string::npos) << line;
    return line.substr(0, at) + "\"ms\":0" + line.substr(end);
}

}  // namespace

TEST(BrivanaSolve, AnalysisAsAProblemColumn)
{
    const ProgramRun run = Solve({"--analisi", kDawson1922, "r11"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{"gioco apparente:", "1...Rc1xc2 2.Da6xc4#", "cotto: 2 chiavi", "1.Cb2-d3+!",
                                        "1...Rc1xc2 2.Da6xc4#", "1.0-0+!", "1...Rc1xc2 2.Da6xc4#",
                                        "1.Cb2xa4+? ma 1...Ta2-b2!", "1.Cb2-d1+? ma 1...Ta2-b2!",
                                        "1.Cb1-d2+? ma 1...Ta2xa1!", "", "il bianco mangia il re nero", ""}));
}

TEST(BrivanaSolve, AnalysisAsJsonLines)
{
    const ProgramRun run = Solve({"--analisi", "--json", "--tentativi", "2"}, "Pb7,Rf2,rh1\nxyz\n");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(WithoutMilliseconds(lines[0]),
              R"({"board":"Pb7,Rf2,rh1","verdict":"il bianco non matta in 2 mosse","mates_in_one":[],)"
              R"("keys":[{"move":"b7b8r","check":false,"threats":["b8h8"],)"
              R"("variations":[{"defence":"h1h2","mates":["b8h8"]}]}],)"
              R"("tries":[{"move":"f2f3","check":false,"refutations":["h1g1","h1h2"]},)"
              R"({"move":"f2g3","check":false,"refutations":["h1g1"]},)"
              R"({"move":"f2f1","check":false,"refutations":["h1h2"]},)"
              R"({"move":"b7b8n","check":false,"refutations":["h1h2"]}],"set_play":[],"ms":0})");
    EXPECT_EQ(WithoutMilliseconds(lines[1]),
              R"({"board":"xyz","verdict":"scacchiera vuota","refused":"scacchiera vuota","mates_in_one":[],)"
              R"("keys":[],"tries":[],"set_play":[],"ms":0})");
}

TEST(BrivanaSolve, ADiagramWithBlackInCheckIsRefusedAndWhiteStalematedHasNoSolution)
{
    // Black's king on e8 in check from the rook on e1, White to move; White
    // stalemated on a1.
    const ProgramRun analysis = Solve({"--analisi", "r58,p27,T51,R11", "ra3,Ra1,db3"});
    EXPECT_EQ(analysis.status, 0);
    EXPECT_EQ(Lines(analysis.out), (std::vector<std::string>{"posizione illegale: il nero è sotto scacco e tocca al "
                                                             "bianco", "", "nessuna chiave", ""}));

    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("brivana-solve-illegal-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file);
        out << "4k3/1p6/8/8/8/8/8/K3R3 w - - 0 1\n8/8/8/8/8/kq6/8/K7 w - - 0 1\nr88,R11,P22\n";
    }
    const ProgramRun run = Solve({"--raccolta", file.string(), "-j", "2"});
    std::filesystem::remove(file);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Lines(run.out),
              (std::vector<std::string>{
                  "1 errore chiavi: - pubblicate: - (posizione illegale: il nero è sotto scacco e tocca al bianco)",
                  "2 senza soluzione chiavi: - pubblicate: -", "3 senza soluzione chiavi: - pubblicate: -",
                  "3 problemi: 0 corretto, 0 cotto, 0 chiave diversa, 2 senza soluzione, 0 tempo scaduto, 0 non "
                  "supportato, 1 "
                  "errore"}));
}

TEST(BrivanaSolve, AnalysisOptionsAreChecked)
{
    const ProgramRun help = Solve({"--help"});
    for (const char* word : {"--analisi", "--tentativi", "--json", "cotto", "e7e8q", "e1g1"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--analisi", "--tentativi", "0"},
             {"--analisi", "--tentativi", "100"},
             {"--analisi", "--tentativi", "x"},
             {"--analisi", "--tentativi", "-1"},
             {"--analisi", "--tentativi", "1.5"},
             {"--analisi", "--tentativi", ""},
             {"--analisi", "--tentativi"},
             {"--json", "r58,R51"},
             {"--tentativi", "2", "r58,R51"},
             {"--analisi", "--moves", "bianco"}}) {
        const ProgramRun run = Solve(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Uso: brivana-solve"), std::string::npos);
    }
    EXPECT_EQ(Solve({"--analisi", "--tentativi", "99", "r58,R51"}).status, 0);
}

TEST(BrivanaSolve, CollectionsAreCheckedProblemByProblem)
{
    const std::string file = std::string(COLLECTION_FIXTURES) + "/problems.olv";
    const ProgramRun run = Solve({"--raccolta", file, "-j", "2"});
    EXPECT_EQ(run.status, 1);  // the problem with two white kings cannot be read
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "1 corretto chiavi: c3b3 pubblicate: c3b3");
    EXPECT_EQ(lines[2], "3 chiave diversa chiavi: h1h8 pubblicate: g6g8");
    EXPECT_EQ(lines[6], "7 senza soluzione chiavi: - pubblicate: -");
    EXPECT_EQ(lines[8], "8 problemi: 3 corretto, 1 cotto, 1 chiave diversa, 1 senza soluzione, 0 tempo scaduto, "
                        "1 non supportato, 1 errore");
    EXPECT_EQ(run.err, "");

    // JSON: one object a line, the summary on stderr; the same with one thread.
    const ProgramRun json = Solve({"--raccolta", file, "--json", "-j", "1"});
    const std::vector<std::string> objects = Lines(json.out);
    ASSERT_EQ(objects.size(), 8u);
    EXPECT_EQ(objects[1].rfind("{\"board\":", 0), 0u);
    EXPECT_NE(objects[1].find("\"problem\":2,\"state\":\"cotto\""), std::string::npos) << objects[1];
    EXPECT_NE(objects[4].find("\"reason\":"), std::string::npos);
    EXPECT_EQ(json.err, lines[8] + "\n");

    // A collection without broken problems ends with 0; wrong arguments with 2.
    EXPECT_EQ(Solve({"--raccolta", std::string(COLLECTION_FIXTURES) + "/readable.txt", "-j", "1"}).status, 0);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--raccolta"}, {"--raccolta", file, "-j", "0"}, {"-j", "2"}, {"--raccolta", file, "--analisi"}}) {
        const ProgramRun wrong = Solve(args);
        EXPECT_EQ(wrong.status, 2) << args[0];
        EXPECT_NE(wrong.err.find("Uso: brivana-solve"), std::string::npos);
    }
    const ProgramRun missing = Solve({"--raccolta", file + ".missing"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("il file non esiste"), std::string::npos);
}

TEST(BrivanaSolve, CollectionsAreWrittenInTheFormatTheNameSays)
{
    const std::string file = std::string(COLLECTION_FIXTURES) + "/problems.olv";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brivana-solve-converti-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    struct TCase {
        const char* Name;
        const char* Start;  // what the file begins with
    };
    for (const TCase& c : {TCase{"out.olv", "---\nauthors:\n- Rossi, Anna\n"}, TCase{"out.pgn", "[Event \"Il Problemista\"]"},
                           TCase{"out.txt", "# Autori: Rossi, Anna\n"}, TCase{"out.tex", "\\documentclass"}}) {
        SCOPED_TRACE(c.Name);
        const std::string out = (folder / c.Name).string();
        const ProgramRun run = Solve({"--converti", file, out});
        // The problem with two white kings has no position to write.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("problema 6 non scritto: il problema non si legge (", 0), 0u) << run.err;
        EXPECT_EQ(Lines(run.err).size(), 1u);
        EXPECT_EQ(run.out.rfind("7 problemi scritti in " + out, 0), 0u) << run.out;
        std::ifstream written(out, std::ios::binary);
        std::stringstream text;
        text << written.rdbuf();
        EXPECT_EQ(text.str().rfind(c.Start, 0), 0u) << text.str().substr(0, 200);
    }
    // What was written as the database's YAML is read as the original was,
    // and written again the same.
    const std::string olv = (folder / "out.olv").string();
    const ProgramRun again = Solve({"--converti", olv, (folder / "again.olv").string()});
    EXPECT_EQ(again.status, 0) << again.err;
    std::ifstream first(olv, std::ios::binary), second(folder / "again.olv", std::ios::binary);
    std::stringstream a, b;
    a << first.rdbuf();
    b << second.rdbuf();
    EXPECT_EQ(a.str(), b.str());
    const ProgramRun checked = Solve({"--raccolta", olv, "-j", "1"});
    EXPECT_EQ(Lines(checked.out).back(),
              "7 problemi: 3 corretto, 1 cotto, 1 chiave diversa, 1 senza soluzione, 0 tempo scaduto, 1 non "
              "supportato, 0 errore");

    // A name that says no format written, a missing file, wrong arguments.
    const ProgramRun unknown = Solve({"--converti", file, (folder / "out.inp").string()});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("non ha l'estensione di un formato che si scrive"), std::string::npos) << unknown.err;
    EXPECT_EQ(Solve({"--converti", file + ".missing", olv}).status, 1);
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--converti", file}, {"--converti", file, olv, "--json"}, {"--raccolta", file, "--converti", file, olv}}) {
        const ProgramRun wrong = Solve(args);
        EXPECT_EQ(wrong.status, 2) << args.size();
        EXPECT_NE(wrong.err.find("Uso: brivana-solve"), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}

TEST(BrivanaSolve, AnalysisOfAStipulation)
{
    // A three-mover from a FEN: the key, a line down to the mate, the try.
    const ProgramRun three = Solve({"--analisi", "--stipulazione", "#3", "-j", "2", "8/3k4/8/4K3/1Q6/8/8/4N3 w - - 0 1"});
    EXPECT_EQ(three.status, 0) << three.err;
    const std::vector<std::string> lines = Lines(three.out);
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("1.Db4-b7+!")) << three.out;
    EXPECT_TRUE(has("1...Rd7-d8 (duale)")) << three.out;
    EXPECT_TRUE(has("  2.Re5-d6 minaccia: 3.Db7-a8# 3.Db7-b8# 3.Db7-d7#")) << three.out;
    EXPECT_TRUE(has("    2...Rd8-e8 3.Db7-e7#")) << three.out;
    EXPECT_TRUE(has("1.Db4-c5? ma 1...Rd7-e8!")) << three.out;
    // A reflexmate as JSON: Black's forced mate ends the play.
    const ProgramRun reflex = Solve({"--analisi", "--json", "--stipulazione", "r#1", "re7,Rc1,Pc7,tc2,da2"});
    EXPECT_EQ(WithoutMilliseconds(Lines(reflex.out).at(0)),
              R"({"board":"re7,Rc1,Pc7,tc2,da2","stipulation":"r#1","verdict":"ok","mates_in_one":[],)"
              R"("keys":[{"move":"c1d1","check":false,"length":1,"threats":[],)"
              R"("variations":[{"defence":"a2b1","mate":true}]}],"tries":[],"set_play":[],"ms":0})");
    // What is not solved says so; a stipulation that is none is an error.
    const ProgramRun help = Solve({"--analisi", "--stipulazione", "h#2", "Ra1,rh8"});
    EXPECT_EQ(help.out, "nessuna soluzione\n\n");
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--analisi", "--stipulazione", "ser-h#3", "Ra1,rh8"},
             {"--analisi", "--stipulazione"},
             {"--stipulazione", "#3", "Ra1,rh8"},
             {"--analisi", "--stipulazione", "#3", "--tabella", "257", "Ra1,rh8"},
             {"--analisi", "--tabella", "16", "Ra1,rh8"}}) {
        const ProgramRun run = Solve(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find("Uso: brivana-solve"), std::string::npos);
    }
    const ProgramRun help2 = Solve({"--help"});
    for (const char* word : {"--stipulazione", "s#N", "r#N", "--tabella", "continuations"})
        EXPECT_NE(help2.out.find(word), std::string::npos) << word;
}

TEST(BrivanaSolve, HelpmatesListEverySolutionWithTheSetPlay)
{
    // V. Bron, Problem 1958: one solution and, published with it, one line
    // of set play. The FEN's side to move does not matter.
    const ProgramRun column = Solve({"--analisi", "--stipulazione", "h#3", "--gioco-apparente",
                                     "6K1/qk6/2pp4/b1Prp3/1n1p4/1p6/1p6/1R3B2 w - - 0 1"});
    EXPECT_EQ(column.status, 0);
    EXPECT_EQ(column.err, "");
    EXPECT_EQ(Lines(column.out),
              (std::vector<std::string>{"gioco apparente:", "  1...Tb1xb2 2.Cb4-d3 Tb2xb3 3.Rb7-a6 Af1xd3#",
                                        "1 soluzione", "1.Aa5-d8 Tb1-a1 2.Da7-b8 Ta1-a7 3.Rb7-c8 Af1-h3#", ""}));
    // Bron 1965 d): three solutions, two of them sharing every Black move.
    const ProgramRun json =
        Solve({"--analisi", "--stipulazione", "h#2", "--json", "8/R7/4k3/8/2n1N3/4N3/4K3/q7 b - - 0 1"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(WithoutMilliseconds(Lines(json.out).at(0)),
              R"({"board":"8/R7/4k3/8/2n1N3/4N3/4K3/q7 b - - 0 1","stipulation":"h#2","verdict":"ok","count":3,)"
              R"("solutions":[["a1d4","e2f3","e6e5","a7e7"],["a1f6","a7d7","c4e5","e4c5"],)"
              R"(["e6e5","e2f3","a1d4","a7e7"]],"set_play":[],"ms":0})");
    const ProgramRun text = Solve({"--analisi", "--stipulazione", "h#2", "8/R7/4k3/8/2n1N3/4N3/4K3/q7 w - - 0 1"});
    EXPECT_EQ(Lines(text.out).at(0), "3 soluzioni");
    EXPECT_EQ(Lines(text.out).at(2), "1.Da1-f6 Ta7-d7 2.Cc4-e5 Ce4-c5#");
    // The set play belongs to helpmates only.
    EXPECT_EQ(Solve({"--analisi", "--stipulazione", "#2", "--gioco-apparente", "r58,R51"}).status, 2);
}

TEST(BrivanaSolve, TwinnedHelpmatesOfACollectionCarryEachTwin)
{
    const std::string file = std::string(COLLECTION_FIXTURES) + "/bron-helpmates-twins.olv";
    const ProgramRun run = Solve({"--raccolta", file, "--json", "-j", "2"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 9u);
    // The third problem: h#2 with three continued twins.
    const std::string& twinned = lines[2];
    for (const char* part : {R"("state":"corretto")", R"("intended":1)", R"("twins":[{"name":"a","changes":"")",
                             R"({"name":"d","changes":"Continued move a6 a1","fen":"8/R7/4k3/8/2n1N3/4N3/4K3/q7")",
                             R"("count":3)"})
        EXPECT_NE(twinned.find(part), std::string::npos) << part << " in " << twinned;
}

TEST(BrivanaSolve, ACollectionIsSharedOutInPartsAndEachProblemHasItsTimeLimit)
{
    // The parts of a collection, checked apart as on several machines,
    // give together the lines of one check, each part in file order.
    const std::string file = std::string(COLLECTION_FIXTURES) + "/stipulations.txt";
    std::vector<std::string> whole = Lines(Solve({"--raccolta", file, "-j", "2"}).out);
    whole.pop_back();  // the count of the states
    std::vector<std::string> joined;
    for (const char* part : {"0/3", "1/3", "2/3"}) {
        const ProgramRun run = Solve({"--raccolta", file, "-j", "2", "--parte", part});
        std::vector<std::string> lines = Lines(run.out);
        ASSERT_FALSE(lines.empty());
        lines.pop_back();
        for (const std::string& line : lines)
            EXPECT_EQ(std::stoul(line) % 3, static_cast<unsigned long>(part[0] - '0')) << line;
        EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
            return std::stoul(a) < std::stoul(b);
        }));
        joined.insert(joined.end(), lines.begin(), lines.end());
    }
    std::sort(joined.begin(), joined.end(),
              [](const std::string& a, const std::string& b) { return std::stoul(a) < std::stoul(b); });
    EXPECT_EQ(joined, whole);

    // A problem over the limit is "tempo scaduto" with the time spent, and
    // the next one is checked; the JSON says so too.
    const std::string slow = testing::TempDir() + "/slow.txt";
    // Twenty moves here take far longer than the limit on any machine.
    std::ofstream(slow) << "# Condizione: #20\n"
                           "Rc1,Dg4,Ad4,Cb2,Ca7,Ph4,Pf4,Pe4,Pd2,Pb5,ra5,th6,ad8,ce8,pg5,pf7,pd6,pc2,pb4\n"
                           "# Condizione: #1\n"
                           "k7/8/1K6/8/8/8/8/7R w - - 0 1\n";
    const ProgramRun limited = Solve({"--raccolta", slow, "-j", "2", "--limite", "1"});
    const std::vector<std::string> lines = Lines(limited.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("1 tempo scaduto chiavi: - pubblicate: - (dopo ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "2 corretto chiavi: h1h8 pubblicate: -");
    EXPECT_NE(lines[2].find("1 tempo scaduto"), std::string::npos);
    EXPECT_EQ(limited.status, 0);
    const std::vector<std::string> objects = Lines(Solve({"--raccolta", slow, "--json", "--limite", "1"}).out);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_NE(objects[0].find("\"state\":\"tempo scaduto\""), std::string::npos) << objects[0];
    EXPECT_NE(objects[0].find("\"stipulation\":\"#20\""), std::string::npos) << objects[0];

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--raccolta", file, "--parte", "3/3"},
             {"--raccolta", file, "--parte", "1"},
             {"--raccolta", file, "--parte", "0/0"},
             {"--raccolta", file, "--limite", "0"},
             {"--raccolta", file, "--limite"},
             {"--parte", "0/2"},
             {"--limite", "5"}}) {
        const ProgramRun wrong = Solve(args);
        EXPECT_EQ(wrong.status, 2) << args.back();
        EXPECT_NE(wrong.err.find("Uso: brivana-solve"), std::string::npos);
    }
    EXPECT_NE(Solve({"--help"}).out.find("--parte K/N"), std::string::npos);
}
