// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine dialog: which engine answers for the computer (the internal
// one or an external program), the external engine's service, and the
// search options, kept for the length of one run. It builds the engine
// request, tests the link to an external engine and owns the conversation
// the game window asks the external engine through.

#include <QDialog>
#include <memory>
#include <string>

#include "DdeRequestU.h"
#include "EngineRequestU.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class TEngineChoice;
}

namespace filetto {

using enginelink::ExternalEngine;
using enginelink::InternalEngine;

class TLinkFrm : public QDialog {
    Q_OBJECT

public:
    explicit TLinkFrm(QWidget* parent);

    // The settings, changed only by OK.
    const TEngineSettings& Settings() const { return FSettings; }

    // The engine request of the settings: "alfabeta,9,T" by default.
    std::string BuildRequest() const;
    // Opens a conversation with the engine in the service field when one is
    // called for (the saved mode is external with useStored, the external
    // choice is selected without it), trying twice, and leaves it open.
    // True when it opened, or when none was called for.
    bool TestConnection(bool useStored);

    TEngineConversation& DdeClientConv1() { return *FConversation; }
    // Puts another conversation in place of the one the program has.
    void UseConversation(std::unique_ptr<TEngineConversation> conversation);

    void OkBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Everything OK takes over; a bad depth raises before anything is taken.
    void TakeSettings();

    TEngineSettings FSettings;
    std::unique_ptr<TEngineConversation> FConversation;

    ui::TEngineChoice* LinkBox;
    QGroupBox* OpzioniBox;
    QRadioButton* MinimaxRadio;
    QRadioButton* AlfaBetaRadio;
    QLineEdit* DepthEdt;
    QCheckBox* TimeChk;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};

}  // namespace filetto
