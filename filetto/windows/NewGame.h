// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The new-game dialog: which of the two players the computer plays. The
// choice stays for the next opening.

#include <QDialog>

class QPushButton;

namespace ui {
class TRadioGroup;
}

namespace filetto {

class TNewGameFrm : public QDialog {
    Q_OBJECT

public:
    explicit TNewGameFrm(QWidget* parent);

    // The chosen item: 0 "giocatore vs giocatore" .. 3 "computer vs computer".
    int GameType() const;

private:
    ui::TRadioGroup* GameTypeRadio;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};

}  // namespace filetto
