// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineChoice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Prompts.h"
#include "QtGlue.h"
#include "ServiceCombo.h"

namespace ui {

TEngineChoice::TEngineChoice(const QString& caption, TServiceLayout layout, QWidget* parent)
    : QGroupBox(caption, parent),
      InternalEngineRadio(Named(new QRadioButton("Interno", this), "InternalEngineRadio")),
      DDELinkRadio(Named(new QRadioButton("DEE (Dynamic Data Exchange)", this), "DDELinkRadio")),
      DDEPnl(Named(new QWidget(this), "DDEPnl")),
      ServiceLbl(Named(new QLabel("Servizio", DDEPnl), "ServiceLbl")),
      ServiceCombo(Named(new QComboBox(DDEPnl), "ServiceCombo")),
      ServiceBtn(Named(new QToolButton(DDEPnl), "ServiceBtn")),
      ConnectBtn(Named(new QPushButton("Prova connessione", DDEPnl), "ConnectBtn"))
{
    setObjectName("LinkBox");
    // Any program name may be typed; only a tested or picked one joins the
    // list.
    SetUpServiceField(*ServiceCombo);
    ServiceLbl->setBuddy(ServiceCombo);

    auto* panel = new QGridLayout(DDEPnl);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* box = new QVBoxLayout(this);
    if (layout == TServiceLayout::CaptionBeside) {
        ServiceCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        ServiceBtn->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        panel->setSpacing(4);
        panel->addWidget(ServiceLbl, 0, 0);
        panel->addWidget(ServiceCombo, 0, 1);
        panel->addWidget(ServiceBtn, 0, 2);
        panel->addWidget(ConnectBtn, 1, 1, 1, 2, Qt::AlignRight);
        box->setContentsMargins(8, 4, 8, 4);
        box->setSpacing(2);
    } else {
        ServiceBtn->setText("...");
        panel->addWidget(ServiceLbl, 0, 0, 1, 2);
        panel->addWidget(ServiceCombo, 1, 0);
        panel->addWidget(ServiceBtn, 1, 1);
        panel->addWidget(ConnectBtn, 2, 0, 1, 2, Qt::AlignLeft);
        panel->setColumnStretch(0, 1);
    }
    box->addWidget(InternalEngineRadio);
    box->addWidget(DDELinkRadio);
    box->addWidget(DDEPnl);
    if (layout == TServiceLayout::CaptionBeside)
        box->addStretch(1);
    InternalEngineRadio->setChecked(true);
    DDEPnl->hide();

    connect(InternalEngineRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ShowServicePanel(false);
    });
    connect(DDELinkRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ShowServicePanel(true);
    });
    connect(ServiceBtn, &QToolButton::clicked, this,
            [this] { ReportErrors([this] { ChooseEngineProgram(*ServiceCombo); }); });
    connect(ConnectBtn, &QPushButton::clicked, this, [this] {
        ReportErrors([this] {
            if (FOpenLink)
                TestServiceConnection(*ServiceCombo, FOpenLink, FCloseLink, FWhyNotOpen, FWhyUnusable);
        });
    });
}

enginelink::TEngineMode TEngineChoice::Mode() const
{
    return InternalEngineRadio->isChecked() ? enginelink::InternalEngine : enginelink::ExternalEngine;
}

void TEngineChoice::SetMode(enginelink::TEngineMode mode)
{
    (mode == enginelink::InternalEngine ? InternalEngineRadio : DDELinkRadio)->setChecked(true);
}

QString TEngineChoice::Service() const
{
    return ServiceCombo->currentText();
}

void TEngineChoice::SetService(const QString& service)
{
    ServiceCombo->setEditText(service);
}

void TEngineChoice::SetConnectionTest(std::function<bool()> openLink, std::function<void()> closeLink,
                                      std::function<std::string()> whyNotOpen,
                                      std::function<std::string()> whyUnusable)
{
    FOpenLink = std::move(openLink);
    FCloseLink = std::move(closeLink);
    FWhyNotOpen = std::move(whyNotOpen);
    FWhyUnusable = std::move(whyUnusable);
}

void TEngineChoice::ShowServicePanel(bool shown)
{
    // The dialog makes room before the panel shows and takes it back after
    // it hides.
    if (shown) {
        emit ServicePanelShown(true);
        DDEPnl->show();
    } else {
        DDEPnl->hide();
        emit ServicePanelShown(false);
    }
}

}  // namespace ui
