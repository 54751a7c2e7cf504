/*
 * Keeps a component's live state in step with its own switch and its object's, and passes its
 * timed work to the engine's scheduler. Awake has to come first: until runAwake has run,
 * refreshLive does not make the component live, whatever its enabled flag says. Sequences and
 * delayed calls are counted by separate epochs, so either kind can be ended without the other.
 */
#include "platform/scene/component.h"

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sc {

Transform& Component::transform() const {
    return object_->transform();
}
Engine& Component::engine() const {
    return object_->engine();
}

// Not overridden: leave the list (compacted at the end of the frame).
void Component::fixedUpdate() {
    // An override that calls this base version clears its own bit too.
    callbacks_ &= ~kFixedUpdate;
    object_->engine().listsDirty_ = true;
}
void Component::update() {
    callbacks_ &= ~kUpdate;
    object_->engine().listsDirty_ = true;
}
void Component::lateUpdate() {
    callbacks_ &= ~kLateUpdate;
    object_->engine().listsDirty_ = true;
}

void Component::watchTransform(bool on) {
    // Repeated calls must not reach the transform, so that each component adds at most one watcher
    // and removes only the one it added.
    if (on == watching_) return;
    watching_ = on;
    if (on)
        object_->transform_.addWatcher();
    else
        object_->transform_.removeWatcher();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshLive();
}

void Component::runAwake() {
    if (awoken_ || finalized_ || !object_->activeInHierarchy_) return;
    // Set before the callback, so a nested call cannot run awake twice. On an inactive object the
    // flag stays false, and a later call can still run it.
    awoken_ = true;
    awake();
}

void Component::refreshLive() {
    bool want = enabled_ && awoken_ && !finalized_ && object_->activeInHierarchy_;
    if (want == live_) return;
    // Updated before the callbacks, so an onEnable that disables its own component sees the change
    // and gets its onDisable.
    live_ = want;
    object_->engine().noteLifecycleChange();
    if (want) {
        if (!started_) object_->engine().queueStart(*this);
        onEnable();
    } else {
        onDisable();
    }
}

void Component::endTimedSteps() {
    ++epoch_;
    ++invokeEpoch_;
    object_->engine().scheduler().ownerEnded();
}

bool Component::canRunTimedSteps(const char* what) const {
    // The component's own enabled flag is not checked: a disabled component on an active object
    // may still start timed work.
    if (object_->activeInHierarchy_ && !finalized_) return true;
    object_->engine().log().error(std::string("Cannot start a ") + what + " on '" +
                                  object_->path() + "': the object is inactive");
    return false;
}

SequenceId Component::startSequence(Sequence seq) {
    // A refused start is logged and returns id 0.
    if (!canRunTimedSteps("sequence")) return 0;
    return engine().scheduler().start(*this, std::move(seq));
}

void Component::stopSequence(SequenceId id) {
    engine().scheduler().stop(id);
}

void Component::stopAllSequences() {
    ++epoch_;
    engine().scheduler().ownerEnded();
}

void Component::invoke(std::function<void()> fn, float delay) {
    if (!canRunTimedSteps("delayed call")) return;
    engine().scheduler().invoke(*this, std::move(fn), delay, 0, false);
}

void Component::invokeRepeating(std::function<void()> fn, float delay, float rate) {
    if (!canRunTimedSteps("repeated call")) return;
    engine().scheduler().invoke(*this, std::move(fn), delay, rate, true);
}

void Component::cancelInvokes() {
    ++invokeEpoch_;
}

bool Component::isInvoking() const {
    return object_->engine().scheduler().isInvoking(*this);
}

}  // namespace sc
