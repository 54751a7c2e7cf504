/*
 * Passes the component's enable and disable hooks straight to event lists, and its start hook
 * through a delayed call.
 */
#include "materials/on_enable_disable.h"

namespace sitecrew {

namespace {
constexpr float kStartDelay = 1.5f;
}

void OnEnableDisable::StartWithDelay() {
    startEvent.invoke();
}

void OnEnableDisable::onEnable() {
    Enable.invoke();
}

void OnEnableDisable::onDisable() {
    Disable.invoke();
}

void OnEnableDisable::start() {
    auto self = handle<OnEnableDisable>();
    // The handle is tested when the call fires, because the component may be gone by then.
    invoke(
        [self] {
            if (self) self->StartWithDelay();
        },
        kStartDelay);
}

}  // namespace sitecrew
