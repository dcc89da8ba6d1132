// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A list whose window draws each line itself, at a fixed line height: the
// delegate hands every line to the drawing function and adds the focus
// rectangle the list draws as usual.

#include <QStyle>
#include <QStyledItemDelegate>
#include <functional>

namespace workbench {

class TOwnerDrawDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Draws line index into rect; selected tells whether it is the chosen
    // line.
    using TDrawItem = std::function<void(QPainter& painter, int index, const QRect& rect, bool selected)>;

    TOwnerDrawDelegate(int itemHeight, TDrawItem drawItem, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int FItemHeight;
    TDrawItem FDrawItem;
};

}  // namespace workbench
