#pragma once

// The export choice dialog: what a text export is to hold, the position,
// the solution or both. The export writes the position alone, so no
// command shows it yet.

#include <QDialog>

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
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

}  // namespace workbench
