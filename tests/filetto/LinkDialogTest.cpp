// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "FilettoTestWindows.h"
#include "ServiceCombo.h"
#include "PrivateServiceFolder.h"
#include "ServerU.h"
#include "ServiceFolderU.h"
#include "ServiceSockets.h"
#include "WidgetTexts.h"

using filetto_test::FilettoTestWindows;
using testcommon::ComboItems;

namespace {

// An engine link that records every call and links only when told to.
class RecordingConversation : public filetto::TEngineConversation {
public:
    // The log belongs to the test and is held by reference, because the form takes ownership of
    // this object and the test still has to read the calls afterwards.
    RecordingConversation(QStringList& log, bool links) : FLog(log), FLinks(links) {}

    // The attempt is logged whether or not it succeeds, so repeated tries can be counted.
    bool SetLink(const std::string& service, const std::string& topic, const enginelink::TWaitLimit&) override
    {
        FLog << QString::fromStdString("link " + service + " " + topic);
        return FLinks;
    }
    // The filetto never executes commands on the link.
    bool ExecuteMacro(const std::string&) override { return false; }
    // These tests look at linking alone; no answer is ever given.
    std::optional<std::string> RequestData(const std::string&) override { return std::nullopt; }
    void CloseLink() override { FLog << "close"; }

private:
    QStringList& FLog;
    bool FLinks;
};

// The result is null when no child has both the name and the type, so a renamed widget shows up as
// soon as a test uses it.
template <typename T>
T* Child(QDialog& dialog, const char* name)
{
    return dialog.findChild<T*>(name);
}

void Click(QDialog& dialog, const char* name)
{
    filetto_test::Press(Child<QAbstractButton>(dialog, name));
}

// The old text is selected first so that typing replaces it; otherwise the digits would be added
// to the depth already there.
void TypeDepth(QDialog& dialog, const QString& depth)
{
    auto* field = Child<QLineEdit>(dialog, "DepthEdt");
    field->selectAll();
    QTest::keyClicks(field, depth);
}

// Real key events are sent, so that the field's completion reacts as it does for a user. An empty
// service just leaves the field cleared.
void TypeService(QDialog& dialog, const QString& service)
{
    auto* combo = Child<QComboBox>(dialog, "ServiceCombo");
    combo->clearEditText();
    QTest::keyClicks(combo, service);
}

}  // namespace

// Qt Test runs each private slot as a test, once for each row when a slot of the same name ending
// in _data supplies rows. init and cleanup run around every row, so settings stored by one row do
// not reach the next.
class LinkDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithTheDefaults();
    void okTakesTheSettings_data();
    void okTakesTheSettings();
    void theExternalChoiceShowsTheServicePanelAndCancelForgetsIt();
    void aBadDepthIsRefusedWithTheDialogOpen_data();
    void aBadDepthIsRefusedWithTheDialogOpen();
    void theConnectionButtonTestsTheTypedService_data();
    void theConnectionButtonTestsTheTypedService();
    void aFailedConnectionSaysWhy_data();
    void aFailedConnectionSaysWhy();
    void theGameTestsOnlyAStoredExternalEngine();
    void aClickOnOkWithTheCompletionShownIsTaken();
    void theBrowseButtonTurnsAProgramIntoAService_data();
    void theBrowseButtonTurnsAProgramIntoAService();

private:
    std::unique_ptr<FilettoTestWindows> t;
};

void LinkDialogTest::init()
{
    // The old windows are destroyed first; a plain assignment would build the new set while the
    // old one still existed.
    t.reset();
    t = std::make_unique<FilettoTestWindows>();
}

void LinkDialogTest::cleanup()
{
    // The result is kept until the windows are gone, because a failing QVERIFY returns at once and
    // would skip the reset.
    const bool promptsAsExpected = t->prompts.VerifyDone();
    t.reset();
    QVERIFY(promptsAsExpected);
}

void LinkDialogTest::opensWithTheDefaults()
{
    const filetto::TLinkFrm& link = t->windows.LinkFrm;
    QCOMPARE(link.BuildRequest(), std::string("alfabeta,9,T"));
    QCOMPARE(link.Settings().EngineMode, uint8_t(filetto::InternalEngine));
    QCOMPARE(link.Settings().ServiceName, std::string("Morrenquil"));

    t->ChangeEngineSettings([](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QString("Motore"));
        // This is the size without the service panel. With the panel the dialog is 64 pixels
        // higher, 246 instead of 182.
        QCOMPARE(dialog.size(), QSize(279, 182));
        QVERIFY(Child<QRadioButton>(dialog, "InternalEngineRadio")->isChecked());
        QVERIFY(!Child<QWidget>(dialog, "DDEPnl")->isVisible());
        // The service field holds its default even while the panel around it is hidden.
        QCOMPARE(Child<QComboBox>(dialog, "ServiceCombo")->currentText(), QString("Morrenquil"));
        QCOMPARE(Child<QComboBox>(dialog, "ServiceCombo")->maxVisibleItems(), 6);
        QCOMPARE(Child<QComboBox>(dialog, "ServiceCombo")->toolTip(), QString("Applicazione che fornisce il servizio"));
        QVERIFY(Child<QRadioButton>(dialog, "AlfaBetaRadio")->isChecked());
        QCOMPARE(Child<QLineEdit>(dialog, "DepthEdt")->text(), QString("9"));
        QVERIFY(Child<QCheckBox>(dialog, "TimeChk")->isChecked());
        Click(dialog, "CancelBtn");
    });
}

// The depth is stored as a number, so the next opening shows it in plain decimal: "07" comes back
// as 7, and "$A", which is hexadecimal, as 10.
void LinkDialogTest::okTakesTheSettings_data()
{
    QTest::addColumn<bool>("minimax");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<bool>("time");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("shownDepth");
    QTest::newRow("minimax, 4, no time") << true << "4" << false << "minimax,4" << "4";
    QTest::newRow("a leading zero") << false << "07" << true << "alfabeta,7,T" << "7";
    QTest::newRow("hexadecimal") << false << "$A" << false << "alfabeta,10" << "10";
    QTest::newRow("depth 1") << true << "1" << true << "minimax,1,T" << "1";
}

void LinkDialogTest::okTakesTheSettings()
{
    QFETCH(bool, minimax);
    QFETCH(QString, depth);
    QFETCH(bool, time);
    QFETCH(QString, request);
    QFETCH(QString, shownDepth);
    t->ChangeEngineSettings([&](QDialog& dialog) {
        // The dialog opens on alfabeta with the time box checked, so a click is needed only where
        // a row differs from these defaults.
        if (minimax)
            Click(dialog, "MinimaxRadio");
        TypeDepth(dialog, depth);
        if (!time)
            Click(dialog, "TimeChk");
        Click(dialog, "OkBtn");
    });
    // The request is built from the stored settings, so it is read after OK has closed the dialog.
    QCOMPARE(QString::fromStdString(t->windows.LinkFrm.BuildRequest()), request);

    // The next opening shows what was stored.
    t->ChangeEngineSettings([&](QDialog& dialog) {
        QCOMPARE(Child<QRadioButton>(dialog, "MinimaxRadio")->isChecked(), minimax);
        QCOMPARE(Child<QRadioButton>(dialog, "AlfaBetaRadio")->isChecked(), !minimax);
        QCOMPARE(Child<QLineEdit>(dialog, "DepthEdt")->text(), shownDepth);
        QCOMPARE(Child<QCheckBox>(dialog, "TimeChk")->isChecked(), time);
        Click(dialog, "CancelBtn");
    });
}

// Three openings in a row: the first changes settings and cancels, the second checks that the
// widgets are back at the stored values and stores the external engine, the third opens on that
// choice.
void LinkDialogTest::theExternalChoiceShowsTheServicePanelAndCancelForgetsIt()
{
    t->ChangeEngineSettings([](QDialog& dialog) {
        Click(dialog, "DDELinkRadio");
        QCOMPARE(dialog.height(), 246);
        QVERIFY(Child<QWidget>(dialog, "DDEPnl")->isVisible());
        Click(dialog, "MinimaxRadio");
        TypeDepth(dialog, "3");
        // Going back to the internal engine must undo both effects of the external choice, the
        // visible panel and the added height.
        Click(dialog, "InternalEngineRadio");
        QCOMPARE(dialog.height(), 182);
        QVERIFY(!Child<QWidget>(dialog, "DDEPnl")->isVisible());
        // The external engine is chosen again before Cancel, so that the mode, the method and the
        // depth all differ from the stored ones and have to be dropped.
        Click(dialog, "DDELinkRadio");
        Click(dialog, "CancelBtn");
    });
    const filetto::TLinkFrm& link = t->windows.LinkFrm;
    QCOMPARE(link.Settings().EngineMode, uint8_t(filetto::InternalEngine));
    QCOMPARE(link.BuildRequest(), std::string("alfabeta,9,T"));

    // The same dialog is used again, so its widgets must be filled from the stored settings and
    // not keep the 3 and the external choice of the cancelled opening.
    t->ChangeEngineSettings([](QDialog& dialog) {
        QVERIFY(Child<QRadioButton>(dialog, "InternalEngineRadio")->isChecked());
        QCOMPARE(dialog.height(), 182);
        QVERIFY(!Child<QWidget>(dialog, "DDEPnl")->isVisible());
        QCOMPARE(Child<QLineEdit>(dialog, "DepthEdt")->text(), QString("9"));
        Click(dialog, "DDELinkRadio");
        Click(dialog, "OkBtn");
    });
    QCOMPARE(link.Settings().EngineMode, uint8_t(filetto::ExternalEngine));
    // Stored as external, it opens on the service panel.
    t->ChangeEngineSettings([](QDialog& dialog) {
        QVERIFY(Child<QRadioButton>(dialog, "DDELinkRadio")->isChecked());
        QCOMPARE(dialog.height(), 246);
        QVERIFY(Child<QWidget>(dialog, "DDEPnl")->isVisible());
        Click(dialog, "CancelBtn");
    });
}

void LinkDialogTest::aBadDepthIsRefusedWithTheDialogOpen_data()
{
    // There are two kinds of refusal: "abc" is not a number at all, while -1 and 0 are read as
    // numbers and then fail the lower limit of 1.
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("error");
    QTest::newRow("not a number") << "abc" << "'abc' non è un valore intero valido.";
    QTest::newRow("negative") << "-1" << "La profondità deve essere almeno 1, non -1.";
    QTest::newRow("no depth") << "0" << "La profondità deve essere almeno 1, non 0.";
}

void LinkDialogTest::aBadDepthIsRefusedWithTheDialogOpen()
{
    QFETCH(QString, depth);
    QFETCH(QString, error);
    // The state is noted while the dialog is open and checked after it has closed. A failing check
    // inside the lambda would leave the lambda before Cancel is clicked.
    bool openAfterOk = false;
    QString shownDepth;
    bool depthFocused = false;
    t->prompts.ExpectDialog("LinkFrm", [&](QDialog& dialog) {
        // All the other settings are changed too, so that a refusal which had stored some of them
        // before reaching the depth would be noticed below.
        Click(dialog, "DDELinkRadio");
        TypeService(dialog, "Altro");
        Click(dialog, "MinimaxRadio");
        TypeDepth(dialog, depth);
        Click(dialog, "TimeChk");
        // The error appears during the click on OK, so it has to be expected before the click.
        t->prompts.ExpectError(error);
        Click(dialog, "OkBtn");
        // The refusal must neither close the dialog nor mark it as accepted.
        openAfterOk = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        shownDepth = Child<QLineEdit>(dialog, "DepthEdt")->text();
        // The focus goes back to the field in error, with the refused text still in it, ready to
        // be corrected.
        depthFocused = dialog.focusWidget() == Child<QLineEdit>(dialog, "DepthEdt");
        Click(dialog, "CancelBtn");
        return dialog.result();
    });
    t->ClickTool("LinkBtn");

    QVERIFY(openAfterOk);
    QCOMPARE(shownDepth, depth);
    QVERIFY(depthFocused);
    // Nothing of the refused settings was taken over.
    const filetto::TLinkFrm& link = t->windows.LinkFrm;
    QCOMPARE(link.Settings().EngineMode, uint8_t(filetto::InternalEngine));
    QCOMPARE(link.Settings().ServiceName, std::string("Morrenquil"));
    QCOMPARE(link.BuildRequest(), std::string("alfabeta,9,T"));
}

void LinkDialogTest::theConnectionButtonTestsTheTypedService_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("engineLinks");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("calls");
    // A link that succeeds is closed again at once: the button only tests it.
    QTest::newRow("an engine that answers")
        << "Motore" << true << "Connessione stabilita con successo"
        << QStringList{"link Motore alfabeta,9,T", "close"};
    // A failed link is tried a second time before the failure is reported, and nothing is closed
    // since nothing was opened.
    QTest::newRow("an engine that never answers")
        << "Motore" << false << "Connessione fallita"
        << QStringList{"link Motore alfabeta,9,T", "link Motore alfabeta,9,T"};
    // An empty service name fails before the conversation is used, even though this engine would
    // have linked.
    QTest::newRow("no service") << "" << true << "Connessione fallita" << QStringList{};
}

void LinkDialogTest::theConnectionButtonTestsTheTypedService()
{
    QFETCH(QString, service);
    QFETCH(bool, engineLinks);
    QFETCH(QString, message);
    QFETCH(QStringList, calls);
    QStringList log;
    // The form takes over the conversation, replacing the real one, so no engine has to run for
    // this test.
    t->windows.LinkFrm.UseConversation(std::make_unique<RecordingConversation>(log, engineLinks));
    QStringList listed;
    t->ChangeEngineSettings([&](QDialog& dialog) {
        Click(dialog, "DDELinkRadio");
        TypeService(dialog, service);
        t->prompts.ExpectConnectionTest(message);
        Click(dialog, "ConnectBtn");
        // The list is read before Cancel, while the dialog still shows what the connection test
        // did to it.
        listed = ComboItems(*Child<QComboBox>(dialog, "ServiceCombo"));
        Click(dialog, "CancelBtn");
    });
    QCOMPARE(log, calls);
    // Only a service that answered joins the list.
    QCOMPARE(listed, engineLinks && !service.isEmpty() ? QStringList{service} : QStringList{});
}

// Each row stops the connection at a different point: no socket at all, a socket nobody listens
// on, and a running server that turns the topic down. The message has to tell them apart.
void LinkDialogTest::aFailedConnectionSaysWhy_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    // None of these names a program that could be started either.
    const QString noProgram = "; nessun programma \"Spento\" da avviare";
    QTest::newRow("no service") << "none" << "Connessione fallita: nessun servizio \"Spento\" attivo" + noProgram;
    QTest::newRow("stale socket of an ended program")
        << "stale" << "Connessione fallita: il servizio \"Spento\" non è in funzione" + noProgram;
    QTest::newRow("topic refused")
        << "refused" << "Connessione fallita: il servizio \"Spento\" ha rifiutato l'argomento" + noProgram;
}

void LinkDialogTest::aFailedConnectionSaysWhy()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    // Declared before the server and therefore destroyed after it, so the folder is still there
    // when the server goes.
    testcommon::PrivateServiceFolder folder;
    // An empty text means that the folder could be prepared; anything else would be shown in the
    // failure.
    QCOMPARE(QString::fromStdString(enginelink::PrepareServiceFolder(enginelink::ServiceFolder())), QString());
    enginelink::TServiceHandlers refusing;
    // Every topic is refused, so the service can be reached but never linked to.
    refusing.AcceptTopic = [](const std::string&) { return false; };
    enginelink::TServer server(refusing);
    // The server exists in all rows but listens in the "refused" row alone. In the "none" row
    // neither branch runs and the service stays unknown.
    if (failure == "stale")
        QVERIFY(testcommon::LeaveStaleSocket(testcommon::SocketOf("Spento")));
    else if (failure == "refused")
        QVERIFY2(server.Listen("Spento"), server.Error().c_str());

    t->ChangeEngineSettings([&](QDialog& dialog) {
        Click(dialog, "DDELinkRadio");
        TypeService(dialog, "Spento");
        t->prompts.ExpectConnectionTest(message);
        Click(dialog, "ConnectBtn");
        Click(dialog, "CancelBtn");
    });
}

// The completion list is a popup that receives the mouse before the dialog does. The test makes
// sure that the click which closes it still reaches OK and is not used up on the way.
void LinkDialogTest::aClickOnOkWithTheCompletionShownIsTaken()
{
    bool closedByTheClick = false;
    t->ChangeEngineSettings([&closedByTheClick](QDialog& dialog) {
        Click(dialog, "DDELinkRadio");
        auto* combo = Child<QComboBox>(dialog, "ServiceCombo");
        // Both names begin with "Morr", so typing those letters gives the completion something to
        // show.
        ui::SetServiceList(*combo, {"Morrenquil", "Morrenquil-prolog"});
        combo->setFocus();
        TypeService(dialog, "Morr");
        // The popup opens through the event loop, so the check is repeated until it is visible or
        // the time runs out.
        QTRY_VERIFY(combo->completer()->popup()->isVisible());
        // One click on OK both closes the list and takes the settings. The
        // click comes through the window, as the user's does, so that the
        // list that is shown gets it first.
        QAbstractButton* ok = Child<QAbstractButton>(dialog, "OkBtn");
        // The click is sent to the window and not to the button, so its position must be given in
        // the dialog's coordinates.
        const QPoint onOk = ok->mapTo(&dialog, ok->rect().center());
        QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, {}, onOk);
        QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, {}, onOk);
        closedByTheClick = dialog.result() == QDialog::Accepted;
        QVERIFY(!combo->completer()->popup()->isVisible());
    });
    QVERIFY(closedByTheClick);
    // The text as typed is stored; neither of the names offered by the completion takes its place.
    QCOMPARE(t->windows.LinkFrm.Settings().ServiceName, std::string("Morr"));
}

void LinkDialogTest::theGameTestsOnlyAStoredExternalEngine()
{
    QStringList log;
    filetto::TLinkFrm& link = t->windows.LinkFrm;
    link.UseConversation(std::make_unique<RecordingConversation>(log, false));
    // This conversation never links, so the result can be true only if the connection was not
    // tried at all; the empty log confirms it.
    QVERIFY(link.TestConnection(true));
    QVERIFY(log.isEmpty());

    // Chosen but cancelled: the stored mode is still the internal engine.
    t->ChangeEngineSettings([](QDialog& dialog) {
        Click(dialog, "DDELinkRadio");
        TypeService(dialog, "Scritto");
        Click(dialog, "CancelBtn");
    });
    // The cancelled choice must not count: the test goes by the stored settings, not by the
    // buttons as they were left.
    QVERIFY(link.TestConnection(true));
    QVERIFY(log.isEmpty());

    t->ChangeEngineSettings([](QDialog& dialog) {
        Click(dialog, "DDELinkRadio");
        TypeService(dialog, "Motore");
        TypeDepth(dialog, "5");
        Click(dialog, "OkBtn");
    });
    // With the external engine stored the connection is really tried, twice as with the dialog's
    // button, and the depth 5 just stored appears in the topic.
    QVERIFY(!link.TestConnection(true));
    QCOMPARE(log, (QStringList{"link Motore alfabeta,5,T", "link Motore alfabeta,5,T"}));

    // Another service typed and cancelled: the stored one is still tested.
    log.clear();
    // The stored mode is external, so the dialog opens with the service panel visible and the
    // radio button needs no click before typing.
    t->ChangeEngineSettings([](QDialog& dialog) {
        TypeService(dialog, "nessuno");
        Click(dialog, "CancelBtn");
    });
    QVERIFY(!link.TestConnection(true));
    QCOMPARE(log, (QStringList{"link Motore alfabeta,5,T", "link Motore alfabeta,5,T"}));
}

// The extension is cut from the last dot on, so "a.b.c" leaves "a.b". The folder is dropped only
// for a program beside the running one; elsewhere the full path stays in the service name.
void LinkDialogTest::theBrowseButtonTurnsAProgramIntoAService_data()
{
    const QString own = QCoreApplication::applicationDirPath();
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("service");
    QTest::newRow("beside the program") << own + "/motore.pl" << "motore";
    QTest::newRow("in another folder") << "/opt/motori/morrenquil.exe" << "/opt/motori/morrenquil";
    QTest::newRow("cut at the last dot") << "/opt/motori/a.b.c" << "/opt/motori/a.b";
    QTest::newRow("without an extension") << "/opt/motori/senza" << "/opt/motori/senza";
    // An empty file name stands for a cancelled file dialog, after which the default service stays
    // in the field.
    QTest::newRow("cancelled") << "" << "Morrenquil";
}

void LinkDialogTest::theBrowseButtonTurnsAProgramIntoAService()
{
    QFETCH(QString, picked);
    QFETCH(QString, service);
    QStringList listed;
    t->ChangeEngineSettings([&](QDialog& dialog) {
        Click(dialog, "DDELinkRadio");
        // The file dialog opens within the click on the button, so its answer is set up first.
        t->prompts.ExpectOpenFile(picked);
        Click(dialog, "ServiceBtn");
        listed = ComboItems(*Child<QComboBox>(dialog, "ServiceCombo"));
        Click(dialog, "OkBtn");
    });
    QCOMPARE(QString::fromStdString(t->windows.LinkFrm.Settings().ServiceName), service);
    // A picked program joins the list under its service name without any connection test; a
    // cancelled choice adds nothing.
    QCOMPARE(listed, picked.isEmpty() ? QStringList{} : QStringList{service});

    // The dialog started from the service in the field, looked for beside
    // the program.
    const ui::FileRequest& asked = t->prompts.Shown()[1].file;
    // The prompts are kept in the order they appeared: number 0 is the engine dialog itself,
    // number 1 the file request it opened.
    QCOMPARE(asked.folder, QCoreApplication::applicationDirPath());
    QCOMPARE(asked.fileName, QString("Morrenquil"));
}

// The class with Q_OBJECT is defined in this source file, so the code that moc generates for it
// has to be included after it.
QTEST_MAIN(LinkDialogTest)
#include "LinkDialogTest.moc"
