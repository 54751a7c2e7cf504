#include "platform/online/analytics_service.h"

#include <nlohmann/json.hpp>

#include "platform/online/services_config.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/services/trace.h"

namespace sc {

namespace {

constexpr const char* kSection = "analytics";

// A setting of the expected kind, or the default with a warning naming it.
template <class T>
T setting(Engine& engine, const nlohmann::json& section, const char* key, T fallback,
          bool (nlohmann::json::*isKind)() const noexcept, const char* kind) {
    auto it = section.find(key);
    if (it == section.end()) return fallback;
    if (!((*it).*isKind)()) {
        engine.log().warning(std::string("services: ") + kSection + "." + key + ": expected " +
                             kind + ", using the default");
        return fallback;
    }
    return it->get<T>();
}

}  // namespace

AnalyticsService::AnalyticsService(Engine& engine) : engine_(engine) {
    const nlohmann::json& s = servicesSection(engine, kSection);
    available_ = setting(engine, s, "available", true, &nlohmann::json::is_boolean, "a boolean");
    const float delay =
        setting(engine, s, "checkDelay", checkDelay_, &nlohmann::json::is_number, "a number");
    if (delay >= 0)
        checkDelay_ = delay;
    else
        engine.log().warning(
            "services: analytics.checkDelay: expected a number of seconds >= 0, "
            "using the default");
    const std::string status =
        setting<std::string>(engine, s, "status", toString(failure_), &nlohmann::json::is_string,
                             "a dependency status name");
    auto parsed = dependencyStatusFromString(status);
    if (!parsed || *parsed == DependencyStatus::Available)
        engine.log().warning("services: analytics.status: \"" + status +
                             "\" is not an unavailable dependency status, using " +
                             toString(failure_));
    else
        failure_ = *parsed;
}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::trace(const nlohmann::json& fields) const {
    if (Trace* t = engine_.trace()) t->write("analytics", fields);
}

void AnalyticsService::checkAndFixDependencies(Handle<Component> listener,
                                               std::function<void(DependencyStatus)> done) {
    ++checks_;
    trace({{"call", "checkAndFixDependencies"}});
    const DependencyStatus status = available_ ? DependencyStatus::Available : failure_;
    std::weak_ptr<int> alive = alive_;
    engine_.scheduler().callAfter(
        checkDelay_,
        [this, alive, listener, done = std::move(done), status] {
            if (alive.expired()) return;
            const bool delivered = listener.alive() && done;
            trace({{"notification", "dependencyStatus"},
                   {"status", toString(status)},
                   {"delivered", delivered}});
            if (delivered) done(status);
        },
        true);
}

void AnalyticsService::setCollectionEnabled(bool enabled) {
    collection_ = enabled;
    trace({{"call", "setAnalyticsCollectionEnabled"}, {"enabled", enabled}});
}

void AnalyticsService::logEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
    trace({{"call", "logEvent"},
           {"name", name},
           {"parameterName", parameterName},
           {"parameterValue", parameterValue},
           {"recorded", collection_}});
    if (collection_) events_.push_back({name, parameterName, parameterValue});
}

void AnalyticsService::setUserProperty(const std::string& name, const std::string& property) {
    trace({{"call", "setUserProperty"},
           {"name", name},
           {"property", property},
           {"recorded", collection_}});
    if (collection_) properties_[name] = property;
}

}  // namespace sc
