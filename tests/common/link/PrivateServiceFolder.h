// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Services of the engine link that a test registers or starts live in a
// runtime folder of the test's own, never among the user's real ones; the
// engine programs a test starts inherit it.

#include <QByteArray>
#include <QTemporaryDir>

namespace testcommon {

class PrivateServiceFolder {
public:
    PrivateServiceFolder();
    ~PrivateServiceFolder();
    PrivateServiceFolder(const PrivateServiceFolder&) = delete;
    PrivateServiceFolder& operator=(const PrivateServiceFolder&) = delete;

    QString Path() const { return FFolder.path(); }

private:
    QTemporaryDir FFolder;
    QByteArray FSaved;
    bool FWasSet;
};

}  // namespace testcommon
