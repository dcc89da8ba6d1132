#include "Link.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "DdeClientConvU.h"
#include "Prompts.h"
#include "ServiceCombo.h"

namespace filetto {

namespace {

constexpr int kWidth = 279;
// The service panel shows only while the external engine is chosen.
constexpr int kHeightInternal = 182;
constexpr int kHeightExternal = 246;

}  // namespace

TLinkFrm::TLinkFrm(QWidget* parent)
    : QDialog(parent),
      FConversation(std::make_unique<TDdeClientConv>()),
      LinkBox(new QGroupBox("Collegamento", this)),
      InternalEngineRadio(new QRadioButton("Interno", LinkBox)),
      DDELinkRadio(new QRadioButton("DEE (Dynamic Data Exchange)", LinkBox)),
      DDEPnl(new QWidget(LinkBox)),
      ServiceCombo(new QComboBox(DDEPnl)),
      ServiceBtn(new QToolButton(DDEPnl)),
      ConnectBtn(new QPushButton("Prova connessione", DDEPnl)),
      OpzioniBox(new QGroupBox("Opzioni", this)),
      MinimaxRadio(new QRadioButton("Minimax", OpzioniBox)),
      AlfaBetaRadio(new QRadioButton("Alfa-beta", OpzioniBox)),
      DepthEdt(new QLineEdit("9", OpzioniBox)),
      TimeChk(new QCheckBox("Richiedi tempi", OpzioniBox)),
      OkBtn(new QPushButton("OK", this)),
      CancelBtn(new QPushButton("Annulla", this))
{
    setObjectName("LinkFrm");
    setWindowTitle("Motore");
    LinkBox->setObjectName("LinkBox");
    InternalEngineRadio->setObjectName("InternalEngineRadio");
    DDELinkRadio->setObjectName("DDELinkRadio");
    DDEPnl->setObjectName("DDEPnl");
    ServiceCombo->setObjectName("ServiceCombo");
    ServiceBtn->setObjectName("ServiceBtn");
    ConnectBtn->setObjectName("ConnectBtn");
    OpzioniBox->setObjectName("OpzioniBox");
    MinimaxRadio->setObjectName("MinimaxRadio");
    AlfaBetaRadio->setObjectName("AlfaBetaRadio");
    DepthEdt->setObjectName("DepthEdt");
    TimeChk->setObjectName("TimeChk");
    OkBtn->setObjectName("OkBtn");
    CancelBtn->setObjectName("CancelBtn");

    // The service field: any program name may be typed; only a tested or
    // picked one joins the list.
    auto* serviceLbl = new QLabel("Servizio", DDEPnl);
    serviceLbl->setObjectName("ServiceLbl");
    ui::SetUpServiceField(*ServiceCombo);
    ServiceCombo->setEditText("Morrenquil");
    ServiceCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ServiceBtn->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    auto* panelLayout = new QGridLayout(DDEPnl);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(4);
    panelLayout->addWidget(serviceLbl, 0, 0);
    panelLayout->addWidget(ServiceCombo, 0, 1);
    panelLayout->addWidget(ServiceBtn, 0, 2);
    panelLayout->addWidget(ConnectBtn, 1, 1, 1, 2, Qt::AlignRight);

    auto* linkLayout = new QVBoxLayout(LinkBox);
    linkLayout->setContentsMargins(8, 4, 8, 4);
    linkLayout->setSpacing(2);
    linkLayout->addWidget(InternalEngineRadio);
    linkLayout->addWidget(DDELinkRadio);
    linkLayout->addWidget(DDEPnl);
    linkLayout->addStretch(1);
    InternalEngineRadio->setChecked(true);
    DDEPnl->hide();

    auto* depthLbl = new QLabel("Profondità  ", OpzioniBox);
    depthLbl->setBuddy(DepthEdt);
    DepthEdt->setMaximumWidth(40);
    auto* depthLayout = new QHBoxLayout;
    depthLayout->setSpacing(0);
    depthLayout->addWidget(depthLbl);
    depthLayout->addWidget(DepthEdt);
    depthLayout->addStretch(1);
    auto* optionsLayout = new QGridLayout(OpzioniBox);
    optionsLayout->setContentsMargins(8, 4, 8, 4);
    optionsLayout->setSpacing(2);
    optionsLayout->addWidget(MinimaxRadio, 0, 0);
    optionsLayout->addWidget(AlfaBetaRadio, 1, 0);
    optionsLayout->addLayout(depthLayout, 0, 1);
    optionsLayout->addWidget(TimeChk, 1, 1);
    AlfaBetaRadio->setChecked(true);
    TimeChk->setChecked(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    OkBtn->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(LinkBox, 1);
    layout->addWidget(OpzioniBox);
    layout->addLayout(buttons);
    setFixedSize(kWidth, kHeightInternal);

    connect(InternalEngineRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            InternalEngineRadioClick();
    });
    connect(DDELinkRadio, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            DDELinkRadioClick();
    });
    connect(ConnectBtn, &QPushButton::clicked, this, &TLinkFrm::ConnectBtnClick);
    connect(ServiceBtn, &QToolButton::clicked, this, &TLinkFrm::ServiceBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TLinkFrm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TLinkFrm::reject);
}

std::string TLinkFrm::BuildRequest() const
{
    return filetto::BuildRequest(Algorithm, Depth, AskTime);
}

bool TLinkFrm::TestConnection(bool useStored)
{
    const bool wanted = useStored ? EngineMode == ExternalEngine : DDELinkRadio->isChecked();
    if (!wanted)
        return true;
    // The field may still hold a service typed and then cancelled.
    const std::string service = (useStored ? ServiceName : ServiceCombo->currentText()).toStdString();
    // Both attempts together keep within one connection's time.
    const auto deadline = ConnectionDeadline();
    return FConversation->SetLink(service, BuildRequest(), deadline) ||
           FConversation->SetLink(service, BuildRequest(), deadline);
}

void TLinkFrm::UseConversation(std::unique_ptr<TEngineConversation> conversation)
{
    FConversation = std::move(conversation);
}

void TLinkFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TLinkFrm::FormShow()
{
    (EngineMode == InternalEngine ? InternalEngineRadio : DDELinkRadio)->setChecked(true);
    ServiceCombo->setEditText(ServiceName);
    (Algorithm == Minimax ? MinimaxRadio : AlfaBetaRadio)->setChecked(true);
    DepthEdt->setText(QString::number(Depth));
    TimeChk->setChecked(AskTime);
}

void TLinkFrm::InternalEngineRadioClick()
{
    DDEPnl->hide();
    setFixedHeight(kHeightInternal);
}

void TLinkFrm::DDELinkRadioClick()
{
    setFixedHeight(kHeightExternal);
    DDEPnl->show();
}

void TLinkFrm::ConnectBtnClick()
{
    ui::TestServiceConnection(
        *ServiceCombo, [this] { return TestConnection(false); }, [this] { FConversation->CloseLink(); });
}

void TLinkFrm::ServiceBtnClick()
{
    ui::ChooseEngineProgram(*ServiceCombo);
}

void TLinkFrm::OkBtnClick()
{
    // A depth the engine cannot search with is refused, saying why, and the
    // dialog stays open on it with nothing taken over.
    if (ui::ReportErrors([this] { TakeSettings(); })) {
        accept();
        return;
    }
    DepthEdt->setFocus();
    DepthEdt->selectAll();
}

void TLinkFrm::TakeSettings()
{
    const int32_t depth = ReadDepth(DepthEdt->text().toStdString());
    EngineMode = InternalEngineRadio->isChecked() ? InternalEngine : ExternalEngine;
    ServiceName = ServiceCombo->currentText();
    Algorithm = MinimaxRadio->isChecked() ? Minimax : AlfaBeta;
    Depth = depth;
    AskTime = TimeChk->isChecked();
}

}  // namespace filetto
