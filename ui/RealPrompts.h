// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The prompts of the running program: the only code that opens message
// boxes and file dialogs or runs dialogs modally.

#include "Prompts.h"

namespace ui {

class RealPrompts : public Prompts {
public:
    QString AskOpenFileName(const FileRequest& request) override;
    QString AskSaveFileName(const FileRequest& request) override;
    void ShowError(const QString& message) override;
    void ShowCaptionedError(const QString& caption, const QString& text) override;
    void ShowInformation(const QString& message) override;
    void ShowWarning(const QString& message) override;
    bool AskYesNo(const QString& question) override;
    SaveChoice AskSaveChanges(const QString& question) override;
    int RunDialog(QDialog& dialog) override;
};

}  // namespace ui
