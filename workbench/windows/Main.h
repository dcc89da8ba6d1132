// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The workbench's main window: the chessboard with a tray of pieces above
// (Black's) and below (White's), where the user sets up a position by
// dragging pieces, above them the problem's number, author and stipulation,
// and on the right the solution.

#include <QCursor>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BoardHistoryU.h"
#include "BoardViewU.h"
#include "GfxPictures.h"
#include "GfxSetU.h"
#include "ProblemDocumentU.h"
#include "SquareEditU.h"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPainter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace enginelink {
class TServer;
}

namespace workbench {

class TBevelPanel;
class TClasseDati;
class TImage;
class TRightsPnl;
class TWorkbenchForms;
struct TRegisteredWindow;

class TMainFrm : public QMainWindow {
    Q_OBJECT

public:
    // The other windows of the program are reached through forms, which
    // creates this window first.
    explicit TMainFrm(TWorkbenchForms& forms);
    ~TMainFrm() override;

    QToolBar* MainToolbar;
    QGroupBox* ZoomRadio;
    // The rights of the position shown: side to move, castling, en passant.
    TRightsPnl* RightsPnl;
    QPushButton* FindSolutionBtn;
    QLabel* SolutionLbl;
    QToolButton* NoMoveBtn;
    QToolButton* Move1Btn;
    QToolButton* Move2Btn;
    QToolButton* Move3Btn;
    QListWidget* SolDetailsList;
    // Where the window has no room for the whole column of the black tray,
    // the board and the white tray, it scrolls in BoardScroll.
    QScrollArea* BoardScroll;
    TImage* BlackPiecesImg;
    TImage* WhitePiecesImg;
    TImage* ChessBoardImg;

    // The current graphics set; nothing is loaded, drawn or dragged while it
    // is not valid. Its pictures are looked up in GfxFolder.
    TGfxSet Gfx;
    QString GfxFolder;
    // The scale the board and the trays are drawn at, kept in the settings,
    // and Gfx at that scale: every drawing and every mouse point of the
    // board view goes by ViewGfx.
    TZoom Zoom = TZoom::Normal;
    TGfxSet ViewGfx;
    // The piece pictures, the chessboard and the texture of ViewGfx.
    TGfxPictures Pictures;
    // Where the chessboard picture lies in ChessBoardImg, and its size.
    TBoardPlace Board;

    // The image the drag in progress began in, or none.
    TImage* DragSource = nullptr;

    // Loads the pictures of Gfx and sets the size limits they call for. When
    // a picture cannot be loaded, Gfx goes back to the set drawn before and
    // the error is raised.
    void LoadGraphics();
    // Sizes the window for the chessboard and the trays to show whole, as
    // far as the work area of the screen allows, and keeps its frame on
    // the work area: larger for a larger set or zoom, smaller again for a
    // smaller one. The window's smallest size never exceeds the work area
    // either, so the column scrolls rather than being cut. Called when the
    // window first shows and after every change of set or zoom.
    void ShowWholeBoard();
    // The problem shown: its position, number, author, solution and file.
    // Other windows change it through the functions below, which keep the
    // window showing it.
    const TProblemDocument& Problem() const { return FProblem; }
    // A change of the position that undo can take back: the solution and
    // the analysis shown are forgotten. A change that fails part way keeps
    // what it did before failing.
    void ChangeBoard(const std::function<void(TBoard&)>& change);
    // The board shows a position of the problem's play (a line of the
    // analysis) without the problem being changed, and the problem again;
    // undo never sees the position shown. lastMove: the move that led
    // there, outlined on the board.
    void ShowPosition(const TBoard& position, const std::optional<TMoveSquares>& lastMove = std::nullopt);
    void HidePosition();
    // The board file commands: the problem shown becomes a new one of its
    // own, is read from a file (false, with nothing changed, when it cannot
    // be opened), or is written to one (false when the user, asked about
    // characters the file cannot hold, chose not to save).
    void NewProblem();
    bool OpenProblem(const std::string& fileName);
    bool SaveProblem(const std::string& fileName);
    // A problem handed over by a collection takes the board's place, as the
    // collection holds it: nothing to save.
    void TakeProblem(const TBoard& position, const std::string& number, const std::string& author,
                     const TStipulation& stipulation, const std::vector<TTwin>& twins = {});
    // What the problem asks, as StipulationEdit sets it: a change undo can
    // take back.
    void ChangeStipulation(const TStipulation& stipulation);

    // Draws the trays and the board from the board document, the squares
    // of the move shown outlined.
    void DrawBoard();
    // The move whose position the board shows: the step of the solution,
    // or the last move of a line of the analysis; none for the problem's
    // own position or one edited.
    std::optional<TMoveSquares> ShownMove() const { return FShownMove; }
    // Which way round the board is seen, kept in the settings: flipped,
    // Black's side is at the bottom, and drawing, coordinates, dragging and
    // the squares under the mouse all follow.
    bool Flipped() const { return Board.Flipped; }
    void SetFlipped(bool flipped);
    // The menu of the board's square under a point of ChessBoardImg: the
    // twelve pieces and "vuota" for a square, then the copy and paste of
    // the position. Shown at the point, without waiting.
    void ShowSquareMenu(QPoint point);
    QMenu* SquareMenu = nullptr;
    // A piece put on square 1..64, or the square emptied: a change undo
    // takes back, refused with the reason when the set cannot give it.
    void SetSquarePiece(uint8_t square, const std::optional<TSquarePiece>& piece);
    // The step of the solution before or after the one shown (direction -1
    // or 1) that can be pressed; false when there is none.
    bool StepSideways(int direction);
    void DrawPiece(uint8_t colour, int slot);
    // Square 1..64 under a point of ChessBoardImg, or 0.
    uint8_t SquareAt(int x, int y) const;
    // The off-board slot of colour under a point of that colour's tray
    // image, or NoSlot.
    int TraySlotAt(uint8_t colour, int x, int y) const;
    // How far right of the tray images' left edge their places begin: the
    // row is centred in a window wider than it.
    int TrayPlacesLeft() const;
    // The window's hot keys; true for a key it used. The modifiers must
    // match exactly.
    bool HandleHotKey(int key, Qt::KeyboardModifiers modifiers);
    // Draws board and trays at another scale, remembers it in the settings
    // and fits the window to the board as after a change of set.
    void ZoomRadioClick(TZoom zoom);
    // Forgets the solution shown; every change of the board calls it.
    void ClearSolution();
    // Puts the commands, and those of the windows registered, into the
    // menu and the toolbar.
    void BindActions(const TClasseDati& commands, const std::vector<TRegisteredWindow>& windows);
    // The listener hears of every change of the problem, once the window
    // shows it.
    void ListenToProblem(TProblemListener listener) { FProblem.Listen(std::move(listener)); }

    // The mark of changes not saved in the title, and undo and redo enabled
    // as the history has them; called after every change of the board, the
    // number or the author, and after every save.
    void ShowChangeState();
    // Before anything replaces or drops a board with changes: asks
    // "Salvare le modifiche?" and saves when asked to. True when the board
    // may go (saved, or its changes given up); false on "Annulla" or a save
    // that did not happen.
    bool MayDropBoard();
    // Undo and redo of the board's changes; a solution shown is forgotten.
    void UndoBoardChange();
    void RedoBoardChange();

    // Shows an answer string: the answer dialog, the key move, the details
    // list, and the key move played on the board.
    void ShowAnswer(const std::string& answer);

    // The engine's answers come to the workbench's own service on the topic
    // "OrdanTopic". The service is registered at start-up; false, with the
    // reason on stderr, when another program holds the name, and then no
    // external engine can answer this window.
    bool RegisterOwnService(const std::string& service);
    // Set while an answer to the board sent is awaited from an external
    // engine.
    bool Waiting() const { return FWaiting; }

    // Event handlers.
    void FormShow();
    void FormResize();
    bool FormKeyDown(const QKeyEvent& key);
    void TrackStartDrag(TImage* image, QPoint point);
    bool ChessBoardImgDragOver(QPoint point) const;
    void ChessBoardImgDragDrop(QPoint point);
    bool DiscardPiecesDragOver(TImage* tray) const;
    void DiscardPiecesDragDrop(TImage* tray);
    // True for a key press the edit must not see.
    bool NumEdtKeyPress(const QKeyEvent& key);
    // Every change of NumEdt's text.
    void NumEdtChange();
    // The text of StipulationEdit, once typed: read as a stipulation, or
    // refused with the reason and put back.
    void StipulationEditDone();
    bool NextCtrlKeyPress(const QKeyEvent& key);
    void NoMoveBtnClick();
    void Move1BtnClick();
    void Move2BtnClick();
    void Move3BtnClick();
    void SolDetailsListClick();
    void SolDetailsListDblClick();
    void SolDetailsListKeyPress(const QKeyEvent& key);
    void SolDetailsListDrawItem(QPainter& painter, int index, const QRect& rect, bool selected);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks the engine chosen in the settings about the position, before the
    // key move when a solution is shown, and shows its answer.
    void FindSolutionBtnClick();
    // True when Answer holds an answer to show.
    bool FindSolution();
    // An answer executed on "OrdanTopic": taken when a solve waits for it,
    // ignored otherwise; accepted either way.
    bool OrdanTopicExecuteMacro(const std::string& command);

    QWidget* MakeHeaderPnl();
    QWidget* MakeRightPnl();
    QWidget* MakeMainPanel();
    TImage* MakeImage(TBevelPanel* panel, const char* name);
    // Brings the window's layout up to date with sizes just set.
    void ApplyLayoutRequests();
    // With no settings saved at all, the first graphics set shipped with
    // the program is chosen and saved, so that the board shows at once.
    void ChooseShippedGfxSet();
    // The zoom saved in the settings; 1:1 when none is.
    void LoadZoom();
    // The side the board is seen from, as saved; White's when none is.
    void LoadFlip();
    // The picture of an image sized to it and filled with the texture.
    void PrepareImage(TImage& image);
    TDragImage DragImageKind(const TImage* image) const;
    TDrag CurrentDrag() const;
    // The image shown under a point of the screen, if any; a part of it
    // scrolled out of view is under no point.
    TImage* ImageAt(QPoint globalPoint) const;
    void DragMove(QPoint globalPoint);
    void DragEnd(QPoint globalPoint);
    void EndDrag();
    // The pointers that carry the piece, from its picture at the zoom.
    void MakeCarryCursors(const TPieceRef& piece);
    // Marks the place the piece would go to at that point, or none.
    void MarkDropPlace(TImage* target, QPoint globalPoint);
    void BoardEdited();
    // A stepping button pressed: the board shows that step of the solution.
    void StepTo(TStep step);
    // The solution label and the stepping buttons as the solution has them.
    void ShowSolutionState();
    // The details list without signals: choosing a line there by program
    // plays nothing.
    void FillDetailsList();
    void ClearDetailsList();

    TWorkbenchForms& FForms;
    bool FShown = false;
    // Set while the window was last fitted to the screen before the window
    // manager framed it, with no room counted for the frame.
    bool FFittedUnframed = false;
    // The set whose pictures are loaded: what Gfx returns to when the
    // pictures of another cannot be loaded.
    TGfxSet FLoadedGfx;
    QCursor FWindowCursor;
    // The piece being dragged, drawn as the pointer, its own place empty
    // while it moves: whole over a place that takes it, faded elsewhere.
    std::optional<TPieceRef> FDragPiece;
    QCursor FCarryCursor;
    QCursor FRefusedCursor;
    // The place the piece would go to if dropped now, marked on its image:
    // a free square, or the piece's own tray place; no image for none.
    TImage* FDropImage = nullptr;
    TPoint FDropCorner;
    TPoint FDropSize;
    // NumEdt's text before the change being made.
    QString FNumText;

    QMenuBar* MainMenu1;
    QWidget* RightPnl;
    QWidget* HeaderPnl;
    QLineEdit* NumEdt;
    QLineEdit* AuthorEdt;
    QLineEdit* StipulationEdit;
    // The stipulation's Italian name, beside its field.
    QLabel* StipulationNameLbl;
    // The zoom's choices, in the order of TZoom.
    std::array<QRadioButton*, ZoomCount> ZoomRadios{};
    QGroupBox* SolDetailsBox;
    // The column of the black tray, the board and the white tray, always at
    // its full size.
    QWidget* MainPanel;
    TBevelPanel* BlackPiecesPnl;
    TBevelPanel* WhitePiecesPnl;
    TBevelPanel* ChessboardPnl;
    QStatusBar* StatusBar1;
    // Where the drag in progress began: in the board image, or in a tray
    // counted from its first place.
    int DragStartX = 0;
    int DragStartY = 0;

    // The problem, and its board's changes for undo and redo.
    TProblemDocument FProblem;
    TBoardHistory FHistory;
    // The number, the author and the stipulation as their fields show
    // them, the board and the solution display as the problem has them.
    void ShowProblem();
    void ShowStipulation();
    // What the history keeps of the problem as it stands.
    TEditedProblem Edited() const { return {FProblem.SolutionBoard(), FProblem.Stipulation()}; }
    // An undone or redone change: the problem as the history kept it.
    void TakeEdited(const TEditedProblem& problem);
    // The own service once registered; its name, for the error of a solve
    // that could not be answered.
    enginelink::TServer* OrdanTopic = nullptr;
    std::string FOwnService;
    bool FWaiting = false;
    // The last answer string, as it came.
    std::string Answer;
    // The move that led to the position shown, while it is one of the
    // solution or of a line; worked out once it is shown.
    std::optional<TMoveSquares> FShownMove;
    // The move of the solution's step just shown.
    void FindShownStepMove();
};

}  // namespace workbench
