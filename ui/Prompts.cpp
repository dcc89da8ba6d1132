// SPDX-License-Identifier: GPL-3.0-or-later
#include "Prompts.h"

#include <QtGlobal>
#include <exception>

namespace ui {

namespace {

Prompts*& Installed()
{
    static Prompts* prompts = nullptr;
    return prompts;
}

}  // namespace

Prompts& CurrentPrompts()
{
    if (Installed() == nullptr)
        qFatal("ui::CurrentPrompts: no prompts installed (RealPrompts in the program, ScriptedPrompts in tests)");
    return *Installed();
}

UsePrompts::UsePrompts(Prompts& prompts) : FPrevious(Installed())
{
    Installed() = &prompts;
}

UsePrompts::~UsePrompts()
{
    Installed() = FPrevious;
}

bool ReportErrors(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        CurrentPrompts().ShowError(QString::fromStdString(e.what()));
    }
    return false;
}

}  // namespace ui
