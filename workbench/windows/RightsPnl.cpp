// SPDX-License-Identifier: GPL-3.0-or-later
#include "RightsPnl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "HintU.h"
#include "QtGlue.h"
#include "Utils.h"

namespace workbench {

namespace {

using ui::Named;

// Each side's column holds its side-to-move button and its castlings.
int ColumnOf(uint8_t side)
{
    return side == chess::White ? 1 : 2;
}

}  // namespace

// Builds the controls in a grid of labels and one column a side, then joins them to one signal:
// whichever control changes, RightsChosen carries the whole state as ChosenRights reads it.
// ShowRights goes the other way, from a board to the controls, without raising the signal.
TRightsPnl::TRightsPnl(QWidget* parent) : QGroupBox(parent)
{
    setObjectName("RightsPnl");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);

    grid->addWidget(new QLabel("Tratto", this), 0, 0);
    WhiteToMoveRadio = Named(new QRadioButton("Bianco", this), "WhiteToMoveRadio");
    BlackToMoveRadio = Named(new QRadioButton("Nero", this), "BlackToMoveRadio");
    ui::SetHint(*WhiteToMoveRadio, "Tratto al bianco|Muove il bianco, come nei problemi di matto in 2");
    ui::SetHint(*BlackToMoveRadio, "Tratto al nero|Muove il nero");
    grid->addWidget(WhiteToMoveRadio, 0, ColumnOf(chess::White));
    grid->addWidget(BlackToMoveRadio, 0, ColumnOf(chess::Black));

    // The castlings in a row each, under the side they belong to.
    grid->addWidget(new QLabel("Arrocchi", this), 1, 0, 1, 3);
    // Indexed by side, then wing, so the order of the names relies on Black being 0 and White 1,
    // and on KingSide being 0 and QueenSide 1.
    const char* const names[2][2] = {{"BlackKingSideChk", "BlackQueenSideChk"},
                                     {"WhiteKingSideChk", "WhiteQueenSideChk"}};
    for (const int wing : {KingSide, QueenSide}) {
        const char* const castling = wing == KingSide ? "0-0" : "0-0-0";
        grid->addWidget(new QLabel(QString("  ") + castling, this), 2 + wing, 0);
        for (const uint8_t side : {chess::White, chess::Black}) {
            // A reference to the member's slot, so the assignment below fills CastlingChk itself.
            QCheckBox*& box = CastlingChk[side][wing];
            box = Named(new QCheckBox(this), names[side][wing]);
            const QString whose = side == chess::White ? "del bianco" : "del nero";
            box->setAccessibleName(QString(castling) + " " + whose);
            ui::SetHint(*box, (wing == KingSide ? "Arrocco corto " : "Arrocco lungo ") + whose +
                                  "|Consentito se re e torre non si sono mossi; grigio se non stanno al loro posto");
            grid->addWidget(box, 2 + wing, ColumnOf(side), Qt::AlignLeft);
            connect(box, &QCheckBox::toggled, this, [this] { emit RightsChosen(ChosenRights()); });
        }
    }

    grid->addWidget(new QLabel("e.p.", this), 4, 0);
    EnPassantCmb = Named(new QComboBox(this), "EnPassantCmb");
    // Takes index 0, so that an index equals its file number: file 5 is item 5, and 0 means no en
    // passant.
    EnPassantCmb->addItem("-");
    for (int32_t file = 1; file <= 8; ++file)
        EnPassantCmb->addItem(QString(QChar(chess::FileLetter(file))));
    ui::SetHint(*EnPassantCmb, "Presa en passant|La colonna del pedone che ha appena fatto il passo doppio e si può "
                               "prendere en passant");
    grid->addWidget(EnPassantCmb, 4, 1, 1, 2, Qt::AlignLeft);
    // The empty fourth column takes up spare width and keeps the controls together at the left.
    grid->setColumnStretch(3, 1);

    for (QRadioButton* radio : {WhiteToMoveRadio, BlackToMoveRadio})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            // Changing the side toggles both buttons, one off and one on; answering only the one
            // switched on gives a single signal a change.
            if (on)
                emit RightsChosen(ChosenRights());
        });
    // Connected after the list is filled, because adding the first item already moves the current
    // index from -1 to 0.
    connect(EnPassantCmb, &QComboBox::currentIndexChanged, this, [this] { emit RightsChosen(ChosenRights()); });
}

void TRightsPnl::ShowRights(const TBoard& board)
{
    const TPositionRights& rights = board.Rights;
    // Both buttons are silenced, since checking one unchecks the other. Without the blockers here
    // and below, RightsChosen would go out with the controls half updated, mixing the new board's
    // rights with the old ones.
    const QSignalBlocker quietWhite(WhiteToMoveRadio);
    const QSignalBlocker quietBlack(BlackToMoveRadio);
    (rights.SideToMove == chess::White ? WhiteToMoveRadio : BlackToMoveRadio)->setChecked(true);
    for (const uint8_t side : {chess::White, chess::Black}) {
        for (const int wing : {KingSide, QueenSide}) {
            QCheckBox& box = *CastlingChk[side][wing];
            const QSignalBlocker quiet(&box);
            box.setChecked(rights.Castling[side][wing]);
            // Enabling is separate from the tick: a box greyed here keeps its tick, and
            // ChosenRights still reads it.
            box.setEnabled(CastlingPossible(board, side, wing));
        }
    }
    const QSignalBlocker quiet(EnPassantCmb);
    // The cast relies on the combo box keeping the QStandardItemModel that Qt gives it by default;
    // single items are greyed through it.
    auto& files = static_cast<QStandardItemModel&>(*EnPassantCmb->model());
    bool anyFile = false;
    for (int32_t file = 1; file <= 8; ++file) {
        // Judged for the side to move on the board being shown; the "-" item is not touched and
        // stays selectable.
        const bool possible = EnPassantPossible(board, rights.SideToMove, file);
        files.item(file)->setEnabled(possible);
        anyFile = anyFile || possible;
    }
    EnPassantCmb->setCurrentIndex(rights.EnPassantFile);
    // With no possible file the whole box is greyed, though it still shows the board's own value.
    EnPassantCmb->setEnabled(anyFile);
}

TPositionRights TRightsPnl::ChosenRights() const
{
    TPositionRights rights;
    // White is the answer when neither button is checked, as before the first ShowRights.
    rights.SideToMove = BlackToMoveRadio->isChecked() ? chess::Black : chess::White;
    for (const uint8_t side : {chess::White, chess::Black})
        for (const int wing : {KingSide, QueenSide})
            rights.Castling[side][wing] = CastlingChk[side][wing]->isChecked();
    // The index is the file number itself, 0 standing for none.
    rights.EnPassantFile = EnPassantCmb->currentIndex();
    return rights;
}

}  // namespace workbench
