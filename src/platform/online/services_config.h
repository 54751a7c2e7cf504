#pragma once
// Each simulated service reads its own section of the services file ("ads", "remoteConfig",
// "analytics", "push"); a missing file or section reads as an empty object (the defaults).
#include <string_view>

#include <nlohmann/json.hpp>

namespace sc {

class Engine;

const nlohmann::json& servicesSection(const Engine& engine, std::string_view section);

}  // namespace sc
