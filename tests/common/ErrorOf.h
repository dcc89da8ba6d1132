// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The message of the error an action raises, for tests that compare it.

#include <functional>
#include <string>

namespace testcommon {

// The message of the searchcore::Error the action raises, or "no error" when
// it raises none. Any other exception passes through.
std::string ErrorOf(const std::function<void()>& action);

}  // namespace testcommon
