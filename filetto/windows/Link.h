#pragma once

// The engine dialog: which engine answers for the computer (the internal
// one or an external program), the external engine's service, and the
// search options, kept for the length of one run. It builds the engine
// request, tests the link to an external engine and owns the conversation
// the game window asks the external engine through.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "EngineConversationU.h"
#include "EngineRequestU.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace filetto {

enum TEngineMode : uint8_t {
    InternalEngine = 0,
    ExternalEngine = 1,
};

class TLinkFrm : public QDialog {
    Q_OBJECT

public:
    explicit TLinkFrm(QWidget* parent);

    // The settings, changed only by OK.
    uint8_t EngineMode = InternalEngine;
    QString ServiceName = "Morrenquil";
    TAlgorithm Algorithm = AlfaBeta;
    int32_t Depth = 9;
    bool AskTime = true;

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

    void InternalEngineRadioClick();
    void DDELinkRadioClick();
    void ConnectBtnClick();
    void ServiceBtnClick();
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Everything OK takes over; a bad depth raises before anything is taken.
    void TakeSettings();

    std::unique_ptr<TEngineConversation> FConversation;

    QGroupBox* LinkBox;
    QRadioButton* InternalEngineRadio;
    QRadioButton* DDELinkRadio;
    QWidget* DDEPnl;
    QComboBox* ServiceCombo;
    QToolButton* ServiceBtn;
    QPushButton* ConnectBtn;
    QGroupBox* OpzioniBox;
    QRadioButton* MinimaxRadio;
    QRadioButton* AlfaBetaRadio;
    QLineEdit* DepthEdt;
    QCheckBox* TimeChk;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
};

}  // namespace filetto
