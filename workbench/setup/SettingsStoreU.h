// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings kept between runs, as the units without Qt see them: keys
// that are paths of groups ("1.0", "1.0/Gfx set") holding named values. The
// program hands them the store over its settings layer, a test one of its
// own. A Boolean value missing or of the wrong type raises; a missing
// string reads as empty.

#include <string>

namespace workbench {

class TSettingsStore {
public:
    virtual ~TSettingsStore() = default;

    virtual bool KeyExists(const std::string& key) const = 0;
    virtual bool ReadBool(const std::string& key, const std::string& name) const = 0;
    virtual std::string ReadString(const std::string& key, const std::string& name) const = 0;
    virtual void WriteBool(const std::string& key, const std::string& name, bool value) = 0;
    virtual void WriteString(const std::string& key, const std::string& name, const std::string& value) = 0;
};

}  // namespace workbench
