// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The export choice dialog: what a text export is to hold, the position,
// the solution or both, and in which notation, the usual chess notation or
// the program's own.

#include <QDialog>

#include "ExportTextU.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace workbench {

class TExportDlgForm : public QDialog {
    Q_OBJECT

public:
    explicit TExportDlgForm(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QRadioButton* PiecesRadio;
    QRadioButton* SolutionRadio;
    QRadioButton* BothRadio;
    QGroupBox* NotationGrp;
    QRadioButton* ChessRadio;
    QRadioButton* ProprietaryRadio;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The choices offered: without a solution shown, the position alone.
    void Offer(bool solutionShown);
    TExportContent Content() const;
    TExportNotation Notation() const;
};

}  // namespace workbench
