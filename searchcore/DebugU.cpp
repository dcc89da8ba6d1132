// SPDX-License-Identifier: GPL-3.0-or-later
#include "DebugU.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "Error.h"

namespace searchcore {

namespace {

std::function<void()>& PendingMessagesHook()
{
    static std::function<void()> hook;
    return hook;
}

[[noreturn]] void ThrowFileError(const std::string& fileName)
{
    throw Error(fileName + ": " + std::strerror(errno));
}

}  // namespace

void SetPendingMessagesHook(std::function<void()> hook)
{
    PendingMessagesHook() = std::move(hook);
}

std::string FormatTrace(const std::string& fmt, TraceArgs args)
{
    std::string line;
    line.reserve(fmt.size() + 32);
    auto arg = args.begin();
    for (size_t i = 0; i < fmt.size(); ++i) {
        const bool placeholder = fmt[i] == '%' && i + 1 < fmt.size() && (fmt[i + 1] == 'd' || fmt[i + 1] == 's');
        if (!placeholder) {
            line += fmt[i];
            continue;
        }
        if (arg == args.end())
            throw Error("Format '" + fmt + "' invalid or incompatible with argument");
        if (fmt[i + 1] == 'd' && std::holds_alternative<int32_t>(*arg))
            line += std::to_string(std::get<int32_t>(*arg));
        else if (fmt[i + 1] == 's' && std::holds_alternative<std::string>(*arg))
            line += std::get<std::string>(*arg);
        else
            throw Error("Format '" + fmt + "' invalid or incompatible with argument");
        ++arg;
        ++i;
    }
    return line;
}

TDebug::TDebug(uint8_t level, TStrings& strings) : FStrings(&strings), FToStrings(true)
{
    SetLevel(level);
}

TDebug::TDebug(uint8_t level, const std::string& fileName) : FFileName(fileName), FToFile(true)
{
    SetLevel(level);
}

void TDebug::SetLevel(uint8_t level)
{
    FLevel = level;
}

bool TDebug::LevelEnabled(uint8_t messageLevel) const
{
    return (FLevel == 1 && messageLevel == 0) || (FLevel == 2 && messageLevel <= 1);
}

void TDebug::Open()
{
    if (FLevel == 0)
        return;
    if (FToFile) {
        if (FFile.is_open())
            FFile.close();
        errno = 0;
        FFile.open(FFileName, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!FFile)
            ThrowFileError(FFileName);
    }
    if (FToStrings)
        FStrings->Clear();
}

void TDebug::Write(uint8_t level, const std::string& fmt, TraceArgs args)
{
    if (!LevelEnabled(level))
        return;
    const std::string line = FormatTrace(fmt, args);
    if (FToFile) {
        FFile << line << "\r\n";
        if (!FFile)
            ThrowFileError(FFileName);
    }
    if (FToStrings) {
        FStrings->Add(line);
        if (PendingMessagesHook())
            PendingMessagesHook()();
    }
}

void TDebug::Close()
{
    if (FLevel != 0 && FToFile && FFile.is_open()) {
        FFile.close();
        if (FFile.fail())
            ThrowFileError(FFileName);
    }
}

std::unique_ptr<TDebug> MakeTrace(uint8_t level, TStrings* lines)
{
    if (lines)
        return std::make_unique<TDebug>(level, *lines);
    return std::make_unique<TDebug>(level, "debug.txt");
}

}  // namespace searchcore
