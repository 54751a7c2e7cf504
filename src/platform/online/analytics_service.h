#pragma once
// The simulated analytics service of one run (an engine module: engine.module<AnalyticsService>()).
//
// Settings, from the services file's "analytics" section (all optional):
//   "available"   bool, default true: whether the dependency check answers Available
//   "status"      the answer when not available, a DependencyStatus name, default
//                 "UnavailableMissing"
//   "checkDelay"  seconds of real time the check takes, default 0.25
// A value of the wrong kind is reported with a warning and its default is used.
//
// The check's answer arrives on the main thread through the engine's scheduler (real time, so
// it comes also while the time scale is 0), and only while its listener is alive. Every call and
// every answer is written to the trace as an "analytics" event.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/online/dependency_status.h"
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
    int checksAsked() const { return checks_; }
    const std::vector<Event>& events() const { return events_; }
    const std::map<std::string, std::string>& userProperties() const { return properties_; }

private:
    void trace(const nlohmann::json& fields) const;

    Engine& engine_;
    bool available_ = true;
    DependencyStatus failure_ = DependencyStatus::UnavailableMissing;
    float checkDelay_ = 0.25f;
    bool collection_ = false;
    int checks_ = 0;
    std::vector<Event> events_;
    std::map<std::string, std::string> properties_;
    // Scheduled answers hold this weakly: none runs once the module is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace sc
