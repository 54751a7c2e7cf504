#pragma once
// The persistent component through which the game reports to the analytics service. The first
// one created registers itself and survives scene loads; a later one destroys its own object.
//
// Reports are fire-and-forget: each is sent 0.6 s (real time) after it is asked for, and only
// if the service has answered ready by then; otherwise it is dropped, not queued. The service's
// dependency check starts 0.6 s after the registered reporter starts. With no reporter every
// report is dropped silently.
//
// Event names: ads/log_events.h. The event name is passed again as the parameter name.
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sitecrew {

class AnalyticsReporter : public sc::Component {
public:
    // Class-wide state; each run of the app starts it fresh.
    static inline bool isReady = false;
    static inline sc::Handle<AnalyticsReporter> instance;
    static constexpr float wait = 0.6f;  // seconds of real time before each report

    // Runs EventDelay on the registered reporter; dropped when there is none.
    static void Event(const std::string& name, const std::string& parameterName,
                      const std::string& parameterValue);
    // Sets a user property when the service is ready; otherwise nothing.
    static void SetUserProperty(const std::string& name, const std::string& property);

    // The timed report: after `wait`, if ready, logs `name + " " + parameterName` and sends the
    // event with its one string parameter.
    void EventDelay(const std::string& name, const std::string& parameterName,
                    const std::string& parameterValue);

    // Clears the class-wide state (registered with sc::classState).
    static void ResetClassState();

protected:
    void awake() override;
    void start() override;
};

}  // namespace sitecrew
