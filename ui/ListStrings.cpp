// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListStrings.h"

#include <QListWidget>

namespace ui {

void ListWidgetStrings::Clear()
{
    FList.clear();
}

void ListWidgetStrings::Add(const std::string& line)
{
    FList.addItem(QString::fromStdString(line));
}

void StringListStrings::Clear()
{
    FLines.clear();
}

void StringListStrings::Add(const std::string& line)
{
    FLines.append(QString::fromStdString(line));
}

}  // namespace ui
