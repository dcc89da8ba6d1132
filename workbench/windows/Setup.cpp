// SPDX-License-Identifier: GPL-3.0-or-later
#include "Setup.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <exception>
#include <vector>

#include "EngineChoice.h"
#include "EngineOptionsU.h"
#include "EngineSolveU.h"
#include "Game.h"
#include "Hourglass.h"
#include "Prompts.h"
#include "QtGlue.h"
#include "ServiceCombo.h"
#include "Settings.h"
#include "SettingsStore.h"

namespace workbench {

namespace {

using ui::Named;
using ui::Q;

// Runs the settings dialog between the saved settings and the controls. LoadSettings fills FEngine
// and Gfx from storage, FormShow copies them into the controls at each new showing, and
// SaveSettings writes them back. Radio button and check box edits reach FEngine only through
// OkBtnClick, while picking a graphics set replaces Gfx and Pictures at once. The preview is
// painted from both, so the pictures must be loaded before DrawPreview runs.
const QString GfxKey = "1.0/Gfx set";

}  // namespace

TSetupFrm::TSetupFrm(TEngineSettingsStore& engine, QWidget* parent)
    : QDialog(parent),
      GfxFolder(GfxSetsFolder()),
      FEngine(engine),
      FConversation(&FOwnConversation)
{
    setObjectName("SetupFrm");
    setWindowTitle("Impostazioni del programma");
    setMinimumSize(324, 290);

    // Both page builders must run before the connections below: they create FileListBox1 and
    // PreviewImg, and also LinkBox, which SetLinkCheck uses.
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(MakeEngineSheet(), "Motore del gioco");
    PageControl1->addTab(MakeGfxSheet(), "Set grafico");

    OkBtn = Named(new QPushButton("Ok", this), "OkBtn");
    OkBtn->setDefault(true);
    CancelBtn = Named(new QPushButton("Annulla", this), "CancelBtn");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    resize(660, 580);

    connect(OkBtn, &QPushButton::clicked, this, &TSetupFrm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Installs the connection test from the start, with no extra check on the opened link; calling
    // SetLinkCheck again supplies one.
    SetLinkCheck({});
    // This signal also fires when code changes the row, which is why FormShow and ShowChosenEntry
    // block the list's signals while they do so.
    connect(FileListBox1, &QListWidget::currentRowChanged, this, [this] {
        // A broken set is reported, and the list goes back to the entry of
        // the set still chosen once the click that chose it has been
        // handled in full: until then the click goes on selecting it.
        if (!ui::ReportErrors([this] { FileListBox1Change(); }))
            QTimer::singleShot(0, this, &TSetupFrm::ShowChosenEntry);
    });
    // The first click of the pair has already changed the row, so the set is chosen before the
    // double click closes the window.
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, &TSetupFrm::FileListBox1DblClick);
    PreviewImg->installEventFilter(this);
}

TSetupFrm::~TSetupFrm() = default;

// EngineSheet is created without a parent; addTab in the constructor hands it to the tab widget,
// which then owns it and its controls.
QWidget* TSetupFrm::MakeEngineSheet()
{
    EngineSheet = Named(new QWidget, "EngineSheet");

    OpzioniBox = Named(new QGroupBox("Opzioni", EngineSheet), "OpzioniBox");
    MinimaxRadio = Named(new QRadioButton("Minimax", OpzioniBox), "MinimaxRadio");
    AlfaBetaRadio = Named(new QRadioButton("Alfa-beta", OpzioniBox), "AlfaBetaRadio");
    // A starting state only: FormShow sets these controls from FEngine. The two radio buttons
    // share a parent, so checking one unchecks the other.
    AlfaBetaRadio->setChecked(true);
    TimeChk = Named(new QCheckBox("Richiedi tempi", OpzioniBox), "TimeChk");
    TimeChk->setChecked(true);
    DetailsChk = Named(new QCheckBox("Richiedi dettagli", OpzioniBox), "DetailsChk");
    DetailsChk->setChecked(true);
    auto* options = new QGridLayout(OpzioniBox);
    options->addWidget(MinimaxRadio, 0, 0);
    options->addWidget(AlfaBetaRadio, 1, 0);
    options->addWidget(TimeChk, 0, 1);
    options->addWidget(DetailsChk, 1, 1);

    LinkBox = new ui::TEngineChoice("Collegamento al motore", ui::TEngineChoice::TServiceLayout::CaptionAbove,
                                    EngineSheet);

    auto* layout = new QVBoxLayout(EngineSheet);
    layout->addWidget(OpzioniBox);
    layout->addWidget(LinkBox);
    layout->addStretch();
    return EngineSheet;
}

QWidget* TSetupFrm::MakeGfxSheet()
{
    GfxSheet = Named(new QWidget, "GfxSheet");
    FileListBox1 = Named(new QListWidget(GfxSheet), "FileListBox1");
    FileListBox1->setMaximumWidth(160);
    DescriptionLbl = Named(new QLabel("Descrizione: ", GfxSheet), "DescriptionLbl");
    DescriptionEdt = Named(new QLineEdit(GfxSheet), "DescriptionEdt");
    DescriptionEdt->setReadOnly(true);
    PreviewBox = Named(new QGroupBox("Anteprima", GfxSheet), "PreviewBox");
    PreviewImg = Named(new QLabel(PreviewBox), "PreviewImg");
    // The picture follows the label's size, never the other way round.
    PreviewImg->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    PreviewImg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* preview = new QVBoxLayout(PreviewBox);
    preview->addWidget(PreviewImg);

    auto* right = new QVBoxLayout;
    right->addWidget(DescriptionLbl);
    right->addWidget(DescriptionEdt);
    // The stretch factors give spare room to the preview, so a larger window means a larger
    // picture.
    right->addWidget(PreviewBox, 1);
    auto* layout = new QHBoxLayout(GfxSheet);
    layout->addWidget(FileListBox1);
    layout->addLayout(right, 1);
    return GfxSheet;
}

// Restores the values of the graphics set but not its pictures; LoadGraphics, which FormShow
// calls, loads those.
bool TSetupFrm::LoadSettings()
{
    ui::Settings settings;
    // Every value is read before anything changes, so that a bad one leaves
    // the window and the engine settings as they were.
    TEngineSettingsStore engine = FEngine;
    if (!engine.Load(TProgramSettings(settings)))
        return false;
    // Must stay ahead of the assignment to FEngine: it can raise, and it changes Gfx only in its
    // last step, so a failure here leaves both untouched.
    ReadGfxSet(settings);
    FEngine = engine;
    LinkBox->SetMode(FEngine.Engine().EngineMode);
    ui::SetServiceList(LinkBox->ServiceField(), FEngine.Services());
    LinkBox->SetService(Q(FEngine.Engine().ServiceName));
    return true;
}

// Apart from the service list, this saves what FEngine and Gfx hold, not what the controls show.
void TSetupFrm::SaveSettings()
{
    ui::Settings settings;
    // The field keeps every service used, whether or not OK was pressed.
    FEngine.SetServices(ui::ServiceList(LinkBox->ServiceField()));
    TProgramSettings store(settings);
    FEngine.Save(store);
    WriteGfxSet(settings);
    // Comes last so that it covers the engine values and the graphics set alike.
    settings.Flush();
}

void TSetupFrm::ReadGfxSet(const ui::Settings& settings)
{
    // A missing key is no error: Gfx keeps what it held, and LoadSettings goes on.
    if (!settings.KeyExists(GfxKey))
        return;
    // Read into a copy: a value missing halfway leaves the set as it was.
    TGfxSet gfx = Gfx;
    const auto text = [&](const char* name) { return settings.ReadString(GfxKey, name).toStdString(); };
    const auto integer = [&](const char* name) { return settings.ReadInteger(GfxKey, name); };
    gfx.Description = text("Description");
    gfx.PiecesFile = text("Pieces file");
    gfx.PiecesTransparentColor = integer("Pieces transparent color");
    gfx.PiecesLeftBorder = integer("Pieces left border");
    // This value has always held the top border, despite its name.
    gfx.PiecesTopBorder = integer("Pieces right border");
    gfx.PieceWidth = integer("Pieces width");
    gfx.PieceHeight = integer("Pieces height");
    gfx.PiecesHSeparation = integer("Pieces horizontal separation");
    gfx.PiecesVSeparation = integer("Pieces vertical separation");
    gfx.ChessboardFile = text("Chessboard file");
    gfx.ChessboardLeftBorder = integer("Chessboard left border");
    // As with the pieces, the stored name says right but the value is the top border. WriteGfxSet
    // uses the same names, so the two methods must change together.
    gfx.ChessboardTopBorder = integer("Chessboard right border");
    gfx.SquareWidth = integer("Squares width");
    gfx.SquareHeight = integer("Squares height");
    gfx.TextureFile = text("Texture file");
    gfx.CursorFile1 = text("Cursor file 1");
    gfx.CursorFile2 = text("Cursor file 2");
    // Valid here means only that every value could be read. Whether the pictures can be used is
    // found out in LoadGraphics, which clears the flag if not.
    gfx.Valid = true;
    Gfx = gfx;
}

void TSetupFrm::WriteGfxSet(ui::Settings& settings)
{
    // Without a valid set nothing is written, so a set saved earlier stays in the settings.
    if (!Gfx.Valid)
        return;
    const auto text = [&](const char* name, const std::string& value) { settings.WriteString(GfxKey, name, Q(value)); };
    const auto integer = [&](const char* name, int32_t value) { settings.WriteInteger(GfxKey, name, value); };
    text("Description", Gfx.Description);
    text("Pieces file", Gfx.PiecesFile);
    integer("Pieces transparent color", Gfx.PiecesTransparentColor);
    integer("Pieces left border", Gfx.PiecesLeftBorder);
    integer("Pieces right border", Gfx.PiecesTopBorder);
    integer("Pieces width", Gfx.PieceWidth);
    integer("Pieces height", Gfx.PieceHeight);
    integer("Pieces horizontal separation", Gfx.PiecesHSeparation);
    integer("Pieces vertical separation", Gfx.PiecesVSeparation);
    text("Chessboard file", Gfx.ChessboardFile);
    integer("Chessboard left border", Gfx.ChessboardLeftBorder);
    integer("Chessboard right border", Gfx.ChessboardTopBorder);
    integer("Squares width", Gfx.SquareWidth);
    integer("Squares height", Gfx.SquareHeight);
    text("Texture file", Gfx.TextureFile);
    text("Cursor file 1", Gfx.CursorFile1);
    text("Cursor file 2", Gfx.CursorFile2);
}

// True also when the chosen mode calls for no external engine, so it does not prove that a link is
// open; in that case FConversation is not touched.
bool TSetupFrm::TestConnection(bool useStored, const enginelink::TWaitLimit& limit)
{
    const TEngineSettings& engine = FEngine.Engine();
    const bool called = (useStored ? engine.EngineMode : LinkBox->Mode()) == enginelink::ExternalEngine;
    if (!called)
        return true;
    // Opening may start the engine program and wait for it. The field may
    // still hold a service typed and then cancelled.
    const ui::Hourglass hourglass;
    const std::string service = useStored ? engine.ServiceName : LinkBox->Service().toStdString();
    // Only the mode and the service can come from the controls; the other engine settings are
    // those of FEngine in both cases.
    return OpenEngineLink(*FConversation, service, engine, limit);
}

// The callbacks look up FConversation when they run, so a conversation put in place later by
// UseConversation is used without calling this again. The test passes false and so tries what the
// controls show, before OK is pressed.
void TSetupFrm::SetLinkCheck(std::function<std::string()> whyUnusable)
{
    LinkBox->SetConnectionTest([this] { return TestConnection(false); }, [this] { FConversation->CloseLink(); },
                               [this] { return FConversation->WhyNotLinked(); }, std::move(whyUnusable));
}

// Reads straight into Gfx and leaves Pictures and FGfxRow alone; LoadGraphics has to follow before
// the preview can match. The namespace is spelled out because this member hides the free function
// of the same name.
void TSetupFrm::ReadGfxSetFile(const QString& fileName)
{
    workbench::ReadGfxSetFile(fileName.toStdString(), Gfx);
}

void TSetupFrm::LoadGraphics()
{
    if (!Gfx.Valid)
        return;
    DescriptionEdt->setText(Q(Gfx.Description));
    try {
        LoadGfxPictures(Gfx, GfxFolder, Pictures);
    } catch (...) {
        // A set whose pictures cannot be used is no set: it must not reach
        // the main window or the saved settings.
        Gfx.Valid = false;
        // Passed on so that the caller can report it. With Valid false, DrawPreview and
        // WriteGfxSet do nothing.
        throw;
    }
}

void TSetupFrm::DrawPreview()
{
    if (!Gfx.Valid)
        return;
    const QSize room = PreviewImg->size();
    // A label without area has nothing to show; the resize event that gives it one draws the
    // preview through eventFilter.
    if (room.isEmpty())
        return;
    // A chessboard larger than the preview is drawn whole at its own size
    // and then shrunk to fit.
    FPreview = QImage(room.expandedTo(Pictures.ChessboardBitmap.size()), QImage::Format_ARGB32_Premultiplied);
    if (FPreview.isNull())
        return;
    {
        // The enclosing block ends this painter before DrawPreviewPiece opens its own, since an
        // image takes only one active painter at a time.
        QPainter painter(&FPreview);
        FillWithTexture(painter, FPreview.rect(), Pictures.TextureBitmap, PreviewImg->palette().color(QPalette::Window));
        BoardWidth = Pictures.ChessboardBitmap.width();
        BoardHeight = Pictures.ChessboardBitmap.height();
        // Centres the board: a picture 400 wide and a board 300 wide give 50. Pieces are placed
        // relative to this corner, so it must be set before they are drawn.
        BoardLeft = (FPreview.width() - BoardWidth) / 2;
        BoardTop = (FPreview.height() - BoardHeight) / 2;
        painter.drawImage(BoardLeft, BoardTop, Pictures.ChessboardBitmap);
    }
    for (int colour = 0; colour < 2; ++colour)
        for (int slot = 0; slot < SlotCount; ++slot)
            DrawPreviewPiece(colour, slot);
    // Done after the pieces, so that they shrink together with the board. When the board fits the
    // room, the picture already has the room's size and this is skipped.
    if (FPreview.size() != room)
        ShrinkPreview(room);
    PreviewImg->setPixmap(QPixmap::fromImage(FPreview));
}

void TSetupFrm::ShrinkPreview(QSize room)
{
    const QImage whole = FPreview.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The proportions are kept, so the factor taken from the widths serves for the heights too.
    const double scale = static_cast<double>(whole.width()) / FPreview.width();
    const QPoint at((room.width() - whole.width()) / 2, (room.height() - whole.height()) / 2);
    // The shrunken copy is a separate image, so FPreview can be replaced now. The texture is
    // painted anew to fill the margins the copy leaves.
    FPreview = QImage(room, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&FPreview);
    FillWithTexture(painter, FPreview.rect(), Pictures.TextureBitmap, PreviewImg->palette().color(QPalette::Window));
    painter.drawImage(at, whole);
    // The board's corner is scaled and then moved by the margin. A 300 by 200 room and a 400 by
    // 150 board give a 400 by 200 picture with BoardTop 25; it shrinks by 0.75 to 300 by 150 and
    // sits 25 down, so BoardTop becomes 25 + 19 = 44 and BoardWidth 300.
    BoardLeft = at.x() + static_cast<int32_t>(std::lround(BoardLeft * scale));
    BoardTop = at.y() + static_cast<int32_t>(std::lround(BoardTop * scale));
    BoardWidth = static_cast<int32_t>(std::lround(BoardWidth * scale));
    BoardHeight = static_cast<int32_t>(std::lround(BoardHeight * scale));
}

void TSetupFrm::DrawPreviewPiece(int colour, int slot)
{
    // Black fills the two top ranks and White the two bottom ones, each
    // slot with the kind the board gives it.
    const int kind = FPreviewKinds[colour][slot];
    // Squares count from 1 at the top left: slot 3 is square 4 for colour 0 and square 52 for
    // colour 1.
    const int square = (colour == 0 ? slot : slot + 48) + 1;
    const TPictureRect r = SquareRect(Gfx, square);
    // The six kinds of colour 0 come first, then those of colour 1: kind 2 of colour 1 is picture
    // 8.
    const QImage& piece = Pictures.PieceBitmaps[colour * 6 + kind];
    // Added in 64 bits because borders and sizes from the settings could take a 32-bit sum out of
    // range. The test below also bounds x and y, so the later casts to int lose nothing.
    const int64_t x = int64_t{BoardLeft} + r.Left;
    const int64_t y = int64_t{BoardTop} + r.Top;
    // Settings may name squares far off the picture: those are not drawn.
    if (x >= FPreview.width() || y >= FPreview.height() || x + piece.width() <= 0 || y + piece.height() <= 0)
        return;
    QPainter painter(&FPreview);
    painter.drawImage(QPoint(static_cast<int>(x), static_cast<int>(y)), piece);
}

// Runs at each new showing, so radio button and check box edits that were cancelled give way to
// the values in FEngine.
void TSetupFrm::FormShow()
{
    const TEngineSettings& engine = FEngine.Engine();
    LinkBox->SetMode(engine.EngineMode);
    LinkBox->SetService(Q(engine.ServiceName));
    (engine.Algorithm == 0 ? MinimaxRadio : AlfaBetaRadio)->setChecked(true);
    TimeChk->setChecked(engine.AskTime);
    DetailsChk->setChecked(engine.AskDetails);

    {
        // Filling the list reads no set: the entry of the set in use is
        // selected quietly.
        const QSignalBlocker quiet(FileListBox1);
        FileListBox1->clear();
        FileListBox1->addItems(
            QDir(GfxFolder).entryList({"*.txt"}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase));
        // Has to stay within the blocker's scope: it sets the current row, which would otherwise
        // run FileListBox1Change and load the set.
        MarkSetInUse();
    }
    if (Gfx.Valid) {
        // Loaded again at each showing, because Gfx may have been replaced without its pictures,
        // as LoadSettings does. If this raises, no preview is drawn and showEvent reports the
        // error.
        LoadGraphics();
        DrawPreview();
    }
}

void TSetupFrm::FormResize()
{
    if (Gfx.Valid)
        DrawPreview();
}

void TSetupFrm::FileListBox1Change()
{
    const QListWidgetItem* item = FileListBox1->currentItem();
    if (item == nullptr)
        return;
    // A set becomes the chosen one only once its description and its
    // pictures have passed every check.
    TGfxSet chosen = Gfx;
    TGfxPictures pictures = Pictures;
    // The folder and the name are joined without a separator, so GfxFolder must end with one.
    workbench::ReadGfxSetFile((GfxFolder + item->text()).toStdString(), chosen);
    LoadGfxPictures(chosen, GfxFolder, pictures);
    // Nothing before this point touches the window's state. If a read above raises, Gfx, Pictures
    // and FGfxRow still agree, and ShowChosenEntry can go back to that row.
    Gfx = chosen;
    Pictures = std::move(pictures);
    FGfxRow = FileListBox1->currentRow();
    DescriptionEdt->setText(Q(Gfx.Description));
    DrawPreview();
}

void TSetupFrm::MarkSetInUse()
{
    FGfxRow = -1;
    if (!Gfx.Valid)
        return;
    for (int row = 0; row < FileListBox1->count(); ++row) {
        QListWidgetItem& entry = *FileListBox1->item(row);
        // What a file does not describe is taken from the set in use, as
        // choosing the entry would.
        TGfxSet described = Gfx;
        try {
            workbench::ReadGfxSetFile((GfxFolder + entry.text()).toStdString(), described);
        } catch (const std::exception&) {
            // A file that cannot be read is passed over quietly here; the error is reported only
            // if the user picks it.
            continue;
        }
        // Sets are matched by their values, not by file name, since Gfx does not have to come from
        // the list. If several files match, the first row wins.
        if (described != Gfx)
            continue;
        FGfxRow = row;
        // The bold type is applied only when the list is filled; picking another entry moves the
        // selection, not this mark.
        QFont font = entry.font();
        font.setBold(true);
        entry.setFont(font);
        entry.setToolTip("Set grafico in uso");
        break;
    }
    // Without a match this is -1, which leaves the list with no current row.
    FileListBox1->setCurrentRow(FGfxRow);
}

void TSetupFrm::ShowChosenEntry()
{
    // Without the blocker, going back to the chosen row would read its set and pictures again.
    const QSignalBlocker quiet(FileListBox1);
    FileListBox1->setCurrentRow(FGfxRow);
    if (FGfxRow < 0)
        FileListBox1->clearSelection();
}

// Accepts with the set already in Gfx and does not copy the engine page's controls; only
// OkBtnClick does that.
void TSetupFrm::FileListBox1DblClick()
{
    done(QDialog::Accepted);
}

void TSetupFrm::OkBtnClick()
{
    TEngineSettings engine;
    engine.EngineMode = LinkBox->Mode();
    engine.ServiceName = LinkBox->Service().toStdString();
    // FormShow maps this back: 0 checks Minimax, any other value Alfa-beta.
    engine.Algorithm = MinimaxRadio->isChecked() ? 0 : 1;
    engine.AskTime = TimeChk->isChecked();
    engine.AskDetails = DetailsChk->isChecked();
    // Handed over in one piece before done closes the window, so whoever sees Accepted finds the
    // new settings in place.
    FEngine.SetEngine(engine);
    done(QDialog::Accepted);
}

void TSetupFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window coming back from the task bar is not a new showing.
    if (!event->spontaneous())
        ui::ReportErrors([this] { FormShow(); });
}

// By the time a resize event arrives the label already has its new size, so DrawPreview can read
// it from there.
bool TSetupFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PreviewImg && event->type() == QEvent::Resize)
        ui::ReportErrors([this] { FormResize(); });
    // The event is passed on rather than consumed, so the label still handles its own resizing.
    return QDialog::eventFilter(watched, event);
}

}  // namespace workbench
