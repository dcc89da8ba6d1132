// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts a window test compares, read from the widgets and errors that
// hold them.

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QListWidget;

namespace ui {
class TraceList;
}
class QWidget;

namespace testcommon {

// The entries of a combo box's list, top first.
QStringList ComboItems(const QComboBox& combo);
// The lines of a list widget, top first.
QStringList ListLines(const QListWidget& list);
// The lines of a trace list in the order they were added, whatever its
// columns.
QStringList ListLines(const ui::TraceList& list);
// ErrorOf as a text of the window library, for QCOMPARE.
QString QErrorOf(const std::function<void()>& action);
// Empty when the text of a label or a text field shows whole, in the
// widget's font, and the widget lies inside its window; otherwise what is
// cut, for the failure message.
QString CutText(const QWidget& widget);

// What the title bars of the program's windows show (shown or not, Qt's own
// helper windows left out): whether the icon file can be drawn at all, how
// many windows there are, and the classes of those showing another picture.
struct TitleBarIcons {
    bool IconDrawn = false;
    int Windows = 0;
    QStringList Without;
};
TitleBarIcons CheckTitleBarIcons(const QString& iconFile);

}  // namespace testcommon
