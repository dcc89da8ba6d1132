// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecentFilesStore.h"

#include <QFileInfo>

#include "Settings.h"

namespace workbench {

namespace {

// Keeps the recent files as one text value in the settings; each change reads the list, alters it
// and stores it whole.
const QString SettingsKey = "1.0";
const QString RecentFilesValue = "Recent files";

void Store(const TRecentFiles& files)
{
    ui::Settings settings;
    settings.WriteString(SettingsKey, RecentFilesValue, QString::fromStdString(files.ToText()));
    settings.Flush();
}

}  // namespace

TRecentFiles ReadRecentFiles()
{
    return TRecentFiles::FromText(ui::Settings().ReadString(SettingsKey, RecentFilesValue).toStdString());
}

void RememberRecentFile(TRecentKind kind, const QString& fileName)
{
    TRecentFiles files = ReadRecentFiles();
    // Made absolute so the entry does not depend on the current folder.
    files.Add(kind, QFileInfo(fileName).absoluteFilePath().toStdString());
    Store(files);
}

void ForgetRecentFile(const QString& fileName)
{
    TRecentFiles files = ReadRecentFiles();
    // The name is passed on as given, so it should be the path the list holds.
    files.Remove(fileName.toStdString());
    Store(files);
}

}  // namespace workbench
