// SPDX-License-Identifier: GPL-3.0-or-later
#include "RealPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTreeView>

#include "ErrorBox.h"
#include "FileListInItalian.h"

namespace ui {

namespace {

QString AskFileName(const FileRequest& request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(QApplication::activeWindow(), request.caption, request.folder, request.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // Used by Qt's own dialog, where no dialog of the desktop takes its place.
    dialog.setProxyModel(new FileListInItalian(&dialog));
    // Its columns of details are narrower than their Italian titles.
    if (auto* details = dialog.findChild<QTreeView*>("treeView"))
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A name typed without an extension takes that of the filter chosen,
    // where the filter names one: the filter chooses the file's format.
    if (!request.defaultSuffix.isEmpty())
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            const QRegularExpressionMatch suffix = QRegularExpression(R"(\(\*\.(\w+))").match(filter);
            if (suffix.hasMatch())
                dialog.setDefaultSuffix(suffix.captured(1));
        });
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

int ShowBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
            const QString& caption = ProgramTitle())
{
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    return box.exec();
}

}  // namespace

QString RealPrompts::AskOpenFileName(const FileRequest& request)
{
    return AskFileName(request, QFileDialog::AcceptOpen);
}

QString RealPrompts::AskSaveFileName(const FileRequest& request)
{
    return AskFileName(request, QFileDialog::AcceptSave);
}

void RealPrompts::ShowError(const QString& message)
{
    ShowBox(QMessageBox::Critical, ErrorBoxText(message), QMessageBox::Ok);
}

void RealPrompts::ShowCaptionedError(const QString& caption, const QString& text)
{
    ShowBox(QMessageBox::Critical, text, QMessageBox::Ok, caption);
}

void RealPrompts::ShowInformation(const QString& message)
{
    ShowBox(QMessageBox::Information, message, QMessageBox::Ok);
}

void RealPrompts::ShowWarning(const QString& message)
{
    ShowBox(QMessageBox::Warning, message, QMessageBox::Ok);
}

bool RealPrompts::AskYesNo(const QString& question)
{
    return ShowBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

SaveChoice RealPrompts::AskSaveChanges(const QString& question)
{
    switch (ShowBox(QMessageBox::Question, question, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    default:
        return SaveChoice::Cancel;
    }
}

int RealPrompts::RunDialog(QDialog& dialog)
{
    return dialog.exec();
}

}  // namespace ui
