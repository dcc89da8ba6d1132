// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The import from text: a field where the user pastes or types a position,
// a FEN or a board string. OK reads it and closes only on a position the
// board can show; a refused text stays in the field with the reason in the
// error box, so the user can mend it.

#include <QDialog>
#include <vector>

#include "PositionTextU.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace workbench {

class TImportDlgForm : public QDialog {
    Q_OBJECT

public:
    explicit TImportDlgForm(QWidget* parent = nullptr);

    QLabel* PromptLbl;
    QPlainTextEdit* PositionMemo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The position read when the dialog closed with OK.
    std::vector<TPlacedPiece> Pieces;

    void accept() override;
};

}  // namespace workbench
