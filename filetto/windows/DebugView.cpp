// SPDX-License-Identifier: GPL-3.0-or-later
#include "DebugView.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "BeepU.h"
#include "EngineRequestU.h"
#include "FilettoWindows.h"
#include "Hourglass.h"
#include "InternalEngine.h"
#include "KeyPreview.h"
#include "Prompts.h"
#include "RadioGroup.h"
#include "SimpleStatusBar.h"
#include "StrToIntU.h"
#include "TraceList.h"
#include "WindowPlacement.h"

namespace filetto {

namespace {

// Three rows of three places, shown apart but read as one position string;
// "_" marks a place not filled.
const QString kBoardMask = QStringLiteral("xxx|xxx|xxx;_");
constexpr QChar kUnfilled = QLatin1Char('_');
constexpr QChar kRowSeparator = QLatin1Char('|');

QFont FixedPitchFont(const QString& family)
{
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// A line edit just wide enough to show the given number of characters of
// its fixed-pitch font, with its frame and the cursor.
int WidthForPlaces(const QLineEdit& edit, int places)
{
    const QFontMetrics metrics = edit.fontMetrics();
    const QSize text(metrics.horizontalAdvance(QString(places, QLatin1Char('W'))) + metrics.averageCharWidth(),
                     metrics.height());
    QStyleOptionFrame frame;
    frame.initFrom(&edit);
    frame.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &edit);
    return edit.style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, &edit).width();
}

}  // namespace

TDebugFrm::TDebugFrm(TFilettoWindows& windows)
    : QWidget(nullptr, Qt::Window),
      FWindows(windows),
      TopPnl(new QWidget(this)),
      ChbLbl(new QLabel("Scacchiera", TopPnl)),
      ChbEdit(new QLineEdit(TopPnl)),
      StartBtn(new QPushButton("Invia", TopPnl)),
      OpzioniBox(new QGroupBox("Opzioni", TopPnl)),
      MinimaxRadio(new QRadioButton("Minimax", OpzioniBox)),
      AlfaBetaRadio(new QRadioButton("Alfa-beta", OpzioniBox)),
      DepthEdt(new QLineEdit("9", OpzioniBox)),
      TimeChk(new QCheckBox("Richiedi tempi", OpzioniBox)),
      DbgLevelRadio(new ui::TRadioGroup("Livello debug", {"No debug", "Nornale", "Extra"}, TopPnl)),
      DbgList(new ui::TraceList(this)),
      ResultBar(new ui::TSimpleStatusBar(QString(), this))
{
    setObjectName("DebugFrm");
    setWindowTitle("Debug");
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(400, 150);
    setMaximumWidth(600);
    TopPnl->setObjectName("TopPnl");
    ChbLbl->setObjectName("ChbLbl");
    ChbEdit->setObjectName("ChbEdit");
    StartBtn->setObjectName("StartBtn");
    OpzioniBox->setObjectName("OpzioniBox");
    MinimaxRadio->setObjectName("MinimaxRadio");
    AlfaBetaRadio->setObjectName("AlfaBetaRadio");
    DepthEdt->setObjectName("DepthEdt");
    TimeChk->setObjectName("TimeChk");
    DbgLevelRadio->setObjectName("DbgLevelRadio");
    DbgList->setObjectName("DbgList");
    ResultBar->setObjectName("ResultBar");

    QFont boardFont = FixedPitchFont("Courier New");
    boardFont.setBold(true);
    ChbEdit->setFont(boardFont);
    ChbEdit->setInputMask(kBoardMask);
    ChbEdit->setText(QString(9, QLatin1Char(' ')));
    ChbEdit->setFixedWidth(WidthForPlaces(*ChbEdit, 11));
    ChbEdit->installEventFilter(this);
    ChbLbl->setBuddy(ChbEdit);
    auto* boardLayout = new QVBoxLayout;
    boardLayout->addWidget(ChbLbl);
    boardLayout->addWidget(ChbEdit);
    boardLayout->addWidget(StartBtn);
    boardLayout->addStretch(1);

    auto* depthLbl = new QLabel("Profondità  ", OpzioniBox);
    depthLbl->setBuddy(DepthEdt);
    DepthEdt->setMaximumWidth(40);
    auto* optionsLayout = new QGridLayout(OpzioniBox);
    optionsLayout->addWidget(MinimaxRadio, 0, 0, 1, 2);
    optionsLayout->addWidget(AlfaBetaRadio, 1, 0, 1, 2);
    optionsLayout->addWidget(depthLbl, 2, 0);
    optionsLayout->addWidget(DepthEdt, 2, 1);
    optionsLayout->addWidget(TimeChk, 3, 0, 1, 2);
    AlfaBetaRadio->setChecked(true);
    TimeChk->setChecked(true);
    DbgLevelRadio->SetItemIndex(0);

    auto* topLayout = new QHBoxLayout(TopPnl);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addLayout(boardLayout);
    topLayout->addWidget(OpzioniBox);
    topLayout->addWidget(DbgLevelRadio, 0, Qt::AlignTop);
    topLayout->addStretch(1);

    DbgList->setFont(FixedPitchFont("Courier"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(TopPnl);
    layout->addWidget(DbgList, 1);
    layout->addWidget(ResultBar);
    resize(480, 420);

    connect(StartBtn, &QPushButton::clicked, this, &TDebugFrm::StartBtnClick);
    new ui::KeyPreview(*this, [this](const QKeyEvent& key) { return FormKeyDown(key); });
}

QString TDebugFrm::BoardText() const
{
    QString position = ChbEdit->displayText();
    position.remove(kRowSeparator);
    position.replace(kUnfilled, QLatin1Char(' '));
    return position;
}

void TDebugFrm::SetBoardText(const QString& position)
{
    ChbEdit->setText(position);
}

void TDebugFrm::StartBtnClick()
{
    // The list shows the running search's trace and must not be emptied
    // under it by a second one.
    if (FSearching)
        return;
    FSearching = true;
    StartBtn->setEnabled(false);
    ui::ReportErrors([this] { RunEngine(); });
    DbgList->Flush();
    StartBtn->setEnabled(true);
    FSearching = false;
}

void TDebugFrm::RunEngine()
{
    const auto traceLevel = static_cast<uint8_t>(DbgLevelRadio->ItemIndex());
    DbgList->Lines().Clear();
    ResultBar->SetSimpleText("Elaboro...");

    ui::Hourglass hourglass;
    const std::string request = BuildRequest(MinimaxRadio->isChecked() ? Minimax : AlfaBeta,
                                             searchcore::StrToInt(DepthEdt->text().toStdString()),
                                             TimeChk->isChecked());
    int32_t move = 0;
    int32_t value = 0;
    std::string timeText;
    ProcessRequest(request, BoardText().toStdString(), move, value, timeText, traceLevel, &DbgList->Lines());
    ResultBar->SetSimpleText(QString("mossa: %1; valore: %2; tempo: %3")
                                 .arg(move)
                                 .arg(value)
                                 .arg(QString::fromStdString(timeText)));
}

bool TDebugFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ChbEdit && event->type() == QEvent::KeyPress)
        return ChbEditKeyPress(*static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool TDebugFrm::ChbEditKeyPress(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        StartBtnClick();
        return true;
    }
    const QString typed = key.text();
    // Keys that type nothing (arrows, Delete, Home) move and clear as usual.
    if (typed.isEmpty() && key.key() != Qt::Key_Backspace)
        return false;
    if (typed == QLatin1String("X") || typed == QLatin1String("O") || typed == QLatin1String(" "))
        return false;
    searchcore::Beep();
    return true;
}

bool TDebugFrm::FormKeyDown(const QKeyEvent& key)
{
    if (key.key() != Qt::Key_F11 || !(key.modifiers() & Qt::ControlModifier))
        return false;
    SetBoardText(QString::fromStdString(FWindows.MainFrm.Game().Board));
    return true;
}

void TDebugFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    FormShow();
    ChbEdit->setFocus();
}

void TDebugFrm::FormShow()
{
    TMainFrm& game = FWindows.MainFrm;
    const QRect screen = game.screen()->availableGeometry();
    game.move(screen.topLeft());
    const QRect gameFrame = game.frameGeometry();
    const QRect placed = ui::PlaceFrameAt(*this, QPoint(gameFrame.left() + gameFrame.width(), screen.top()), game);
    ui::PlaceFrameAt(FWindows.MvListFrm, QPoint(placed.left() + placed.width(), gameFrame.top()), game);
}

}  // namespace filetto
