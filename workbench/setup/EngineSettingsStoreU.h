// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine settings of the workbench, owned by no window: which engine
// answers, the external engine's service and the options of the request,
// with the list of services the settings offer. The settings dialog edits
// them; the solve commands read them; they are kept between runs in the
// key "1.0" as "Internal engine", "DDE Service" and "DDE Server list". The
// options of the request live for one run.

#include <string>
#include <vector>

#include "EngineOptionsU.h"

namespace workbench {

class TSettingsStore;

class TEngineSettingsStore {
public:
    const TEngineSettings& Engine() const { return FEngine; }
    void SetEngine(const TEngineSettings& engine) { FEngine = engine; }
    // The services offered for the external engine, in their order.
    const std::vector<std::string>& Services() const { return FServices; }
    void SetServices(const std::vector<std::string>& services) { FServices = services; }

    // The request the options make ("alfabeta,y,y").
    std::string Request() const { return BuildRequest(FEngine); }

    // Reads what was saved; false, with nothing changed, when nothing ever
    // was. A value missing or of the wrong type raises, again with nothing
    // changed.
    bool Load(const TSettingsStore& store);
    void Save(TSettingsStore& store) const;

private:
    TEngineSettings FEngine;
    std::vector<std::string> FServices;
};

}  // namespace workbench
