// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's settings layer handed to the units without Qt.

#include "SettingsStoreU.h"

namespace ui {
// Adapts a ui::Settings object to the TSettingsStore interface, whose strings are std::string; the
// forward declaration is enough here because the class is held only by reference.
class Settings;
}

namespace workbench {

class TProgramSettings : public TSettingsStore {
public:
    explicit TProgramSettings(ui::Settings& settings) : FSettings(settings) {}

    bool KeyExists(const std::string& key) const override;
    bool ReadBool(const std::string& key, const std::string& name) const override;
    std::string ReadString(const std::string& key, const std::string& name) const override;
    void WriteBool(const std::string& key, const std::string& name, bool value) override;
    void WriteString(const std::string& key, const std::string& name, const std::string& value) override;

private:
    // Borrowed, not owned: the settings object must outlive this adapter.
    ui::Settings& FSettings;
};

}  // namespace workbench
