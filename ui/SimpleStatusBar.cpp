// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimpleStatusBar.h"

#include <QLabel>

namespace ui {

// Keeps the bar's text in one child label stretched over the full width; reading and setting the
// text go straight to that label.
TSimpleStatusBar::TSimpleStatusBar(const QString& text, QWidget* parent)
    : QStatusBar(parent), FPanel(new QLabel(text, this))
{
    setSizeGripEnabled(false);
    addWidget(FPanel, 1);
}

QString TSimpleStatusBar::SimpleText() const
{
    return FPanel->text();
}

void TSimpleStatusBar::SetSimpleText(const QString& text)
{
    FPanel->setText(text);
}

}  // namespace ui
