/*
 * Sends analytics events through one registered reporter component, each after a short real-time
 * wait. awake registers the first reporter and keeps its object across scene loads; start then
 * waits and asks the service to check its dependencies, and a good answer sets isReady. The static
 * Event and SetUserProperty find the reporter through the class-wide handle, so callers need no
 * reference to it.
 */
#include "ads/analytics_reporter.h"

#include "platform/online/analytics_service.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sitecrew {

namespace {

// The strings are taken by value because the sequence outlives the call that starts it; references
// to a caller's temporaries would dangle after the wait.
sc::Sequence Delayed(AnalyticsReporter& self, std::string name, std::string parameterName,
                     std::string parameterValue) {
    co_await sc::WaitRealSeconds{AnalyticsReporter::wait};
    // Not queued: a report whose wait ends before the service is ready is lost.
    if (!AnalyticsReporter::isReady) co_return;
    self.engine().log().info(name + " " + parameterName);
    self.engine().module<sc::AnalyticsService>().logEvent(name, parameterName, parameterValue);
}

sc::Sequence CheckLater(AnalyticsReporter& self) {
    co_await sc::WaitRealSeconds{AnalyticsReporter::wait};
    sc::Engine& engine = self.engine();
    // The answer only sets the ready flag and enables collection (or reports the failure).
    engine.module<sc::AnalyticsService>().checkAndFixDependencies(
        self.handle(), [&engine](sc::DependencyStatus status) {
            if (status == sc::DependencyStatus::Available) {
                engine.module<sc::AnalyticsService>().setCollectionEnabled(true);
                AnalyticsReporter::isReady = true;
            } else {
                engine.log().error(std::string("Could not resolve all analytics dependencies: ") +
                                   sc::toString(status));
            }
        });
}

}  // namespace

void AnalyticsReporter::ResetClassState() {
    // A flag left true from an earlier run would let reports through before the new run's own
    // check has answered.
    isReady = false;
    instance.reset();
}

void AnalyticsReporter::Event(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
    if (AnalyticsReporter* r = instance.get()) r->EventDelay(name, parameterName, parameterValue);
}

void AnalyticsReporter::SetUserProperty(const std::string& name, const std::string& property) {
    // Unlike an event, a property is neither delayed nor kept: one set before the check has
    // answered is lost.
    if (!isReady) return;
    if (AnalyticsReporter* r = instance.get())
        r->engine().module<sc::AnalyticsService>().setUserProperty(name, property);
}

void AnalyticsReporter::EventDelay(const std::string& name, const std::string& parameterName,
                                   const std::string& parameterValue) {
    startSequence(Delayed(*this, name, parameterName, parameterValue));
}

void AnalyticsReporter::awake() {
    AnalyticsReporter* registered = instance.get();
    // The isDestroyed test matters when the old reporter is on its way out: without it, the new
    // one would destroy its own object too and leave no reporter.
    if (registered && registered != this && !registered->isDestroyed()) {
        engine().destroy(object());
        return;
    }
    instance = handle<AnalyticsReporter>();
    engine().dontDestroyOnLoad(object());
}

void AnalyticsReporter::start() {
    // A duplicate may start before its destruction takes effect.
    if (instance.get() != this) return;
    startSequence(CheckLater(*this));
}

}  // namespace sitecrew
