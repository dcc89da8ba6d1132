// SPDX-License-Identifier: GPL-3.0-or-later
#include "WidgetTexts.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTextEdit>

#include "ErrorOf.h"
#include "TraceList.h"

namespace testcommon {

QStringList ComboItems(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

QStringList ListLines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

QStringList ListLines(const ui::TraceList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Model().LineCount(); ++i)
        lines << list.Model().LineAt(i);
    return lines;
}

QString QErrorOf(const std::function<void()>& action)
{
    return QString::fromStdString(ErrorOf(action));
}

}  // namespace testcommon

namespace testcommon {

namespace {

// Where a label draws its text: inside the frame and the margin, after the
// indent on the side the text is aligned to.
QRect LabelTextRoom(const QLabel& label)
{
    QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment align = label.alignment();
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        else if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indent);
        else if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    return room;
}

QString Describe(const QWidget& widget, const QString& text, QSize needed, QSize room)
{
    return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
        .arg(widget.objectName(), text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

}  // namespace

QString CutText(const QWidget& widget)
{
    const QRect inWindow(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
    if (!widget.window()->rect().contains(inWindow))
        return QStringLiteral("%1 lies outside its window").arg(widget.objectName());
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const QRect room = LabelTextRoom(*label);
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed =
            label->fontMetrics().boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)), flags, label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            return Describe(widget, label->text(), needed.size(), room.size());
        return {};
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(&widget)) {
        const QSize room = edit->viewport()->size();
        QTextDocument* document = edit->document();
        const QSize needed = document->documentLayout()->documentSize().toSize();
        if (needed.width() > room.width() || needed.height() > room.height() || document->idealWidth() > room.width())
            return Describe(widget, edit->toPlainText(), needed, room);
        return {};
    }
    return QStringLiteral("%1 holds no text to look at").arg(widget.objectName());
}

TitleBarIcons CheckTitleBarIcons(const QString& iconFile)
{
    TitleBarIcons icons;
    const QImage own = QIcon(iconFile).pixmap(32, 32).toImage();
    icons.IconDrawn = !own.isNull();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isWindow() || window->objectName().startsWith("qt_"))
            continue;
        ++icons.Windows;
        if (window->windowIcon().pixmap(32, 32).toImage() != own)
            icons.Without.append(window->metaObject()->className());
    }
    return icons;
}

}  // namespace testcommon
