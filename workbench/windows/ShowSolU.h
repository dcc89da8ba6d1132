#pragma once

// The small answer dialog of the solve command: it waits for an external
// engine's answer with a "Stop" button, and shows the answer, the key move
// with its time or the engine's verdict, with an "OK" button.

#include <QDialog>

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
    // "Stop"; true when the answer came.
    bool WaitForAnswer();

    // The engine's answer has come: a wait on screen ends with OK, and one
    // that has not begun yet ends at once, so an early answer is not lost.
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

    bool FAnswerPending = false;
    bool FExitIsOk = false;
};

}  // namespace workbench
