// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Prompts for tests: a queue of the prompts a test expects, in order, with
// the user's answers. A prompt nobody expected, or one of another kind or
// text than the next expectation, fails the test; so do expectations still
// waiting when the object goes away.

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "Prompts.h"

namespace ui {

enum class PromptKind { OpenFile, SaveFile, Error, Information, Warning, YesNo, Dialog, SaveChanges };

struct ShownPrompt {
    PromptKind kind;
    // The box's text as the user reads it, a file dialog's caption, or a
    // dialog's object name.
    QString text;
    FileRequest file;
    // A box's caption.
    QString caption;
};

class ScriptedPrompts : public Prompts {
public:
    // Receives the description of every failure; by default the running Qt
    // test fails with it.
    using FailureHandler = std::function<void(const QString& failure)>;
    // Plays the user's part on a dialog (fills controls, presses a button)
    // and returns the dialog's result.
    using DialogAction = std::function<int(QDialog& dialog)>;

    explicit ScriptedPrompts(FailureHandler onFailure = FailRunningTest);
    ~ScriptedPrompts() override;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    // An empty expected text or caption matches any. Box texts are compared
    // as shown, i.e. an error box's text with its full stop.
    void ExpectOpenFile(const QString& answer, const QString& caption = {});
    void ExpectSaveFile(const QString& answer, const QString& caption = {});
    void ExpectError(const QString& text = {}, const QString& caption = {});
    void ExpectInformation(const QString& text = {});
    void ExpectWarning(const QString& text = {});
    // The box of a connection test with that result: a warning when it
    // failed ("Connessione fallita..."), an information box when not.
    void ExpectConnectionTest(const QString& result);
    void ExpectYesNo(bool answer, const QString& question = {});
    void ExpectDialog(const QString& objectName, DialogAction act);
    void ExpectSaveChanges(SaveChoice answer, const QString& question = {});

    QString AskOpenFileName(const FileRequest& request) override;
    QString AskSaveFileName(const FileRequest& request) override;
    void ShowError(const QString& message) override;
    void ShowCaptionedError(const QString& caption, const QString& text) override;
    void ShowInformation(const QString& message) override;
    void ShowWarning(const QString& message) override;
    bool AskYesNo(const QString& question) override;
    SaveChoice AskSaveChanges(const QString& question) override;
    int RunDialog(QDialog& dialog) override;

    // Every prompt shown so far, in order, expected or not.
    const QList<ShownPrompt>& Shown() const { return FShown; }
    const QStringList& Failures() const { return FFailures; }

    // Fails on expectations still waiting and forgets them; true when every
    // expectation was met and nothing failed. The destructor calls it too.
    bool VerifyDone();

    static void FailRunningTest(const QString& failure);

private:
    struct Expectation {
        PromptKind kind;
        QString text;
        QString caption;
        QString answer;
        bool yes = false;
        DialogAction act;
        SaveChoice choice = SaveChoice::Cancel;
    };

    // Records the prompt and takes the expectation it meets, if any.
    const Expectation* Meet(const ShownPrompt& shown);
    void Fail(const QString& failure);

    FailureHandler FOnFailure;
    std::deque<Expectation> FExpected;
    Expectation FCurrent;
    QList<ShownPrompt> FShown;
    QStringList FFailures;
};

}  // namespace ui
