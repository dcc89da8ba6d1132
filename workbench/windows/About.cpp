// SPDX-License-Identifier: GPL-3.0-or-later
#include "About.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QTextDocument>
#include <cmath>

namespace workbench {

namespace {

// The corner of a chessboard with a king of each colour on it.
QPixmap AboutPicture()
{
    constexpr int Square = 43;
    QPixmap picture(4 * Square, 3 * Square);
    QPainter painter(&picture);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.fillRect(column * Square, row * Square, Square, Square,
                             (row + column) % 2 == 0 ? QColor(240, 217, 181) : QColor(181, 136, 99));
    QFont font = painter.font();
    font.setPixelSize(Square * 8 / 10);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(Square, 0, Square, Square), Qt::AlignCenter, QString(QChar(0x265A)));
    painter.drawText(QRect(2 * Square, 2 * Square, Square, Square), Qt::AlignCenter, QString(QChar(0x2654)));
    return picture;
}

QTextEdit* MakeText(QWidget* parent, const char* name, const QStringList& lines, bool bold)
{
    auto* text = new QTextEdit(parent);
    text->setObjectName(name);
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = text->font();
    font.setPixelSize(17);
    font.setBold(bold);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    text->setPalette(palette);
    // The lines break where they are written, and the field is as large as
    // they need at any font.
    text->setLineWrapMode(QTextEdit::NoWrap);
    text->setPlainText(lines.join('\n'));
    return text;
}

// The smallest size that shows every line of the field whole.
QSize TextSize(QTextEdit& text)
{
    QTextDocument& document = *text.document();
    document.setTextWidth(-1);
    const QSizeF lines = document.size();
    const int frame = 2 * text.frameWidth();
    return {static_cast<int>(std::ceil(lines.width())) + frame, static_cast<int>(std::ceil(lines.height())) + frame};
}

}  // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormAbout");
    setWindowTitle("Informazioni su.l programma");
    QFont font = this->font();
    font.setPixelSize(14);
    setFont(font);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setFixedSize(169, 129);
    Image1->setScaledContents(true);
    Image1->setPixmap(AboutPicture());

    RichEdit1 = MakeText(this, "RichEdit1",
                         {"Brivana", QString(27, QLatin1Char('-')), "Progetto di Intelligenza Artificiale",
                          "Realizzato dal gruppo di sviluppo Quarvex",
                          "Software libero: GNU GPL versione 3 o successiva"},
                         true);
    // The framed look of the title block: a raised outer and a lowered inner bevel.
    RichEdit1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    RichEdit1->setLineWidth(10);
    RichEdit1->setMinimumSize(TextSize(*RichEdit1).expandedTo(QSize(297, 124)));

    RichEdit2 = MakeText(this, "RichEdit2",
                         {"Risolve gli esercizi della Vortiquiz sugli ",
                          "scacchi. Data una configurazione lecita di partenza, dire come  ",
                          "(e se) il bianco matta in 2 mosse"},
                         false);
    RichEdit2->setFrameStyle(QFrame::NoFrame);
    RichEdit2->setMinimumSize(TextSize(*RichEdit2).expandedTo(QSize(475, 76)));

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setMinimumHeight(27);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // As designed at the designed font: the title block with the picture on
    // its right, the description under both and the button across the
    // bottom; a larger font makes the window larger.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(3);
    layout->setVerticalSpacing(5);
    layout->addWidget(RichEdit1, 0, 0);
    layout->addWidget(Image1, 0, 1, Qt::AlignTop);
    layout->addWidget(RichEdit2, 1, 0, 1, 2);
    layout->addWidget(BitBtn1, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);
    resize(minimumSizeHint().expandedTo(QSize(475, 243)));
}

}  // namespace workbench
