// SPDX-License-Identifier: GPL-3.0-or-later
#include "Settings.h"

#include <QSettings>

#include "Error.h"

namespace ui {

namespace {

QString Path(const QString& key, const QString& name)
{
    return key + '/' + name;
}

[[noreturn]] void Fail(const char* what, const QString& name)
{
    throw searchcore::Error(std::string(what) + " '" + name.toStdString() + "'");
}

}  // namespace

Settings::Settings() : FStore(std::make_unique<QSettings>(QSettings::UserScope, "Quarvex", "Brivana")) {}

Settings::Settings(const QString& iniFileName) : FStore(std::make_unique<QSettings>(iniFileName, QSettings::IniFormat))
{
}

Settings::~Settings() = default;

bool Settings::KeyExists(const QString& key) const
{
    FStore->beginGroup(key);
    const bool exists = !FStore->childKeys().isEmpty() || !FStore->childGroups().isEmpty();
    FStore->endGroup();
    return exists;
}

int32_t Settings::ReadInteger(const QString& key, const QString& name) const
{
    const QString path = Path(key, name);
    if (!FStore->contains(path))
        Fail("Impossibile leggere il valore", name);
    bool ok = false;
    const int32_t value = FStore->value(path).toString().toInt(&ok);
    if (!ok)
        Fail("Tipo di dato non valido per", name);
    return value;
}

bool Settings::ReadBool(const QString& key, const QString& name) const
{
    return ReadInteger(key, name) != 0;
}

QString Settings::ReadString(const QString& key, const QString& name) const
{
    return FStore->value(Path(key, name)).toString();
}

void Settings::WriteInteger(const QString& key, const QString& name, int32_t value)
{
    FStore->setValue(Path(key, name), value);
}

void Settings::WriteBool(const QString& key, const QString& name, bool value)
{
    WriteInteger(key, name, value ? 1 : 0);
}

void Settings::WriteString(const QString& key, const QString& name, const QString& value)
{
    FStore->setValue(Path(key, name), value);
}

void Settings::Flush()
{
    FStore->sync();
    if (FStore->status() == QSettings::NoError || (FStore->status() == QSettings::FormatError && ReadsBack()))
        return;
    throw searchcore::Error("Failed to write the settings to \"" + FileName().toStdString() + "\"");
}

bool Settings::ReadsBack() const
{
    // A file that Qt could not parse when it was read leaves that error in
    // the status for good, so the status no longer tells whether the file
    // was then written. Another reader of the file does: should the new file
    // be missing, the changes still pending make it try to write them, and
    // fail, at once.
    return QSettings(FileName(), QSettings::IniFormat).status() == QSettings::NoError;
}

QString Settings::FileName() const
{
    return FStore->fileName();
}

}  // namespace ui
