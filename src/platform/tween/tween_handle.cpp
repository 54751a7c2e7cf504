/*
 * Each call locks the weak pointer and edits the shared TweenState directly. The runner reads
 * those fields at every step, so a new ease or clock takes effect even mid-run.
 */
#include "platform/tween/tween_handle.h"

#include <cmath>

#include "platform/tween/tween_state.h"

namespace sc {

bool TweenHandle::isActive() const {
    auto s = state_.lock();
    return s && !s->ended && !s->targetGone();
}

// Only marks the state as ended; the runner drops it from its list at the end of an update().
void TweenHandle::kill(bool complete) {
    auto s = state_.lock();
    if (!s) return;
    if (complete)
        s->complete();
    else
        s->ended = true;
}

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto s = state_.lock(); s && !s->ended) s->onComplete = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::setRealTime(bool on) {
    if (auto s = state_.lock()) s->realTime = on;
    return *this;
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    // Ignored once the start value has been read. NaN, infinite and negative delays become 0.
    if (auto s = state_.lock(); s && !s->begun)
        s->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    return *this;
}

float TweenHandle::elapsed() const {
    auto s = state_.lock();
    return s && !s->ended ? static_cast<float>(s->elapsed) : 0;
}

}  // namespace sc
