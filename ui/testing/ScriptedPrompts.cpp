// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScriptedPrompts.h"

#include <QDialog>
#include <QTest>
#include <utility>

#include "ErrorBox.h"

namespace ui {

namespace {

// Stands in for the user in tests: the Expect methods queue prompts with their answers, and the
// overrides that the program calls check each prompt shown against the front of that queue. Every
// override goes through Meet, which logs the prompt, takes one expectation and hands it back when
// it fits, so the order of the Expect calls is the order in which prompts must come. A mismatch
// goes through Fail, and the override then gives a cancelling answer so that the code under test
// can go on. VerifyDone closes the script by reporting what is left in the queue.
QString Describe(PromptKind kind, const QString& text)
{
    // Indexed by the enumerator's value, so the entries must keep the order of PromptKind: YesNo
    // is 5 and finds "yes/no question". A new kind needs its name at the same position.
    static const char* const names[] = {"open-file dialog", "save-file dialog", "error box",
                                        "information box",  "warning box",      "yes/no question",
                                        "dialog",
                                        "save-changes question"};
    // Both values go into one arg call, which replaces the markers in a single pass, so a "%1"
    // inside the prompt's text stays as it is.
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(names[static_cast<int>(kind)]), text);
}

}  // namespace

ScriptedPrompts::ScriptedPrompts(FailureHandler onFailure) : FOnFailure(std::move(onFailure)) {}

// The failure handler may still run here, so whatever it captures by reference must outlive this
// object. After an earlier VerifyDone the queue is empty and nothing is reported twice.
ScriptedPrompts::~ScriptedPrompts()
{
    VerifyDone();
}

void ScriptedPrompts::FailRunningTest(const QString& failure)
{
    // qFail marks the running test as failed and returns, so the code that showed the prompt
    // carries on. The place reported is this line, hence the prefix in the message.
    QTest::qFail(qPrintable(QStringLiteral("ScriptedPrompts: ") + failure), __FILE__, __LINE__);
}

void ScriptedPrompts::ExpectOpenFile(const QString& answer, const QString& caption)
{
    // A file dialog's caption is matched as the prompt's text, so the separate caption field stays
    // empty and is not checked.
    FExpected.push_back({PromptKind::OpenFile, caption, {}, answer, false, {}, SaveChoice::Cancel});
}

void ScriptedPrompts::ExpectSaveFile(const QString& answer, const QString& caption)
{
    FExpected.push_back({PromptKind::SaveFile, caption, {}, answer, false, {}, SaveChoice::Cancel});
}

void ScriptedPrompts::ExpectError(const QString& text, const QString& caption)
{
    FExpected.push_back({PromptKind::Error, text, caption, {}, false, {}, SaveChoice::Cancel});
}

void ScriptedPrompts::ExpectInformation(const QString& text)
{
    FExpected.push_back({PromptKind::Information, text, {}, {}, false, {}, SaveChoice::Cancel});
}

void ScriptedPrompts::ExpectWarning(const QString& text)
{
    FExpected.push_back({PromptKind::Warning, text, {}, {}, false, {}, SaveChoice::Cancel});
}

void ScriptedPrompts::ExpectConnectionTest(const QString& result)
{
    if (result.startsWith("Connessione fallita"))
        ExpectWarning(result);
    else
        ExpectInformation(result);
}

void ScriptedPrompts::ExpectYesNo(bool answer, const QString& question)
{
    FExpected.push_back({PromptKind::YesNo, question, {}, {}, answer, {}, SaveChoice::Cancel});
}

void ScriptedPrompts::ExpectDialog(const QString& objectName, DialogAction act)
{
    FExpected.push_back({PromptKind::Dialog, objectName, {}, {}, false, std::move(act), SaveChoice::Cancel});
}

void ScriptedPrompts::ExpectSaveChanges(SaveChoice answer, const QString& question)
{
    FExpected.push_back({PromptKind::SaveChanges, question, {}, {}, false, {}, answer});
}

// The pointer returned is to FCurrent and holds only until the next prompt is met. Null means the
// prompt failed, and callers then fall back to their cancelling answer.
const ScriptedPrompts::Expectation* ScriptedPrompts::Meet(const ShownPrompt& shown)
{
    FShown.append(shown);
    if (FExpected.empty()) {
        Fail(QStringLiteral("unexpected ") + Describe(shown.kind, shown.text));
        return nullptr;
    }
    // Moved out before the pop, which destroys the queue's element. The expectation is used up
    // even when the prompt turns out not to fit, so the next prompt is held against the next
    // expectation.
    FCurrent = std::move(FExpected.front());
    FExpected.pop_front();
    if (FCurrent.kind != shown.kind || (!FCurrent.text.isEmpty() && FCurrent.text != shown.text)) {
        Fail(QStringLiteral("expected ") + Describe(FCurrent.kind, FCurrent.text) + QStringLiteral(", got ") +
             Describe(shown.kind, shown.text));
        return nullptr;
    }
    if (!FCurrent.caption.isEmpty() && FCurrent.caption != shown.caption) {
        Fail(QStringLiteral("expected the caption \"%1\" on %2, got \"%3\"")
                 .arg(FCurrent.caption, Describe(shown.kind, shown.text), shown.caption));
        return nullptr;
    }
    return &FCurrent;
}

void ScriptedPrompts::Fail(const QString& failure)
{
    FFailures.append(failure);
    if (FOnFailure)
        FOnFailure(failure);
}

QString ScriptedPrompts::AskOpenFileName(const FileRequest& request)
{
    const Expectation* met = Meet({PromptKind::OpenFile, request.caption, request, {}});
    return met ? met->answer : QString();
}

QString ScriptedPrompts::AskSaveFileName(const FileRequest& request)
{
    const Expectation* met = Meet({PromptKind::SaveFile, request.caption, request, {}});
    return met ? met->answer : QString();
}

// The text is compared after ErrorBoxText has worked on it, while ShowCaptionedError compares its
// text as given.
void ScriptedPrompts::ShowError(const QString& message)
{
    Meet({PromptKind::Error, ErrorBoxText(message), {}, ProgramTitle()});
}

void ScriptedPrompts::ShowCaptionedError(const QString& caption, const QString& text)
{
    Meet({PromptKind::Error, text, {}, caption});
}

void ScriptedPrompts::ShowInformation(const QString& message)
{
    Meet({PromptKind::Information, message, {}, ProgramTitle()});
}

void ScriptedPrompts::ShowWarning(const QString& message)
{
    Meet({PromptKind::Warning, message, {}, ProgramTitle()});
}

bool ScriptedPrompts::AskYesNo(const QString& question)
{
    const Expectation* met = Meet({PromptKind::YesNo, question, {}, ProgramTitle()});
    return met ? met->yes : false;
}

SaveChoice ScriptedPrompts::AskSaveChanges(const QString& question)
{
    const Expectation* met = Meet({PromptKind::SaveChanges, question, {}, ProgramTitle()});
    return met ? met->choice : SaveChoice::Cancel;
}

// An expectation without an action rejects the dialog without showing it. The action is copied out
// because it may itself raise a prompt, and Meet would then overwrite FCurrent while the action
// runs. The result is what the action returns, not the one stored in the dialog.
int ScriptedPrompts::RunDialog(QDialog& dialog)
{
    const Expectation* met = Meet({PromptKind::Dialog, dialog.objectName(), {}, {}});
    if (met == nullptr || !met->act)
        return QDialog::Rejected;
    // As a modal run would: the dialog starts without a result and is shown
    // while the user acts on it.
    const DialogAction act = met->act;
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    const int result = act(dialog);
    dialog.hide();
    return result;
}

bool ScriptedPrompts::VerifyDone()
{
    // Taken before the loop, since the queue is cleared below. Earlier failures stay in FFailures,
    // so a later call still returns false after one.
    const bool metAll = FExpected.empty();
    for (const Expectation& left : FExpected)
        Fail(QStringLiteral("expected but never shown: ") + Describe(left.kind, left.text));
    FExpected.clear();
    return metAll && FFailures.isEmpty();
}

}  // namespace ui
