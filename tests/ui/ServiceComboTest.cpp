// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <string>
#include <vector>

#include "ScriptedPrompts.h"
#include "ServiceCombo.h"
#include "WidgetTexts.h"

using testcommon::ComboItems;

class ServiceComboTest : public QObject {
    Q_OBJECT

private slots:
    void aServiceFieldTakesAnyNameAndKeepsSix();
    void aTypedNameStaysAsTyped_data();
    void aTypedNameStaysAsTyped();
    void rememberServiceKeepsTheLatestSix();
    void theListAsTextsKeepsTheServiceBeingEdited();
    void aProgramBecomesItsServiceName_data();
    void aProgramBecomesItsServiceName();
    void theProgramDialogStartsFromTheTypedService_data();
    void theProgramDialogStartsFromTheTypedService();
    void theConnectionTestLinksUnderTheHourglassOnlyWithAService_data();
    void theConnectionTestLinksUnderTheHourglassOnlyWithAService();
};

void ServiceComboTest::aServiceFieldTakesAnyNameAndKeepsSix()
{
    QComboBox combo;
    ui::SetUpServiceField(combo);
    QVERIFY(combo.isEditable());
    QCOMPARE(combo.maxVisibleItems(), 6);
    QCOMPARE(combo.toolTip(), QString("Applicazione che fornisce il servizio"));
    QCOMPARE(combo.statusTip(), QString("Nome del file senza estensione (se non c'è il percorso viene cercata "
                                        "nella cartella dell'eseguibile)"));
    // A typed name stays out of the list until it is remembered.
    combo.show();
    QTest::keyClicks(&combo, "Ordan");
    QTest::keyClick(&combo, Qt::Key_Return);
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.currentText(), QString("Ordan"));
}

void ServiceComboTest::aTypedNameStaysAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pressReturn");
    QTest::newRow("the start of a remembered name, focus leaves") << "Morrenquil" << false;
    QTest::newRow("the start of a remembered name, Return") << "Morrenquil" << true;
    QTest::newRow("another letter case, Return") << "morrenquil-PROLOG" << true;
}

void ServiceComboTest::aTypedNameStaysAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(bool, pressReturn);
    QWidget window;
    auto* combo = new QComboBox(&window);
    auto* other = new QComboBox(&window);
    ui::SetUpServiceField(*combo);
    ui::SetServiceList(*combo, {"Morrenquil-prolog"});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    combo->setFocus();
    combo->clearEditText();
    QTest::keyClicks(combo, typed);
    if (pressReturn)
        QTest::keyClick(combo, Qt::Key_Return);
    other->setFocus();
    QCOMPARE(combo->currentText(), typed);
}

void ServiceComboTest::rememberServiceKeepsTheLatestSix()
{
    QComboBox combo;
    combo.setEditable(true);
    combo.setMaxVisibleItems(6);
    const auto remember = [&combo](const QString& service) {
        combo.setEditText(service);
        ui::RememberService(combo);
        QCOMPARE(combo.currentText(), service);
    };
    for (const char* service : {"a", "b", "c", "d", "e", "f"})
        remember(service);
    QCOMPARE(ComboItems(combo), (QStringList{"f", "e", "d", "c", "b", "a"}));
    remember("c");
    QCOMPARE(ComboItems(combo), (QStringList{"c", "f", "e", "d", "b", "a"}));
    remember("g");
    QCOMPARE(ComboItems(combo), (QStringList{"g", "c", "f", "e", "d", "b"}));
    // Letter case counts.
    remember("G");
    QCOMPARE(ComboItems(combo), (QStringList{"G", "g", "c", "f", "e", "d"}));
}

void ServiceComboTest::theListAsTextsKeepsTheServiceBeingEdited()
{
    QComboBox combo;
    ui::SetUpServiceField(combo);
    combo.setEditText("Scritto");
    const std::vector<std::string> services{"/opt/i miei motori/Ordan", "Quar\"vex", "Taveloq"};
    ui::SetServiceList(combo, services);
    QCOMPARE(ComboItems(combo), (QStringList{"/opt/i miei motori/Ordan", "Quar\"vex", "Taveloq"}));
    QCOMPARE(combo.currentText(), QString("Scritto"));
    QCOMPARE(ui::ServiceList(combo), services);
    ui::SetServiceList(combo, {});
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.currentText(), QString("Scritto"));
}

void ServiceComboTest::aProgramBecomesItsServiceName_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("ownFolder");
    QTest::addColumn<QString>("service");
    QTest::newRow("beside the program") << "/opt/brivana/Taveloq.exe" << "/opt/brivana" << "Taveloq";
    QTest::newRow("own folder given with its separator") << "/opt/brivana/Taveloq.exe" << "/opt/brivana/"
                                                         << "Taveloq";
    QTest::newRow("another folder") << "/opt/motori/morrenquil.exe" << "/opt/brivana" << "/opt/motori/morrenquil";
    QTest::newRow("cut at the last dot") << "/opt/motori/a.b.c" << "/opt/brivana" << "/opt/motori/a.b";
    QTest::newRow("letter case of the folder counts") << "/opt/Brivana/motore" << "/opt/brivana"
                                                      << "/opt/Brivana/motore";
    QTest::newRow("a folder below the own one") << "/opt/brivana/sub/motore" << "/opt/brivana"
                                                << "/opt/brivana/sub/motore";
    QTest::newRow("the root folder") << "/motore.sh" << "/" << "motore";
}

void ServiceComboTest::aProgramBecomesItsServiceName()
{
    QFETCH(QString, program);
    QFETCH(QString, ownFolder);
    QFETCH(QString, service);
    QCOMPARE(ui::ServiceNameOfProgram(program, ownFolder), service);
}

void ServiceComboTest::theProgramDialogStartsFromTheTypedService_data()
{
    const QString own = QCoreApplication::applicationDirPath();
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("service");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("a bare name is looked for beside the program")
        << "Ordan" << own << "Ordan" << own + "/Ordan.pl" << "Ordan" << QStringList{"Ordan"};
    QTest::newRow("a name with its folder") << "/opt/motori/Ordan" << "/opt/motori" << "Ordan"
                                            << "/opt/motori/Ordan.exe" << "/opt/motori/Ordan"
                                            << QStringList{"/opt/motori/Ordan"};
    QTest::newRow("nothing typed") << "" << "" << "" << "/opt/motori/Taveloq" << "/opt/motori/Taveloq"
                                   << QStringList{"/opt/motori/Taveloq"};
    QTest::newRow("cancelled") << "Ordan" << own << "Ordan" << "" << "Ordan" << QStringList{};
}

void ServiceComboTest::theProgramDialogStartsFromTheTypedService()
{
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    QFETCH(QString, fileName);
    QFETCH(QString, picked);
    QFETCH(QString, service);
    QFETCH(QStringList, listed);
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    QComboBox combo;
    ui::SetUpServiceField(combo);
    combo.setEditText(typed);

    prompts.ExpectOpenFile(picked, "Programma del motore");
    ui::ChooseEngineProgram(combo);
    QVERIFY(prompts.VerifyDone());
    const ui::FileRequest& asked = prompts.Shown().at(0).file;
    QCOMPARE(asked.folder, folder);
    QCOMPARE(asked.fileName, fileName);
    QCOMPARE(asked.filter, QString("Tutti i file (*)"));
    QCOMPARE(combo.currentText(), service);
    QCOMPARE(ComboItems(combo), listed);
}

void ServiceComboTest::theConnectionTestLinksUnderTheHourglassOnlyWithAService_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("engineAnswers");
    QTest::addColumn<int>("links");
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("message");
    QTest::newRow("answered") << "Ordan" << true << 1 << "" << "Connessione stabilita con successo";
    QTest::newRow("not answered, with a reason")
        << "Ordan" << false << 1 << "nessun servizio \"Ordan\" attivo"
        << "Connessione fallita: nessun servizio \"Ordan\" attivo";
    QTest::newRow("not answered, no reason known") << "Ordan" << false << 1 << "" << "Connessione fallita";
    QTest::newRow("no service") << "" << true << 0 << "" << "Connessione fallita";
}

void ServiceComboTest::theConnectionTestLinksUnderTheHourglassOnlyWithAService()
{
    QFETCH(QString, service);
    QFETCH(bool, engineAnswers);
    QFETCH(int, links);
    QFETCH(QString, why);
    QFETCH(QString, message);
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    QComboBox combo;
    ui::SetUpServiceField(combo);
    combo.setEditText(service);

    int linked = 0;
    int closed = 0;
    bool hourglassWhileLinking = false;
    prompts.ExpectConnectionTest(message);
    ui::TestServiceConnection(
        combo,
        [&] {
            ++linked;
            const QCursor* cursor = QApplication::overrideCursor();
            hourglassWhileLinking = cursor != nullptr && cursor->shape() == Qt::WaitCursor;
            return engineAnswers;
        },
        [&] { ++closed; }, [&] { return why.toStdString(); });
    QVERIFY(prompts.VerifyDone());
    QCOMPARE(linked, links);
    QCOMPARE(hourglassWhileLinking, links > 0);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // Only a service that answered is remembered, and its link closed.
    const bool answered = links > 0 && engineAnswers;
    QCOMPARE(closed, answered ? 1 : 0);
    QCOMPARE(ComboItems(combo), answered ? QStringList{service} : QStringList{});
    QCOMPARE(combo.currentText(), service);
}

QTEST_MAIN(ServiceComboTest)
#include "ServiceComboTest.moc"
