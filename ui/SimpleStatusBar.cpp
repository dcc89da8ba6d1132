// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimpleStatusBar.h"

#include <QLabel>
#include <QPainter>
#include <QStyleOption>

namespace ui {

namespace {

QLabel* WrappingLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The label as tall as its text needs at its width: a status bar gives
// its widgets no height for their width by itself.
void FitHeight(QLabel& label)
{
    label.setMinimumHeight(label.text().isEmpty() ? 0 : label.heightForWidth(label.width()));
}

}  // namespace

TSimpleStatusBar::TSimpleStatusBar(const QString& text, QWidget* parent)
    : QStatusBar(parent), FPanel(WrappingLabel(text, this))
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
    FitHeight(*FPanel);
}

void TSimpleStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    FitHeight(*FPanel);
}

THintStatusBar::THintStatusBar(QWidget* parent) : QStatusBar(parent), FHint(WrappingLabel(QString(), this))
{
    // Kept while a hint shows, as the bar's ordinary widgets are not.
    addPermanentWidget(FHint, 1);
    connect(this, &QStatusBar::messageChanged, this, [this](const QString& text) {
        FHint->setText(text);
        FitHeight(*FHint);
    });
}

QString THintStatusBar::ShownText() const
{
    return FHint->text();
}

void THintStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
}

void THintStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    FitHeight(*FHint);
}

}  // namespace ui
