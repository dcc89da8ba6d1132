// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The trace of a search, kept or dropped line by line according to its trace
// level, written either to a text file or to a list of strings.

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "AlfaBetaU.h"
#include "StringsU.h"

namespace searchcore {

// Called after every line added to a list trace, so that a window showing
// the list can repaint while a long search runs. Empty by default.
void SetPendingMessagesHook(std::function<void()> hook);

// Fills "%d" and "%s" from args in order.
std::string FormatTrace(const std::string& fmt, TraceArgs args);

class TDebug : public TAbstractDebug {
public:
    TDebug(uint8_t level, TStrings& strings);
    TDebug(uint8_t level, const std::string& fileName);

    void SetLevel(uint8_t level);
    bool LevelEnabled(uint8_t messageLevel) const override;

    void Open() override;
    void Write(uint8_t level, const std::string& fmt, TraceArgs args) override;
    void Close() override;

private:
    std::string FFileName;
    std::ofstream FFile;
    bool FToFile = false;
    TStrings* FStrings = nullptr;
    bool FToStrings = false;
    uint8_t FLevel = 0;
};

// The trace of one engine request: into lines when the caller shows them,
// else into the file "debug.txt" in the current folder.
std::unique_ptr<TDebug> MakeTrace(uint8_t level, TStrings* lines);

}  // namespace searchcore
