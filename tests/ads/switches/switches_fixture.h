#pragma once
// What the facade and switch tests share: the game types they need registered once for every
// App, a phone-like device, and a scene object carrying the switch component.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ad_mediation_types.h"
#include "ads/ad_switch_types.h"
#include "ads/ads_remote_config_manager.h"
#include "core/core_types.h"
#include "platform/app/app.h"
#include "scene_fixture.h"

namespace sitecrew::testing {

inline void registerSwitchTestTypes() {
    static const bool once = [] {
        sc::App::addTypeRegistration(&registerCoreTypes);
        sc::App::addTypeRegistration(&registerAdMediationTypes);
        sc::App::addTypeRegistration(&registerAdSwitchTypes);
        return true;
    }();
    (void)once;
}

// A 4 GB phone on wifi: every ad format and both networks are in use.
inline sc::DeviceProfile phone(sc::Reachability reachability = sc::Reachability::ViaLocalArea) {
    sc::DeviceProfile d;
    d.memoryMB = 4096;
    d.reachability = reachability;
    d.platform = "Android";
    return d;
}

inline std::unique_ptr<sc::testing::TestRun> makeRun(
    nlohmann::json services = nlohmann::json::object(),
    sc::Reachability reachability = sc::Reachability::ViaLocalArea) {
    registerSwitchTestTypes();
    sc::testing::TestRun::Options o;
    o.device = phone(reachability);
    o.services = std::move(services);
    return std::make_unique<sc::testing::TestRun>(o);
}

using Switch = AdsRemoteConfigManager::Switch;

// The switch component's scene entry: every switch `others`, then the given exceptions.
inline nlohmann::json switchComponent(bool others,
                                      std::initializer_list<std::pair<Switch, bool>> except = {}) {
    nlohmann::json c = {{"type", "AdsRemoteConfigManager"}};
    for (int i = 0; i < AdsRemoteConfigManager::kSwitchCount; ++i)
        c[AdsRemoteConfigManager::SwitchName(static_cast<Switch>(i))] = others;
    for (auto& [s, v] : except)
        c[AdsRemoteConfigManager::SwitchName(s)] = v;
    return c;
}

inline nlohmann::json switchObject(nlohmann::json component, bool active = true,
                                   const std::string& name = "Remote") {
    return {{"name", name},
            {"active", active},
            {"components", nlohmann::json::array({std::move(component)})}};
}

inline std::string sceneOf(nlohmann::json objects) {
    // A braced list of one object is that object under clang: a list either way.
    if (!objects.is_array()) objects = nlohmann::json::array({std::move(objects)});
    return nlohmann::json{{"objects", std::move(objects)}}.dump();
}

}  // namespace sitecrew::testing
