// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "Settings.h"
#include "SmallFileLimit.h"
#include "TemporarySettings.h"
#include "WidgetTexts.h"

using testcommon::QErrorOf;

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void ValuesComeBackInANewSessionOfTheFile();
    void MissingValuesFollowTheRegistryRules_data();
    void MissingValuesFollowTheRegistryRules();
    void AKeyExistsOnlyOnceWritten();
    void TheProgramsSettingsLiveInTheTemporaryFolder();
    void AFileThatCannotBeWrittenIsReported();
    void AnUnreadableFileIsWrittenAnewWithoutAnError_data();
    void AnUnreadableFileIsWrittenAnewWithoutAnError();
    void AnUnreadableFileThatCannotBeWrittenIsReported();
};

void SettingsTest::ValuesComeBackInANewSessionOfTheFile()
{
    QTemporaryDir folder;
    const QString file = folder.filePath("settings.ini");
    {
        ui::Settings settings(file);
        settings.WriteBool("1.0", "Internal engine", false);
        settings.WriteString("1.0", "DDE Service", "Taveloq");
        settings.WriteString("1.0", "DDE Server list", "Taveloq,\"C:\\Motori\\a b\",x");
        settings.WriteInteger("1.0/Gfx set", "Pieces right border", -2);
        settings.WriteInteger("1.0/Gfx set", "Pieces transparent color", 0x00FF00FF);
        settings.Flush();
    }
    const ui::Settings settings(file);
    QCOMPARE(settings.ReadBool("1.0", "Internal engine"), false);
    QCOMPARE(settings.ReadString("1.0", "DDE Service"), QString("Taveloq"));
    QCOMPARE(settings.ReadString("1.0", "DDE Server list"), QString("Taveloq,\"C:\\Motori\\a b\",x"));
    QCOMPARE(settings.ReadInteger("1.0/Gfx set", "Pieces right border"), -2);
    QCOMPARE(settings.ReadInteger("1.0/Gfx set", "Pieces transparent color"), 0x00FF00FF);

    // Booleans are integers underneath: any integer but 0 reads as true.
    QSettings raw(file, QSettings::IniFormat);
    QCOMPARE(raw.value("1.0/Internal engine").toString(), QString("0"));
    raw.setValue("1.0/Internal engine", 7);
    raw.sync();
    QCOMPARE(ui::Settings(file).ReadBool("1.0", "Internal engine"), true);
}

void SettingsTest::MissingValuesFollowTheRegistryRules_data()
{
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("integerError");
    QTest::addColumn<QString>("stringRead");

    QTest::newRow("missing value") << "[1.0]\nOther=1\n" << "Internal engine"
                                   << "Impossibile leggere il valore 'Internal engine'" << "";
    QTest::newRow("no key at all") << "" << "Pieces width" << "Impossibile leggere il valore 'Pieces width'" << "";
    QTest::newRow("text where an integer belongs") << "[1.0]\nPieces%20width=abc\n" << "Pieces width"
                                                    << "Tipo di dato non valido per 'Pieces width'" << "abc";
    QTest::newRow("integer beyond 32 bits") << "[1.0]\nPieces%20width=4294967296\n" << "Pieces width"
                                             << "Tipo di dato non valido per 'Pieces width'" << "4294967296";
}

void SettingsTest::MissingValuesFollowTheRegistryRules()
{
    QFETCH(QString, fileText);
    QFETCH(QString, name);
    QFETCH(QString, integerError);
    QFETCH(QString, stringRead);

    QTemporaryDir folder;
    const QString file = folder.filePath("settings.ini");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(fileText.toUtf8());
    out.close();

    const ui::Settings settings(file);
    QCOMPARE(QErrorOf([&] { settings.ReadInteger("1.0", name); }), integerError);
    QCOMPARE(QErrorOf([&] { settings.ReadBool("1.0", name); }), integerError);
    QCOMPARE(settings.ReadString("1.0", name), stringRead);
}

void SettingsTest::AKeyExistsOnlyOnceWritten()
{
    QTemporaryDir folder;
    ui::Settings settings(folder.filePath("settings.ini"));
    QVERIFY(!settings.KeyExists("1.0"));
    QVERIFY(!settings.KeyExists("1.0/Gfx set"));
    settings.WriteString("1.0/Gfx set", "Description", "");
    QVERIFY(settings.KeyExists("1.0"));
    QVERIFY(settings.KeyExists("1.0/Gfx set"));
    QVERIFY(!settings.KeyExists("2.0"));
}

void SettingsTest::TheProgramsSettingsLiveInTheTemporaryFolder()
{
    QString usedFile;
    {
        ui::TemporarySettings temporary;
        usedFile = temporary.FileName();
        ui::Settings settings;
        QCOMPARE(settings.FileName(), usedFile);
        settings.WriteInteger("1.0", "Internal engine", 1);
        settings.Flush();
        QVERIFY(QFile::exists(usedFile));
        QCOMPARE(ui::Settings().ReadInteger("1.0", "Internal engine"), 1);
    }
    QVERIFY(!QFile::exists(usedFile));
    // A second temporary location starts empty.
    ui::TemporarySettings next;
    QVERIFY(next.FileName() != usedFile);
    QVERIFY(!ui::Settings().KeyExists("1.0"));
}

void SettingsTest::AFileThatCannotBeWrittenIsReported()
{
    QTemporaryDir folder;
    // A folder where the file should be: nothing can be written there.
    const QString file = folder.filePath("settings.ini");
    QVERIFY(QDir().mkdir(file));
    ui::Settings settings(file);
    settings.WriteInteger("1.0", "Internal engine", 1);
    QCOMPARE(QErrorOf([&] { settings.Flush(); }),
             "Failed to write the settings to \"" + file + "\"");
}

namespace {

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Settings files that Qt cannot parse.
void UnreadableFiles()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("a NUL byte") << QByteArray(1, '\0');
    QTest::newRow("FF FE") << QByteArray("\xFF\xFE");
    QTest::newRow("an unclosed section") << QByteArray("x\n[a\n");
}

}  // namespace

void SettingsTest::AnUnreadableFileIsWrittenAnewWithoutAnError_data()
{
    UnreadableFiles();
}

void SettingsTest::AnUnreadableFileIsWrittenAnewWithoutAnError()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    const QString file = folder.filePath("settings.ini");
    WriteFile(file, content);

    // Read by one object and written by the next, as the programs do.
    QVERIFY(!ui::Settings(file).KeyExists("1.0"));
    {
        ui::Settings settings(file);
        settings.WriteInteger("1.0", "Internal engine", 1);
        QCOMPARE(QErrorOf([&] { settings.Flush(); }), QString("no error"));
    }
    QSettings raw(file, QSettings::IniFormat);
    QCOMPARE(raw.status(), QSettings::NoError);
    QCOMPARE(raw.value("1.0/Internal engine").toInt(), 1);
}

void SettingsTest::AnUnreadableFileThatCannotBeWrittenIsReported()
{
    QTemporaryDir folder;
    const QString file = folder.filePath("settings.ini");
    WriteFile(file, "x\n[a\n");
    QVERIFY(!ui::Settings(file).KeyExists("1.0"));

    // No file may grow past a few bytes, so the new one cannot be written.
    QString error;
    {
        const testcommon::SmallFileLimit limit;
        ui::Settings settings(file);
        settings.WriteString("1.0", "DDE Service", "Taveloq");
        error = QErrorOf([&] { settings.Flush(); });
    }
    QCOMPARE(error, "Failed to write the settings to \"" + file + "\"");
}

QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
