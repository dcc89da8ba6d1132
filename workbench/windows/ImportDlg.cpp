// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImportDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Error.h"
#include "KeyPreview.h"
#include "PieceListU.h"
#include "PositionTextU.h"
#include "Prompts.h"

namespace workbench {

// Builds a modal-style text dialog whose wording and parser both come from a TImportKind, so one
// class serves both kinds of import. The OK button and a plain Enter both lead to accept(), which
// hands the field's text to the kind's Read function. A searchcore::Error from it keeps the dialog
// open; otherwise Position holds the result for the caller.
const TImportKind PastedPositionImport{
    "ImportDlgForm", "Carica da testo",
    "Posizione in notazione FEN, per esempio\n"
    "2n5/1Kp5/3kP3/B5Q1/2PP4/4p3/8/2RR4 w - - 0 1\n"
    "oppure scacchiera nel formato del programma, per esempio r58,T81,R51:",
    ImportPositionText};

const TImportKind TypedPositionImport{
    "InsertPositionDlgForm", "Inserisci posizione",
    "I pezzi con le loro case, in lettere italiane o inglesi, per esempio\n"
    "Re1 Dd4 Tc2 / re8 pe7    oppure    bianco Ke1 Qd4 Sc3 nero Ke8 e7\n"
    "(maiuscole per il bianco se non si scrive il colore), oppure una posizione FEN:",
    ImportTypedPosition};

// FKind keeps a reference, not a copy, so kind must outlive the dialog; the two constants above
// do.
TImportDlgForm::TImportDlgForm(const TImportKind& kind, QWidget* parent) : QDialog(parent), FKind(kind)
{
    setObjectName(kind.ObjectName);
    setWindowTitle(kind.Title);

    PromptLbl = new QLabel(kind.Prompt, this);
    PromptLbl->setObjectName("PromptLbl");
    PositionMemo = new QPlainTextEdit(this);
    PositionMemo->setObjectName("PositionMemo");
    // Tab would otherwise be typed into the text instead of moving on to the buttons.
    PositionMemo->setTabChangesFocus(true);
    PromptLbl->setBuddy(PositionMemo);
    // Long enough for a FEN on one line.
    PositionMemo->setMinimumWidth(PositionMemo->fontMetrics().horizontalAdvance(QString(60, 'n')));
    PositionMemo->setFixedHeight(PositionMemo->fontMetrics().lineSpacing() * 4);
    // A position is one line, so Enter takes it as OK does, rather than
    // starting a second line.
    new ui::KeyPreview(*this, [this](const QKeyEvent& key) {
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        // Only these three modifiers count: Enter on the number pad also carries
        // Qt::KeypadModifier, and masking it out lets that key confirm too.
        if (!enter || (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0)
            return false;
        accept();
        return true;
    });

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    connect(OKBtn, &QPushButton::clicked, this, &TImportDlgForm::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PromptLbl);
    layout->addWidget(PositionMemo);
    layout->addLayout(buttons);
}

void TImportDlgForm::accept()
{
    try {
        // Read fills Position directly, so its content counts only once the dialog has been
        // accepted. Exceptions other than searchcore::Error are not caught here.
        FKind.Read(Position, PositionMemo->toPlainText().toStdString());
    } catch (const searchcore::Error& error) {
        ui::CurrentPrompts().ShowError(QString::fromStdString(error.what()));
        PositionMemo->setFocus();
        return;
    }
    // Qualified, as a bare accept() would call this override again without end.
    QDialog::accept();
}

}  // namespace workbench
