#pragma once
// A weak handle to one tween made by Tweens. It never keeps the tween alive: once the tween has
// ended (finished, killed, or its target gone) every call is a harmless no-op and isActive()
// reads false. The setters return the handle so they chain:
//
//   tweens.fill(bar, 1, 1.5f).setEase(Ease::Linear).setRealTime().onComplete([] { ... });
#include <functional>
#include <memory>

#include "platform/tween/ease.h"

namespace sc {

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;

    bool isActive() const;
    // Ends the tween. With `complete` it first lands on its end value and runs its completion
    // callback (not when its target is gone).
    void kill(bool complete = false);

    TweenHandle& setEase(Ease ease);
    TweenHandle& onComplete(std::function<void()> fn);
    // Real (unscaled) time instead of game time: runs on at time scale 0.
    TweenHandle& setRealTime(bool on = true);
    // Seconds before the tween starts; its start value is read when the delay is over.
    TweenHandle& setDelay(float seconds);

    // Seconds run so far, the delay included (0 for an ended tween).
    float elapsed() const;

private:
    friend class Tweens;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
    std::weak_ptr<TweenState> state_;
};

}  // namespace sc
