// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For tests: points the current user's settings of every program at a
// temporary folder of its own for the object's lifetime, so that nothing a
// test does reaches the user's real settings.

#include <QString>
#include <QTemporaryDir>

namespace ui {

class TemporarySettings {
public:
    TemporarySettings();
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;

    // The file that Settings() reads and writes.
    QString FileName() const;

private:
    QTemporaryDir FFolder;
};

}  // namespace ui
