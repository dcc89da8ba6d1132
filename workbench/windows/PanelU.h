// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A panel framed like the trays and the board of the main window: a lowered
// outer bevel, a border and a raised inner bevel around what it holds.

#include <QWidget>

namespace workbench {

class TBevelPanel : public QWidget {
    Q_OBJECT

public:
    explicit TBevelPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace workbench
