// SPDX-License-Identifier: GPL-3.0-or-later
// Games against the shipped filetto engine program over the engine link:
// started by the first connect, asked for each computer move, and the
// engine's faults as the game window reports them, the game going on after
// them.

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocalServer>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <memory>
#include <sstream>

#include "DeafService.h"
#include "FilettoTestWindows.h"
#include "FrameChannelU.h"
#include "PrivateServiceFolder.h"
#include "ServiceFolderU.h"

namespace {

// An engine that answers every hot link late, refusing it, and every
// request with the centre: it serves in this process, answering on timers
// as a slow program would.
class LateHotLinkEngine : public QObject {
public:
    // A failed listen is not reported here, so a test checks Listening() before it plays.
    explicit LateHotLinkEngine(const std::string& service)
    {
        // The folder is prepared before the listen, because the server's socket path is built
        // inside it.
        enginelink::PrepareServiceFolder(enginelink::ServiceFolder());
        FServer.listen(QString::fromStdString(enginelink::ServiceSocketPath(enginelink::ServiceFolder(), service)));
        connect(&FServer, &QLocalServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting clients, so the loop drains
            // the queue until it gives null.
            while (QLocalSocket* socket = FServer.nextPendingConnection()) {
                // Each connection gets one channel, shared by the slot below and by any pending
                // refusal timer, so it outlives this lambda and keeps its state from one readyRead
                // to the next.
                auto channel = std::make_shared<enginelink::TFrameChannel>(*socket);
                connect(socket, &QLocalSocket::readyRead, socket, [this, socket, channel] { Serve(*socket, channel); });
            }
        });
    }
    bool Listening() const { return FServer.isListening(); }
    int Requests = 0;

private:
    void Serve(QLocalSocket& socket, const std::shared_ptr<enginelink::TFrameChannel>& channel)
    {
        // A single readyRead can bring more than one frame, or only part of one, so frames are
        // taken until the channel has none ready.
        while (std::optional<enginelink::TFrame> frame = channel->NextFrame()) {
            if (frame->Verb == enginelink::TVerb::Advise) {
                // The client may be gone when the timer fires. The captured channel refers to the
                // socket without keeping it alive, so the weak pointer is tested before sending.
                QPointer<QLocalSocket> alive(&socket);
                // The timer leaves the event loop free: a Request that comes within these 1200 ms
                // gets its Data before the earlier Advise gets its Nack.
                QTimer::singleShot(1200, this, [alive, channel] {
                    if (alive)
                        channel->Send(enginelink::TVerb::Nack);
                });
            } else if (frame->Verb == enginelink::TVerb::Request) {
                // Counted so that the test can tell one fallback request from a repeated one.
                ++Requests;
                channel->Send(enginelink::TVerb::Data, "5,0");
            } else {
                channel->Send(enginelink::TVerb::Ack);
            }
        }
    }

    QLocalServer FServer;
};

// What the code under test writes to std::cerr while the object lives.
class CerrCapture {
public:
    // FText is declared before FOld and is therefore already built when its buffer is handed to
    // std::cerr.
    CerrCapture() : FOld(std::cerr.rdbuf(FText.rdbuf())) {}
    // The old buffer goes back before FText is destroyed; otherwise std::cerr would keep writing
    // into a dead stream.
    ~CerrCapture() { std::cerr.rdbuf(FOld); }
    // A copy would restore the buffer a second time and point at the other object's text.
    CerrCapture(const CerrCapture&) = delete;
    CerrCapture& operator=(const CerrCapture&) = delete;
    QString Text() const { return QString::fromStdString(FText.str()); }

private:
    std::ostringstream FText;
    std::streambuf* FOld;
};

// An engine that takes the conversation and the request, then breaks the
// link in one way: it sends bytes that are no frame, or it closes the
// conversation.
class FaultyEngine : public QObject {
public:
    enum class TFault { Malformed, Closes };
    // The fault is fixed for the engine's whole life; it shows only when a Request arrives, in
    // Serve.
    FaultyEngine(const std::string& service, TFault fault) : FFault(fault)
    {
        enginelink::PrepareServiceFolder(enginelink::ServiceFolder());
        FServer.listen(QString::fromStdString(enginelink::ServiceSocketPath(enginelink::ServiceFolder(), service)));
        connect(&FServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = FServer.nextPendingConnection()) {
                auto channel = std::make_shared<enginelink::TFrameChannel>(*socket);
                connect(socket, &QLocalSocket::readyRead, socket, [this, socket, channel] { Serve(*socket, *channel); });
            }
        });
    }
    bool Listening() const { return FServer.isListening(); }

private:
    void Serve(QLocalSocket& socket, enginelink::TFrameChannel& channel)
    {
        while (std::optional<enginelink::TFrame> frame = channel.NextFrame()) {
            if (frame->Verb == enginelink::TVerb::Advise) {
                // The hot link is refused at once, which leaves the client to send the Request
                // that triggers the fault.
                channel.Send(enginelink::TVerb::Nack);
            } else if (frame->Verb != enginelink::TVerb::Request) {
                channel.Send(enginelink::TVerb::Ack);
            } else if (FFault == TFault::Malformed) {
                // Written straight to the socket, since going through the channel would frame the
                // bytes properly.
                socket.write("DATI? 5\n");
                socket.flush();
            } else {
                socket.disconnectFromServer();
                // The conversation is over, so frames still unread are left unanswered.
                return;
            }
        }
    }

    TFault FFault;
    QLocalServer FServer;
};

}  // namespace

// Qt Test runs init and cleanup around every test and every data row, so each starts with a new
// service folder, new windows and no leftover prompts.
class EngineLinkGameTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A child process inherits the environment as it stands at its start, so these are set
        // before anything can start an engine.
        qputenv("MORRENQUIL_IDLE_MS", "2000");
        qputenv("MORRENQUIL_PROLOG_IDLE_MS", "2000");
        folder = std::make_unique<testcommon::PrivateServiceFolder>();
        t = std::make_unique<filetto_test::FilettoTestWindows>();
        QVERIFY(t->ShowGameWindow());
    }
    void cleanup()
    {
        // Taken down in reverse order of init: the windows go while the service folder still
        // exists.
        t.reset();
        folder.reset();
        // Unset here and not in the tests, because a failed QCOMPARE or QVERIFY returns from the
        // test at once and the setting would leak into the next one.
        for (const char* knob : {"MORRENQUIL_REFUSE_ADVISE", "MORRENQUIL_DELAY_MS"})
            qunsetenv(knob);
    }

    void aComputerGamePlaysThroughAsWithTheInternalEngine_data();
    void aComputerGamePlaysThroughAsWithTheInternalEngine();
    void anEngineThatRefusesTheHotLinkIsStillAsked();
    void anEngineSlowerThanTenSecondsLeavesTheMoveToAskAgain();
    void aLateHotLinkFallsBackToTheRequest();
    void aBrokenLinkSaysHowItBroke_data();
    void aBrokenLinkSaysHowItBroke();
    void theConnectionTestKeepsOneDeadline();
    void theConnectionTestStartsTheEngine();

private:
    // The engine dialog: an external engine ("Morrenquil" unless named) or
    // the internal one, the depth, no times.
    void ChooseEngine(bool external, const char* depth = "9", const QString& engine = "Morrenquil")
    {
        // The lambda runs while the dialog is open, inside the click that opens it. With the
        // internal engine the name is ignored.
        t->ChangeEngineSettings([external, depth, engine](QDialog& dialog) {
            filetto_test::Press(dialog.findChild<QRadioButton*>(external ? "DDELinkRadio" : "InternalEngineRadio"));
            if (external) {
                auto* service = dialog.findChild<QComboBox*>("ServiceCombo");
                // The name is typed into the combo's edit field, so it need not be among the
                // listed services.
                service->setEditText(engine);
            }
            auto* depthEdit = dialog.findChild<QLineEdit*>("DepthEdt");
            depthEdit->setText(depth);
            auto* time = dialog.findChild<QCheckBox*>("TimeChk");
            // A press toggles the box, so it is pressed only when checked; the times end up off
            // whatever the earlier setting was.
            if (time->isChecked())
                filetto_test::Press(time);
            filetto_test::Press(dialog.findChild<QAbstractButton*>("OkBtn"));
        });
    }

    std::unique_ptr<testcommon::PrivateServiceFolder> folder;
    std::unique_ptr<filetto_test::FilettoTestWindows> t;
};

void EngineLinkGameTest::aComputerGamePlaysThroughAsWithTheInternalEngine_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("the shipped engine") << "Morrenquil";
    QTest::newRow("the engine written in Prolog") << "morrenquil-prolog";
}

// The internal engine's game is the reference, and both games use depth 4 so that they can match
// move for move. The results are read with no wait, so the whole game must be played inside
// NewGame.
void EngineLinkGameTest::aComputerGamePlaysThroughAsWithTheInternalEngine()
{
    QFETCH(QString, engine);
    ChooseEngine(false, "4");
    t->NewGame(filetto::ComputerVsComputer);
    const std::string internalBoard = t->Main().Game().Board;
    const QStringList internalMoves = t->MoveRows();
    const QString internalStatus = t->Status();
    // Nine rows, as many as the board has cells. Without this check two games that listed no moves
    // would compare equal.
    QCOMPARE(internalMoves.size(), 9);

    ChooseEngine(true, "4", engine);
    t->NewGame(filetto::ComputerVsComputer);
    QCOMPARE(t->Main().Game().Board, internalBoard);
    QCOMPARE(t->MoveRows(), internalMoves);
    QCOMPARE(t->Status(), internalStatus);
}

void EngineLinkGameTest::anEngineThatRefusesTheHotLinkIsStillAsked()
{
    qputenv("MORRENQUIL_REFUSE_ADVISE", "1");
    ChooseEngine(true);
    t->NewGame(filetto::HumanVsComputer);
    // Cell 1 is the top left corner. The board string holds cell n at index n - 1, so X stands at
    // index 0 and the centre, cell 5, at index 4.
    t->ClickCell(1);
    // Perfect play answers a corner with the centre.
    QCOMPARE(t->Main().Game().Board, std::string("X   O    "));
}

void EngineLinkGameTest::anEngineSlowerThanTenSecondsLeavesTheMoveToAskAgain()
{
    // Without the hot link the request is the one wait, of ten seconds; an
    // engine that accepts it must give the first value within one second.
    qputenv("MORRENQUIL_REFUSE_ADVISE", "1");
    // One second more than the ten-second wait, so the answer cannot arrive in time.
    qputenv("MORRENQUIL_DELAY_MS", "11000");
    ChooseEngine(true);
    t->NewGame(filetto::HumanVsComputer);
    // Expected before the click, because the error is raised while ClickCell is still running.
    t->prompts.ExpectError("Errore nella ricezione dei dati: il motore non ha risposto in tempo.");
    QElapsedTimer waited;
    waited.start();
    t->ClickCell(1);
    QVERIFY(t->prompts.VerifyDone());
    // The lower bound shows that the error came from the full wait and not from an early failure
    // to connect.
    QVERIFY(waited.elapsed() >= 10000);
    QCOMPARE(t->Main().Game().Board, std::string("X        "));
    // The game goes on: the status says what failed, and with the internal
    // engine chosen a click on the board asks for the move again.
    QCOMPARE(t->Status(), QString("Errore nella ricezione dei dati: il motore non ha risposto in tempo: fare clic sulla "
                                  "scacchiera per chiedere di nuovo la mossa"));
    ChooseEngine(false);
    // This click only asks for the move: cell 9 is empty, yet the board checked next has no X
    // there.
    t->ClickCell(9);
    QCOMPARE(t->Main().Game().Board, std::string("X   O    "));
    QCOMPARE(t->Status(), QString("Tocca al giocatore 1"));
}

void EngineLinkGameTest::aLateHotLinkFallsBackToTheRequest()
{
    LateHotLinkEngine engine("Tardivo");
    QVERIFY(engine.Listening());
    ChooseEngine(true, "9", "Tardivo");
    t->NewGame(filetto::HumanVsComputer);
    t->ClickCell(1);
    // No error prompt was expected, so the late refusal has to pass without one.
    QVERIFY(t->prompts.VerifyDone());
    QCOMPARE(engine.Requests, 1);
    QCOMPARE(t->Main().Game().Board, std::string("X   O    "));
}

void EngineLinkGameTest::aBrokenLinkSaysHowItBroke_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("why");
    // The fault travels as an int, a type the test table already knows, and is cast back to the
    // enum in the test.
    QTest::newRow("a malformed frame") << int(FaultyEngine::TFault::Malformed)
                                       << "il motore ha mandato un messaggio malformato";
    QTest::newRow("the engine closes") << int(FaultyEngine::TFault::Closes) << "il motore ha chiuso il collegamento";
}

void EngineLinkGameTest::aBrokenLinkSaysHowItBroke()
{
    QFETCH(int, fault);
    QFETCH(QString, why);
    FaultyEngine engine("Guasto", static_cast<FaultyEngine::TFault>(fault));
    QVERIFY(engine.Listening());
    ChooseEngine(true, "9", "Guasto");
    t->NewGame(filetto::HumanVsComputer);
    const QString failure = "Errore nella ricezione dei dati: " + why;
    t->prompts.ExpectError(failure + ".");
    // The capture starts just before the move that fails and ends with the function, even when a
    // check returns early.
    CerrCapture stderrLines;
    t->ClickCell(1);
    QVERIFY(t->prompts.VerifyDone());
    QCOMPARE(t->Main().Game().Board, std::string("X        "));
    // The same failure text ends with a full stop in the prompt but runs on after a colon in the
    // status.
    QCOMPARE(t->Status(), failure + ": fare clic sulla scacchiera per chiedere di nuovo la mossa");
    QVERIFY2(stderrLines.Text().contains(failure), qPrintable(stderrLines.Text()));
}

void EngineLinkGameTest::theConnectionTestStartsTheEngine()
{
    ui::ScriptedPrompts& prompts = t->prompts;
    t->ChangeEngineSettings([&prompts](QDialog& dialog) {
        filetto_test::Press(dialog.findChild<QRadioButton*>("DDELinkRadio"));
        auto* service = dialog.findChild<QComboBox*>("ServiceCombo");
        const char* const noEngine =
            "Connessione fallita: nessun servizio \"Nessunmotore\" attivo; nessun programma \"Nessunmotore\" da avviare";
        // Both pairs deduce to two const char pointers, as the list needs; this is why noEngine is
        // a pointer and not an array.
        for (const auto& [name, result] : {std::pair{"Morrenquil", "Connessione stabilita con successo"},
                                           std::pair{"Nessunmotore", noEngine}}) {
            service->setEditText(name);
            prompts.ExpectConnectionTest(result);
            filetto_test::Press(dialog.findChild<QAbstractButton*>("ConnectBtn"));
        }
        // Both attempts are made in one dialog, which is then left without accepting the names
        // typed.
        filetto_test::Press(dialog.findChild<QAbstractButton*>("CancelBtn"));
    });
    QVERIFY(t->prompts.VerifyDone());
}

void EngineLinkGameTest::theConnectionTestKeepsOneDeadline()
{
    // The engine's service is taken by one that never answers: the first
    // attempt waits, the engine program started meanwhile cannot register,
    // and the second attempt waits again.
    const testcommon::DeafService deaf("Morrenquil");
    ChooseEngine(true);
    // NewGame would click at once; here the error has to be expected too before the tool button is
    // pressed, after the dialog that comes first.
    t->ExpectNewGame(filetto::HumanVsComputer);
    t->prompts.ExpectError("Connessione al server fallita", "Nuova partita");
    QElapsedTimer waited;
    waited.start();
    t->ClickTool("NewGameBtn");
    QVERIFY(t->prompts.VerifyDone());
    // The limit covers both waits together, so the second attempt may use only what the first left
    // over. On failure the measured time is printed.
    QVERIFY2(waited.elapsed() < 12000, qPrintable(QString::number(waited.elapsed())));
}

QTEST_MAIN(EngineLinkGameTest)
#include "EngineLinkGameTest.moc"
