// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A status bar showing one text across its whole width, which only the
// window changes (tool tips and hints never replace it).

#include <QStatusBar>

class QLabel;

namespace ui {

class TSimpleStatusBar : public QStatusBar {
    Q_OBJECT

public:
    TSimpleStatusBar(const QString& text, QWidget* parent);

    QString SimpleText() const;
    void SetSimpleText(const QString& text);

private:
    QLabel* FPanel;
};

}  // namespace ui
