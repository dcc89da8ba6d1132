// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnerDrawListU.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <utility>

namespace workbench {

// Lets a view show rows drawn by a callback. The constructor stores the row height and the drawing
// function, sizeHint gives the view that height, and paint calls the function again whenever a row
// is repainted, so whatever the function captures must outlive the delegate's last paint.
TOwnerDrawDelegate::TOwnerDrawDelegate(int itemHeight, TDrawItem drawItem, QObject* parent)
    : QStyledItemDelegate(parent), FItemHeight(itemHeight), FDrawItem(std::move(drawItem))
{
}

void TOwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Undoes whatever pen, font or clip the drawing function leaves behind, so that none of it
    // reaches the focus rectangle.
    painter->save();
    FDrawItem(*painter, index.row(), option.rect, (option.state & QStyle::State_Selected) != 0);
    painter->restore();
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor = option.palette.color(QPalette::Base);
        const QWidget* list = option.widget;
        QStyle* style = list != nullptr ? list->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, list);
    }
}

QSize TOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), FItemHeight};
}

}  // namespace workbench
