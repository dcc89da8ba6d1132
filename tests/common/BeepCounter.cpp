// SPDX-License-Identifier: GPL-3.0-or-later
#include "BeepCounter.h"

#include <utility>

#include "BeepU.h"

namespace testcommon {

BeepCounter::BeepCounter() : FPrevious(searchcore::SetBeepHook([this] { ++FCount; })) {}

BeepCounter::~BeepCounter()
{
    searchcore::SetBeepHook(std::move(FPrevious));
}

}  // namespace testcommon
