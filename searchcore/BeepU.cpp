// SPDX-License-Identifier: GPL-3.0-or-later
#include "BeepU.h"

#include <utility>

namespace searchcore {

namespace {

std::function<void()>& BeepHook()
{
    static std::function<void()> hook;
    return hook;
}

}  // namespace

void Beep()
{
    if (BeepHook())
        BeepHook()();
}

std::function<void()> SetBeepHook(std::function<void()> hook)
{
    return std::exchange(BeepHook(), std::move(hook));
}

}  // namespace searchcore
