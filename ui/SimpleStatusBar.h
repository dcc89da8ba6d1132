// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Status bars whose text wraps onto more lines where the window is too
// narrow for it, rather than being cut at the window's edge.

#include <QStatusBar>

class QLabel;

namespace ui {

// Shows one text across its whole width, which only the window changes
// (tool tips and hints never replace it).
class TSimpleStatusBar : public QStatusBar {
    Q_OBJECT

public:
    TSimpleStatusBar(const QString& text, QWidget* parent);

    QString SimpleText() const;
    void SetSimpleText(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* FPanel;
};

// Shows the hints of the controls under the pointer, as a status bar does.
class THintStatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit THintStatusBar(QWidget* parent);

    // The hint as shown, whole.
    QString ShownText() const;

protected:
    // The panel alone: the hint is written by its label, which wraps it.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* FHint;
};

}  // namespace ui
