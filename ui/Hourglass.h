// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hourglass cursor for as long as a computation runs: shown when the
// guard is made, taken away on every way out of its scope, exceptions
// included. Guards nest.

namespace ui {

class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace ui
