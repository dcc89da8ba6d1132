// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "Error.h"
#include "ErrorOf.h"
#include "ExportDlg.h"
#include "PicturesU.h"
#include "ScriptedPrompts.h"
#include "ShowSolU.h"

using namespace workbench;

namespace {

// Labels are searched before buttons. A name found in neither gives a marker text instead of a
// null pointer, so the comparison that follows fails with the control's name in its message.
QString Text(QWidget& dialog, const char* name)
{
    if (auto* label = dialog.findChild<QLabel*>(name))
        return label->text();
    if (auto* button = dialog.findChild<QAbstractButton*>(name))
        return button->text();
    return QStringLiteral("<no control %1>").arg(QLatin1String(name));
}

// What the user sees on the dialog while it is on screen.
struct Seen {
    bool visible = false;
    QString prompt;
    QString answer;
    QString exit;
    bool exitIsDefault = false;
};

// Copies the texts and flags out at once, because a press or an answer changes the same controls.
// Handlers therefore call it before PressExit. The dialog must have a QPushButton named ExitBtn.
Seen Look(QDialog& dialog)
{
    return {dialog.isVisible(), Text(dialog, "PromptLbl"), Text(dialog, "AnswerLbl"), Text(dialog, "ExitBtn"),
            dialog.findChild<QPushButton*>("ExitBtn")->isDefault()};
}

// Sends a real mouse click, so the dialog's own handling decides the result. The scripted handlers
// return that result as the outcome of the dialog.
int PressExit(QDialog& dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>("ExitBtn"), Qt::LeftButton);
    return dialog.result();
}

// QPixmap gives no access to its pixels, so the 16 by 16 rendering is turned into a QImage that
// can be read and compared. An empty icon ends as a null image.
QImage PictureOf(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage();
}

}  // namespace

// Drives the answer dialog through its two uses: showing a result, and waiting while a callable
// reaches the engine. A scripted handler stands in for the user and runs while the dialog is up,
// so what it sees is stored in locals and checked after the call returns. Each slot builds its own
// objects, so no state passes from one test to the next.
class ShowSolTest : public QObject {
    Q_OBJECT

private slots:
    void ResultIsShownModallyUntilOk();
    void StopEndsTheWaitWithoutAnAnswer();
    void AnAnswerEndsTheWaitWithOk();
    void TheEngineIsReachedWithTheDialogOnScreen();
    void AnErrorReachingTheEngineEndsTheWait();
    void AResultDuringAWaitIsShownInTheOpenDialog();
    void ExportChoiceOffersThePositionFirst();
    void EveryPictureIsDrawnAndTellsItsCommand();
    void EveryShowingIsCentredOnTheScreen();
};

void ShowSolTest::ResultIsShownModallyUntilOk()
{
    // Locals are destroyed in reverse order: the dialog goes first, then the guard, then the
    // prompts the guard refers to. Keep this order of declaration.
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    TShowSolFrm dialog;
    Seen seen;
    // Neither Rejected (0) nor Accepted (1), so a handler that never ran cannot pass for a pressed
    // button.
    int result = -1;
    // The handler has to be in place before ShowResult, which does not return until the dialog has
    // been dealt with.
    prompts.ExpectDialog("ShowSolFrm", [&](QDialog& shown) {
        seen = Look(shown);
        result = PressExit(shown);
        return result;
    });
    dialog.ShowResult("Mossa:  A a2-c4 \r\nTempo: 1200 millisecondi");
    QVERIFY(seen.visible);
    QCOMPARE(seen.prompt, QString("Risposta arrivata"));
    // The CR LF given to ShowResult appears on the label as a bare line feed.
    QCOMPARE(seen.answer, QString("Mossa:  A a2-c4 \nTempo: 1200 millisecondi"));
    QCOMPARE(seen.exit, QString("OK"));
    QVERIFY(seen.exitIsDefault);
    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.windowTitle(), QString("Brivana"));
    QCOMPARE(dialog.size(), QSize(218, 100));
    QVERIFY(prompts.VerifyDone());
}

void ShowSolTest::StopEndsTheWaitWithoutAnAnswer()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    TShowSolFrm dialog;
    Seen seen;
    prompts.ExpectDialog("ShowSolFrm", [&](QDialog& shown) {
        seen = Look(shown);
        return PressExit(shown);
    });
    // The empty callable brings no answer, so the click on Stop is what ends this wait, and false
    // reports it.
    QVERIFY(!dialog.WaitForAnswer([] {}));
    QCOMPARE(seen.prompt, QString("In attesa della risposta"));
    QCOMPARE(seen.answer, QString("Mossa:\nTempo:"));
    QCOMPARE(seen.exit, QString("Stop"));
    QVERIFY(!seen.exitIsDefault);
    QVERIFY(prompts.VerifyDone());
}

void ShowSolTest::AnAnswerEndsTheWaitWithOk()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    TShowSolFrm dialog;
    bool closed = false;
    prompts.ExpectDialog("ShowSolFrm", [&](QDialog& shown) {
        dialog.AnswerArrived();
        // Read straight after AnswerArrived, before the handler returns, so it shows that the
        // answer itself closes the dialog.
        closed = !shown.isVisible();
        return shown.result();
    });
    QVERIFY(dialog.WaitForAnswer([] {}));
    QVERIFY(closed);
    QVERIFY(prompts.VerifyDone());
}

void ShowSolTest::TheEngineIsReachedWithTheDialogOnScreen()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    TShowSolFrm dialog;
    // The handler presses nothing and just runs the dialog's event loop. If the answer given
    // inside the callable were lost, exec would not return and the test would hang.
    prompts.ExpectDialog("ShowSolFrm", [](QDialog& shown) { return shown.exec(); });
    bool shownWhileReaching = false;
    // An answer that comes while the board is still being sent is not lost.
    QVERIFY(dialog.WaitForAnswer([&] {
        shownWhileReaching = dialog.isVisible();
        dialog.AnswerArrived();
    }));
    QVERIFY(shownWhileReaching);
    // An answer when no wait is on screen ends nothing: the next wait waits.
    dialog.AnswerArrived();
    prompts.ExpectDialog("ShowSolFrm", [](QDialog& shown) { return PressExit(shown); });
    // False here proves that the stray answer above was not kept: this wait ended by the click on
    // Stop.
    QVERIFY(!dialog.WaitForAnswer([] {}));
    QVERIFY(prompts.VerifyDone());
}

void ShowSolTest::AnErrorReachingTheEngineEndsTheWait()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    TShowSolFrm dialog;
    prompts.ExpectDialog("ShowSolFrm", [](QDialog& shown) { return shown.exec(); });
    // The error has to do two things: close the dialog, which nobody presses here, and come out of
    // WaitForAnswer with its text unchanged.
    QCOMPARE(testcommon::ErrorOf([&] { dialog.WaitForAnswer([] { throw searchcore::Error("Connessione al server fallita"); }); }),
             std::string("Connessione al server fallita"));
    // After "Stop", what went wrong reaching the engine no longer matters.
    prompts.ExpectDialog("ShowSolFrm", [](QDialog& shown) { return shown.exec(); });
    // The click comes before the throw, so the wait is already given up when the error arrives.
    // WaitForAnswer then returns false and does not throw.
    QVERIFY(!dialog.WaitForAnswer([&] {
        QTest::mouseClick(dialog.ExitBtn, Qt::LeftButton);
        throw searchcore::Error("Connessione al motore fallita");
    }));
    QVERIFY(dialog.StopPressed());
    QVERIFY(prompts.VerifyDone());
}

void ShowSolTest::AResultDuringAWaitIsShownInTheOpenDialog()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    TShowSolFrm dialog;
    Seen seen;
    prompts.ExpectDialog("ShowSolFrm", [&](QDialog& shown) {
        // No second dialog is expected: the open one takes the result.
        dialog.ShowResult("Errore: scacchiera vuota");
        seen = Look(shown);
        return PressExit(shown);
    });
    // The same press that gives false on Stop gives true here, because the button had already
    // become OK when it was clicked.
    QVERIFY(dialog.WaitForAnswer([] {}));
    QCOMPARE(seen.answer, QString("Errore: scacchiera vuota"));
    QCOMPARE(seen.prompt, QString("Risposta arrivata"));
    QCOMPARE(seen.exit, QString("OK"));
    QVERIFY(prompts.VerifyDone());
}

void ShowSolTest::EveryShowingIsCentredOnTheScreen()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    TShowSolFrm dialog;
    QList<QPoint> offsets;
    const auto offCentre = [&](QDialog& shown) {
        // Measured before the press, while the dialog is on screen. The frame is included, and the
        // screen area leaves out space reserved by the desktop.
        offsets << shown.frameGeometry().center() - shown.screen()->availableGeometry().center();
        const int result = PressExit(shown);
        // Wherever it was left, the next showing is centred again.
        shown.move(0, 0);
        return result;
    };
    // The wait, then a result taller than it, as after an external engine's
    // answer.
    prompts.ExpectDialog("ShowSolFrm", offCentre);
    prompts.ExpectDialog("ShowSolFrm", offCentre);
    QVERIFY(!dialog.WaitForAnswer([] {}));
    // The longer text makes the dialog grow. A position worked out from the old height would be
    // off by half the growth: 20 pixels taller would mean 10 pixels off centre.
    dialog.ShowResult("Errore: posizione non legale (i re ci sono?) e un testo che va a capo due volte");
    QVERIFY(prompts.VerifyDone());
    // Without this count an empty list would pass the loop below.
    QCOMPARE(offsets.size(), 2);
    // The sum of both distances may be 2, which leaves room for whole-pixel rounding: (1,-1)
    // passes, (2,1) does not.
    for (const QPoint& offset : offsets)
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
}

void ShowSolTest::ExportChoiceOffersThePositionFirst()
{
    TExportDlgForm dialog;
    QCOMPARE(dialog.windowTitle(), QString("Scacco Brivana"));
    QCOMPARE(dialog.findChild<QGroupBox*>("RadioGroup1")->title(), QString("Cosa vuoi esportare?"));
    const QList<QRadioButton*> choices = dialog.findChild<QGroupBox*>("RadioGroup1")->findChildren<QRadioButton*>();
    QStringList texts;
    for (QRadioButton* choice : choices)
        texts << choice->text();
    // Compares order and number as well as wording. A mismatch leaves the test here, so choices[0]
    // exists below.
    QCOMPARE(texts, QStringList({"Solo la diposizione dei pezzi", "Solo la soluzione",
                                 "Disposizioe dei pezzi + soluzione"}));
    QVERIFY(choices[0]->isChecked());
    // Every choice shows whole, the notation's too, and so do the buttons.
    dialog.show();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // A button inside the group box has a position relative to that box, so its corner is
        // mapped to the dialog before the two rectangles are compared.
        const QRect inDialog(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        QVERIFY2(button->width() >= button->sizeHint().width() && dialog.rect().contains(inDialog),
                 qPrintable(button->text()));
    }
    QCOMPARE(Text(dialog, "OKBtn"), QString("OK"));
    QCOMPARE(Text(dialog, "CancelBtn"), QString("Annulla"));
}

void ShowSolTest::EveryPictureIsDrawnAndTellsItsCommand()
{
    QList<QImage> pictures;
    // Relies on the values running from 0 without gaps and on About being the last. A picture
    // placed after About would not be covered.
    for (int i = 0; i <= static_cast<int>(TActionPicture::About); ++i)
        pictures << PictureOf(ActionPicture(static_cast<TActionPicture>(i)));
    for (TStep step : {TStep::NoMove, TStep::KeyMove, TStep::BlackReply, TStep::WhiteMate})
        pictures << PictureOf(StepPicture(step));
    // Commands and steps share one list, so a step's picture must also differ from each command's.
    // The numbers in failure messages are positions in this list, with the steps at the end.
    for (int i = 0; i < pictures.size(); ++i) {
        QVERIFY2(!pictures[i].isNull(), qPrintable(QString::number(i)));
        // Something is drawn, not a blank square.
        QVERIFY2(pictures[i].pixelColor(8, 8).alpha() > 0 || pictures[i].pixelColor(4, 8).alpha() > 0,
                 qPrintable(QString::number(i)));
        // Looking only at earlier pictures compares each pair once: picture 2 is checked against 0
        // and 1.
        for (int j = 0; j < i; ++j)
            QVERIFY2(pictures[i] != pictures[j], qPrintable(QString("%1 and %2").arg(i).arg(j)));
    }
}

// Creates the QApplication that widgets and pixmaps need, then runs the slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(ShowSolTest)
#include "ShowSolTest.moc"
