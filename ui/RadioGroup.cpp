// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), FItems(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        FItems->addButton(item, i);
        layout->addWidget(item);
    }
}

int TRadioGroup::ItemIndex() const
{
    return FItems->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* item = FItems->button(index))
        item->setChecked(true);
}

QRadioButton* TRadioGroup::Item(int index) const
{
    return static_cast<QRadioButton*>(FItems->button(index));
}

}  // namespace ui
