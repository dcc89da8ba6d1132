// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The small answer dialog of the solve command: it waits for an external
// engine's answer with a "Stop" button, and shows the answer, the key move
// with its time or the engine's verdict, with an "OK" button.

#include <QDialog>
#include <QTimer>
#include <exception>
#include <functional>

class QLabel;
class QPushButton;

namespace workbench {

class TShowSolFrm : public QDialog {
    Q_OBJECT

public:
    explicit TShowSolFrm(QWidget* parent = nullptr);

    QLabel* PromptLbl;
    QLabel* AnswerLbl;
    QPushButton* ExitBtn;

    // Shows the dialog modally until the answer comes or the user presses
    // "Stop"; true when the answer came. Once the dialog is on screen it
    // runs reachEngine, which connects to the engine and sends it the board:
    // so "Stop" is there from the start, and no answer can come before the
    // dialog can take it. An error of reachEngine ends the wait and is
    // raised again here, unless the user had pressed "Stop" before.
    bool WaitForAnswer(const std::function<void()>& reachEngine);
    // Whether the user pressed "Stop" in the wait going on.
    bool StopPressed() const { return FStopPressed; }

    // The engine's answer has come: the wait on screen ends with OK.
    void AnswerArrived();

    // Puts the text on the dialog and, unless the dialog is already on
    // screen, shows it modally until the user presses "OK".
    void ShowResult(const std::string& text);

private:
    // Switches ExitBtn between the "Stop" button of the wait and the "OK"
    // button of the result.
    void SetExitButton(bool ok);
    // Puts the text on AnswerLbl, sized so that all of it shows.
    void ShowAnswerText(const QString& text);
    // Shows the dialog modally, centred on the screen; its result.
    int RunCentred();

    // Runs FReachEngine once the wait is on screen.
    void ReachEngine();

    bool FExitIsOk = false;
    bool FStopPressed = false;
    QTimer FReachTimer;
    std::function<void()> FReachEngine;
    std::exception_ptr FReachError;
};

}  // namespace workbench
