// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every message box, file dialog and modal dialog of the programs goes
// through one Prompts object: the programs install RealPrompts, tests
// install ScriptedPrompts, so that nothing in a test waits for a human.

#include <QString>
#include <functional>

class QDialog;

namespace ui {

// What a file dialog shows. The filter is in Qt's form, entries separated
// by ";;" ("Scacchiere (*.kvb);;Tutti i file (*)"); the default suffix,
// without its dot, is appended to a typed name that has none.
// The answers to "Salvare le modifiche?".
enum class SaveChoice { Save, Discard, Cancel };

struct FileRequest {
    QString caption;
    QString folder;
    QString fileName;
    QString filter;
    QString defaultSuffix;
};

class Prompts {
public:
    virtual ~Prompts() = default;

    // The chosen file's full name, or an empty text when the user cancels.
    virtual QString AskOpenFileName(const FileRequest& request) = 0;
    virtual QString AskSaveFileName(const FileRequest& request) = 0;

    // The standard error box: error icon, OK, the program's title as caption,
    // the text after ErrorBoxText.
    virtual void ShowError(const QString& message) = 0;
    // An error box under a caption of its own, for the few boxes of a
    // command that are not titled with the program; the text unchanged.
    virtual void ShowCaptionedError(const QString& caption, const QString& text) = 0;
    // A plain information box with the same caption; the text unchanged.
    virtual void ShowInformation(const QString& message) = 0;
    // A warning box with the same caption, for a check that failed; the
    // text unchanged.
    virtual void ShowWarning(const QString& message) = 0;
    virtual bool AskYesNo(const QString& question) = 0;
    // A question box with "Salva", "Non salvare" and "Annulla"; closing the
    // box is "Annulla".
    virtual SaveChoice AskSaveChanges(const QString& question) = 0;

    // Runs the dialog modally and returns its result (QDialog::Accepted or
    // QDialog::Rejected, or what the dialog passed to done()).
    virtual int RunDialog(QDialog& dialog) = 0;
};

// The installed prompts. Calling it with none installed is a programming
// error and stops the program with a message saying so.
Prompts& CurrentPrompts();

// Installs prompts for its lifetime and puts back the previous ones after.
class UsePrompts {
public:
    explicit UsePrompts(Prompts& prompts);
    ~UsePrompts();
    UsePrompts(const UsePrompts&) = delete;
    UsePrompts& operator=(const UsePrompts&) = delete;

private:
    Prompts* FPrevious;
};

// Runs a command of a window; an exception that escapes it ends the command
// and is shown in the error box. Returns whether the command completed.
bool ReportErrors(const std::function<void()>& command);

}  // namespace ui
