// SPDX-License-Identifier: GPL-3.0-or-later
// The engines written in Prolog, started over the engine link as the
// programs start them: the mate-in-two engine against the internal engine,
// the filetto engine against the internal one on every reachable position,
// the program "test" against the workbench's move lists, and the link
// module's own duties (safe folder, live names, stale and left sockets,
// broken peers, answers in order).

#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "BrokenPeerRows.h"
#include "ClientConvU.h"
#include "FrameU.h"
#include "MoveU.h"
#include "PositionU.h"
#include "PrivateServiceFolder.h"
#include "ProgramRun.h"
#include "ProgramStartU.h"
#include "ServerU.h"
#include "ServiceFolderU.h"
#include "ServiceSockets.h"
#include "bench/Problems.h"
#include "filetto/engine/InternalEngine.h"
#include "workbench/engine/InternalEngine.h"

using namespace enginelink;
using testcommon::LeaveStaleSocket;
using testcommon::RawPeer;
using testcommon::SocketExists;
using testcommon::SocketOf;

namespace {

const std::string MateEngine = "taveloq-prolog";
const std::string FilettoEngine = "morrenquil-prolog";
// The workbench's service, as the tests stand in for it.
const std::string ReplyService = "banco-prolog";

std::string Program(const std::string& name)
{
    return QCoreApplication::applicationDirPath().toStdString() + "/" + name;
}

// The internal filetto engine's answer; none where it raises.
std::optional<std::string> InternalFilettoAnswer(const std::string& request, const std::string& position)
{
    try {
        return filetto::EngineAnswer(request, position);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// An answer "ok" with the time asked for carries it as its third field:
// two searches differ there only. It must be a number of milliseconds.
std::string WithoutTime(const std::string& answer, const std::string& request)
{
    if (request.find(",y,") == std::string::npos || answer.rfind("ok,", 0) != 0)
        return answer;
    const size_t start = answer.find(',', 3) + 1;
    const size_t end = answer.find(',', start);
    const std::string time = answer.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (time.empty() || !std::all_of(time.begin(), time.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "no time in " + answer;
    return answer.substr(0, start - 1) + (end == std::string::npos ? "" : answer.substr(end));
}

// Every position of a game from the empty board, each once.
void CollectPositions(std::string& board, char mover, std::set<std::string>& positions)
{
    if (!positions.insert(board).second)
        return;
    static const int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                    {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
    for (const auto& line : lines)
        if (board[line[0]] != ' ' && board[line[0]] == board[line[1]] && board[line[1]] == board[line[2]])
            return;
    for (char& cell : board) {
        if (cell != ' ')
            continue;
        cell = mover;
        CollectPositions(board, mover == 'X' ? 'O' : 'X', positions);
        cell = ' ';
    }
}

std::set<std::string> ReachablePositions()
{
    std::set<std::string> positions;
    std::string board(9, ' ');
    CollectPositions(board, 'X', positions);
    return positions;
}

// The workbench's move list of one side, as a set of move texts.
std::set<std::string> WorkbenchMoves(const std::string& side, const std::string& board)
{
    chess::TPosition position;
    position.SetFromString(side, board);
    std::set<std::string> texts;
    chess::TMove move;
    move.First(position);
    for (bool more = move.IsValid(); more; more = move.Next(position))
        texts.insert(move.ToString());
    return texts;
}

std::set<std::string> SplitMoves(const std::string& line)
{
    std::set<std::string> texts;
    std::stringstream fields(line);
    for (std::string text; std::getline(fields, text, ',');)
        texts.insert(text);
    return texts;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

class PrologEnginesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FFolder = std::make_unique<testcommon::PrivateServiceFolder>();
        qputenv("TAVELOQ_PROLOG_REPLY_SERVICE", QByteArray::fromStdString(ReplyService));
        qputenv("TAVELOQ_PROLOG_IDLE_MS", "3000");
        qputenv("MORRENQUIL_PROLOG_IDLE_MS", "3000");
        TServiceHandlers handlers;
        handlers.AcceptTopic = [](const std::string& topic) { return topic == "OrdanTopic"; };
        handlers.Execute = [this](const std::string&, const std::string& answer) {
            FAnswers.push_back(answer);
            return true;
        };
        FWorkbench = std::make_unique<TServer>(handlers);
        QVERIFY(FWorkbench->Listen(ReplyService));
    }
    void cleanupTestCase()
    {
        FWorkbench.reset();
        FFolder.reset();
    }
    void init() { FAnswers.clear(); }

    void theMateEngineAnswersAsTheInternalEngine_data();
    void theMateEngineAnswersAsTheInternalEngine();
    void aBoardOfAMegabyteIsRefusedAtOnce();
    void answersLeaveInTheOrderTheBoardsCame();
    void theFilettoEnginePlaysAsTheInternalEngineOnEveryReachablePosition();
    void aFilettoRequestThatCannotBeSearchedGetsNoValue_data();
    void aFilettoRequestThatCannotBeSearchedGetsNoValue();
    void theTestProgramListsTheWorkbenchMoves_data();
    void theTestProgramListsTheWorkbenchMoves();
    void theTestProgramRefusesABoardWithoutPieces();
    void anEngineRefusesAnUnsafeFolderAndATakenName();
    void aStaleSocketIsReplacedAndTheIdleEngineTakesItsSocketAlong();
    void anIdlePeerIsClosedAndTheEngineEndsIdle();
    void aTerminatedEngineTakesItsSocketAlong();
    void peersThatBreakTheProtocolAreDropped_data();
    void peersThatBreakTheProtocolAreDropped();

private:
    // Hands the board to the mate engine as the workbench does (executed,
    // then closed at once) and waits for its answer on the workbench's
    // service.
    std::string AskMateEngine(const std::string& request, const std::string& board)
    {
        const size_t before = FAnswers.size();
        TClientConversation engine;
        if (!OpenStartingEngine(engine, MateEngine, request) || !engine.Execute(board, false))
            return "the engine could not be reached";
        engine.Close();
        QElapsedTimer waited;
        waited.start();
        while (FAnswers.size() == before && waited.elapsed() < 30000)
            QTest::qWait(10);
        return FAnswers.size() > before ? FAnswers.back() : "no answer";
    }

    std::unique_ptr<testcommon::PrivateServiceFolder> FFolder;
    std::unique_ptr<TServer> FWorkbench;
    std::vector<std::string> FAnswers;
};

void PrologEnginesTest::theMateEngineAnswersAsTheInternalEngine_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("board");
    int number = 0;
    for (const std::string_view problem : bench::kMateInTwoProblems) {
        ++number;
        for (const char* request : {"alfabeta,y,y", "minimax,n,y"})
            QTest::addRow("problem %d, %s", number, request) << request << QString::fromLatin1(problem);
    }
    const struct {
        const char* name;
        const char* board;
    } phrases[] = {
        {"mate in two, king walk", "r13,D28,R43"},
        {"mate in one", "r18,R26,T81"},
        {"no mate in two", "r58,R51"},
        {"Black mates whatever White plays", "r32,t28,R11,P82"},
        {"White checkmated", "r63,d72,R81"},
        {"White stalemated", "r88,d23,R11"},
        {"no black king", "R51"},
        {"two white kings", "r58,R51,R11"},
        {"empty board string", ""},
        {"only a comma", ","},
        {"no field a piece", "x11,R5,r588"},
        {"no white piece", "r58"},
        {"Black in check, its king taken", "r58,R11,T51"},
        {"castling both ways", "r58,R51,T81,T11,t18,t88"},
        {"en passant by placement", "p45,P55,r88,R11,P47,p37"},
        {"seventeen white pieces",
         "r88,R11,P12,P22,P32,P42,P52,P62,P72,P82,T21,T31,T41,T51,T61,T71,T81,C13"},
        {"thirty-three white pieces on one square",
         "r88,R11,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,"
         "C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44,C44"},
    };
    for (const auto& phrase : phrases)
        for (const char* request : {"alfabeta,y,y", "minimax,n,n", "alfabeta,Y,"})
            QTest::addRow("%s, %s", phrase.name, request) << request << phrase.board;
    // Requests of another form come back as the engine's error.
    for (const char* request : {"alfabeta,y", "alfabeta,y,y,y", "Minimax,y,y", ""})
        QTest::addRow("request '%s'", request) << request << "r13,D28,R43";
}

void PrologEnginesTest::theMateEngineAnswersAsTheInternalEngine()
{
    QFETCH(QString, request);
    QFETCH(QString, board);
    const std::string answer = AskMateEngine(request.toStdString(), board.toStdString());
    QCOMPARE(QString::fromStdString(WithoutTime(answer, request.toStdString())),
             QString::fromStdString(WithoutTime(workbench::AnswerOrError(request.toStdString(), board.toStdString()),
                                                request.toStdString())));
}

void PrologEnginesTest::aBoardOfAMegabyteIsRefusedAtOnce()
{
    // As many pieces as a frame holds: far more than a side may have.
    std::string board = "r58,R51";
    while (board.size() + 4 <= MaxPayload)
        board += ",P11";
    QCOMPARE(AskMateEngine("alfabeta,y,y", board), std::string("posizione non legale (i re ci sono?)"));
}

void PrologEnginesTest::answersLeaveInTheOrderTheBoardsCame()
{
    // The first board takes the engine far longer than the second.
    const std::string slow(bench::kDensePositions[0]);
    const std::string quick = "r13,D28,R43";
    for (const std::string& board : {slow, quick}) {
        TClientConversation engine;
        QVERIFY(OpenStartingEngine(engine, MateEngine, "alfabeta,n,n"));
        QVERIFY(engine.Execute(board, true));
    }
    QTRY_COMPARE_WITH_TIMEOUT(FAnswers.size(), size_t{2}, 30000);
    QCOMPARE(FAnswers[0], workbench::AnswerOrError("alfabeta,n,n", slow));
    QCOMPARE(FAnswers[1], workbench::AnswerOrError("alfabeta,n,n", quick));
}

void PrologEnginesTest::theFilettoEnginePlaysAsTheInternalEngineOnEveryReachablePosition()
{
    const std::set<std::string> positions = ReachablePositions();
    QCOMPARE(positions.size(), size_t{5478});
    TClientConversation engine;
    QVERIFY(OpenStartingEngine(engine, FilettoEngine, "alfabeta,9"));
    // The hot link is refused: the filetto then simply asks.
    QVERIFY(!engine.Advise("         ", 1000));
    for (const std::string& position : positions)
        QCOMPARE(engine.Request(position, 10000), InternalFilettoAnswer("alfabeta,9", position));

    // Minimax visits far more: the positions with at least three marks,
    // and the empty board with the time asked for.
    QVERIFY(OpenStartingEngine(engine, FilettoEngine, "minimax,9"));
    for (const std::string& position : positions)
        if (std::count(position.begin(), position.end(), ' ') <= 6)
            QCOMPARE(engine.Request(position, 10000), InternalFilettoAnswer("minimax,9", position));
    QVERIFY(OpenStartingEngine(engine, FilettoEngine, "minimax,9,T"));
    const std::optional<std::string> timed = engine.Request("         ", 10000);
    QVERIFY(timed);
    QVERIFY2(QString::fromStdString(*timed).contains(QRegularExpression("^1,0,[0-9]+$")), timed->c_str());
}

void PrologEnginesTest::aFilettoRequestThatCannotBeSearchedGetsNoValue_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("position");
    QTest::newRow("unknown algorithm") << "Alfabeta,9" << "X   O    ";
    QTest::newRow("no depth") << "alfabeta" << "X   O    ";
    QTest::newRow("depth not a number") << "alfabeta,nove" << "X   O    ";
    QTest::newRow("negative depth") << "minimax,-1" << "X   O    ";
    QTest::newRow("depth past 32 bits") << "minimax,4294967296" << "X   O    ";
    QTest::newRow("position too short") << "alfabeta,9" << "X   O   ";
    QTest::newRow("position too long") << "alfabeta,9" << "X   O     ";
    QTest::newRow("lower-case mark") << "alfabeta,9" << "x   O    ";
    QTest::newRow("not a mark") << "alfabeta,9" << "X   O   #";
    QTest::newRow("position of a megabyte") << "alfabeta,9" << QString(static_cast<qsizetype>(MaxPayload), ' ');
}

void PrologEnginesTest::aFilettoRequestThatCannotBeSearchedGetsNoValue()
{
    QFETCH(QString, request);
    QFETCH(QString, position);
    QCOMPARE(InternalFilettoAnswer(request.toStdString(), position.toStdString()), std::optional<std::string>());
    TClientConversation engine;
    QVERIFY(OpenStartingEngine(engine, FilettoEngine, request.toStdString()));
    QCOMPARE(engine.Request(position.toStdString(), 10000), std::optional<std::string>());
    // The conversation goes on.
    QVERIFY(engine.IsOpen());
    QVERIFY(OpenStartingEngine(engine, FilettoEngine, "alfabeta,9"));
    QCOMPARE(engine.Request("XX OO    ", 10000), std::optional<std::string>("3,1"));
}

void PrologEnginesTest::theTestProgramListsTheWorkbenchMoves_data()
{
    QTest::addColumn<QString>("board");
    QTest::newRow("en passant by placement, both sides") << "r88,p45,p54,R11,P55,P44";
    QTest::newRow("no en passant: a piece on the start square") << "r88,p45,c47,R11,P55";
    QTest::newRow("no en passant: not a pawn beside") << "r88,c45,R11,P55";
    QTest::newRow("promotion, quiet and capturing") << "r88,t18,p32,R11,P27,C21";
    QTest::newRow("check to be answered") << "r58,t51,R11,C33,A66";
    QTest::newRow("pins along file, rank and diagonal") << "r88,t58,a11,d18,R51,T52,A22,C21";
    QTest::newRow("kings in contact") << "r55,R54,T11,t88";
    QTest::newRow("castling, one side attacked") << "r58,t18,t88,a38,R51,T11,T81";
    QTest::newRow("a composed problem") << QString::fromLatin1(bench::kMateInTwoProblems[12]);
    QTest::newRow("the file as letters") << "re8,Re1,Ta1,pd7";
    QTest::newRow("no black king") << "R51,T11,P27";
}

void PrologEnginesTest::theTestProgramListsTheWorkbenchMoves()
{
    QFETCH(QString, board);
    QTemporaryDir folder;
    const std::string exercise = folder.filePath("Esercizi.txt").toStdString();
    const std::string moves = folder.filePath("Mosse_mosse.txt").toStdString();
    std::ofstream(exercise) << board.toStdString();
    const testcommon::ProgramRun run = testcommon::RunProgram(Program("test"), {"--", "<" + exercise, "#>" + moves});
    QCOMPARE(run.status, 0);
    std::stringstream lines(ReadAll(moves));
    std::string white;
    std::string black;
    QVERIFY(std::getline(lines, white));
    QVERIFY(std::getline(lines, black));
    QCOMPARE(SplitMoves(white), WorkbenchMoves("bianco", board.toStdString()));
    QCOMPARE(SplitMoves(black), WorkbenchMoves("nero", board.toStdString()));
}

void PrologEnginesTest::theTestProgramRefusesABoardWithoutPieces()
{
    QTemporaryDir folder;
    const std::string exercise = folder.filePath("vuota.txt").toStdString();
    const std::string moves = folder.filePath("vuota_mosse.txt").toStdString();
    std::ofstream(exercise) << "x11,\n";
    const testcommon::ProgramRun run = testcommon::RunProgram(Program("test"), {"--", "<" + exercise, "#>" + moves});
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromStdString(run.err), QString("test: cannot initialize position: wrong string\n"));
    QVERIFY(!QFile::exists(QString::fromStdString(moves)));

    const std::string nowhere = folder.filePath("nessuno.txt").toStdString();
    const testcommon::ProgramRun missing = testcommon::RunProgram(Program("test"), {"--", "<" + nowhere, "#>" + moves});
    QCOMPARE(missing.status, 1);
    QVERIFY2(QString::fromStdString(missing.err).contains("nessuno.txt"), missing.err.c_str());
}

void PrologEnginesTest::anEngineRefusesAnUnsafeFolderAndATakenName()
{
    testcommon::PrivateServiceFolder folder;
    const std::string dde = ServiceFolder();
    QCOMPARE(QString::fromStdString(PrepareServiceFolder(dde)), QString());
    chmod(dde.c_str(), 0755);
    testcommon::ProgramRun run = testcommon::RunProgram(Program(MateEngine), {"alfabeta,y,y"});
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromStdString(run.err),
             QString::fromStdString("taveloq-prolog: the service folder " + dde +
                                    " is open to other users (its mode must be 0700)\n"));

    // A link in the folder's place is not followed, even to a safe folder.
    const std::string safe = dde + "-safe";
    QCOMPARE(rename(dde.c_str(), safe.c_str()), 0);
    chmod(safe.c_str(), 0700);
    QCOMPARE(symlink(safe.c_str(), dde.c_str()), 0);
    run = testcommon::RunProgram(Program(MateEngine), {"alfabeta,y,y"});
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromStdString(run.err),
             QString::fromStdString("taveloq-prolog: the service folder " + dde + " is not a folder\n"));

    QCOMPARE(unlink(dde.c_str()), 0);
    QCOMPARE(rename(safe.c_str(), dde.c_str()), 0);
    TServer holder(TServiceHandlers{});
    QVERIFY(holder.Listen("Morrenquil-Prolog"));
    run = testcommon::RunProgram(Program(FilettoEngine), {"alfabeta,9"});
    QCOMPARE(run.status, 1);
    QCOMPARE(QString::fromStdString(run.err),
             QString("morrenquil-prolog: the service morrenquil-prolog is already registered by another program\n"));
}

void PrologEnginesTest::aStaleSocketIsReplacedAndTheIdleEngineTakesItsSocketAlong()
{
    testcommon::PrivateServiceFolder folder;
    QCOMPARE(QString::fromStdString(PrepareServiceFolder(ServiceFolder())), QString());
    QVERIFY(LeaveStaleSocket(SocketOf(FilettoEngine)));
    qputenv("MORRENQUIL_PROLOG_IDLE_MS", "500");
    TClientConversation engine;
    QVERIFY(OpenStartingEngine(engine, FilettoEngine, "alfabeta,9"));
    qputenv("MORRENQUIL_PROLOG_IDLE_MS", "3000");
    QCOMPARE(engine.Request("X   O    ", 10000), InternalFilettoAnswer("alfabeta,9", "X   O    "));
    // An open conversation keeps the engine; once closed, it ends idle.
    QTest::qWait(1000);
    QVERIFY(SocketExists(FilettoEngine));
    engine.Close();
    QTRY_VERIFY_WITH_TIMEOUT(!SocketExists(FilettoEngine), 5000);
}

void PrologEnginesTest::anIdlePeerIsClosedAndTheEngineEndsIdle()
{
    testcommon::PrivateServiceFolder folder;
    qputenv("MORRENQUIL_PROLOG_IDLE_MS", "500");
    {
        TClientConversation starter;
        QVERIFY(OpenStartingEngine(starter, FilettoEngine, "alfabeta,9"));
    }
    qputenv("MORRENQUIL_PROLOG_IDLE_MS", "3000");
    RawPeer opened(FilettoEngine);
    opened.Write("CONNECT 1\nt");
    RawPeer unfinished(FilettoEngine);
    unfinished.Write("CONNECT 1\ntREQUEST 9\nX");
    QTRY_COMPARE_WITH_TIMEOUT(opened.socket.state(), QLocalSocket::UnconnectedState, IdleTimeoutMs + 3000);
    QTRY_COMPARE_WITH_TIMEOUT(unfinished.socket.state(), QLocalSocket::UnconnectedState, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!SocketExists(FilettoEngine), 5000);
}

void PrologEnginesTest::aTerminatedEngineTakesItsSocketAlong()
{
    testcommon::PrivateServiceFolder folder;
    QProcess engine;
    engine.start(QString::fromStdString(Program(MateEngine)), {"alfabeta,y,y"});
    QVERIFY(engine.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(SocketExists(MateEngine), 10000);
    engine.terminate();
    QVERIFY(engine.waitForFinished(10000));
    QVERIFY(!SocketExists(MateEngine));
}

void PrologEnginesTest::peersThatBreakTheProtocolAreDropped_data()
{
    testcommon::AddBrokenPeerRows();
}

void PrologEnginesTest::peersThatBreakTheProtocolAreDropped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, answered);
    TClientConversation engine;
    QVERIFY(OpenStartingEngine(engine, FilettoEngine, "alfabeta,9"));
    RawPeer peer(FilettoEngine);
    peer.Write(bytes.toStdString());
    QCOMPARE(QByteArray::fromStdString(peer.ReadUntilClosed(5000)), answered);
    QCOMPARE(peer.socket.state(), QLocalSocket::UnconnectedState);
    // The engine goes on serving, the conversation open before included.
    QCOMPARE(engine.Request("XX OO    ", 10000), std::optional<std::string>("3,1"));
}

QTEST_GUILESS_MAIN(PrologEnginesTest)
#include "PrologEnginesTest.moc"
