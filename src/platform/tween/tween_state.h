#pragma once
// One tween as the runner keeps it (internal to the tween module).
#include <functional>
#include <memory>

#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"

namespace sc {

struct TweenState {
    // The tween's target (a scene object or a component); once it is gone the tween ends
    // silently.
    std::weak_ptr<void> guard;
    Handle<SceneObject> object;  // the target's object, for killing every tween of an object
    // Reads the start value (when the delay is over); writes the value at eased progress k.
    // Both re-resolve the target through weak handles.
    std::function<void()> begin;
    std::function<void(float k)> apply;
    std::function<void()> onComplete;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;  // double: thousands of float frame steps must not fall short of the end
    // Made during the runner's pass by a completion callback: runs first on the time the
    // completed tween ran past its end, in the same pass.
    bool pending = false;
    float headStart = 0;
    Ease ease = kDefaultEase;
    bool realTime = false;
    bool begun = false;
    bool ended = false;

    bool targetGone() const { return guard.expired(); }
    // Runs `dt` seconds. Once the end is reached it returns the time run past it (the caller
    // then calls complete()); otherwise a negative number. An ended tween returns negative too.
    double step(float dt);
    // Lands on the end value and runs the completion callback (if the target is still there).
    void complete();
};

}  // namespace sc
