// SPDX-License-Identifier: GPL-3.0-or-later
// The engine link over real sockets: conversations with a service of the
// test's own, peers that break the protocol, and the engine programs
// started as the programs start them.

#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "BrokenPeerRows.h"
#include "ClientConvU.h"
#include "FrameU.h"
#include "PrivateServiceFolder.h"
#include "ProgramLookupU.h"
#include "ProgramStartU.h"
#include "ServerU.h"
#include "ServiceFolderU.h"
#include "ServiceSockets.h"
#include "filetto/engine/InternalEngine.h"
#include "workbench/engine/InternalEngine.h"

using namespace enginelink;
using testcommon::LeaveStaleSocket;
using testcommon::RawPeer;
using testcommon::SocketOf;

namespace {

// A service that records what it is told and answers requests after a
// while, so that frames behind a request must wait for its reply.
struct RecordingService {
    std::vector<std::string> seen;
    TServiceHandlers Handlers()
    {
        TServiceHandlers handlers;
        handlers.AcceptTopic = [this](const std::string& topic) {
            seen.push_back("connect " + topic);
            return topic != "refused";
        };
        handlers.Execute = [this](const std::string&, const std::string& command) {
            seen.push_back("execute " + command);
            return command != "no";
        };
        handlers.Advise = [this](const std::string&, const std::string& item) {
            seen.push_back("advise " + item);
            return item != "no";
        };
        handlers.Request = [this](const std::string& topic, const std::string& item, TReply reply) {
            seen.push_back("request " + item);
            if (item == "no") {
                reply(std::nullopt);
                return;
            }
            QTimer::singleShot(50, [reply, topic, item] { reply(topic + ":" + item); });
        };
        return handlers;
    }
};

// A file at the path, made a program or left a plain file.
bool PlaceFile(const QString& path, bool program)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\nexit 0\n") < 0)
        return false;
    file.close();
    return !program || file.setPermissions(file.permissions() | QFile::ExeOwner);
}

std::string WorkbenchAnswer(const std::string& request, const std::string& board)
{
    std::string answer;
    workbench::ProcessRequest(request, board, 0, nullptr, answer);
    return answer;
}

// The engines a test starts end soon after it.
void ShortLivedEngines()
{
    qputenv("TAVELOQ_IDLE_MS", "1500");
    qputenv("MORRENQUIL_IDLE_MS", "1500");
}

}  // namespace

class LinkTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ShortLivedEngines(); }

    void ConversationCarriesCommandsHotLinksAndRequests()
    {
        testcommon::PrivateServiceFolder folder;
        RecordingService service;
        TServer server(service.Handlers());
        QVERIFY2(server.Listen("Probe"), server.Error().c_str());
        QCOMPARE(ModeOf(QString::fromStdString(ServiceFolder())), 0700);

        TClientConversation client;
        // Service names are matched without regard to case.
        QVERIFY(client.Open("PROBE", "alfabeta,9,T"));
        QVERIFY(client.Execute("r58,R51,D41", true));
        QVERIFY(!client.Execute("no", true));
        QVERIFY(client.Advise("X   O    ", 1000));
        QVERIFY(!client.Advise("no", 1000));
        QCOMPARE(client.Request("X   O    ", 2000), std::optional<std::string>("alfabeta,9,T:X   O    "));
        QCOMPARE(client.Request("no", 2000), std::optional<std::string>());
        QVERIFY(client.IsOpen());
        client.Close();
        QTRY_COMPARE(server.ConversationCount(), 0);
        QCOMPARE(service.seen, (std::vector<std::string>{"connect alfabeta,9,T", "execute r58,R51,D41", "execute no",
                                                         "advise X   O    ", "advise no", "request X   O    ",
                                                         "request no"}));

        QVERIFY(!client.Open("probe", "refused"));
        QVERIFY(!client.Open("nobody", "topic"));
        QVERIFY(client.Open("probe", "again"));
        QCOMPARE(client.WhyNotOpen(), std::string());
    }

    void AFailedOpenSaysWhy_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("why");
        QTest::newRow("no service") << "none" << "nessun servizio \"Probe\" attivo";
        QTest::newRow("stale socket of an ended program") << "stale" << "il servizio \"Probe\" non è in funzione";
        QTest::newRow("topic refused") << "refused" << "il servizio \"Probe\" ha rifiutato l'argomento";
        QTest::newRow("no answer to the connect") << "mute" << "il servizio \"Probe\" non ha risposto";
    }

    void AFailedOpenSaysWhy()
    {
        QFETCH(QString, failure);
        QFETCH(QString, why);
        testcommon::PrivateServiceFolder folder;
        QCOMPARE(QString::fromStdString(PrepareServiceFolder(ServiceFolder())), QString());
        RecordingService service;
        TServer server(service.Handlers());
        // Listens on the socket and never says a word.
        QLocalServer mute;
        if (failure == "stale")
            QVERIFY(LeaveStaleSocket(SocketOf("probe")));
        else if (failure == "refused")
            QVERIFY2(server.Listen("Probe"), server.Error().c_str());
        else if (failure == "mute")
            QVERIFY(mute.listen(QString::fromStdString(SocketOf("probe"))));

        TClientConversation client;
        const std::string topic = failure == "refused" ? "refused" : "alfabeta,9";
        QVERIFY(!client.Open("Probe", topic, TWaitLimit::Within(500)));
        QCOMPARE(QString::fromStdString(client.WhyNotOpen()), why);
        QVERIFY(!client.IsOpen());
    }

    void FramesOfOneConversationAreAnsweredInOrder()
    {
        testcommon::PrivateServiceFolder folder;
        RecordingService service;
        TServer server(service.Handlers());
        QVERIFY(server.Listen("probe"));
        RawPeer peer("probe");
        // The request is answered later than the command behind it could be.
        peer.Write(EncodeFrame(TVerb::Connect, "t") + EncodeFrame(TVerb::Request, "a") +
                   EncodeFrame(TVerb::Execute, "b") + EncodeFrame(TVerb::Request, "c"));
        const std::string expected = EncodeFrame(TVerb::Ack) + EncodeFrame(TVerb::Data, "t:a") +
                                     EncodeFrame(TVerb::Ack) + EncodeFrame(TVerb::Data, "t:c");
        QCOMPARE(peer.ReadBytes(expected.size()), expected);
    }

    void ACommandSentJustBeforeTheCloseIsStillHandled()
    {
        testcommon::PrivateServiceFolder folder;
        RecordingService service;
        TServer server(service.Handlers());
        QVERIFY(server.Listen("probe"));
        {
            TClientConversation client;
            QVERIFY(client.Open("probe", "OrdanTopic"));
            QVERIFY(client.Execute("ok,A1234", false));
        }
        QTRY_COMPARE(service.seen.size(), size_t{2});
        QCOMPARE(service.seen[1], std::string("execute ok,A1234"));
    }

    void PeersThatBreakTheProtocolAreDropped_data()
    {
        testcommon::AddBrokenPeerRows();
        QTest::newRow("closed mid-frame") << QByteArray("CONNECT 1\nt" "EXECUTE 10\nabc") << QByteArray("ACK 0\n");
    }

    void PeersThatBreakTheProtocolAreDropped()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, answered);
        testcommon::PrivateServiceFolder folder;
        RecordingService service;
        TServer server(service.Handlers());
        QVERIFY(server.Listen("probe"));
        {
            RawPeer peer("probe");
            peer.Write(bytes.toStdString());
            if (QByteArray(QTest::currentDataTag()) == "closed mid-frame") {
                QTest::qWait(100);
                peer.socket.abort();
            } else {
                QCOMPARE(QByteArray::fromStdString(peer.ReadUntilClosed()), answered);
                QCOMPARE(peer.socket.state(), QLocalSocket::UnconnectedState);
            }
        }
        QTRY_COMPARE(server.ConversationCount(), 0);
        for (const std::string& line : service.seen)
            QVERIFY2(line.rfind("execute", 0) != 0, line.c_str());
        // The service goes on serving others.
        TClientConversation client;
        QVERIFY(client.Open("probe", "t"));
        QVERIFY(client.Execute("after", true));
    }

    void AnIdlePeerIsClosed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("never speaks") << QByteArray();
        QTest::newRow("opened, then silent") << QByteArray("CONNECT 1\nt");
        QTest::newRow("silent after a command") << QByteArray("CONNECT 1\ntEXECUTE 1\nx");
        QTest::newRow("header unfinished") << QByteArray("CONNECT 1\ntEXEC");
        QTest::newRow("payload unfinished") << QByteArray("CONNECT 1\ntEXECUTE 9\nabc");
    }

    void AnIdlePeerIsClosed()
    {
        QFETCH(QByteArray, bytes);
        testcommon::PrivateServiceFolder folder;
        RecordingService service;
        TServer server(service.Handlers());
        QVERIFY(server.Listen("probe"));
        RawPeer idle("probe");
        idle.Write(bytes.toStdString());
        QTRY_COMPARE(server.ConversationCount(), 1);
        // Another peer is served meanwhile.
        TClientConversation client;
        QVERIFY(client.Open("probe", "t"));
        QVERIFY(client.Execute("meanwhile", true));
        client.Close();
        QTRY_COMPARE_WITH_TIMEOUT(idle.socket.state(), QLocalSocket::UnconnectedState, IdleTimeoutMs + 2000);
        QTRY_COMPARE(server.ConversationCount(), 0);
    }

    void APeerWaitingForAnAnswerIsNotIdle()
    {
        testcommon::PrivateServiceFolder folder;
        TServiceHandlers handlers;
        handlers.AcceptTopic = [](const std::string&) { return true; };
        handlers.Request = [](const std::string&, const std::string& item, TReply reply) {
            QTimer::singleShot(IdleTimeoutMs + 1000, [reply, item] { reply("late " + item); });
        };
        TServer server(handlers);
        QVERIFY(server.Listen("probe"));
        TClientConversation client;
        QVERIFY(client.Open("probe", "t"));
        QCOMPARE(client.Request("slow", IdleTimeoutMs + 3000), std::optional<std::string>("late slow"));
        // A full house of idle peers does not push out the one being answered.
        std::vector<std::unique_ptr<RawPeer>> crowd;
        RawPeer waiting("probe");
        waiting.Write("CONNECT 1\ntREQUEST 1\nw");
        QTRY_COMPARE(server.ConversationCount(), 2);
        for (int i = 0; i < 2 * MaxConversations; ++i) {
            crowd.push_back(std::make_unique<RawPeer>("probe"));
            crowd.back()->Write("CONNECT 1\nt");
            QCoreApplication::processEvents();
        }
        QCOMPARE(QString::fromStdString(waiting.ReadBytes(std::string("ACK 0\nDATA 6\nlate w").size(),
                                                          IdleTimeoutMs + 3000)),
                 QString("ACK 0\nDATA 6\nlate w"));
    }

    void ANormalConversationIsServedWhileIdlePeersHoldEveryPlace()
    {
        testcommon::PrivateServiceFolder folder;
        RecordingService service;
        TServer server(service.Handlers());
        QVERIFY(server.Listen("probe"));
        // Peers that open a conversation and then say nothing, more of them
        // than there are places, and more coming between the conversations.
        std::vector<std::unique_ptr<RawPeer>> crowd;
        const auto moreIdlePeers = [&crowd](int count) {
            for (int i = 0; i < count; ++i) {
                crowd.push_back(std::make_unique<RawPeer>("probe"));
                crowd.back()->Write("CONNECT 1\nt");
                // The server takes each from the system's queue, as it would.
                QCoreApplication::processEvents();
            }
        };
        moreIdlePeers(MaxConversations + 8);
        QTRY_COMPARE(server.ConversationCount(), MaxConversations);
        // Refused, or served only after the idle ones were closed for their
        // silence, the conversation would fail its open or its command.
        for (int i = 0; i < 24; ++i) {
            TClientConversation client;
            QVERIFY2(client.Open("probe", "t"), client.WhyNotOpen().c_str());
            QVERIFY(client.Execute("normal " + std::to_string(i), true));
            client.Close();
            moreIdlePeers(4);
        }
        QVERIFY(server.ConversationCount() <= MaxConversations);
        QCOMPARE(std::count(service.seen.begin(), service.seen.end(), std::string("execute normal 23")),
                 std::ptrdiff_t{1});
    }

    void UnfinishedFramesAreCappedTogether()
    {
        testcommon::PrivateServiceFolder folder;
        RecordingService service;
        TServer server(service.Handlers());
        QVERIFY(server.Listen("probe"));
        // Peers that each begin a command of the largest size and never end
        // it: together they would make the server hold four times its cap.
        const int hoarders = 4 * static_cast<int>(MaxHeldBytes / MaxPayload);
        std::vector<std::unique_ptr<RawPeer>> peers;
        for (int i = 0; i < hoarders; ++i) {
            peers.push_back(std::make_unique<RawPeer>("probe"));
            peers.back()->Write("CONNECT 1\nt" "EXECUTE " + std::to_string(MaxPayload) + "\n" +
                                std::string(MaxPayload - 1, 'x'));
            QCoreApplication::processEvents();
        }
        const auto holding = [&peers] {
            return std::count_if(peers.begin(), peers.end(), [](const std::unique_ptr<RawPeer>& peer) {
                return peer->socket.state() == QLocalSocket::ConnectedState;
            });
        };
        // The peers that went beyond the cap are dropped, however long the
        // others keep their frames unfinished.
        QTRY_VERIFY_WITH_TIMEOUT(holding() <= std::ptrdiff_t(MaxHeldBytes / (MaxPayload - 1)), 10000);
        QVERIFY(holding() > 0);
        QVERIFY(server.ConversationCount() <= static_cast<int>(MaxHeldBytes / (MaxPayload - 1)));
        // A normal conversation is served meanwhile.
        TClientConversation client;
        QVERIFY(client.Open("probe", "t"));
        QVERIFY(client.Execute("beside the hoarders", true));
        for (const std::string& line : service.seen)
            QVERIFY2(line.rfind("execute x", 0) != 0, line.c_str());
    }

    void AStaleSocketIsReplacedAndALiveNameIsKept()
    {
        testcommon::PrivateServiceFolder folder;
        QCOMPARE(QString::fromStdString(PrepareServiceFolder(ServiceFolder())), QString());
        // A socket file that nothing listens on, as a program that was
        // killed leaves it.
        const std::string path = SocketOf("stale");
        QVERIFY(LeaveStaleSocket(path));
        QVERIFY(QFile::exists(QString::fromStdString(path)));

        RecordingService service;
        TServer first(service.Handlers());
        QVERIFY2(first.Listen("Stale"), first.Error().c_str());
        TServer second(service.Handlers());
        QVERIFY(!second.Listen("STALE"));
        QCOMPARE(QString::fromStdString(second.Error()),
                 QString("the service STALE is already registered by another program"));
        TClientConversation client;
        QVERIFY(client.Open("stale", "t"));
        QCOMPARE(service.seen.back(), std::string("connect t"));
    }

    void AnUnsafeFolderIsRefused()
    {
        testcommon::PrivateServiceFolder folder;
        const std::string dde = ServiceFolder();
        QCOMPARE(QString::fromStdString(PrepareServiceFolder(dde)), QString());
        chmod(dde.c_str(), 0755);
        RecordingService service;
        TServer server(service.Handlers());
        QVERIFY(!server.Listen("probe"));
        QCOMPARE(QString::fromStdString(server.Error()),
                 QString::fromStdString("the service folder " + dde +
                                        " is open to other users (its mode must be 0700)"));
        TClientConversation client;
        QVERIFY(!client.Open("probe", "t"));
    }

    void EngineProgramsAreFoundBesideTheProgramThenAlongThePath()
    {
        const std::string bin = QCoreApplication::applicationDirPath().toStdString();
        // As an engine program is looked for: beside the program, then along
        // PATH, as written, then in lower case.
        const auto FindEngineProgram = [](const std::string& name, const std::string& programFolder) {
            return FindProgram(name, {programFolder}, SearchPath(), TNameCase::AsWrittenThenLower);
        };
        QCOMPARE(FindEngineProgram("Morrenquil", bin), bin + "/morrenquil");
        QCOMPARE(FindEngineProgram("taveloq", bin), bin + "/taveloq");
        QCOMPARE(FindEngineProgram(bin + "/Taveloq", "/nowhere"), bin + "/taveloq");
        QCOMPARE(FindEngineProgram("Nessunmotore", bin), std::string());
        QCOMPARE(FindEngineProgram("", bin), std::string());
        // Along PATH when not beside the program, in PATH's order; a plain
        // file is no program. PATH is the test's own: a folder with a plain
        // file of the name, then one with the program, then one with another.
        QTemporaryDir plainFolder;
        QTemporaryDir firstFolder;
        QTemporaryDir laterFolder;
        QVERIFY(PlaceFile(plainFolder.filePath("motoreinpath"), false));
        QVERIFY(PlaceFile(firstFolder.filePath("motoreinpath"), true));
        QVERIFY(PlaceFile(laterFolder.filePath("motoreinpath"), true));
        const QByteArray savedPath = qgetenv("PATH");
        qputenv("PATH", (plainFolder.path() + ":" + firstFolder.path() + ":" + laterFolder.path()).toLocal8Bit());
        const std::string found = FindEngineProgram("MotoreInPath", "/nowhere");
        const std::string plainOnly = FindEngineProgram("motoreinpath", plainFolder.path().toStdString());
        qputenv("PATH", savedPath);
        QCOMPARE(found, firstFolder.filePath("motoreinpath").toStdString());
        QCOMPARE(plainOnly, firstFolder.filePath("motoreinpath").toStdString());
        QCOMPARE(FindEngineProgram("Taveloq.cpp", bin), std::string());
    }

    void TheFilettoEngineIsStartedByTheFirstConnectAndAnswers()
    {
        testcommon::PrivateServiceFolder folder;
        TClientConversation client;
        QVERIFY(!client.Open("morrenquil", "alfabeta,9"));
        QVERIFY(OpenStartingEngine(client, "Morrenquil", "alfabeta,9"));
        for (const std::string position : {"X   O    ", "         ", "XX OO    ", "XOXOXOOXO"}) {
            QVERIFY(client.Advise(position, 1000));
            QCOMPARE(client.Request(position, 1000),
                     std::optional<std::string>(filetto::EngineAnswer("alfabeta,9", position)));
            QCOMPARE(client.Request(position, 10000),
                     std::optional<std::string>(filetto::EngineAnswer("alfabeta,9", position)));
        }
        // A request the engine refuses gets no value.
        QCOMPARE(client.Request("bad", 10000), std::optional<std::string>());
        client.Close();
        // Idle, it ends by itself and takes its socket with it.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QString::fromStdString(SocketOf("morrenquil"))), 10000);
    }

    void AFilettoEngineMayRefuseTheHotLinkOrNeverAnswer()
    {
        testcommon::PrivateServiceFolder folder;
        qputenv("MORRENQUIL_REFUSE_ADVISE", "1");
        TClientConversation client;
        QVERIFY(OpenStartingEngine(client, "morrenquil", "minimax,9"));
        qunsetenv("MORRENQUIL_REFUSE_ADVISE");
        QVERIFY(!client.Advise("X   O    ", 1000));
        QCOMPARE(client.Request("X   O    ", 10000),
                 std::optional<std::string>(filetto::EngineAnswer("minimax,9", "X   O    ")));

        testcommon::PrivateServiceFolder another;
        qputenv("MORRENQUIL_SILENT", "1");
        QVERIFY(OpenStartingEngine(client, "morrenquil", "minimax,9"));
        qunsetenv("MORRENQUIL_SILENT");
        QCOMPARE(client.Request("X   O    ", 300), std::optional<std::string>());
        // The time-out closed the conversation.
        QVERIFY(!client.IsOpen());
    }

    void TheChessEngineAnswersOnTheWorkbenchService()
    {
        testcommon::PrivateServiceFolder folder;
        std::vector<std::string> answers;
        TServiceHandlers handlers;
        handlers.AcceptTopic = [](const std::string& topic) { return topic == "OrdanTopic"; };
        handlers.Execute = [&answers](const std::string&, const std::string& answer) {
            answers.push_back(answer);
            return true;
        };
        TServer workbench(handlers);
        QVERIFY(workbench.Listen("banco"));
        qputenv("TAVELOQ_REPLY_SERVICE", "banco");
        const std::string board = "c38,p37,r46,p53,R27,P56,A15,D75,P34,P44,T31,T41";
        for (const std::string request : {"alfabeta,n,y", "minimax,n,n", "alfabeta", "alfabeta,n,y"}) {
            TClientConversation client;
            QVERIFY(OpenStartingEngine(client, "Taveloq", request));
            QVERIFY(client.Execute(board, false));
        }
        qunsetenv("TAVELOQ_REPLY_SERVICE");
        QTRY_COMPARE_WITH_TIMEOUT(answers.size(), size_t{4}, 10000);
        QCOMPARE(QString::fromStdString(answers[0]), QString::fromStdString(WorkbenchAnswer("alfabeta,n,y", board)));
        QCOMPARE(answers[1], WorkbenchAnswer("minimax,n,n", board));
        // A malformed request comes back as the engine's error.
        QCOMPARE(answers[2], std::string("topic malformato"));
        QCOMPARE(answers[3], answers[0]);
    }

    void TheChessEngineServesWhileIdlePeersHoldItsPlaces()
    {
        testcommon::PrivateServiceFolder folder;
        size_t answers = 0;
        TServiceHandlers handlers;
        handlers.AcceptTopic = [](const std::string&) { return true; };
        handlers.Execute = [&answers](const std::string&, const std::string&) {
            ++answers;
            return true;
        };
        TServer workbench(handlers);
        QVERIFY(workbench.Listen("banco"));
        qputenv("TAVELOQ_REPLY_SERVICE", "banco");
        {
            TClientConversation first;
            QVERIFY(OpenStartingEngine(first, "Taveloq", "alfabeta,n,n"));
        }
        qunsetenv("TAVELOQ_REPLY_SERVICE");
        std::vector<std::unique_ptr<RawPeer>> idle;
        for (int i = 0; i < MaxConversations + 8; ++i) {
            idle.push_back(std::make_unique<RawPeer>("taveloq"));
            idle.back()->Write("CONNECT 1\nt");
        }
        for (int i = 0; i < 24; ++i) {
            TClientConversation client;
            QVERIFY2(client.Open("taveloq", "alfabeta,n,n"), client.WhyNotOpen().c_str());
            QVERIFY(client.Execute("r58,R51,D41", true));
        }
        QTRY_COMPARE_WITH_TIMEOUT(answers, size_t{24}, 10000);
    }

    void AServiceThatNamesNoProgramFailsAtOnce()
    {
        testcommon::PrivateServiceFolder folder;
        TClientConversation client;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!OpenStartingEngine(client, "Nessunmotore", "alfabeta,y,y"));
        QCOMPARE(QString::fromStdString(WhyEngineNotOpen(client, "Nessunmotore")),
                 QString("nessun servizio \"Nessunmotore\" attivo; nessun programma \"Nessunmotore\" da avviare"));
        QVERIFY(!OpenStartingEngine(client, "", "alfabeta,y,y"));
        QVERIFY(timer.elapsed() < StartTimeoutMs);
    }

private:
    static int ModeOf(const QString& path)
    {
        struct stat info {};
        stat(path.toLocal8Bit().constData(), &info);
        return static_cast<int>(info.st_mode & 0777);
    }
};

QTEST_GUILESS_MAIN(LinkTest)
#include "LinkTest.moc"
