// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewGame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "GameU.h"
#include "RadioGroup.h"
#include "WindowPlacement.h"

namespace filetto {

// Builds a dialog from a radio group and two buttons and reports the picked item as a number. OK
// and Annulla only end the dialog, through accept and reject, so a caller must look at the
// dialog's result first: GameType gives the current item even after a cancel.
TNewGameFrm::TNewGameFrm(QWidget* parent)
    : QDialog(parent),
      GameTypeRadio(new ui::TRadioGroup("Scegli tipo di gioco",
                                    {"giocatore vs giocatore", "giocatore vs computer", "computer vs giocatore",
                                     "computer vs computer"},
                                    this)),
      OkBtn(new QPushButton("OK", this)),
      CancelBtn(new QPushButton("Annulla", this))
{
    setObjectName("NewGameFrm");
    setWindowTitle("Inizia nuova partita");
    GameTypeRadio->setObjectName("GameTypeRadio");
    // Set only at construction, so a later choice lasts as long as this object does.
    GameTypeRadio->SetItemIndex(HumanVsComputer);
    OkBtn->setObjectName("OkBtn");
    OkBtn->setDefault(true);
    CancelBtn->setObjectName("CancelBtn");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    // Given the dialog as parent, this layout becomes its own; addLayout then hands it the button
    // row.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GameTypeRadio);
    layout->addLayout(buttons);
    // As small as its controls allow, yet wide enough for its title.
    setFixedSize(layout->sizeHint().expandedTo(QSize(ui::TitleBarWidth(*this), 0)));

    connect(OkBtn, &QPushButton::clicked, this, &TNewGameFrm::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TNewGameFrm::reject);
}

int TNewGameFrm::GameType() const
{
    return GameTypeRadio->ItemIndex();
}

}  // namespace filetto
