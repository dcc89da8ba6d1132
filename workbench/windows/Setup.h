#pragma once

// The settings window: the engine options and the link to an external
// engine on the first page, the choice of a graphics set with its preview on
// the second. It keeps the saved engine settings and the graphics set being
// chosen, and stores both between runs.

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "EngineConversationU.h"
#include "GfxPictures.h"
#include "GfxSetU.h"
#include "ProgramStartU.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace ui {
class Settings;
}

namespace workbench {

class TSetupFrm : public QDialog {
    Q_OBJECT

public:
    explicit TSetupFrm(QWidget* parent = nullptr);
    ~TSetupFrm() override;

    // Page 0 "Motore del gioco", page 1 "Set grafico".
    QTabWidget* PageControl1;
    QWidget* EngineSheet;
    QGroupBox* OpzioniBox;
    QRadioButton* MinimaxRadio;
    QRadioButton* AlfaBetaRadio;
    QCheckBox* TimeChk;
    QCheckBox* DetailsChk;
    QGroupBox* LinkBox;
    QRadioButton* InternalEngineRadio;
    QRadioButton* DDELinkRadio;
    QWidget* DDEPnl;
    QLabel* ServiceLbl;
    QComboBox* ServiceCombo;
    QToolButton* ServiceBtn;
    QPushButton* ConnectBtn;
    QWidget* GfxSheet;
    QListWidget* FileListBox1;
    QLabel* DescriptionLbl;
    QLineEdit* DescriptionEdt;
    QGroupBox* PreviewBox;
    QLabel* PreviewImg;
    QPushButton* OkBtn;
    QPushButton* CancelBtn;

    // The pictures of the set being chosen, and where the preview put the
    // chessboard picture.
    TGfxPictures Pictures;
    int32_t BoardLeft = 0;
    int32_t BoardTop = 0;
    int32_t BoardWidth = 0;
    int32_t BoardHeight = 0;

    // The saved engine settings: the controls show them at every showing and
    // only OK copies the controls back.
    uint8_t EngineMode = 0;  // 0 internal engine, 1 external engine
    std::string ServiceName = "Taveloq";
    uint8_t Algorithm = 1;  // 0 minimax, 1 alpha-beta
    bool AskTime = true;
    bool AskDetails = true;
    TGfxSet Gfx;
    // The folder the list of sets shows and the pictures come from: the
    // program's "Graphics sets" folder.
    QString GfxFolder;

    // The conversation the connection test opens and the solve command
    // reuses: the window's own over the engine link, unless another was put
    // in its place.
    TEngineConversation* DdeClientConv1;

    // Reads the saved settings and graphics set; false, with nothing
    // changed, when none were ever saved. A value missing or of the wrong
    // type raises, again with nothing changed.
    bool LoadSettings();
    void SaveSettings();
    std::string BuildRequest() const;
    // Opens a conversation with the engine when one is called for: by the
    // saved choice with useStored, by the radio buttons without it. Both
    // attempts together keep within the limit.
    bool TestConnection(bool useStored,
                        const enginelink::TWaitLimit& limit = enginelink::TWaitLimit::Within(enginelink::StartTimeoutMs));
    void ReadGfxSetFile(const QString& fileName);
    void LoadGraphics();
    void DrawPreview();
    void ReadGfxSet(const ui::Settings& settings);
    void WriteGfxSet(ui::Settings& settings);

    void FormShow();
    void FormResize();
    void FileListBox1Change();
    void FileListBox1DblClick();
    void ConnectBtnClick();
    void InternalEngineRadioClick();
    void DDELinkRadioClick();
    void ServiceBtnClick();
    void OkBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeEngineSheet();
    QWidget* MakeGfxSheet();
    // Marks and selects the list's entry that describes the set in use.
    void MarkSetInUse();
    // Shrinks FPreview, drawn at the chessboard's own size, to fit the room
    // with its proportions, and the board's place with it.
    void ShrinkPreview(QSize room);
    // Selects the entry of the chosen set again, or none.
    void ShowChosenEntry();
    // Paints one piece of the board document onto FPreview.
    void DrawPreviewPiece(int colour, int slot);

    // The preview's picture, shown by PreviewImg.
    QImage FPreview;
    std::unique_ptr<TEngineConversation> FOwnConversation;
    // The entry of the list that Gfx was read from, or -1 when it came from
    // elsewhere (the settings, the main window).
    int FGfxRow = -1;
};

}  // namespace workbench
