#pragma once
// The dependency check a simulated service answers (analytics, push messaging), with its
// settings from the service's section (all optional):
//   "available"   bool, default true: whether the check answers Available
//   "status"      the answer when not available, a DependencyStatus name, default
//                 "UnavailableMissing"
//   "checkDelay"  seconds of real time the check takes (the service's default)
//
// The answer arrives on the main thread through the engine's scheduler (real time, so it comes
// also while the time scale is 0), and only while its listener is alive; none arrives once the
// check is gone. The call and the answer are written to the trace as `traceEvent` events.
#include <functional>
#include <string>

#include "platform/online/dependency_status.h"
#include "platform/online/real_time_calls.h"
#include "platform/scene/handle.h"

namespace sc {

class Engine;
class Component;
class ServiceSettings;

class DependencyCheck {
public:
    DependencyCheck(Engine& engine, const ServiceSettings& settings, float defaultDelay,
                    std::string traceEvent);
    ~DependencyCheck();
    DependencyCheck(const DependencyCheck&) = delete;
    DependencyCheck& operator=(const DependencyCheck&) = delete;

    // `done` gets the status after the configured delay, unless `listener` is gone by then.
    void run(Handle<Component> listener, std::function<void(DependencyStatus)> done);

    int asked() const { return asked_; }

private:
    Engine& engine_;
    std::string traceEvent_;
    bool available_ = true;
    DependencyStatus failure_ = DependencyStatus::UnavailableMissing;
    float delay_;
    int asked_ = 0;
    RealTimeCalls calls_;
};

}  // namespace sc
