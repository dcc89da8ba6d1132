// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsStore.h"

#include "QtGlue.h"
#include "Settings.h"

namespace workbench {

using ui::Q;

// Forwards each read and write to the wrapped ui::Settings, turning std::string keys, names and
// values into Qt strings with Q on the way in and text results back with toStdString, so callers
// of the base interface handle no Qt type.
bool TProgramSettings::KeyExists(const std::string& key) const
{
    return FSettings.KeyExists(Q(key));
}

bool TProgramSettings::ReadBool(const std::string& key, const std::string& name) const
{
    return FSettings.ReadBool(Q(key), Q(name));
}

std::string TProgramSettings::ReadString(const std::string& key, const std::string& name) const
{
    return FSettings.ReadString(Q(key), Q(name)).toStdString();
}

void TProgramSettings::WriteBool(const std::string& key, const std::string& name, bool value)
{
    FSettings.WriteBool(Q(key), Q(name), value);
}

void TProgramSettings::WriteString(const std::string& key, const std::string& name, const std::string& value)
{
    FSettings.WriteString(Q(key), Q(name), Q(value));
}

}  // namespace workbench
