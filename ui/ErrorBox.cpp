// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorBox.h"

#include <QGuiApplication>

namespace ui {

namespace {

QString& ProgramTitleSetting()
{
    static QString title;
    return title;
}

}  // namespace

QString ProgramTitle()
{
    if (!ProgramTitleSetting().isEmpty())
        return ProgramTitleSetting();
    return QGuiApplication::applicationDisplayName();
}

void SetProgramTitle(const QString& title)
{
    ProgramTitleSetting() = title;
}

QString ErrorBoxText(const QString& message)
{
    if (message.isEmpty())
        return message;
    const QChar last = message.back();
    if (last.isLetter() || last.isDigit())
        return message + QLatin1Char('.');
    return message;
}

}  // namespace ui
