// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemporarySettings.h"

#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

#include "Settings.h"

namespace ui {

namespace {

void PointSettingsAt(const QString& folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

}  // namespace

TemporarySettings::TemporarySettings()
{
    if (!FFolder.isValid())
        throw std::runtime_error("no temporary folder for the settings: " + FFolder.errorString().toStdString());
    // Keeps every other standard folder of the test away from the user's.
    QStandardPaths::setTestModeEnabled(true);
    PointSettingsAt(FFolder.path());
}

TemporarySettings::~TemporarySettings()
{
    // Later settings land in the test-mode folder, never the user's real one.
    PointSettingsAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString TemporarySettings::FileName() const
{
    return Settings().FileName();
}

}  // namespace ui
