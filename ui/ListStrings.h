// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lets the search core's trace write its lines into things a window shows.

#include <QStringList>

#include "StringsU.h"

class QListWidget;

namespace ui {

// The items of a list widget.
class ListWidgetStrings : public searchcore::TStrings {
public:
    explicit ListWidgetStrings(QListWidget& list) : FList(list) {}
    void Clear() override;
    void Add(const std::string& line) override;

private:
    QListWidget& FList;
};

// A list of texts kept by the caller, for example a model's rows.
class StringListStrings : public searchcore::TStrings {
public:
    explicit StringListStrings(QStringList& lines) : FLines(lines) {}
    void Clear() override;
    void Add(const std::string& line) override;

private:
    QStringList& FLines;
};

}  // namespace ui
