/*
 * Answers a dependency question with a configured status after a delay. The constructor reads the
 * settings once; run() fixes the answer at the moment of asking and queues it, and the queued step
 * looks at the listener only when it fires.
 */
#include "platform/online/dependency_check.h"

#include <nlohmann/json.hpp>

#include "platform/online/services_config.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/services/trace.h"

namespace sc {

DependencyCheck::DependencyCheck(Engine& engine, const ServiceSettings& settings,
                                 float defaultDelay, std::string traceEvent)
    : engine_(engine), traceEvent_(std::move(traceEvent)), calls_(engine.scheduler()) {
    available_ = settings.boolean("available", available_);
    delay_ = settings.seconds("checkDelay", defaultDelay);
    const nlohmann::json* status = settings.find("status");
    if (!status) return;
    const auto parsed =
        status->is_string() ? dependencyStatusFromString(status->get<std::string>()) : std::nullopt;
    // Available is refused here like an unknown name, and failure_ then stays UnavailableMissing.
    // A valid status alone changes nothing: run() uses it only when "available" is false.
    if (parsed && *parsed != DependencyStatus::Available)
        failure_ = *parsed;
    else
        settings.warn("status", "the name of an unavailable dependency status");
}

DependencyCheck::~DependencyCheck() = default;

void DependencyCheck::run(Handle<Component> listener, std::function<void(DependencyStatus)> done) {
    ++asked_;
    if (Trace* t = engine_.trace()) t->write(traceEvent_, {{"call", "checkAndFixDependencies"}});
    const DependencyStatus status = available_ ? DependencyStatus::Available : failure_;
    // Capturing this relies on calls_ being a member, whose pending calls end with the check.
    calls_.after(delay_, [this, listener, done = std::move(done), status] {
        const bool delivered = listener.alive() && done;
        // Traced before done runs, so whatever the callback traces comes after it. An answer
        // nobody hears is traced too.
        if (Trace* t = engine_.trace())
            t->write(traceEvent_, {{"notification", "dependencyStatus"},
                                   {"status", toString(status)},
                                   {"delivered", delivered}});
        if (delivered) done(status);
    });
}

}  // namespace sc
