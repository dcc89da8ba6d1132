// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "Game.h"
#include "GfxPictures.h"
#include "ImageU.h"
#include "Main.h"
#include "PositionU.h"
#include "Setup.h"
#include "ShowSolU.h"
#include "SolutionU.h"
#include "Utils.h"
#include "WidgetTexts.h"
#include "WorkbenchTestWindows.h"

using namespace workbench;
using testcommon::ListLines;
using workbench_test::Find;
using workbench_test::PlaceBoard;
using workbench_test::ShownBoard;
using workbench_test::WorkbenchTestWindows;

namespace {

// The board every answer of the table is shown on: Black's king h8; White's
// pawn e7, rooks a1 and h1, bishop a2, king e1.
const char* const TableBoard = "r88,P57,T11,A12,R51,T81";

// White: Qb8, Kd3; Black: Ka3. Kc3, and Ka2 Qb2# or Ka4 Qb4#.
const char* const KingWalk = "r13,D28,R43";
// White: Ka3, Pd7; Black: Ka1. d8=Q, Kb1, Qd1#.
const char* const Promotion = "r11,P47,R13";
// D. J. Shire, The Problemist Supplement 1997: Kh2 and a mate after each of
// Black's many defences. Not in the document's slot order.
const char* const Shire = "p67,r34,p33,t43,a12,c22,A66,T25,P14,C63,D32,R72";

// Black's legal moves, in the order the rules generate them.
std::vector<std::string> BlackMoves(const std::string& board)
{
    // "nero" puts Black on the move, so a board taken right after White's key yields the defences.
    chess::TPosition position;
    position.SetFromString("nero", board);
    std::vector<std::string> moves;
    auto move = position.NewMove();
    move->First(position);
    // Two things end the walk: First leaving no valid move, which gives an empty vector, and Next
    // returning false after the last one. The strings keep the order of generation, because
    // solvingShowsTheKeyAndOneLinePerDefence compares them with the list line by line.
    while (move->IsValid()) {
        moves.push_back(move->ToString());
        if (!move->Next(position))
            break;
    }
    return moves;
}

}  // namespace

// QtTest runs all slots on one object, with init before and cleanup after each test function and
// each data row of showAnswer. The windows are therefore new every time, while the FDialog members
// and the hourglass flag keep their values until another answer dialog overwrites them.
class SolveTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // QtTest pairs this with showAnswer by the _data suffix; renaming one without the other leaves
    // showAnswer without rows.
    void showAnswer_data();
    void showAnswer();
    void aVerdictAfterASolutionClearsItAndLeavesTheBoard();

    void solvingShowsTheKeyAndOneLinePerDefence();
    void steppingButtonsAndListShowEachPosition();
    void aPromotedKeyShowsThePawnAgainBeforeIt();
    void solvingWhileSteppedSolvesThePositionBeforeTheKey();
    void anEmptyBoardIsAVerdict();
    void theExternalEngineCannotBeReached();
    void savingWhileSolvedStoresTheProblem();

    void detailsListIsDrawnInAlternatingColours();
    void steppingButtonsShowPicturesOnly();

private:
    void Start() { FWindows->Start(); }
    TMainFrm& Main() { return FWindows->Main(); }
    // Expects the answer dialog, notes its text and whether the hourglass
    // was still showing, and closes it with OK.
    void ExpectAnswerDialog();
    // Clicks the solve button and expects the answer dialog.
    void Solve();
    void ClickStep(const char* button);
    // The drawn square shows the piece of colour and kind, or the
    // chessboard alone.
    void VerifySquareShows(const char* square, int colour, int kind);
    // Passes colour -1, which VerifySquareShows takes as no piece.
    void VerifySquareEmpty(const char* square);
    // Expects the button of step down to be the only one pressed. The string enabled has one
    // character each for Move1Btn, Move2Btn and Move3Btn: "100" means that only the key move can
    // be shown, "111" that reply and mate can be too.
    void VerifyButtons(TStep down, const QString& enabled);

    // Set from init to cleanup; references got from Main() must not outlive the test that took
    // them.
    std::unique_ptr<WorkbenchTestWindows> FWindows;
    QString FDialogText;
    // Gathers layout faults of the last answer dialog and is empty when there are none. Only
    // showAnswer compares it.
    QString FDialogCut;
    // Written while the dialog is up and read by Solve afterwards.
    bool FHourglassDuringDialog = false;
};

void SolveTest::init()
{
    // Builds the windows without starting them, so that a test can still choose when to call
    // Start.
    FWindows = std::make_unique<WorkbenchTestWindows>();
}

void SolveTest::cleanup()
{
    // Destroys the old windows here. Left to the assignment in init, the new set would be built
    // while the old one still existed.
    FWindows.reset();
}

void SolveTest::ExpectAnswerDialog()
{
    // If no dialog comes up, a later comparison fails with this readable text instead of matching
    // what an earlier dialog left behind.
    FDialogText = "<no answer dialog>";
    // The handler only stores what it sees and leaves the checks to the tests: it returns a value,
    // and QVERIFY by default ends in a bare return, which such a lambda cannot contain.
    FWindows->prompts.ExpectDialog("ShowSolFrm", [this](QDialog& dialog) {
        FDialogText = Find<QLabel>(dialog, "AnswerLbl")->text();
        FDialogCut = testcommon::CutText(*Find<QLabel>(dialog, "AnswerLbl"));
        // The button lies under the text, inside the dialog.
        const QRect button = Find<QPushButton>(dialog, "ExitBtn")->geometry();
        // geometry() is relative to the parent widget, so comparing the two needs label and button
        // to lie directly in the same parent, and the rect() test needs that parent to be the
        // dialog.
        if (button.top() < Find<QLabel>(dialog, "AnswerLbl")->geometry().bottom() || !dialog.rect().contains(button))
            FDialogCut += " ExitBtn covers the answer or leaves the dialog";
        FHourglassDuringDialog = QApplication::overrideCursor() != nullptr;
        QTest::mouseClick(Find<QPushButton>(dialog, "ExitBtn"), Qt::LeftButton);
        // The click on ExitBtn has already set the result, so the handler needs no exec().
        return dialog.result();
    });
}

void SolveTest::Solve()
{
    // The expectation has to stand before the click, because the dialog comes up while the click
    // is being handled.
    ExpectAnswerDialog();
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    // Checked before the hourglass flag, which only means something once the handler has run. A
    // failing QVERIFY leaves just this helper: the test is marked as failed, but its caller
    // carries on with the next line.
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(!FHourglassDuringDialog);
    // Override cursors are stacked, so null means that every one set during the solving was also
    // restored.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void SolveTest::ClickStep(const char* button)
{
    QTest::mouseClick(Find<QToolButton>(Main(), button), Qt::LeftButton);
}

void SolveTest::VerifySquareShows(const char* square, int colour, int kind)
{
    // Turns "c3" into file 3 and rank 3: the letter counts from 'a' as 1, the digit is the rank.
    const int number = XYToSquare(square[0] - 'a' + 1, square[1] - '0');
    TGfxPictures pictures;
    LoadGfxPictures(Main().Gfx, Main().GfxFolder, pictures);
    const TGfxSet& gfx = Main().Gfx;
    // The square number counts from 1, eight to a row from the top left of the picture. Number 10,
    // for example, gives column (10 - 1) % 8 = 1 and row (10 - 1) / 8 = 1, both counted from 0.
    // Steps are whole squares, but the cut-out has the size of a piece picture.
    const QRect inPicture(gfx.ChessboardLeftBorder + (number - 1) % 8 * gfx.SquareWidth,
                          gfx.ChessboardTopBorder + (number - 1) / 8 * gfx.SquareHeight, gfx.PieceWidth,
                          gfx.PieceHeight);
    // The empty square comes first and the piece is painted over it, so the square's own shade
    // shows through wherever the piece picture is transparent. Both sides are brought to RGB32,
    // since QImage's comparison also fails on differing formats.
    QImage expected = pictures.ChessboardBitmap.copy(inPicture).convertToFormat(QImage::Format_RGB32);
    if (colour >= 0) {
        QPainter painter(&expected);
        // The piece pictures stand in groups of six kinds per colour, hence colour * 6 + kind.
        painter.drawImage(0, 0, pictures.PieceBitmaps[colour * 6 + kind]);
    }
    // The chessboard picture stands in the middle of the board image.
    const TImage* board = Main().ChessBoardImg;
    const QPoint corner = QPoint((board->width() - pictures.ChessboardBitmap.width()) / 2,
                                 (board->height() - pictures.ChessboardBitmap.height()) / 2) +
                          inPicture.topLeft();
    // The outline of the move shown runs along the square's edge: the
    // piece is compared within it.
    const int outline = 4;
    // Relative to the square, not the board, so the same rectangle cuts the expected picture and
    // the square already cut from the board image.
    const QRect inside = QRect(QPoint(0, 0), inPicture.size()).adjusted(outline, outline, -outline, -outline);
    const QImage shown =
        board->Picture.convertToFormat(QImage::Format_RGB32).copy(QRect(corner, inPicture.size())).copy(inside);
    QVERIFY2(shown == expected.copy(inside), square);
}

void SolveTest::VerifySquareEmpty(const char* square)
{
    VerifySquareShows(square, -1, 0);
}

void SolveTest::VerifyButtons(TStep down, const QString& enabled)
{
    // The order matters: a button's index is compared with the number of the TStep value, so
    // NoMove has to be 0 and the mate 3.
    const QToolButton* buttons[] = {Main().NoMoveBtn, Main().Move1Btn, Main().Move2Btn, Main().Move3Btn};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(buttons[i]->isChecked(), i == static_cast<int>(down));
        // NoMoveBtn has no character in the string, hence i - 1 and the skipped index 0. It is
        // expected to be enabled in every state, which the last line checks.
        if (i > 0)
            QCOMPARE(buttons[i]->isEnabled(), enabled[i - 1] == QLatin1Char('1'));
    }
    QVERIFY(Main().NoMoveBtn->isEnabled());
}

void SolveTest::showAnswer_data()
{
    // The columns are an answer as the engine would send it, then what dialog, label, list, board
    // and buttons must make of it. QFETCH finds them by name and type, so both must agree with
    // showAnswer.
    QTest::addColumn<bool>("askTime");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("down");
    QTest::addColumn<QString>("enabled");

    const QString unchanged = TableBoard;
    const int key = static_cast<int>(TStep::KeyMove);
    const int none = static_cast<int>(TStep::NoMove);
    // Squares are file and rank digits, so A1234 is the bishop from a2 to c4 and turns A12 into
    // A34 on the board. With the time asked for, 1200 is read as milliseconds and not as a move.
    // The label keeps nine characters, its leading blank being the place of the promotion's "!".
    QTest::newRow("time, no details") << true << "ok,A1234,1200" << "Mossa:  A a2-c4 \nTempo: 1200 millisecondi"
                                      << " A a2-c4 " << QStringList() << "r88,P57,T11,A34,R51,T81" << key << "100";
    // After the key the fields are taken in pairs, Black's reply and White's mate: R8887 with
    // A3458 makes one line. Bishop c4-e8 is no legal move, so this row tests how the answer is
    // read, not the rules of chess.
    QTest::newRow("details, no time") << false << "ok,A1234,R8887,A3458" << "Mossa:  A a2-c4 " << " A a2-c4 "
                                      << QStringList{" R h8-h7 , A c4-e8 #"} << "r88,P57,T11,A34,R51,T81" << key
                                      << "111";
    // The time is taken out first, then R8887 and A3458 form a pair. R8878 has no partner and
    // gives no line.
    QTest::newRow("time, details, odd field")
        << true << "ok,A1234,75,R8887,A3458,R8878" << "Mossa:  A a2-c4 \nTempo: 75 millisecondi" << " A a2-c4 "
        << QStringList{" R h8-h7 , A c4-e8 #"} << "r88,P57,T11,A34,R51,T81" << key << "111";
    // The same answer as in the first row, but with no time asked 1200 is a detail without a
    // partner: no line and no Tempo text.
    QTest::newRow("no time asked, a lone field") << false << "ok,A1234,1200" << "Mossa:  A a2-c4 " << " A a2-c4 "
                                                 << QStringList() << "r88,P57,T11,A34,R51,T81" << key << "100";
    // One field moves two pieces, the king from e1 to g1 and the rook from h1 to f1. The text is
    // padded with blanks to the nine characters of any other move.
    QTest::newRow("castling") << false << "ok,o-o" << "Mossa:  o-o     " << " o-o     " << QStringList()
                              << "r88,P57,T11,A12,R71,T61" << key << "100";
    // The "!" marks the promotion: the pawn leaves e7 and D58 stands in its slot of the board
    // string. The capture in the mate puts an x where a quiet move has its closing blank.
    QTest::newRow("promotion") << false << "ok,!D5758,R8887,D5887x87" << "Mossa: !D e7-e8 " << "!D e7-e8 "
                               << QStringList{" R h8-h7 , D e8-h7x#"} << "r88,D58,T11,A12,R51,T81" << key << "111";
    // "ok" without a usable key still opens the dialog with the error text, but the board stays as
    // it was and no step can be shown. No Tempo line appears, although the time was asked for.
    QTest::newRow("nil key") << true << "ok,nil" << "Mossa: errore nella mossa" << "errore nella mossa"
                             << QStringList() << unchanged << none << "000";
    QTest::newRow("no key") << true << "ok" << "Mossa: errore nella mossa" << "errore nella mossa" << QStringList()
                            << unchanged << none << "000";
    // c9 is off the board, which spoils the key; the well-formed pair after it is then dropped as
    // well.
    QTest::newRow("malformed key") << false << "ok,A1239,R8887,A3458" << "Mossa: errore nella mossa"
                                   << "errore nella mossa" << QStringList() << unchanged << none << "000";
    // An answer not starting with "ok" is a verdict. A move after its comma is shown in brackets
    // in the dialog only and is not played on the board.
    QTest::newRow("mate in one") << true << "il bianco matta in 1 mossa,A1234"
                                 << "Errore: il bianco matta in 1 mossa ( A a2-c4 )" << "" << QStringList()
                                 << unchanged << none << "000";
    // Each text serves as row name, as answer and as the end of the expected dialog text, so a
    // verdict has to pass through unaltered.
    for (const char* verdict : {"il bianco non matta in 2 mosse", "il nero matta", "scacco matto per il nero", "patta",
                                "posizione non legale (i re ci sono?)", "scacchiera vuota",
                                "il bianco mangia il re nero"}) {
        QTest::newRow(verdict) << true << verdict << QString("Errore: ") + verdict << "" << QStringList() << unchanged
                               << none << "000";
    }
}

void SolveTest::showAnswer()
{
    QFETCH(bool, askTime);
    QFETCH(QString, answer);
    QFETCH(QString, dialog);
    QFETCH(QString, label);
    QFETCH(QStringList, lines);
    QFETCH(QString, board);
    QFETCH(int, down);
    QFETCH(QString, enabled);

    Start();
    PlaceBoard(Main(), TableBoard);
    Main().DrawBoard();
    // A local copy is changed, so nothing takes effect until SetEngine hands it back.
    TEngineSettings engine = FWindows->EngineSettings().Engine();
    engine.AskTime = askTime;
    FWindows->EngineSettings().SetEngine(engine);
    ExpectAnswerDialog();
    // Calls the display directly, without an engine, so the answer is exactly the row's text.
    Main().ShowAnswer(answer.toStdString());
    QVERIFY(FWindows->prompts.VerifyDone());

    QCOMPARE(FDialogText, dialog);
    QCOMPARE(FDialogCut, QString());
    QCOMPARE(Main().SolutionLbl->text(), label);
    QCOMPARE(testcommon::CutText(*Main().SolutionLbl), QString());
    QCOMPARE(ListLines(*Main().SolDetailsList), lines);
    QCOMPARE(QString::fromStdString(ShownBoard(Main())), board);
    VerifyButtons(static_cast<TStep>(down), enabled);
    // The first line is selected as soon as there is one, which gives the reply and mate buttons a
    // line to show; an empty list has row -1.
    QCOMPARE(Main().SolDetailsList->currentRow(), lines.isEmpty() ? -1 : 0);
}

void SolveTest::aVerdictAfterASolutionClearsItAndLeavesTheBoard()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    TEngineSettings engine = FWindows->EngineSettings().Engine();
    // No time follows the key in the answer below, so its first detail must not be taken for one.
    engine.AskTime = false;
    FWindows->EngineSettings().SetEngine(engine);
    ExpectAnswerDialog();
    Main().ShowAnswer("ok,R4333,R1314,D2824,R1312,D2822");
    // Row 1 is the pair R1312, D2822. Step 3 plays all three moves on r13,D28,R43: Kc3 gives R33,
    // Ka2 gives r12 and Qb2 gives D22.
    Main().SolDetailsList->setCurrentRow(1);
    ClickStep("Move3Btn");
    QCOMPARE(ShownBoard(Main()), std::string("r12,D22,R33"));

    ExpectAnswerDialog();
    Main().ShowAnswer("il bianco non matta in 2 mosse");
    QCOMPARE(FDialogText, QString("Errore: il bianco non matta in 2 mosse"));
    QCOMPARE(Main().SolutionLbl->text(), QString());
    QCOMPARE(Main().SolDetailsList->count(), 0);
    VerifyButtons(TStep::NoMove, "000");
    // A verdict handed straight to ShowAnswer does not step the board back. The return to the
    // position before the key belongs to the solve button, as
    // solvingWhileSteppedSolvesThePositionBeforeTheKey shows.
    QCOMPARE(ShownBoard(Main()), std::string("r12,D22,R33"));
    // The stepped position is now the edited one: nothing takes it back.
    ClickStep("NoMoveBtn");
    QCOMPARE(ShownBoard(Main()), std::string("r12,D22,R33"));
}

void SolveTest::solvingShowsTheKeyAndOneLinePerDefence()
{
    Start();
    PlaceBoard(Main(), Shire);
    Main().DrawBoard();
    // Read back from the window instead of using Shire, because the window's string has its own
    // slot order. Replacing R72 by R82 in place plays the king's move g2-h2 and keeps that order.
    std::string afterKey = ShownBoard(Main());
    afterKey.replace(afterKey.find("R72"), 3, "R82");
    Solve();

    // Only the ends of the text are compared, since the milliseconds differ from run to run.
    QVERIFY2(FDialogText.startsWith("Mossa:  R g2-h2 \nTempo: "), qPrintable(FDialogText));
    QVERIFY2(FDialogText.endsWith(" millisecondi"), qPrintable(FDialogText));
    QCOMPARE(Main().SolutionLbl->text(), QString(" R g2-h2 "));
    QCOMPARE(ShownBoard(Main()), afterKey);
    VerifySquareShows("h2", chess::White, chess::King);
    VerifySquareEmpty("g2");

    // One line per Black defence, in the order the rules generate them.
    const std::vector<std::string> defences = BlackMoves(afterKey);
    // Keeps the loop below from passing on a nearly empty list of moves.
    QVERIFY(defences.size() > 5);
    const QStringList lines = ListLines(*Main().SolDetailsList);
    QCOMPARE(lines.size(), static_cast<qsizetype>(defences.size()));
    for (size_t i = 0; i < defences.size(); ++i) {
        // The first ten characters are the nine of Black's move and the comma. The mate after it
        // is only checked for its closing "#".
        QCOMPARE(lines[i].left(10), QString::fromStdString(MoveDisplayText(defences[i]) + ","));
        QVERIFY(lines[i].endsWith("#"));
    }
    QCOMPARE(Main().SolDetailsList->currentRow(), 0);
    VerifyButtons(TStep::KeyMove, "111");
}

void SolveTest::steppingButtonsAndListShowEachPosition()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    Main().DrawBoard();
    Solve();
    QCOMPARE(ListLines(*Main().SolDetailsList), QStringList({" R a3-a4 , D b8-b4 #", " R a3-a2 , D b8-b2 #"}));
    // After solving, the key is already on the board: R43 has become R33.
    QCOMPARE(ShownBoard(Main()), std::string("r13,D28,R33"));

    ClickStep("NoMoveBtn");
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
    VerifySquareShows("d3", chess::White, chess::King);
    VerifySquareEmpty("c3");
    VerifyButtons(TStep::NoMove, "111");

    // No line has been chosen yet, so the reply is that of the first one: a3-a4 turns r13 into
    // r14, while the queen still stands on b8.
    ClickStep("Move2Btn");
    QCOMPARE(ShownBoard(Main()), std::string("r14,D28,R33"));
    VerifySquareShows("a4", chess::Black, chess::King);
    VerifySquareEmpty("a3");

    ClickStep("Move3Btn");
    QCOMPARE(ShownBoard(Main()), std::string("r14,D24,R33"));
    VerifySquareShows("b4", chess::White, chess::Queen);
    VerifyButtons(TStep::WhiteMate, "111");

    // Another line while the mate is shown: that line's mate.
    const QListWidget* list = Main().SolDetailsList;
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(ShownBoard(Main()), std::string("r12,D22,R33"));

    // While the reply is shown: that line's reply.
    ClickStep("Move2Btn");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(ShownBoard(Main()), std::string("r14,D28,R33"));

    ClickStep("Move1Btn");
    QCOMPARE(ShownBoard(Main()), std::string("r13,D28,R33"));
    // With the key move shown another line changes nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(ShownBoard(Main()), std::string("r13,D28,R33"));
    VerifyButtons(TStep::KeyMove, "111");

    // A double click, or Enter, shows the chosen line's mate.
    const QPoint firstLine = list->visualItemRect(list->item(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, firstLine);
    // The key move is still shown, so the single click before only selects the line; the change to
    // r14,D24,R33 comes from the double click.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, firstLine);
    QCOMPARE(ShownBoard(Main()), std::string("r14,D24,R33"));
    VerifyButtons(TStep::WhiteMate, "111");
    // Leaves the mate first, so that Enter has to bring it back by itself, now for the other line.
    ClickStep("NoMoveBtn");
    Main().SolDetailsList->setCurrentRow(1);
    QTest::keyClick(Main().SolDetailsList, Qt::Key_Return);
    QCOMPARE(ShownBoard(Main()), std::string("r12,D22,R33"));
    VerifyButtons(TStep::WhiteMate, "111");
    VerifySquareShows("b2", chess::White, chess::Queen);
    // Covers the whole test: none of the clicks and keys above may beep.
    QCOMPARE(FWindows->beeps.Count(), 0);
}

void SolveTest::aPromotedKeyShowsThePawnAgainBeforeIt()
{
    Start();
    PlaceBoard(Main(), Promotion);
    Main().DrawBoard();
    Solve();
    QVERIFY2(FDialogText.startsWith("Mossa: !D d7-d8 \n"), qPrintable(FDialogText));
    QCOMPARE(Main().SolutionLbl->text(), QString("!D d7-d8 "));
    // A single line, because the white king on a3 guards a2 and b2 and leaves Black only b1.
    QCOMPARE(ListLines(*Main().SolDetailsList), QStringList({" R a1-b1 , D d8-d1 #"}));
    VerifySquareShows("d8", chess::White, chess::Queen);

    ClickStep("NoMoveBtn");
    // Going back has to undo the change of piece as well: d7 must hold P47 again, not a queen.
    QCOMPARE(ShownBoard(Main()), std::string(Promotion));
    VerifySquareShows("d7", chess::White, chess::Pawn);
    VerifySquareEmpty("d8");

    ClickStep("Move3Btn");
    // The new queen keeps the pawn's slot, so D41 stands second in the string, where P47 was.
    QCOMPARE(ShownBoard(Main()), std::string("r21,D41,R13"));
    VerifySquareShows("d1", chess::White, chess::Queen);
}

void SolveTest::solvingWhileSteppedSolvesThePositionBeforeTheKey()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    Solve();
    // The board now shows a position in which Black is already mated; solving that one could not
    // give the key again.
    ClickStep("Move3Btn");
    QCOMPARE(ShownBoard(Main()), std::string("r14,D24,R33"));

    Solve();
    // The same key and the same board as after the first solving prove that the search started
    // from KingWalk.
    QCOMPARE(Main().SolutionLbl->text(), QString(" R d3-c3 "));
    QCOMPARE(ShownBoard(Main()), std::string("r13,D28,R33"));
    ClickStep("NoMoveBtn");
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
}

void SolveTest::anEmptyBoardIsAVerdict()
{
    // No board is placed after Start, so the solver gets an empty one and its verdict comes
    // through the real button.
    Start();
    Solve();
    QCOMPARE(FDialogText, QString("Errore: scacchiera vuota"));
    QCOMPARE(Main().SolutionLbl->text(), QString());
    VerifyButtons(TStep::NoMove, "000");
    QCOMPARE(ShownBoard(Main()), std::string());
}

void SolveTest::theExternalEngineCannotBeReached()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    Solve();
    // Steps away from the start, so that the board shown after the failure tells whether it was
    // taken back.
    ClickStep("Move2Btn");
    // A service that is not there and names no program to start.
    TEngineSettings engine = FWindows->EngineSettings().Engine();
    engine.EngineMode = enginelink::ExternalEngine;
    engine.ServiceName = "Nessunmotore";
    FWindows->EngineSettings().SetEngine(engine);

    // The waiting dialog is on screen while the workbench connects.
    FWindows->prompts.ExpectDialog("ShowSolFrm", [](QDialog& dialog) { return dialog.exec(); });
    FWindows->prompts.ExpectError("Connessione al server fallita.");
    QTest::mouseClick(Main().FindSolutionBtn, Qt::LeftButton);
    QVERIFY(FWindows->prompts.VerifyDone());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    // A failed connection must not leave the window waiting for an answer, or the steps below
    // could not work.
    QVERIFY(!Main().Waiting());
    // The solved position is shown, and the solution stays for stepping.
    QCOMPARE(ShownBoard(Main()), std::string(KingWalk));
    VerifyButtons(TStep::NoMove, "111");
    ClickStep("Move1Btn");
    QCOMPARE(ShownBoard(Main()), std::string("r13,D28,R33"));
}

void SolveTest::savingWhileSolvedStoresTheProblem()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    Solve();
    // The folder and the saved file are deleted when this goes out of scope, so loading has to
    // happen within the test.
    QTemporaryDir folder;
    const QString file = folder.filePath("re.kvb");
    // Supplies the file name in advance, as the save prompt comes up while the action is
    // triggered.
    FWindows->prompts.ExpectSaveFile(file);
    Find<QAction>(Main(), "SaveAct")->trigger();
    QVERIFY(FWindows->prompts.VerifyDone());

    TBoard saved;
    std::string number;
    std::string author;
    QVERIFY(saved.LoadBoardFile(file.toStdString(), number, author));
    // The key is on the board while saving, so the shown position is r13,D28,R33; the file must
    // hold the problem before it.
    QCOMPARE(saved.BoardToString(), std::string(KingWalk));
}

void SolveTest::detailsListIsDrawnInAlternatingColours()
{
    Start();
    PlaceBoard(Main(), KingWalk);
    Solve();
    QListWidget* list = Main().SolDetailsList;
    // Both rows must be 20 high; the colour samples below at y = 10 rely on it to hit the middle
    // of a row.
    QCOMPARE(list->visualItemRect(list->item(0)).height(), 20);
    QCOMPARE(list->visualItemRect(list->item(1)).height(), 20);
    // Of fixed pitch, so that the moves of the lines stand in columns.
    const QFontMetrics metrics(list->font());
    // A narrow and a wide letter with the same advance show that the pitch is fixed.
    QCOMPARE(metrics.horizontalAdvance("i"), metrics.horizontalAdvance("W"));
    QCOMPARE(list->font().pixelSize(), 11);

    // Counts pixels darker than grey 96. The green fill has a grey of about 206 and white 255, so
    // only text is counted.
    const auto darkPixels = [](const QImage& row) {
        int dark = 0;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x)
                dark += qGray(row.pixel(x, y)) < 96 ? 1 : 0;
        return dark;
    };
    const auto rowImage = [list](int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        return list->viewport()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The fill shows at the row's right end, past the text.
    const QImage first = rowImage(0);
    const QImage second = rowImage(1);
    // Row 0 is the selected one after solving and is still white here, so the selection does not
    // change the fill.
    QCOMPARE(QColor(first.pixel(first.width() - 4, 10)), QColor(Qt::white));
    QCOMPARE(QColor(second.pixel(second.width() - 4, 10)), QColor(192, 220, 192));

    // The selected line is bold: the same text in more ink.
    list->setCurrentRow(1);
    // Both counts are taken from row 1, once selected and once not. Comparing two different rows
    // would mix in their different texts.
    const int selectedInk = darkPixels(rowImage(1));
    list->setCurrentRow(0);
    const int plainInk = darkPixels(rowImage(1));
    QVERIFY2(selectedInk > plainInk, qPrintable(QString("%1 %2").arg(selectedInk).arg(plainInk)));
    // Row 1 has lost the selection by now and must still have its green fill.
    QCOMPARE(QColor(rowImage(1).pixel(rowImage(1).width() - 4, 10)), QColor(192, 220, 192));
}

void SolveTest::steppingButtonsShowPicturesOnly()
{
    Start();
    for (const char* name : {"NoMoveBtn", "Move1Btn", "Move2Btn", "Move3Btn"}) {
        const QToolButton* button = Find<QToolButton>(Main(), name);
        QVERIFY2(!button->icon().isNull(), name);
        // Text may be set as long as the style hides it; what matters is that only the picture is
        // visible.
        QVERIFY2(button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly, name);
        QCOMPARE(button->size(), QSize(23, 22));
    }
}

// Creates the QApplication that the widgets need and runs the slots. The moc include after it is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SolveTest)
#include "SolveTest.moc"
