// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <utility>
#include <vector>

#include "Game.h"
#include "GfxPictures.h"
#include "GfxSetU.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "Setup.h"
#include "ServiceCombo.h"
#include "TemporarySettings.h"
#include "WidgetTexts.h"
#include "WorkbenchTestWindows.h"

using workbench::TGfxSet;
using workbench::TSetupFrm;
using testcommon::ComboItems;
using testcommon::QErrorOf;
using workbench_test::Find;

namespace {

// Clicks a radio button or check box on its indicator: a click elsewhere in
// a stretched button misses it.
void Tick(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Stands for an engine program: answers every link with the same result and
// records what was asked.
class FakeConversation : public enginelink::TEngineConversation {
public:
    explicit FakeConversation(bool answers) : FAnswers(answers) {}
    bool SetLink(const std::string& service, const std::string& topic, const enginelink::TWaitLimit&) override
    {
        Links.emplace_back(service, topic);
        return FAnswers;
    }
    bool ExecuteMacro(const std::string&) override { return false; }
    std::optional<std::string> RequestData(const std::string&) override { return std::nullopt; }
    void CloseLink() override { ++Closes; }

    std::vector<std::pair<std::string, std::string>> Links;
    int Closes = 0;

private:
    bool FAnswers;
};

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(fileName));
}

// The shipped set with the 40-pixel squares, its pictures in their own
// folder so that a test can spoil them.
struct SetCopy {
    QTemporaryDir folder;
    QString path;
    SetCopy()
    {
        path = folder.path() + '/';
        for (const QString& name : QDir(workbench::GfxSetsFolder()).entryList({"Legno 40*"}, QDir::Files))
            QFile::copy(workbench::GfxSetsFolder() + name, path + name);
    }
};

}  // namespace

// The pictures of a set: loading, cutting and the refusal of files that
// cannot serve.
class GfxPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void EveryShippedSetPassesTheChecks();
    void PiecesAreCutWithTheirBackgroundTransparent();
    void UnusablePicturesAreRefusedAndNothingChanges_data();
    void UnusablePicturesAreRefusedAndNothingChanges();
};

void GfxPicturesTest::EveryShippedSetPassesTheChecks()
{
    const QStringList sets = QDir(workbench::GfxSetsFolder()).entryList({"*.txt"}, QDir::Files);
    QVERIFY2(sets.size() >= 2, qPrintable("shipped sets: " + sets.join(", ")));
    std::vector<int32_t> squareSizes;
    for (const QString& set : sets) {
        TGfxSet gfx;
        workbench::ReadGfxSetFile((workbench::GfxSetsFolder() + set).toStdString(), gfx);
        QVERIFY2(gfx.Valid, qPrintable(set));
        workbench::TGfxPictures pictures;
        workbench::LoadGfxPictures(gfx, workbench::GfxSetsFolder(), pictures);
        for (const QImage& piece : pictures.PieceBitmaps)
            QCOMPARE(piece.size(), QSize(gfx.PieceWidth, gfx.PieceHeight));
        QVERIFY(!pictures.ChessboardBitmap.isNull());
        QCOMPARE(gfx.PieceWidth, gfx.SquareWidth);
        squareSizes.push_back(gfx.SquareWidth);
    }
    std::sort(squareSizes.begin(), squareSizes.end());
    QVERIFY2(squareSizes.front() != squareSizes.back(), "the shipped sets should differ in size");
}

void GfxPicturesTest::PiecesAreCutWithTheirBackgroundTransparent()
{
    SetCopy set;
    TGfxSet gfx;
    workbench::ReadGfxSetFile((set.path + "Legno 40.txt").toStdString(), gfx);
    workbench::TGfxPictures pictures;
    workbench::LoadGfxPictures(gfx, set.path, pictures);

    const QImage source(set.path + QString::fromStdString(gfx.PiecesFile));
    const QRgb background = workbench::ToQColor(gfx.PiecesTransparentColor).rgb();
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            const QImage& piece = pictures.PieceBitmaps[colour * 6 + kind];
            const workbench::TPictureRect r = workbench::PieceRect(gfx, colour, kind);
            int transparent = 0;
            for (int y = 0; y < piece.height(); ++y)
                for (int x = 0; x < piece.width(); ++x) {
                    const QRgb original = source.pixel(static_cast<int>(r.Left) + x, static_cast<int>(r.Top) + y);
                    const QRgb cut = piece.pixel(x, y);
                    if ((original & RGB_MASK) == (background & RGB_MASK)) {
                        QCOMPARE(qAlpha(cut), 0);
                        ++transparent;
                    } else {
                        QCOMPARE(cut, original | 0xFF000000);
                    }
                }
            // Each piece leaves some of its square showing, and covers some.
            QVERIFY(transparent > 0 && transparent < piece.width() * piece.height());
        }
}

void GfxPicturesTest::UnusablePicturesAreRefusedAndNothingChanges_data()
{
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("message");

    QTest::newRow("pieces file missing") << "remove pieces"
                                         << "Cannot open file \"%1Legno 40 pezzi.bmp\". No such file or directory";
    QTest::newRow("texture not a picture") << "text texture" << "File \"%1Legno 40 trama.bmp\": bitmap image is not valid";
    QTest::newRow("chessboard cut short") << "truncate board"
                                          << "File \"%1Legno 40 scacchiera.bmp\": bitmap image is not valid";
    QTest::newRow("pieces wider than the picture")
        << "wide pieces" << "I pezzi descritti non stanno nell'immagine dei pezzi \"Legno 40 pezzi.bmp\"";
    QTest::newRow("pieces left of the picture")
        << "negative border" << "I pezzi descritti non stanno nell'immagine dei pezzi \"Legno 40 pezzi.bmp\"";
    QTest::newRow("squares beyond the board")
        << "big squares" << "Le caselle descritte non stanno nell'immagine della scacchiera \"Legno 40 scacchiera.bmp\"";
}

void GfxPicturesTest::UnusablePicturesAreRefusedAndNothingChanges()
{
    QFETCH(QString, spoil);
    QFETCH(QString, message);

    SetCopy set;
    TGfxSet gfx;
    workbench::ReadGfxSetFile((set.path + "Legno 40.txt").toStdString(), gfx);
    workbench::TGfxPictures pictures;
    workbench::LoadGfxPictures(gfx, set.path, pictures);
    const QImage boardBefore = pictures.ChessboardBitmap;
    const QImage kingBefore = pictures.PieceBitmaps[4];

    if (spoil == "remove pieces")
        QVERIFY(QFile::remove(set.path + "Legno 40 pezzi.bmp"));
    else if (spoil == "text texture")
        WriteFile(set.path + "Legno 40 trama.bmp", "[Header]\nnon sono un'immagine\n");
    else if (spoil == "truncate board")
        QVERIFY(QFile::resize(set.path + "Legno 40 scacchiera.bmp", 40));
    else if (spoil == "wide pieces")
        gfx.PieceWidth = 4000;
    else if (spoil == "negative border")
        gfx.PiecesLeftBorder = -2;
    else if (spoil == "big squares")
        gfx.SquareHeight = 43;  // 20 + 8 × 43 passes the 360 pixels of the board

    QCOMPARE(QErrorOf([&] { workbench::LoadGfxPictures(gfx, set.path, pictures); }),
             QString(message).replace("%1", set.path));
    QCOMPARE(pictures.ChessboardBitmap, boardBefore);
    QCOMPARE(pictures.PieceBitmaps[4], kingBefore);
}

// The settings window.
class SetupWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ControlsAndFieldsAtCreation();
    void OkCopiesTheControlsIntoTheRequest_data();
    void OkCopiesTheControlsIntoTheRequest();
    void CancelKeepsTheFieldsAndTheNextShowingResetsTheControls();
    void TheLinkRadioButtonsShowAndHideTheServicePanel();
    void ConnectionTestNamesTheResultAndRemembersTheService();
    void TestConnectionIsCalledForOnlyByTheLinkChoice();
    void RememberServiceKeepsTheSixMostRecent();
    void ChoosingTheEngineProgramFillsTheServiceName();
    void ChoosingASetShowsItsDescriptionAndPreview();
    void ThePreviewFollowsTheWindowSize();
    void ALargeSetIsPreviewedWholeAndTheSetInUseMarked();
    void ABrokenSetIsReportedAndNotKept();
    void ADoubleClickOnASetClosesWithOk();
    void WithoutSavedSettingsNothingIsLoaded();
    void SettingsComeBackInTheNextRun();
    void AMissingSavedIntegerIsReportedAndTheSetKept();

private:
    ui::TemporarySettings* FSettings = nullptr;
};

void SetupWindowTest::init()
{
    FSettings = new ui::TemporarySettings;
}

void SetupWindowTest::cleanup()
{
    delete FSettings;
    FSettings = nullptr;
}

void SetupWindowTest::ControlsAndFieldsAtCreation()
{
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    QCOMPARE(form.windowTitle(), QString("Impostazioni del programma"));
    QCOMPARE(form.minimumSize(), QSize(324, 290));
    auto* pages = Find<QTabWidget>(form, "PageControl1");
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->widget(0), Find<QWidget>(form, "EngineSheet"));
    QCOMPARE(pages->tabText(0), QString("Motore del gioco"));
    QCOMPARE(pages->widget(1), Find<QWidget>(form, "GfxSheet"));
    QCOMPARE(pages->tabText(1), QString("Set grafico"));

    QCOMPARE(Find<QGroupBox>(form, "OpzioniBox")->title(), QString("Opzioni"));
    QCOMPARE(Find<QRadioButton>(form, "MinimaxRadio")->text(), QString("Minimax"));
    QVERIFY(!Find<QRadioButton>(form, "MinimaxRadio")->isChecked());
    QCOMPARE(Find<QRadioButton>(form, "AlfaBetaRadio")->text(), QString("Alfa-beta"));
    QVERIFY(Find<QRadioButton>(form, "AlfaBetaRadio")->isChecked());
    QCOMPARE(Find<QCheckBox>(form, "TimeChk")->text(), QString("Richiedi tempi"));
    QVERIFY(Find<QCheckBox>(form, "TimeChk")->isChecked());
    QCOMPARE(Find<QCheckBox>(form, "DetailsChk")->text(), QString("Richiedi dettagli"));
    QVERIFY(Find<QCheckBox>(form, "DetailsChk")->isChecked());
    QCOMPARE(Find<QGroupBox>(form, "LinkBox")->title(), QString("Collegamento al motore"));
    QCOMPARE(Find<QRadioButton>(form, "InternalEngineRadio")->text(), QString("Interno"));
    QVERIFY(Find<QRadioButton>(form, "InternalEngineRadio")->isChecked());
    QCOMPARE(Find<QRadioButton>(form, "DDELinkRadio")->text(), QString("DEE (Dynamic Data Exchange)"));
    QVERIFY(Find<QWidget>(form, "DDEPnl")->isHidden());
    QCOMPARE(Find<QLabel>(form, "ServiceLbl")->text(), QString("Servizio"));
    auto* combo = Find<QComboBox>(form, "ServiceCombo");
    QCOMPARE(combo->maxVisibleItems(), 6);
    QCOMPARE(combo->toolTip(), QString("Applicazione che fornisce il servizio"));
    QCOMPARE(combo->statusTip(), QString("Nome del file senza estensione (se non c'è il percorso viene cercata "
                                         "nella cartella dell'eseguibile)"));
    Find<QToolButton>(form, "ServiceBtn");
    QCOMPARE(Find<QPushButton>(form, "ConnectBtn")->text(), QString("Prova connessione"));
    Find<QListWidget>(form, "FileListBox1");
    QCOMPARE(Find<QLabel>(form, "DescriptionLbl")->text(), QString("Descrizione: "));
    QVERIFY(Find<QLineEdit>(form, "DescriptionEdt")->isReadOnly());
    QCOMPARE(Find<QGroupBox>(form, "PreviewBox")->title(), QString("Anteprima"));
    Find<QLabel>(form, "PreviewImg");
    QCOMPARE(Find<QPushButton>(form, "OkBtn")->text(), QString("Ok"));
    QCOMPARE(Find<QPushButton>(form, "CancelBtn")->text(), QString("Annulla"));

    QCOMPARE(engine.Engine().EngineMode, enginelink::InternalEngine);
    QCOMPARE(engine.Engine().ServiceName, std::string("Taveloq"));
    QCOMPARE(engine.Engine().Algorithm, uint8_t{1});
    QVERIFY(engine.Engine().AskTime && engine.Engine().AskDetails);
    QCOMPARE(form.Gfx, TGfxSet{});
    QCOMPARE(engine.Request(), std::string("alfabeta,y,y"));
}

void SetupWindowTest::OkCopiesTheControlsIntoTheRequest_data()
{
    QTest::addColumn<bool>("minimax");
    QTest::addColumn<bool>("time");
    QTest::addColumn<bool>("details");
    QTest::addColumn<QString>("request");

    QTest::newRow("defaults") << false << true << true << "alfabeta,y,y";
    QTest::newRow("minimax without time") << true << false << true << "minimax,n,y";
    QTest::newRow("alfabeta without details") << false << true << false << "alfabeta,y,n";
    QTest::newRow("minimax bare") << true << false << false << "minimax,n,n";
}

void SetupWindowTest::OkCopiesTheControlsIntoTheRequest()
{
    QFETCH(bool, minimax);
    QFETCH(bool, time);
    QFETCH(bool, details);
    QFETCH(QString, request);

    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    form.show();
    Tick(Find<QRadioButton>(form, minimax ? "MinimaxRadio" : "AlfaBetaRadio"));
    if (!time)
        Tick(Find<QCheckBox>(form, "TimeChk"));
    if (!details)
        Tick(Find<QCheckBox>(form, "DetailsChk"));
    // Until OK the saved options still give the request.
    QCOMPARE(engine.Request(), std::string("alfabeta,y,y"));
    QTest::mouseClick(Find<QPushButton>(form, "OkBtn"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(!form.isVisible());
    QCOMPARE(QString::fromStdString(engine.Request()), request);
}

void SetupWindowTest::CancelKeepsTheFieldsAndTheNextShowingResetsTheControls()
{
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    form.show();
    Find<QRadioButton>(form, "MinimaxRadio")->setChecked(true);
    Find<QCheckBox>(form, "DetailsChk")->setChecked(false);
    Find<QRadioButton>(form, "DDELinkRadio")->setChecked(true);
    Find<QComboBox>(form, "ServiceCombo")->setEditText("Altro");
    QTest::mouseClick(Find<QPushButton>(form, "CancelBtn"), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Rejected));
    QCOMPARE(engine.Engine().EngineMode, enginelink::InternalEngine);
    QCOMPARE(engine.Engine().ServiceName, std::string("Taveloq"));
    QCOMPARE(engine.Engine().Algorithm, uint8_t{1});
    QVERIFY(engine.Engine().AskDetails);

    form.show();
    QVERIFY(Find<QRadioButton>(form, "AlfaBetaRadio")->isChecked());
    QVERIFY(Find<QCheckBox>(form, "DetailsChk")->isChecked());
    QVERIFY(Find<QRadioButton>(form, "InternalEngineRadio")->isChecked());
    QVERIFY(!Find<QWidget>(form, "DDEPnl")->isVisible());
    QCOMPARE(Find<QComboBox>(form, "ServiceCombo")->currentText(), QString("Taveloq"));

    // OK then takes what the controls show.
    Find<QRadioButton>(form, "DDELinkRadio")->setChecked(true);
    Find<QComboBox>(form, "ServiceCombo")->setEditText("Ordan");
    QTest::mouseClick(Find<QPushButton>(form, "OkBtn"), Qt::LeftButton);
    QCOMPARE(engine.Engine().EngineMode, enginelink::ExternalEngine);
    QCOMPARE(engine.Engine().ServiceName, std::string("Ordan"));
}

void SetupWindowTest::TheLinkRadioButtonsShowAndHideTheServicePanel()
{
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    form.show();
    auto* panel = Find<QWidget>(form, "DDEPnl");
    Tick(Find<QRadioButton>(form, "DDELinkRadio"));
    QVERIFY(panel->isVisible());
    Tick(Find<QRadioButton>(form, "InternalEngineRadio"));
    QVERIFY(!panel->isVisible());
}

void SetupWindowTest::ConnectionTestNamesTheResultAndRemembersTheService()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    form.show();
    Tick(Find<QRadioButton>(form, "DDELinkRadio"));
    auto* combo = Find<QComboBox>(form, "ServiceCombo");
    auto* connect = Find<QPushButton>(form, "ConnectBtn");

    FakeConversation refusing(false);
    form.UseConversation(refusing);
    prompts.ExpectWarning("Connessione fallita");
    QTest::mouseClick(connect, Qt::LeftButton);
    QVERIFY(prompts.VerifyDone());
    // Tried twice, on the service in the combo and the saved options.
    QCOMPARE(refusing.Links.size(), size_t{2});
    QCOMPARE(refusing.Links[1], std::make_pair(std::string("Taveloq"), std::string("alfabeta,y,y")));

    FakeConversation answering(true);
    form.UseConversation(answering);
    combo->setEditText("");
    prompts.ExpectWarning("Connessione fallita");
    QTest::mouseClick(connect, Qt::LeftButton);
    QVERIFY(prompts.VerifyDone());
    QVERIFY(answering.Links.empty());

    combo->setEditText("Ordan");
    prompts.ExpectInformation("Connessione stabilita con successo");
    QTest::mouseClick(connect, Qt::LeftButton);
    QVERIFY(prompts.VerifyDone());
    QCOMPARE(answering.Links.size(), size_t{1});
    QCOMPARE(answering.Links[0].first, std::string("Ordan"));
    QCOMPARE(answering.Closes, 1);
    QCOMPARE(ComboItems(*combo), QStringList{"Ordan"});
    QCOMPARE(combo->currentText(), QString("Ordan"));
}

void SetupWindowTest::TestConnectionIsCalledForOnlyByTheLinkChoice()
{
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    FakeConversation refusing(false);
    form.UseConversation(refusing);
    form.show();

    // Internal engine saved and selected: nothing to test.
    QVERIFY(form.TestConnection(true));
    QVERIFY(form.TestConnection(false));
    // Selected but not saved: only the test of the selection links.
    Find<QRadioButton>(form, "DDELinkRadio")->setChecked(true);
    QVERIFY(form.TestConnection(true));
    QVERIFY(!form.TestConnection(false));
    QCOMPARE(refusing.Links.size(), size_t{2});
    // Saved but no longer selected: only the test of the saved choice links.
    QTest::mouseClick(Find<QPushButton>(form, "OkBtn"), Qt::LeftButton);
    Find<QRadioButton>(form, "InternalEngineRadio")->setChecked(true);
    QVERIFY(form.TestConnection(false));
    QVERIFY(!form.TestConnection(true));
    QCOMPARE(refusing.Links.size(), size_t{4});
}

void SetupWindowTest::RememberServiceKeepsTheSixMostRecent()
{
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    auto* combo = Find<QComboBox>(form, "ServiceCombo");
    for (const char* name : {"uno", "due", "tre", "quattro", "cinque", "sei", "sette"}) {
        combo->setEditText(name);
        ui::RememberService(*combo);
    }
    QCOMPARE(ComboItems(*combo), (QStringList{"sette", "sei", "cinque", "quattro", "tre", "due"}));
    combo->setEditText("cinque");
    ui::RememberService(*combo);
    QCOMPARE(ComboItems(*combo), (QStringList{"cinque", "sette", "sei", "quattro", "tre", "due"}));
    QCOMPARE(combo->currentText(), QString("cinque"));
}

void SetupWindowTest::ChoosingTheEngineProgramFillsTheServiceName()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    form.show();
    Tick(Find<QRadioButton>(form, "DDELinkRadio"));
    auto* combo = Find<QComboBox>(form, "ServiceCombo");
    auto* browse = Find<QToolButton>(form, "ServiceBtn");

    prompts.ExpectOpenFile("/opt/motori/Taveloq.exe");
    QTest::mouseClick(browse, Qt::LeftButton);
    QVERIFY(prompts.VerifyDone());
    QCOMPARE(prompts.Shown().last().file.fileName, QString("Taveloq"));
    // A service without a folder is looked for beside the program.
    QCOMPARE(prompts.Shown().last().file.folder, QCoreApplication::applicationDirPath());
    QCOMPARE(combo->currentText(), QString("/opt/motori/Taveloq"));

    prompts.ExpectOpenFile(QCoreApplication::applicationDirPath() + "/Ordan.pl");
    QTest::mouseClick(browse, Qt::LeftButton);
    QVERIFY(prompts.VerifyDone());
    QCOMPARE(combo->currentText(), QString("Ordan"));
    QCOMPARE(ComboItems(*combo), (QStringList{"Ordan", "/opt/motori/Taveloq"}));

    // Cancelling the dialog changes nothing.
    prompts.ExpectOpenFile("");
    QTest::mouseClick(browse, Qt::LeftButton);
    QVERIFY(prompts.VerifyDone());
    QCOMPARE(combo->currentText(), QString("Ordan"));
    QCOMPARE(combo->count(), 2);
}

void SetupWindowTest::ChoosingASetShowsItsDescriptionAndPreview()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    form.resize(900, 760);
    form.show();
    Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    auto* list = Find<QListWidget>(form, "FileListBox1");
    const QList<QListWidgetItem*> found = list->findItems("Legno 40.txt", Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QCOMPARE(list->findItems("Stampa 60.txt", Qt::MatchExactly).size(), 1);
    QVERIFY(!form.Gfx.Valid);
    list->scrollToItem(found[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());

    QVERIFY(form.Gfx.Valid);
    QCOMPARE(Find<QLineEdit>(form, "DescriptionEdt")->text(),
             QString("Pezzi DejaVu su scacchiera di legno, caselle di 40 pixel"));
    const QString folder = workbench::GfxSetsFolder();
    const QImage board(folder + "Legno 40 scacchiera.bmp");
    const QImage pieces(folder + "Legno 40 pezzi.bmp");
    const QImage texture(folder + "Legno 40 trama.bmp");
    QCOMPARE(form.BoardWidth, board.width());
    QCOMPARE(form.BoardHeight, board.height());

    auto* preview = Find<QLabel>(form, "PreviewImg");
    const QImage shown = preview->grab().toImage();
    QCOMPARE(shown.size(), preview->size());
    QVERIFY2(form.BoardLeft > 0 && form.BoardTop > 0, "the preview should show the whole board");
    QCOMPARE(form.BoardLeft, (shown.width() - board.width()) / 2);
    QCOMPARE(form.BoardTop, (shown.height() - board.height()) / 2);

    // Around the board the texture, tiled from the corner.
    for (const QPoint p : {QPoint(0, 0), QPoint(17, 3), QPoint(form.BoardLeft - 1, 35)})
        QCOMPARE(shown.pixel(p), texture.pixel(p.x() % texture.width(), p.y() % texture.height()));

    // Each square as the board shows it, with its piece of the starting array
    // on top where the piece is not transparent: black on ranks 8 and 7,
    // white on 2 and 1, nothing between.
    const QRgb transparent = qRgb(255, 0, 255);
    const int kindsOfRank8[8] = {0, 1, 2, 3, 4, 2, 1, 0};
    int differences = 0;
    for (int square = 1; square <= 64; ++square) {
        const int column = (square - 1) % 8;
        const int row = (square - 1) / 8;
        int colour = -1;
        int kind = 5;
        if (row <= 1)
            colour = 0;
        else if (row >= 6)
            colour = 1;
        if (row == 0 || row == 7)
            kind = kindsOfRank8[column];
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                QRgb expected = board.pixel(20 + column * 40 + x, 20 + row * 40 + y);
                if (colour >= 0) {
                    const QRgb piece = pieces.pixel(2 + kind * 42 + x, 2 + colour * 42 + y);
                    if (piece != transparent)
                        expected = piece;
                }
                const QRgb got = shown.pixel(form.BoardLeft + 20 + column * 40 + x, form.BoardTop + 20 + row * 40 + y);
                differences += got != expected;
            }
    }
    QCOMPARE(differences, 0);
    // The frame with its coordinates is the board picture's own.
    QCOMPARE(shown.pixel(form.BoardLeft + 5, form.BoardTop + 5), board.pixel(5, 5));
}

void SetupWindowTest::ThePreviewFollowsTheWindowSize()
{
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    form.GfxFolder = workbench::GfxSetsFolder();
    workbench::ReadGfxSetFile((form.GfxFolder + "Stampa 60.txt").toStdString(), form.Gfx);
    form.resize(600, 500);
    form.show();
    Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* preview = Find<QLabel>(form, "PreviewImg");
    QTRY_COMPARE(preview->pixmap().size(), preview->size());

    form.resize(1000, 900);
    QTRY_COMPARE(preview->pixmap().size(), preview->size());
    QCOMPARE(form.BoardLeft, (preview->width() - 528) / 2);
    QCOMPARE(form.BoardTop, (preview->height() - 528) / 2);
    // Without a texture the preview keeps the window's own colour around the board.
    const QImage shown = preview->grab().toImage();
    QCOMPARE(QColor(shown.pixel(1, 1)), preview->palette().color(QPalette::Window));
}

void SetupWindowTest::ALargeSetIsPreviewedWholeAndTheSetInUseMarked()
{
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    workbench::ReadGfxSetFile((form.GfxFolder + "Stampa 60.txt").toStdString(), form.Gfx);
    form.show();
    Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* preview = Find<QLabel>(form, "PreviewImg");
    QVERIFY(preview->height() < 528);

    // The whole chessboard, shrunk with its proportions, inside the preview.
    QTRY_COMPARE(preview->pixmap().size(), preview->size());
    QVERIFY(form.BoardLeft >= 0 && form.BoardTop >= 0);
    QVERIFY(form.BoardLeft + form.BoardWidth <= preview->width());
    QVERIFY(form.BoardTop + form.BoardHeight <= preview->height());
    QVERIFY(std::abs(form.BoardWidth - form.BoardHeight) <= 1);
    QVERIFY(form.BoardHeight >= preview->height() - 2);

    // The entry of the set in use is marked, and chosen.
    auto* list = Find<QListWidget>(form, "FileListBox1");
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* entry = list->item(row);
        QCOMPARE(entry->font().bold(), entry->text() == "Stampa 60.txt");
    }
    QCOMPARE(list->currentItem()->text(), QString("Stampa 60.txt"));
    QCOMPARE(Find<QLineEdit>(form, "DescriptionEdt")->text(), QString::fromStdString(form.Gfx.Description));
}

void SetupWindowTest::ABrokenSetIsReportedAndNotKept()
{
    ui::ScriptedPrompts prompts;
    ui::UsePrompts use(prompts);
    SetCopy set;
    QFile description(set.path + "Legno 40.txt");
    QVERIFY(description.open(QIODevice::ReadOnly));
    const QByteArray text = description.readAll();
    description.close();
    WriteFile(set.path + "Senza separatori.txt", QByteArray(text).replace("VSeparation=0", ""));
    WriteFile(set.path + "Senza pezzi.txt", QByteArray(text).replace("Legno 40 pezzi.bmp", "mancante.bmp"));

    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    form.GfxFolder = set.path;
    form.show();
    auto* list = Find<QListWidget>(form, "FileListBox1");
    QCOMPARE(list->count(), 3);

    QListWidgetItem* goodEntry = list->findItems("Legno 40.txt", Qt::MatchExactly).value(0);
    list->setCurrentItem(goodEntry);
    QVERIFY(form.Gfx.Valid);
    const TGfxSet good = form.Gfx;
    auto* descriptionEdt = Find<QLineEdit>(form, "DescriptionEdt");
    const QString goodDescription = descriptionEdt->text();
    const QImage goodPreview = Find<QLabel>(form, "PreviewImg")->pixmap().toImage();

    // A broken set is never chosen: the set before it stays, with its entry,
    // its description and its preview.
    const struct {
        const char* entry;
        QString error;
    } broken[] = {{"Senza separatori.txt", "Separatori tra le caselle non specificati o fuori range."},
                  {"Senza pezzi.txt", "Cannot open file \"" + set.path + "mancante.bmp\". No such file or directory."}};
    for (const auto& [entry, error] : broken) {
        prompts.ExpectError(error);
        list->setCurrentItem(list->findItems(entry, Qt::MatchExactly).value(0));
        QVERIFY(prompts.VerifyDone());
        QCOMPARE(form.Gfx, good);
        QTRY_COMPARE(list->currentItem(), goodEntry);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem*>({goodEntry}));
        QCOMPARE(descriptionEdt->text(), goodDescription);
        QCOMPARE(Find<QLabel>(form, "PreviewImg")->pixmap().toImage(), goodPreview);
    }

    // At the next showing the set in use is the chosen entry again, and a
    // broken one goes back to it.
    form.hide();
    form.show();
    QListWidgetItem* inUse = list->findItems("Legno 40.txt", Qt::MatchExactly).value(0);
    QCOMPARE(list->currentItem(), inUse);
    prompts.ExpectError(broken[0].error);
    list->setCurrentItem(list->findItems(broken[0].entry, Qt::MatchExactly).value(0));
    QVERIFY(prompts.VerifyDone());
    QCOMPARE(form.Gfx, good);
    QTRY_COMPARE(list->selectedItems(), QList<QListWidgetItem*>({inUse}));

    // With a set in use that no entry describes, a broken one leaves none.
    form.hide();
    form.Gfx.Description = "altrove";
    form.show();
    QCOMPARE(list->currentItem(), nullptr);
    prompts.ExpectError(broken[0].error);
    list->setCurrentItem(list->findItems(broken[0].entry, Qt::MatchExactly).value(0));
    QVERIFY(prompts.VerifyDone());
    QCOMPARE(form.Gfx.Description, std::string("altrove"));
    QTRY_VERIFY(list->selectedItems().isEmpty());
    QCOMPARE(list->currentItem(), nullptr);
}

void SetupWindowTest::ADoubleClickOnASetClosesWithOk()
{
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    form.show();
    Find<QTabWidget>(form, "PageControl1")->setCurrentIndex(1);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Find<QRadioButton>(form, "MinimaxRadio")->setChecked(true);
    auto* list = Find<QListWidget>(form, "FileListBox1");
    QListWidgetItem* item = list->findItems("Stampa 60.txt", Qt::MatchExactly).value(0);
    QVERIFY(item != nullptr);
    // A double click is a click and then the second press.
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!form.isVisible());
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(form.Gfx.Valid);
    QCOMPARE(form.Gfx.SquareWidth, 60);
    // Only the OK button copies the engine page.
    QCOMPARE(engine.Engine().Algorithm, uint8_t{1});
}

void SetupWindowTest::WithoutSavedSettingsNothingIsLoaded()
{
    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    QVERIFY(!form.LoadSettings());
    QCOMPARE(form.Gfx, TGfxSet{});
    QCOMPARE(engine.Engine().ServiceName, std::string("Taveloq"));
    QVERIFY(Find<QRadioButton>(form, "InternalEngineRadio")->isChecked());
}

void SetupWindowTest::SettingsComeBackInTheNextRun()
{
    TGfxSet chosen;
    {
        workbench::TEngineSettingsStore engine;
        TSetupFrm form(engine);
        form.show();
        auto* list = Find<QListWidget>(form, "FileListBox1");
        list->setCurrentItem(list->findItems("Legno 40.txt", Qt::MatchExactly).value(0));
        QVERIFY(form.Gfx.Valid);
        chosen = form.Gfx;
        form.Gfx.CursorFile1 = "mano.cur";
        Find<QRadioButton>(form, "DDELinkRadio")->setChecked(true);
        auto* combo = Find<QComboBox>(form, "ServiceCombo");
        for (const char* name : {"Taveloq", "/opt/i miei motori/Ordan", "Quar\"vex"}) {
            combo->setEditText(name);
            ui::RememberService(*combo);
        }
        combo->setEditText("Ordan");
        QTest::mouseClick(Find<QPushButton>(form, "OkBtn"), Qt::LeftButton);
        form.SaveSettings();
    }

    QSettings raw(FSettings->FileName(), QSettings::IniFormat);
    QCOMPARE(raw.value("1.0/Internal engine").toInt(), 0);
    QCOMPARE(raw.value("1.0/DDE Service").toString(), QString("Ordan"));
    QCOMPARE(raw.value("1.0/DDE Server list").toString(),
             QString("\"Quar\"\"vex\",\"/opt/i miei motori/Ordan\",Taveloq"));
    QCOMPARE(raw.value("1.0/Gfx set/Pieces right border").toInt(), chosen.PiecesTopBorder);
    QCOMPARE(raw.value("1.0/Gfx set/Chessboard right border").toInt(), chosen.ChessboardTopBorder);
    QCOMPARE(raw.value("1.0/Gfx set/Pieces transparent color").toInt(), 0xFF00FF);
    QVERIFY(!raw.contains("1.0/Gfx set/Pieces top border"));
    QCOMPARE(raw.childGroups(), QStringList{"1.0"});
    raw.beginGroup("1.0/Gfx set");
    QCOMPARE(raw.childKeys().size(), 17);
    raw.endGroup();

    workbench::TEngineSettingsStore nextEngine;
    TSetupFrm next(nextEngine);
    QVERIFY(next.LoadSettings());
    QCOMPARE(nextEngine.Engine().EngineMode, enginelink::ExternalEngine);
    QVERIFY(Find<QRadioButton>(next, "DDELinkRadio")->isChecked());
    QVERIFY(!Find<QWidget>(next, "DDEPnl")->isHidden());
    QCOMPARE(nextEngine.Engine().ServiceName, std::string("Ordan"));
    auto* combo = Find<QComboBox>(next, "ServiceCombo");
    QCOMPARE(combo->currentText(), QString("Ordan"));
    QCOMPARE(ComboItems(*combo), (QStringList{"Quar\"vex", "/opt/i miei motori/Ordan", "Taveloq"}));

    // The separations between squares are not kept; everything else is.
    TGfxSet expected = chosen;
    expected.CursorFile1 = "mano.cur";
    expected.ChessboardHSeparation = 0;
    expected.ChessboardVSeparation = 0;
    QCOMPARE(next.Gfx, expected);
}

void SetupWindowTest::AMissingSavedIntegerIsReportedAndTheSetKept()
{
    {
        workbench::TEngineSettingsStore engine;
        TSetupFrm form(engine);
        workbench::ReadGfxSetFile((workbench::GfxSetsFolder() + "Stampa 60.txt").toStdString(), form.Gfx);
        form.SaveSettings();
    }
    QSettings raw(FSettings->FileName(), QSettings::IniFormat);
    raw.remove("1.0/Gfx set/Pieces width");
    raw.sync();

    workbench::TEngineSettingsStore engine;
    TSetupFrm form(engine);
    QCOMPARE(QErrorOf([&] { form.LoadSettings(); }), QString("Impossibile leggere il valore 'Pieces width'"));
    QCOMPARE(form.Gfx, TGfxSet{});

    raw.remove("1.0/Internal engine");
    raw.sync();
    QCOMPARE(QErrorOf([&] { form.LoadSettings(); }), QString("Impossibile leggere il valore 'Internal engine'"));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    GfxPicturesTest pictures;
    SetupWindowTest window;
    return QTest::qExec(&pictures, argc, argv) | QTest::qExec(&window, argc, argv);
}

#include "SetupTest.moc"
