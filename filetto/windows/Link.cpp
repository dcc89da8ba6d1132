// SPDX-License-Identifier: GPL-3.0-or-later
#include "Link.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DdeClientConvU.h"
#include "EngineChoice.h"
#include "Hourglass.h"
#include "Prompts.h"
#include "QtGlue.h"

namespace filetto {

namespace {

// Editing happens in the widgets and reaches FSettings only through OK: showing the dialog loads
// the widgets from the settings, and an accepted OK writes them back. The connection can be tested
// against either side, the stored settings or what the dialog currently shows. Both kinds of test
// use the same conversation object, which a successful test leaves open for the game window's
// later requests.
constexpr int kWidth = 279;
// The service panel shows only while the external engine is chosen.
constexpr int kHeightInternal = 182;
constexpr int kHeightExternal = 246;

}  // namespace

TLinkFrm::TLinkFrm(QWidget* parent)
    : QDialog(parent),
      FConversation(std::make_unique<enginelink::TDdeClientConv>()),
      LinkBox(new ui::TEngineChoice("Collegamento", ui::TEngineChoice::TServiceLayout::CaptionBeside, this)),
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
    OpzioniBox->setObjectName("OpzioniBox");
    MinimaxRadio->setObjectName("MinimaxRadio");
    AlfaBetaRadio->setObjectName("AlfaBetaRadio");
    DepthEdt->setObjectName("DepthEdt");
    TimeChk->setObjectName("TimeChk");
    OkBtn->setObjectName("OkBtn");
    CancelBtn->setObjectName("CancelBtn");
    LinkBox->SetService(ui::Q(FSettings.ServiceName));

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
    // These states hold until the dialog is first shown; FormShow then replaces them, and the
    // depth text, with the stored settings.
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

    // The dialog has a fixed size, so the layout cannot grow it by itself: without this the
    // service panel would have to fit in the lower height.
    connect(LinkBox, &ui::TEngineChoice::ServicePanelShown, this,
            [this](bool shown) { setFixedHeight(shown ? kHeightExternal : kHeightInternal); });
    // The test passes false, so it tries the engine selected in the dialog and not yet saved. The
    // three functions read FConversation when they are called, so they go on working after
    // UseConversation has replaced it.
    LinkBox->SetConnectionTest([this] { return TestConnection(false); }, [this] { FConversation->CloseLink(); },
                               [this] { return FConversation->WhyNotLinked(); });
    connect(OkBtn, &QPushButton::clicked, this, &TLinkFrm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TLinkFrm::reject);
}

std::string TLinkFrm::BuildRequest() const
{
    // The qualified name is needed: a plain BuildRequest would find this member, which takes no
    // argument, and not the free function. The widgets are not read, so a change not yet confirmed
    // with OK has no effect on the request.
    return filetto::BuildRequest(FSettings);
}

bool TLinkFrm::TestConnection(bool useStored)
{
    const bool wanted = useStored ? FSettings.EngineMode == ExternalEngine : LinkBox->Mode() == ExternalEngine;
    if (!wanted)
        return true;
    // The field may still hold a service typed and then cancelled.
    const std::string service = useStored ? FSettings.ServiceName : LinkBox->Service().toStdString();
    // Opening may start the engine program and wait for it. Both attempts
    // together keep within one connection's time.
    const ui::Hourglass hourglass;
    // Taken once and passed to both attempts; asking for a new limit before the second would break
    // the shared time.
    const enginelink::TWaitLimit limit = ConnectionLimit();
    // The second attempt runs only when the first returns false.
    return FConversation->SetLink(service, BuildRequest(), limit) ||
           FConversation->SetLink(service, BuildRequest(), limit);
}

void TLinkFrm::UseConversation(std::unique_ptr<TEngineConversation> conversation)
{
    // The assignment destroys the previous conversation, so a reference got earlier from
    // DdeClientConv1 is no longer valid. The new pointer must not be null, as DdeClientConv1
    // dereferences it unchecked.
    FConversation = std::move(conversation);
}

void TLinkFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// Running at each show is what drops the edits of a cancelled dialog: Annulla leaves the widgets
// as they were, and the next opening overwrites them.
void TLinkFrm::FormShow()
{
    LinkBox->SetMode(FSettings.EngineMode);
    LinkBox->SetService(ui::Q(FSettings.ServiceName));
    (FSettings.Algorithm == Minimax ? MinimaxRadio : AlfaBetaRadio)->setChecked(true);
    DepthEdt->setText(QString::number(FSettings.Depth));
    TimeChk->setChecked(FSettings.AskTime);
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
    // The whole text is selected so that typing replaces the refused depth.
    DepthEdt->selectAll();
}

void TLinkFrm::TakeSettings()
{
    // This must stay first: the assignments below go straight into FSettings, with no copy to go
    // back to if a later step raised.
    const int32_t depth = ReadDepth(DepthEdt->text().toStdString());
    FSettings.EngineMode = LinkBox->Mode();
    FSettings.ServiceName = LinkBox->Service().toStdString();
    FSettings.Algorithm = MinimaxRadio->isChecked() ? Minimax : AlfaBeta;
    FSettings.Depth = depth;
    FSettings.AskTime = TimeChk->isChecked();
}

}  // namespace filetto
