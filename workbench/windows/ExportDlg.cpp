// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace workbench {

// Asks what a text export should contain and in which notation, and turns the checked buttons into
// the two enum values a caller reads. The constructor builds two groups of radio buttons with a
// default in each, Offer limits the first group to what can be exported, and Content and Notation
// read the buttons at the moment they are called. The buttons themselves hold the choice, so no
// separate copy has to be kept in step.
TExportDlgForm::TExportDlgForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("ExportDlgForm");
    setWindowTitle("Scacco Brivana");
    RadioGroup1 = new QGroupBox("Cosa vuoi esportare?", this);
    RadioGroup1->setObjectName("RadioGroup1");
    // Radio buttons exclude each other among those with the same parent. Parenting these three to
    // RadioGroup1 keeps their choice independent of the notation buttons.
    PiecesRadio = new QRadioButton("Solo la diposizione dei pezzi", RadioGroup1);
    PiecesRadio->setObjectName("PiecesRadio");
    PiecesRadio->setChecked(true);
    SolutionRadio = new QRadioButton("Solo la soluzione", RadioGroup1);
    SolutionRadio->setObjectName("SolutionRadio");
    BothRadio = new QRadioButton("Disposizioe dei pezzi + soluzione", RadioGroup1);
    BothRadio->setObjectName("BothRadio");
    auto* choices = new QVBoxLayout(RadioGroup1);
    choices->setContentsMargins(8, 2, 8, 2);
    choices->setSpacing(0);
    choices->addWidget(PiecesRadio);
    choices->addWidget(SolutionRadio);
    choices->addWidget(BothRadio);

    NotationGrp = new QGroupBox("In quale notazione?", this);
    NotationGrp->setObjectName("NotationGrp");
    ChessRadio = new QRadioButton("Scacchistica (FEN, algebrica)", NotationGrp);
    ChessRadio->setObjectName("ChessRadio");
    ProprietaryRadio = new QRadioButton("Proprietaria (scacchiera, risposta)", NotationGrp);
    ProprietaryRadio->setObjectName("ProprietaryRadio");
    // Pressing OK straight away writes what the export always wrote.
    ProprietaryRadio->setChecked(true);
    auto* notations = new QVBoxLayout(NotationGrp);
    notations->setContentsMargins(8, 2, 8, 2);
    notations->setSpacing(0);
    notations->addWidget(ChessRadio);
    notations->addWidget(ProprietaryRadio);

    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton("Annulla", this);
    CancelBtn->setObjectName("CancelBtn");
    for (QPushButton* button : {OKBtn, CancelBtn})
        button->setMinimumSize(105, 25);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addStretch(1);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(RadioGroup1);
    layout->addWidget(NotationGrp);
    layout->addLayout(buttons);
    // The designed 228 pixels wide, or wider where the font needs it for
    // every choice to show whole.
    setFixedSize(sizeHint().expandedTo(QSize(228, 0)));
}

// Offer(true) only enables the two solution choices; whichever button was checked before stays
// checked.
void TExportDlgForm::Offer(bool solutionShown)
{
    SolutionRadio->setEnabled(solutionShown);
    BothRadio->setEnabled(solutionShown);
    // Disabling a radio button does not uncheck it. Without this step a BothRadio checked earlier
    // would stay checked while greyed out, and Content would still return Both.
    if (!solutionShown)
        PiecesRadio->setChecked(true);
}

TExportContent TExportDlgForm::Content() const
{
    // PiecesRadio is not tested: Position is the answer whenever neither solution button is
    // checked.
    if (SolutionRadio->isChecked())
        return TExportContent::Solution;
    if (BothRadio->isChecked())
        return TExportContent::Both;
    return TExportContent::Position;
}

TExportNotation TExportDlgForm::Notation() const
{
    return ProprietaryRadio->isChecked() ? TExportNotation::Proprietary : TExportNotation::Chess;
}

}  // namespace workbench
