// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The choice of the engine that answers for the program, as both settings
// dialogs show it: the radio buttons "Interno" and "DEE (Dynamic Data
// Exchange)" and, while the external engine is chosen, the panel of its
// service with the field, the button that picks the engine program and the
// connection test. The dialog keeps the saved choice; this widget only shows
// and edits it.

#include <QGroupBox>
#include <functional>
#include <string>

#include "EngineConversationU.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace ui {

class TEngineChoice : public QGroupBox {
    Q_OBJECT

public:
    // How the service panel is laid out: its caption beside the field and
    // the picking button as a folder icon, or the caption above the field
    // and the button as "...".
    enum class TServiceLayout { CaptionBeside, CaptionAbove };

    // The group box is named "LinkBox", as the settings dialogs have it.
    TEngineChoice(const QString& caption, TServiceLayout layout, QWidget* parent);

    enginelink::TEngineMode Mode() const;
    void SetMode(enginelink::TEngineMode mode);
    // The service in the field, as typed.
    QString Service() const;
    void SetService(const QString& service);
    QComboBox& ServiceField() const { return *ServiceCombo; }

    // What "Prova connessione" runs: openLink tries the link to the service
    // in the field, closeLink closes it after a success, whyNotOpen says why
    // it failed; whyUnusable, when given, is the error that makes a link that
    // opened unusable (empty when there is none).
    void SetConnectionTest(std::function<bool()> openLink, std::function<void()> closeLink,
                           std::function<std::string()> whyNotOpen, std::function<std::string()> whyUnusable = {});

signals:
    // The service panel was shown (the external engine chosen) or hidden.
    void ServicePanelShown(bool shown);

private:
    void ShowServicePanel(bool shown);

    QRadioButton* InternalEngineRadio;
    QRadioButton* DDELinkRadio;
    QWidget* DDEPnl;
    QLabel* ServiceLbl;
    QComboBox* ServiceCombo;
    QToolButton* ServiceBtn;
    QPushButton* ConnectBtn;
    std::function<bool()> FOpenLink;
    std::function<void()> FCloseLink;
    std::function<std::string()> FWhyNotOpen;
    std::function<std::string()> FWhyUnusable;
};

}  // namespace ui
