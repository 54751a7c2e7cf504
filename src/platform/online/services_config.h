#pragma once
// Each simulated service reads its own section of the services file ("ads", "remoteConfig",
// "analytics", "push"); a missing file or section reads as an empty object (the defaults).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sc {

class Engine;
class Log;

const nlohmann::json& servicesSection(const Engine& engine, std::string_view section);

// One object of settings and the name it has in warnings ("push", "ads.primary.interstitial").
// Every reader answers the setting when it is of the expected kind, the fallback when it is
// absent, and the fallback with a warning naming "<where>.<key>" otherwise.
class ServiceSettings {
public:
    // The services file's section `name`.
    ServiceSettings(const Engine& engine, std::string name);
    // `section` (absent: null) named `where`; one that is not an object is warned about and
    // reads as empty.
    ServiceSettings(Log& log, const nlohmann::json* section, std::string where);

    bool boolean(std::string_view key, bool fallback) const;
    // A number of seconds, >= 0.
    float seconds(std::string_view key, float fallback) const;
    std::string string(std::string_view key, std::string fallback) const;

    // The object at `key`, named "<where>.<key>".
    ServiceSettings child(std::string_view key) const;
    // The raw value at `key`, null when absent, for settings of a kind of their own.
    const nlohmann::json* find(std::string_view key) const;
    // "services: <where>.<key>: expected <expected>, <outcome>".
    void warn(std::string_view key, std::string_view expected,
              std::string_view outcome = "using the default") const;

    const std::string& where() const { return where_; }
    Log& log() const { return log_; }

private:
    Log& log_;
    const nlohmann::json* section_;
    std::string where_;
};

}  // namespace sc
