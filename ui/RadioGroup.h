// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A captioned group of radio buttons that answers with the index of the
// chosen item, as the dialogs' option groups are read.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace ui {

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    // The chosen item, or -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;

private:
    QButtonGroup* FItems;
};

}  // namespace ui
