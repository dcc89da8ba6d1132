// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorOf.h"

#include "Error.h"

namespace testcommon {

std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const searchcore::Error& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace testcommon
