// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>

#include "EngineSettingsStoreU.h"
#include "SettingsStoreU.h"

namespace {

using workbench::TEngineSettings;
using workbench::TEngineSettingsStore;

// Settings in memory, with the settings layer's rule that a missing
// Boolean cannot be read.
class TMemorySettings : public workbench::TSettingsStore {
public:
    // Values is ordered by key and name together, and the name is unknown here, so the pairs are
    // scanned. A key exists as soon as one value has been written under it.
    bool KeyExists(const std::string& key) const override
    {
        for (const auto& [at, value] : Values)
            if (at.first == key)
                return true;
        return false;
    }
    bool ReadBool(const std::string& key, const std::string& name) const override
    {
        const auto found = Values.find({key, name});
        if (found == Values.end())
            throw std::runtime_error("missing " + name);
        // Any stored text but "0" reads as true, an empty one included.
        return found->second != "0";
    }
    // A missing string reads as empty without an exception, unlike a missing Boolean.
    std::string ReadString(const std::string& key, const std::string& name) const override
    {
        const auto found = Values.find({key, name});
        return found == Values.end() ? std::string() : found->second;
    }
    void WriteBool(const std::string& key, const std::string& name, bool value) override
    {
        Values[{key, name}] = value ? "1" : "0";
    }
    void WriteString(const std::string& key, const std::string& name, const std::string& value) override
    {
        Values[{key, name}] = value;
    }

    std::map<std::pair<std::string, std::string>, std::string> Values;
};

// A store whose algorithm and time options give the request "minimax,n,y", where a new store gives
// "alfabeta,y,y", so a test can tell which of the two it sees. Two of the service names hold a
// space and a comma.
TEngineSettingsStore ExternalOrdan()
{
    TEngineSettingsStore store;
    TEngineSettings engine;
    engine.EngineMode = enginelink::ExternalEngine;
    engine.ServiceName = "Ordan";
    engine.Algorithm = 0;
    engine.AskTime = false;
    store.SetEngine(engine);
    store.SetServices({"Taveloq", "Ordan", "Motore con spazi", "a,b"});
    return store;
}

TEST(EngineSettingsStore, SavedChoiceAndServicesComeBackInANewRunTheOptionsDoNot)
{
    TMemorySettings settings;
    ExternalOrdan().Save(settings);
    // The saved Boolean says whether the engine is the internal one, so the external engine is
    // kept as "0".
    EXPECT_EQ(settings.Values.at({"1.0", "Internal engine"}), "0");
    EXPECT_EQ(settings.Values.at({"1.0", "DDE Service"}), "Ordan");

    TEngineSettingsStore next;
    ASSERT_TRUE(next.Load(settings));
    EXPECT_EQ(next.Engine().EngineMode, enginelink::ExternalEngine);
    EXPECT_EQ(next.Engine().ServiceName, "Ordan");
    // "a,b" has to come back as one name: the comma inside it may not split the list.
    EXPECT_EQ(next.Services(), (std::vector<std::string>{"Taveloq", "Ordan", "Motore con spazi", "a,b"}));
    // The request's options are not kept between runs.
    EXPECT_EQ(next.Request(), "alfabeta,y,y");
}

TEST(EngineSettingsStore, NothingSavedOrABadValueLeavesTheSettingsAsTheyWere)
{
    TEngineSettingsStore store = ExternalOrdan();
    TMemorySettings empty;
    EXPECT_FALSE(store.Load(empty));
    EXPECT_EQ(store.Engine().ServiceName, "Ordan");

    TMemorySettings broken;
    broken.WriteString("1.0", "DDE Service", "Altro");
    broken.WriteString("1.0", "DDE Server list", "Altro");
    // The key exists and both strings can be read, but the Boolean "Internal engine" is missing,
    // so ReadBool throws. The checks below show that "Altro" was not taken over before the
    // exception.
    EXPECT_THROW(store.Load(broken), std::runtime_error);
    EXPECT_EQ(store.Engine().EngineMode, enginelink::ExternalEngine);
    EXPECT_EQ(store.Engine().ServiceName, "Ordan");
    EXPECT_EQ(store.Services().size(), 4U);
    EXPECT_EQ(store.Request(), "minimax,n,y");
}

}  // namespace
