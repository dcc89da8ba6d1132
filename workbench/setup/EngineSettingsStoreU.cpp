// SPDX-License-Identifier: GPL-3.0-or-later
#include "EngineSettingsStoreU.h"

#include "SettingsStoreU.h"

namespace workbench {

namespace {

const std::string MainKey = "1.0";

}  // namespace

bool TEngineSettingsStore::Load(const TSettingsStore& store)
{
    // A missing key means nothing was ever saved, so the settings already held stay as they are.
    if (!store.KeyExists(MainKey))
        return false;
    // Every value is read before anything changes.
    const bool internalEngine = store.ReadBool(MainKey, "Internal engine");
    const std::string serviceName = store.ReadString(MainKey, "DDE Service");
    std::vector<std::string> services = ParseCommaText(store.ReadString(MainKey, "DDE Server list"));
    FEngine.EngineMode = internalEngine ? enginelink::InternalEngine : enginelink::ExternalEngine;
    // Only the mode and the service name are replaced; Algorithm, AskTime and AskDetails keep
    // their present values, since they are not stored.
    FEngine.ServiceName = serviceName;
    FServices = std::move(services);
    return true;
}

void TEngineSettingsStore::Save(TSettingsStore& store) const
{
    store.WriteBool(MainKey, "Internal engine", FEngine.EngineMode == enginelink::InternalEngine);
    store.WriteString(MainKey, "DDE Service", FEngine.ServiceName);
    // The list goes out as one string, quoted where needed, so that a name with a blank or comma
    // comes back whole through ParseCommaText in Load.
    store.WriteString(MainKey, "DDE Server list", CommaText(FServices));
}

}  // namespace workbench
