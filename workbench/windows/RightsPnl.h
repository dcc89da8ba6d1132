// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rights of the position the board shows, beside it: who is to move,
// the four castlings and the file of a capture en passant. A right the
// placement makes impossible is greyed out; what the user chooses is handed
// on, and the board's position takes it.

#include <QGroupBox>

#include "Game.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace workbench {

class TRightsPnl : public QGroupBox {
    Q_OBJECT

public:
    explicit TRightsPnl(QWidget* parent = nullptr);

    QRadioButton* WhiteToMoveRadio;
    QRadioButton* BlackToMoveRadio;
    // By side (chess::Black, chess::White), then wing (KingSide, QueenSide).
    QCheckBox* CastlingChk[2][2];
    // "-", then the files a to h.
    QComboBox* EnPassantCmb;

    // Shows the board's rights, greying out what its placement does not
    // allow; hands nothing on.
    void ShowRights(const TBoard& board);

signals:
    // The user has chosen other rights.
    void RightsChosen(const workbench::TPositionRights& rights);

private:
    TPositionRights ChosenRights() const;
};

}  // namespace workbench
