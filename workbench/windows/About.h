// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The About window: what the program is, who made it, a picture, and OK.

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;

namespace workbench {

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget* parent = nullptr);

    QLabel* Image1;
    QTextEdit* RichEdit1;
    QTextEdit* RichEdit2;
    QPushButton* BitBtn1;
};

}  // namespace workbench
