// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineServiceU.h"

#include <algorithm>

namespace searchcore {

void RememberService(std::vector<std::string>& names, const std::string& name, size_t maxCount)
{
    const auto listed = std::find(names.begin(), names.end(), name);
    if (listed == names.end())
        names.insert(names.begin(), name);
    else
        std::rotate(names.begin(), listed, listed + 1);
    if (names.size() > maxCount)
        names.resize(maxCount);
}

std::string ServiceNameFromProgramFile(const std::string& filePath, const std::string& programFolder)
{
    const size_t slash = filePath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : filePath.substr(0, slash + 1);
    std::string name = filePath.substr(folder.size());
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return folder == programFolder ? name : folder + name;
}

}  // namespace searchcore
