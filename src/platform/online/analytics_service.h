#pragma once
// The simulated analytics service of one run (an engine module: engine.module<AnalyticsService>()).
//
// Settings, from the services file's "analytics" section: those of the dependency check
// (dependency_check.h; "checkDelay" defaults to 0.25). A value of the wrong kind is reported
// with a warning and its default is used.
//
// Every call and every answer is written to the trace as an "analytics" event.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/online/dependency_check.h"
#include "platform/scene/handle.h"

namespace sc {

class Engine;
class Component;

class AnalyticsService {
public:
    explicit AnalyticsService(Engine& engine);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Checks (and, on a phone, would repair) the dependencies; `done` gets the status after the
    // configured delay, unless `listener` has been destroyed by then.
    void checkAndFixDependencies(Handle<Component> listener,
                                 std::function<void(DependencyStatus)> done);
    void setCollectionEnabled(bool enabled);
    // Events and properties are recorded only while collection is enabled (as the real service
    // drops them); the trace has every call either way.
    void logEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue);
    void setUserProperty(const std::string& name, const std::string& property);

    struct Event {
        std::string name, parameterName, parameterValue;
        bool operator==(const Event&) const = default;
    };
    bool collectionEnabled() const { return collection_; }
    int checksAsked() const { return check_.asked(); }
    const std::vector<Event>& events() const { return events_; }
    const std::map<std::string, std::string>& userProperties() const { return properties_; }

private:
    void trace(const nlohmann::json& fields) const;

    Engine& engine_;
    DependencyCheck check_;
    bool collection_ = false;
    std::vector<Event> events_;
    std::map<std::string, std::string> properties_;
};

}  // namespace sc
