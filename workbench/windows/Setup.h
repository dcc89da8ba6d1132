// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings window: the engine options and the link to an external
// engine on the first page, the choice of a graphics set with its preview on
// the second. It edits the engine settings, which it is handed, keeps the
// graphics set being chosen, and stores both between runs.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

#include "DdeClientConvU.h"
#include "EngineSettingsStoreU.h"
#include "Game.h"
#include "GfxPictures.h"
#include "GfxSetU.h"
#include "ProgramStartU.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class Settings;
class TEngineChoice;
}  // namespace ui

namespace workbench {

class TSetupFrm : public QDialog {
    Q_OBJECT

public:
    // The window edits engine, which outlives it.
    explicit TSetupFrm(TEngineSettingsStore& engine, QWidget* parent = nullptr);
    ~TSetupFrm() override;

    // Page 0 "Motore del gioco", page 1 "Set grafico".
    QTabWidget* PageControl1;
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

    TGfxSet Gfx;
    // The folder the list of sets shows and the pictures come from: the
    // program's "Graphics sets" folder.
    QString GfxFolder;

    // The conversation the connection test opens and the solve command
    // reuses: the window's own over the engine link, unless another was put
    // in its place.
    enginelink::TEngineConversation& DdeClientConv1() { return *FConversation; }
    void UseConversation(enginelink::TEngineConversation& conversation) { FConversation = &conversation; }
    // What the connection test reports as the error that leaves a link that
    // opened unusable; empty when there is none.
    void SetLinkCheck(std::function<std::string()> whyUnusable);

    // Reads the saved engine settings and graphics set; false, with nothing
    // changed, when none were ever saved. A value missing or of the wrong
    // type raises, again with nothing changed.
    bool LoadSettings();
    // Stores the engine settings, with the services the field offers, and
    // the graphics set.
    void SaveSettings();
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
    void OkBtnClick();

    // The preview shows each piece of the set with these kinds: those of
    // the board, where a promoted pawn has another.
    void SetPreviewKinds(const TSlotTable& kinds) { FPreviewKinds = kinds; }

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
    // Paints one piece of the set onto FPreview.
    void DrawPreviewPiece(int colour, int slot);

    // The engine page's controls.
    QWidget* EngineSheet;
    QGroupBox* OpzioniBox;
    QRadioButton* MinimaxRadio;
    QRadioButton* AlfaBetaRadio;
    QCheckBox* TimeChk;
    QCheckBox* DetailsChk;
    ui::TEngineChoice* LinkBox;

    // The engine settings: the controls show them at every showing and only
    // OK copies the controls back.
    TEngineSettingsStore& FEngine;
    // The preview's picture, shown by PreviewImg.
    QImage FPreview;
    // The kind of each piece of the set the preview shows.
    TSlotTable FPreviewKinds = StandardKinds();
    enginelink::TDdeClientConv FOwnConversation;
    enginelink::TEngineConversation* FConversation;
    // The entry of the list that Gfx was read from, or -1 when it came from
    // elsewhere (the settings, the main window).
    int FGfxRow = -1;
};

}  // namespace workbench
