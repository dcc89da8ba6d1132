// SPDX-License-Identifier: GPL-3.0-or-later
#include "WorkbenchTestWindows.h"

#include <QAction>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

#include "Game.h"
#include "Main.h"
#include "ModuloDati.h"

namespace workbench_test {

QString PdfTool(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return "<" + tool + " missing: install poppler-utils>";
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return "<" + tool + " failed: " + process.readAllStandardError() + ">";
    return QString::fromUtf8(process.readAllStandardOutput());
}

void SetUpBoard(workbench::TBoard& position, const std::string& board)
{
    size_t start = 0;
    while (start < board.size()) {
        const size_t end = std::min(board.find(',', start), board.size());
        const std::string piece = board.substr(start, end - start);
        chess::TPieceKind kind = chess::Pawn;
        uint8_t colour = 0;
        QVERIFY(workbench::LetterToKind(piece[0], kind, colour));
        int slot = 0;
        while (slot < workbench::SlotCount &&
               (position.BoardSquares[colour][slot] != 0 || position.BoardKinds[colour][slot] != kind))
            ++slot;
        QVERIFY2(slot < workbench::SlotCount, piece.c_str());
        position.BoardSquares[colour][slot] = workbench::XYToSquare(piece[1] - '0', piece[2] - '0');
        start = end + 1;
    }
}

void PlaceBoard(workbench::TMainFrm& main, const std::string& board)
{
    workbench::TBoard position;
    SetUpBoard(position, board);
    position.Rights = workbench::RightsOfPlacement(position);
    main.ChangeBoard([&position](workbench::TBoard& shown) { shown = position; });
}

std::string ShownBoard(const workbench::TMainFrm& main)
{
    return main.Problem().Board().BoardToString();
}

void Drag(QWidget* from, QPoint start, QWidget* to, QPoint end)
{
    const QPoint endInSource = from->mapFromGlobal(to->mapToGlobal(end));
    QTest::mousePress(from, Qt::LeftButton, {}, start);
    QTest::mouseMove(from, (start + endInSource) / 2);
    QTest::mouseMove(from, endInSource);
    QTest::mouseRelease(from, Qt::LeftButton, {}, endInSource);
}

WorkbenchTestWindows::WorkbenchTestWindows()
{
    workbench::InitApplication();
}

WorkbenchTestWindows::~WorkbenchTestWindows()
{
    // The windows go before the prompts, which then check that every prompt
    // expected was shown.
    forms.reset();
}

void WorkbenchTestWindows::Create()
{
    forms = std::make_unique<workbench::TWorkbenchForms>();
}

void WorkbenchTestWindows::ShowMain()
{
    Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Main()));
    QVERIFY(Main().Gfx.Valid);
}

void WorkbenchTestWindows::Start()
{
    Create();
    ShowMain();
}

QAction* WorkbenchTestWindows::Command(const char* name)
{
    return Data().findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

}  // namespace workbench_test
