// SPDX-License-Identifier: GPL-3.0-or-later
// Solves with the shipped mate-in-two engine program over the engine link:
// the engine started by the first connect, its answer arriving on the
// workbench's own service while the answer dialog waits, "Stop", late and
// unasked answers, a second workbench that cannot take the service, and an
// engine that never answers.

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ClientConvU.h"
#include "DeafService.h"
#include "Game.h"
#include "Main.h"
#include "ProgramStartU.h"
#include "ServerU.h"
#include "Setup.h"
#include "WidgetTexts.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using testcommon::ListLines;
using workbench_test::Find;
using workbench_test::PlaceBoard;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// White: Qb8, Kd3; Black: Ka3. Kc3, and Ka2 Qb2# or Ka4 Qb4#.
const char* const KingWalk = "r13,D28,R43";

}  // namespace

class EngineLinkSolveTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        qputenv("TAVELOQ_IDLE_MS", "2000");
        qputenv("TAVELOQ_PROLOG_IDLE_MS", "2000");
        FWindows = std::make_unique<WorkbenchTestWindows>();
    }
    void cleanup()
    {
        FWindows.reset();
        qunsetenv("TAVELOQ_DELAY_MS");
        qunsetenv("TAVELOQ_ANSWER");
    }

    void solvesAsTheInternalEngineDoes_data();
    void solvesAsTheInternalEngineDoes();
    void anAnswerAfterStopIsIgnored();
    void anAnswerWhileNoSolveRunsIsAcknowledgedAndIgnored();
    void aSecondWorkbenchSolvesOnlyWithTheInternalEngine();
    void theConnectionTestStartsTheEngine();
    void aCommandSentDuringTheConnectionIsNoAnswer();
    void stopEndsAConnectionThatIsNotAnswered();
    void theWholeConnectionKeepsOneDeadline();
    void anImpossibleAnswerIsShownAsNoMove();

private:
    TMainFrm& Main() { return FWindows->Main(); }

    // The external engine of the given service, answering this workbench.
    void UseExternalEngine(const QString& service = "Taveloq")
    {
        qputenv("TAVELOQ_REPLY_SERVICE", QByteArray::fromStdString(OwnServiceName()));
        qputenv("TAVELOQ_PROLOG_REPLY_SERVICE", QByteArray::fromStdString(OwnServiceName()));
        TEngineSettings engine = FWindows->EngineSettings().Engine();
        engine.EngineMode = enginelink::ExternalEngine;
        engine.ServiceName = service.toStdString();
        FWindows->EngineSettings().SetEngine(engine);
        Find<QComboBox>(FWindows->Setup(), "ServiceCombo")->setEditText(service);
    }

    // Solves; the answer dialog waits for real, then shows the result.
    void SolveWaiting()
    {
        FWaitPrompt.clear();
        FResultText.clear();
        FWindows->prompts.ExpectDialog("ShowSolFrm", [this](QDialog& dialog) {
            FWaitPrompt = Find<QLabel>(dialog, "PromptLbl")->text();
            return dialog.exec();
        });
        ExpectResultDialog();
        QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
        QVERIFY(FWindows->prompts.VerifyDone());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(!Main().Waiting());
    }

    void SolveInternally()
    {
        ExpectResultDialog();
        QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
        QVERIFY(FWindows->prompts.VerifyDone());
    }

    // The answer dialog waits for real until the board has been sent, then
    // "Stop" is pressed.
    void ExpectStopOnceSent()
    {
        FWindows->prompts.ExpectDialog("ShowSolFrm", [this](QDialog& dialog) {
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (Main().Waiting())
                    QTest::mouseClick(Find<QPushButton>(dialog, "ExitBtn"), Qt::LeftButton);
            });
            poll.start(10);
            return dialog.exec();
        });
    }

    // The answer dialog waits for real and, while the workbench connects,
    // "Stop" shows.
    void ExpectWaitDuringTheConnection()
    {
        FWindows->prompts.ExpectDialog("ShowSolFrm", [this](QDialog& dialog) {
            QTimer::singleShot(300, &dialog, [this, &dialog] {
                FStopSeenWhileConnecting = Find<QPushButton>(dialog, "ExitBtn")->text() == "Stop" &&
                                           Find<QPushButton>(dialog, "ExitBtn")->isEnabled() && dialog.isVisible();
            });
            return dialog.exec();
        });
    }

    // The answer dialog in its result state: its text kept, closed with OK.
    void ExpectResultDialog()
    {
        FWindows->prompts.ExpectDialog("ShowSolFrm", [this](QDialog& dialog) {
            FResultText = Find<QLabel>(dialog, "AnswerLbl")->text();
            QTest::mouseClick(Find<QPushButton>(dialog, "ExitBtn"), Qt::LeftButton);
            return dialog.result();
        });
    }

    std::unique_ptr<WorkbenchTestWindows> FWindows;
    QString FWaitPrompt;
    QString FResultText;
    bool FStopSeenWhileConnecting = false;
};

void EngineLinkSolveTest::solvesAsTheInternalEngineDoes_data()
{
    QTest::addColumn<QString>("service");
    QTest::newRow("the shipped engine") << "Taveloq";
    QTest::newRow("the engine written in Prolog") << "taveloq-prolog";
}

void EngineLinkSolveTest::solvesAsTheInternalEngineDoes()
{
    QFETCH(QString, service);
    // D. J. Shire: Kh2 and a mate after each of Black's many defences.
    const std::string shire = "p67,r34,p33,t43,a12,c22,A66,T25,P14,C63,D32,R72";
    FWindows->Start();
    PlaceBoard(Main(), shire);
    SolveInternally();
    const QString internalText = FResultText;
    const QString internalLabel = Main().SolutionLbl->text();
    const QStringList internalLines = ListLines(*Main().SolDetailsList);
    const std::string internalBoard = ShownBoard(Main());

    PlaceBoard(Main(), shire);
    Main().ClearSolution();
    UseExternalEngine(service);
    SolveWaiting();
    QCOMPARE(FWaitPrompt, QString("In attesa della risposta"));
    // The times of two searches differ; the rest is the same answer.
    QCOMPARE(FResultText.section('\n', 0, 0), internalText.section('\n', 0, 0));
    QVERIFY2(FResultText.section('\n', 1).startsWith("Tempo: "), qPrintable(FResultText));
    QCOMPARE(Main().SolutionLbl->text(), internalLabel);
    QCOMPARE(ListLines(*Main().SolDetailsList), internalLines);
    QCOMPARE(ShownBoard(Main()), internalBoard);
}

void EngineLinkSolveTest::anAnswerAfterStopIsIgnored()
{
    FWindows->Start();
    PlaceBoard(Main(), KingWalk);
    UseExternalEngine();
    // The engine answers a relay, which hands the answer on to the
    // workbench's service and records that the workbench acknowledged it.
    std::string relayed;
    bool acknowledged = false;
    enginelink::TServiceHandlers relay;
    relay.AcceptTopic = [](const std::string&) { return true; };
    relay.Execute = [&](const std::string&, const std::string& answer) {
        enginelink::TClientConversation workbench;
        acknowledged = workbench.Open(OwnServiceName(), "OrdanTopic") && workbench.Execute(answer, true);
        relayed = answer;
        return acknowledged;
    };
    enginelink::TServer relayService(std::move(relay));
    QVERIFY(relayService.Listen("staffetta"));
    qputenv("TAVELOQ_REPLY_SERVICE", "staffetta");
    qputenv("TAVELOQ_DELAY_MS", "1000");
    ExpectStopOnceSent();
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(!Main().Waiting());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(relayed.empty());
    // The late answer comes, is acknowledged, and changes nothing: no
    // dialog opens (the scripted prompts would fail on one).
    QTRY_VERIFY_WITH_TIMEOUT(!relayed.empty(), 10000);
    QVERIFY2(acknowledged, relayed.c_str());
    // Kd3-c3, the key.
    QVERIFY2(relayed.starts_with("ok,R4333,"), relayed.c_str());
    QCOMPARE(Main().SolutionLbl->text(), QString());
    QCOMPARE(Main().SolDetailsList->count(), 0);
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
    QVERIFY(!Main().Waiting());
}

void EngineLinkSolveTest::anAnswerWhileNoSolveRunsIsAcknowledgedAndIgnored()
{
    FWindows->Start();
    PlaceBoard(Main(), KingWalk);
    enginelink::TClientConversation engine;
    QVERIFY(!engine.Open(OwnServiceName(), "another topic"));
    QVERIFY(engine.Open(OwnServiceName(), "ordantopic"));
    QVERIFY(engine.Execute("ok,R4333,1,R1312,D2822", true));
    QCOMPARE(Main().SolutionLbl->text(), QString());
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
}

void EngineLinkSolveTest::aSecondWorkbenchSolvesOnlyWithTheInternalEngine()
{
    // Another program holds the workbench's service.
    enginelink::TServer first(enginelink::TServiceHandlers{});
    QVERIFY(first.Listen(OwnServiceName()));
    FWindows->Start();
    PlaceBoard(Main(), KingWalk);
    SolveInternally();
    QCOMPARE(Main().SolutionLbl->text(), QString(" R d3-c3 "));

    UseExternalEngine();
    const QString taken = QString::fromStdString("Il servizio \"" + OwnServiceName() +
                                                 "\" delle risposte è occupato da un altro programma: "
                                                 "usare il motore interno.");
    FWindows->prompts.ExpectError(taken);
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(!Main().Waiting());

    // The connection test reaches the engine, and says that its answers
    // could not come back; the service is not remembered as one that works.
    TSetupFrm& setup = FWindows->Setup();
    setup.show();
    Find<QRadioButton>(setup, "DDELinkRadio")->setChecked(true);
    auto* combo = Find<QComboBox>(setup, "ServiceCombo");
    combo->setEditText("Taveloq");
    FWindows->prompts.ExpectError("Connessione stabilita con il motore. " + taken);
    QTest::mouseClick(Find<QPushButton>(setup, "ConnectBtn"), Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
    QCOMPARE(combo->count(), 0);
}

void EngineLinkSolveTest::theConnectionTestStartsTheEngine()
{
    FWindows->Start();
    TSetupFrm& setup = FWindows->Setup();
    setup.show();
    Find<QRadioButton>(setup, "DDELinkRadio")->setChecked(true);
    auto* combo = Find<QComboBox>(setup, "ServiceCombo");
    const char* const noEngine =
        "Connessione fallita: nessun servizio \"Nessunmotore\" attivo; nessun programma \"Nessunmotore\" da avviare";
    for (const auto& [name, result] : {std::pair{"Taveloq", "Connessione stabilita con successo"},
                                       std::pair{"Nessunmotore", noEngine}}) {
        combo->setEditText(name);
        FWindows->prompts.ExpectConnectionTest(result);
        QTest::mouseClick(Find<QPushButton>(setup, "ConnectBtn"), Qt::LeftButton);
        QVERIFY(FWindows->prompts.VerifyDone());
    }
    // A service that answered is remembered.
    QCOMPARE(combo->itemText(0), QString("Taveloq"));
}

void EngineLinkSolveTest::aCommandSentDuringTheConnectionIsNoAnswer()
{
    FWindows->Start();
    PlaceBoard(Main(), KingWalk);
    const testcommon::DeafService deaf("Sordo");
    UseExternalEngine("Sordo");
    // While the workbench waits for the deaf engine, another program sends
    // a command to the workbench's service.
    bool strayAccepted = false;
    QTimer::singleShot(300, [&strayAccepted] {
        enginelink::TClientConversation stray;
        strayAccepted = stray.Open(OwnServiceName(), "OrdanTopic") && stray.Execute("STRAY-2", true);
    });
    ExpectWaitDuringTheConnection();
    FWindows->prompts.ExpectError("Connessione al server fallita.");
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(strayAccepted);
    QVERIFY(!Main().Waiting());

    // The next search takes its own engine's answer.
    UseExternalEngine();
    SolveWaiting();
    QCOMPARE(FResultText.section('\n', 0, 0), QString("Mossa:  R d3-c3 "));
    QCOMPARE(Main().SolutionLbl->text(), QString(" R d3-c3 "));
}

void EngineLinkSolveTest::stopEndsAConnectionThatIsNotAnswered()
{
    FWindows->Start();
    PlaceBoard(Main(), KingWalk);
    const testcommon::DeafService deaf("Sordo");
    UseExternalEngine("Sordo");
    FStopSeenWhileConnecting = false;
    FWindows->prompts.ExpectDialog("ShowSolFrm", [this](QDialog& dialog) {
        QTimer::singleShot(500, &dialog, [this, &dialog] {
            auto* stop = Find<QPushButton>(dialog, "ExitBtn");
            FStopSeenWhileConnecting = stop->text() == "Stop" && stop->isEnabled() && dialog.isVisible();
            QTest::mouseClick(stop, Qt::LeftButton);
        });
        return dialog.exec();
    });
    QElapsedTimer clock;
    clock.start();
    // Stopped by the user: no error box follows (the scripted prompts
    // would fail on one).
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(FStopSeenWhileConnecting);
    QVERIFY2(clock.elapsed() < enginelink::StartTimeoutMs / 2, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!Main().Waiting());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(Main().SolutionLbl->text(), QString());
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
}

void EngineLinkSolveTest::theWholeConnectionKeepsOneDeadline()
{
    FWindows->Start();
    PlaceBoard(Main(), KingWalk);
    // The engine's service is taken by one that never answers: the first
    // attempt waits, the engine program started meanwhile cannot register,
    // and the attempts after it wait again.
    const testcommon::DeafService deaf("Taveloq");
    UseExternalEngine();
    FStopSeenWhileConnecting = false;
    ExpectWaitDuringTheConnection();
    FWindows->prompts.ExpectError("Connessione al server fallita.");
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(FStopSeenWhileConnecting);
    QVERIFY2(clock.elapsed() < enginelink::StartTimeoutMs + 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!Main().Waiting());
}

void EngineLinkSolveTest::anImpossibleAnswerIsShownAsNoMove()
{
    FWindows->Start();
    PlaceBoard(Main(), KingWalk);
    // A king from a1, where none stands, and a time that is no number.
    qputenv("TAVELOQ_ANSWER", "ok,R1188,abc");
    UseExternalEngine();
    SolveWaiting();
    QCOMPARE(FResultText, QString("Mossa: errore nella mossa\nTempo: non è un numero (abc)"));
    QCOMPARE(Main().SolutionLbl->text(), QString("errore nella mossa"));
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
}

QTEST_MAIN(EngineLinkSolveTest)
#include "EngineLinkSolveTest.moc"
