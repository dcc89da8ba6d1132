// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShowSolU.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "Prompts.h"
#include "WindowPlacement.h"

namespace workbench {

namespace {

// Texts keep the CR LF line breaks of the answer; a label breaks at LF.
QString LabelText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The designed dialog: the answer's two lines between the prompt and the
// button.
constexpr int DialogWidth = 218;
constexpr int DialogHeight = 100;
constexpr int AnswerTop = 32;
constexpr int AnswerWidth = 213;
constexpr int AnswerHeight = 37;
constexpr int ButtonTop = 72;
}  // namespace

TShowSolFrm::TShowSolFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName("ShowSolFrm");
    setWindowTitle("Brivana");
    setFixedSize(DialogWidth, DialogHeight);

    PromptLbl = new QLabel("In attesa della risposta...", this);
    PromptLbl->setObjectName("PromptLbl");
    PromptLbl->setGeometry(4, 8, 213, 21);
    PromptLbl->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PromptLbl->setAlignment(Qt::AlignCenter);
    QFont promptFont("Arial");
    promptFont.setPixelSize(13);
    PromptLbl->setFont(promptFont);

    AnswerLbl = new QLabel(this);
    AnswerLbl->setObjectName("AnswerLbl");
    AnswerLbl->setGeometry(4, AnswerTop, AnswerWidth, AnswerHeight);
    AnswerLbl->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    AnswerLbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AnswerLbl->setIndent(4);
    // A verdict longer than the width goes on to further lines.
    AnswerLbl->setWordWrap(true);

    ExitBtn = new QPushButton(this);
    ExitBtn->setObjectName("ExitBtn");
    ExitBtn->setGeometry(68, ButtonTop, 75, 25);
    connect(ExitBtn, &QPushButton::clicked, this, [this] {
        if (FExitIsOk) {
            accept();
        } else {
            FStopPressed = true;
            reject();
        }
    });
    SetExitButton(true);
    FReachTimer.setSingleShot(true);
    FReachTimer.setInterval(0);
    connect(&FReachTimer, &QTimer::timeout, this, &TShowSolFrm::ReachEngine);
}

void TShowSolFrm::SetExitButton(bool ok)
{
    FExitIsOk = ok;
    ExitBtn->setText(ok ? "OK" : "Stop");
    ExitBtn->setIcon(style()->standardIcon(ok ? QStyle::SP_DialogOkButton : QStyle::SP_DialogCancelButton));
    ExitBtn->setDefault(ok);
    ExitBtn->setAutoDefault(ok);
}

void TShowSolFrm::ShowAnswerText(const QString& text)
{
    AnswerLbl->setText(text);
    // The dialog grows downwards by what the text needs beyond the designed
    // two lines; the button stays under the text.
    const int height = std::max(AnswerHeight, AnswerLbl->heightForWidth(AnswerWidth));
    AnswerLbl->resize(AnswerWidth, height);
    ExitBtn->move(ExitBtn->x(), ButtonTop + height - AnswerHeight);
    setFixedSize(DialogWidth, DialogHeight + height - AnswerHeight);
}

bool TShowSolFrm::WaitForAnswer(const std::function<void()>& reachEngine)
{
    SetExitButton(false);
    ShowAnswerText("Mossa:\nTempo:");
    PromptLbl->setText("In attesa della risposta");
    FStopPressed = false;
    FReachError = nullptr;
    FReachEngine = reachEngine;
    // The timer fires once the modal loop runs, with the dialog on screen.
    FReachTimer.start();
    const bool answered = RunCentred() == QDialog::Accepted;
    FReachTimer.stop();
    FReachEngine = nullptr;
    if (FReachError && !FStopPressed)
        std::rethrow_exception(std::exchange(FReachError, nullptr));
    FReachError = nullptr;
    return answered && !FStopPressed;
}

void TShowSolFrm::ReachEngine()
{
    try {
        FReachEngine();
    } catch (...) {
        FReachError = std::current_exception();
        if (isVisible())
            reject();
    }
}

void TShowSolFrm::AnswerArrived()
{
    if (isVisible())
        accept();
}

void TShowSolFrm::ShowResult(const std::string& text)
{
    SetExitButton(true);
    ShowAnswerText(LabelText(text));
    PromptLbl->setText("Risposta arrivata");
    if (!isVisible())
        RunCentred();
}

int TShowSolFrm::RunCentred()
{
    // A dialog shown again keeps the place of its last showing, which a
    // change of height in between leaves off centre.
    const QWidget& framed = parentWidget() != nullptr ? *parentWidget() : *this;
    QRect frame(QPoint(), size().grownBy(ui::FrameMargins(*this, framed)));
    frame.moveCenter(framed.screen()->availableGeometry().center());
    ui::PlaceFrameAt(*this, frame.topLeft(), framed);
    return ui::CurrentPrompts().RunDialog(*this);
}

}  // namespace workbench
