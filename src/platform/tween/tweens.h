#pragma once
// The tween runner of one run (an engine module: engine.module<Tweens>()). It owns every tween
// and runs them after each late update, in the order they were made.
//
// - Each tween moves one property from its value when it starts to a target value over
//   `duration` seconds along an ease (default OutQuad), then lands exactly on the target and
//   runs its completion callback.
// - Game time by default: a tween stands still at time scale 0. setRealTime() runs it on
//   unscaled time.
// - A tween whose target (object or component) is gone ends silently: no callback, no write.
// - Two tweens of one property both run; each writes every frame, the later-made one last.
// - A tween made during a frame first runs in that frame's late hook. One made by a completion
//   callback while the runner runs starts at once on the time the finished tween ran past its
//   end, so chained tweens (sequences) lose no time; at most kChainsPerFrame such starts happen
//   per frame (a loop of zero-length tweens cannot hang the frame), the rest wait a frame.
// Rotations turn the short way (spherical) to the Euler target. Back and elastic eases
// overshoot; an image's fill stays clamped to 0..1 by the image itself.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween_handle.h"

namespace sc {

class Engine;
class Transform;
class Image;
class Graphic;
class MeshRenderer;
struct TweenState;

class Tweens {
public:
    static constexpr int kChainsPerFrame = 256;

    explicit Tweens(Engine& engine);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // --- transforms --------------------------------------------------------------------------
    TweenHandle localRotation(Transform& target, Vector3 eulerDegrees, float duration);
    TweenHandle scale(Transform& target, Vector3 localScale, float duration);
    TweenHandle localScaleY(Transform& target, float y, float duration);
    TweenHandle localMove(Transform& target, Vector3 localPosition, float duration);
    // --- user interface and looks ------------------------------------------------------------
    TweenHandle fill(Image& target, float fillAmount, float duration);
    // The colour alpha of an image or a text.
    TweenHandle alpha(Graphic& target, float alpha, float duration);
    // A float of the renderer's own material copy (made on the first write).
    TweenHandle materialFloat(MeshRenderer& target, std::string property, float value,
                              float duration);
    // --- anything ----------------------------------------------------------------------------
    // A float read and written through `get` / `set` on the live target; T is SceneObject or a
    // component type.
    template <class T>
    TweenHandle value(Handle<T> target, std::function<float(T&)> get,
                      std::function<void(T&, float)> set, float to, float duration);

    // Kills every tween of the object (its transform and its components' tweens). Returns how
    // many.
    int killAll(SceneObject& target, bool complete = false);
    // Kills the tweens of exactly this component.
    int killAll(Component& target, bool complete = false);
    // Tweens not yet ended.
    int activeCount() const;

    // One frame of the runner (its late hook calls this); public for tools that drive it.
    void update(float gameDelta, float realDelta);

private:
    TweenHandle add(std::weak_ptr<void> guard, Handle<SceneObject> object,
                    std::function<void()> begin, std::function<void(float)> apply, float duration);
    int killWhere(const std::function<bool(const TweenState&)>& match, bool complete);

    Engine* engine_;
    int hook_ = 0;
    bool running_ = false;  // inside update()
    float overshoot_ = 0;   // of the tween whose completion callback runs now
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

template <class T>
TweenHandle Tweens::value(Handle<T> target, std::function<float(T&)> get,
                          std::function<void(T&, float)> set, float to, float duration) {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "a tween targets a scene object or a component");
    T* now = target.get();
    if (!now || !get || !set) return {};
    Handle<SceneObject> object;
    if constexpr (std::is_same_v<T, SceneObject>)
        object = target;
    else
        object = now->object().handle();
    auto from = std::make_shared<float>(0.0f);
    return add(
        std::weak_ptr<void>(target.weak()), object,
        [target, get, from] {
            if (T* t = target.get()) *from = get(*t);
        },
        [target, set, from, to](float k) {
            if (T* t = target.get()) set(*t, *from + (to - *from) * k);
        },
        duration);
}

}  // namespace sc
