// SPDX-License-Identifier: GPL-3.0-or-later
#include "ServiceCombo.h"

#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QAbstractItemView>
#include <QApplication>
#include <iostream>

#include "EngineServiceU.h"
#include "HintU.h"
#include "Hourglass.h"
#include "Prompts.h"

namespace ui {

namespace {

// The completion list takes the click that closes it, outside it: the
// click on OK or on another field would be lost. The list is closed and
// the click goes on to the control under it.
class TPassClickOutside : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        auto* list = static_cast<QWidget*>(watched);
        const auto& press = static_cast<const QMouseEvent&>(*event);
        if (list->rect().contains(press.position().toPoint()))
            return false;
        list->hide();
        const QPointF global = press.globalPosition();
        if (QPointer<QWidget> target = QApplication::widgetAt(global.toPoint())) {
            const QPointF local = target->mapFromGlobal(global);
            QMouseEvent down(QEvent::MouseButtonPress, local, global, press.button(), press.buttons(),
                             press.modifiers());
            QCoreApplication::sendEvent(target, &down);
            // The release stays with the list, which had the mouse.
            QMouseEvent up(QEvent::MouseButtonRelease, local, global, press.button(),
                           press.buttons() & ~press.button(), press.modifiers());
            if (target)
                QCoreApplication::sendEvent(target, &up);
        }
        return true;
    }
};

}  // namespace

void SetUpServiceField(QComboBox& combo)
{
    combo.setEditable(true);
    combo.setInsertPolicy(QComboBox::NoInsert);
    combo.setMaxVisibleItems(RememberedServices);
    // Completion offers the remembered services without writing them into
    // the field: a name that is the start of another ("Morrenquil" of
    // "Morrenquil-prolog") stays what was typed, letter case included.
    combo.completer()->setCompletionMode(QCompleter::PopupCompletion);
    combo.completer()->setCaseSensitivity(Qt::CaseSensitive);
    // Seen before the completer's own filter, installed with the list.
    QWidget* list = combo.completer()->popup();
    list->installEventFilter(new TPassClickOutside(list));
    SetHint(combo, "Applicazione che fornisce il servizio|Nome del file senza estensione (se non c'è il percorso "
                   "viene cercata nella cartella dell'eseguibile)");
}

std::vector<std::string> ServiceList(const QComboBox& combo)
{
    std::vector<std::string> services;
    for (int i = 0; i < combo.count(); ++i)
        services.push_back(combo.itemText(i).toStdString());
    return services;
}

void SetServiceList(QComboBox& combo, const std::vector<std::string>& services)
{
    // clear() empties the edit field too, and the first item added becomes the current text, so
    // the typed text is put back last.
    const QString text = combo.currentText();
    combo.clear();
    for (const std::string& service : services)
        combo.addItem(QString::fromStdString(service));
    combo.setEditText(text);
}

void RememberService(QComboBox& combo)
{
    std::vector<std::string> services = ServiceList(combo);
    searchcore::RememberService(services, combo.currentText().toStdString(),
                                static_cast<size_t>(combo.maxVisibleItems()));
    SetServiceList(combo, services);
}

QString ServiceNameOfProgram(const QString& programFile, const QString& ownFolder)
{
    // Both paths go in with forward slashes and the folder with one at its end, so "/opt/giochi"
    // and "/opt/giochi/" give the same name.
    QString folder = QDir::fromNativeSeparators(ownFolder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const std::string service = searchcore::ServiceNameFromProgramFile(
        QDir::fromNativeSeparators(programFile).toStdString(), folder.toStdString());
    // The service is also the command that starts the engine: its folder is
    // written the way the system writes folders.
    return QDir::toNativeSeparators(QString::fromStdString(service));
}

void ChooseEngineProgram(QComboBox& combo)
{
    const QString ownFolder = QCoreApplication::applicationDirPath();
    FileRequest request;
    request.caption = "Programma del motore";
    request.filter = "Tutti i file (*)";
    const QString typed = combo.currentText();
    if (!typed.isEmpty()) {
        // A relative name resolves against the program's folder, a full path stands:
        // "motori/prolog" under "/opt/giochi" gives the folder "/opt/giochi/motori" and the file
        // name "prolog".
        const QFileInfo start(QDir(ownFolder), typed);
        request.folder = start.absolutePath();
        request.fileName = start.fileName();
    }
    const QString picked = CurrentPrompts().AskOpenFileName(request);
    if (picked.isEmpty())
        return;
    combo.setEditText(ServiceNameOfProgram(picked, ownFolder));
    RememberService(combo);
}

void TestServiceConnection(QComboBox& combo, const std::function<bool()>& openLink,
                           const std::function<void()>& closeLink, const std::function<std::string()>& whyNotOpen,
                           const std::function<std::string()>& whyUnusable)
{
    bool connected = false;
    std::string why;
    if (!combo.currentText().isEmpty()) {
        // Opening a link may start the engine program and wait for it.
        const Hourglass hourglass;
        connected = openLink();
        if (!connected && whyNotOpen)
            why = whyNotOpen();
    }
    if (!connected) {
        const std::string failure = why.empty() ? "Connessione fallita" : "Connessione fallita: " + why;
        std::cerr << failure << '\n';
        CurrentPrompts().ShowWarning(QString::fromStdString(failure));
        return;
    }
    const std::string unusable = whyUnusable ? whyUnusable() : std::string();
    if (!unusable.empty()) {
        closeLink();
        CurrentPrompts().ShowError(QString::fromStdString(unusable));
        return;
    }
    CurrentPrompts().ShowInformation("Connessione stabilita con successo");
    RememberService(combo);
    closeLink();
}

}  // namespace ui
