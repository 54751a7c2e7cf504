/*
 * Keeps analytics events and user properties in memory, traces the calls, and passes the
 * dependency question on to a DependencyCheck. Collection starts switched off, so a caller has to
 * enable it before anything is kept. Until then a call shows up only in the trace, with "recorded"
 * false.
 */
#include "platform/online/analytics_service.h"

#include <nlohmann/json.hpp>

#include "platform/online/services_config.h"
#include "platform/scene/engine.h"
#include "platform/services/trace.h"

namespace sc {

namespace {

constexpr const char* kSection = "analytics";

}  // namespace

// The section name doubles as the trace event name, so the check's entries appear beside those of
// trace(). The settings object is a temporary: the check must read it within its constructor.
AnalyticsService::AnalyticsService(Engine& engine)
    : engine_(engine), check_(engine, ServiceSettings(engine, kSection), 0.25f, kSection) {}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::trace(const nlohmann::json& fields) const {
    if (Trace* t = engine_.trace()) t->write("analytics", fields);
}

void AnalyticsService::checkAndFixDependencies(Handle<Component> listener,
                                               std::function<void(DependencyStatus)> done) {
    check_.run(std::move(listener), std::move(done));
}

// Switching off keeps what was recorded before and only stops additions.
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
    // A later value for the same name replaces the earlier one, whereas events pile up.
    if (collection_) properties_[name] = property;
}

}  // namespace sc
