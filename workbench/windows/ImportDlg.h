// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The import from text: a field where the user pastes or types a position,
// a FEN or a board string, or (typed in) a list of pieces. OK reads it and
// closes only on a position the board can show; a refused text stays in the
// field with the reason in the error box, so the user can mend it.

#include <QDialog>
#include <string>

#include "Game.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace workbench {

// What a dialog of the import asks for and how it reads the text.
struct TImportKind {
    const char* ObjectName;
    const char* Title;
    const char* Prompt;
    // Reads the text into the board: its pieces and its rights.
    void (*Read)(TBoard& board, const std::string& text);
};

// A FEN or a board string, as "Carica da testo..." and a paste take it.
extern const TImportKind PastedPositionImport;
// A list of pieces or a FEN, as "Inserisci posizione..." takes it.
extern const TImportKind TypedPositionImport;

class TImportDlgForm : public QDialog {
    Q_OBJECT

public:
    explicit TImportDlgForm(const TImportKind& kind, QWidget* parent = nullptr);

    QLabel* PromptLbl;
    QPlainTextEdit* PositionMemo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // The position read when the dialog closed with OK, with its rights.
    TBoard Position;

    void accept() override;

private:
    const TImportKind& FKind;
};

}  // namespace workbench
