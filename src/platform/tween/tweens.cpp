/*
 * Makes tweens and advances them once per frame. Each maker turns its target into two closures,
 * one that reads the start value and one that writes a blend, and add() stores them in a shared
 * state and returns a weak handle. update(), called by the late hook, steps the list in order,
 * completes what has reached its end and then erases what has ended. running_ and overshoot_ carry
 * the leftover time from update() to add() when a completion callback makes a tween.
 */
#include "platform/tween/tweens.h"

#include <cmath>

#include "platform/looks/mesh_renderer.h"
#include "platform/math/quaternion.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_state.h"
#include "platform/ui/image.h"

namespace sc {

namespace {

// NaN, infinite and negative lengths become 0. Such a tween finishes on its first step after the
// delay, before TweenState::step() would divide by the duration.
float safeDuration(float d) {
    return std::isfinite(d) && d > 0 ? d : 0;
}

// A tween of one Vector3 of a transform, through its object's weak handle.
template <class Get, class Set>
auto transformChannel(Transform& target, Vector3 to, Get get, Set set) {
    Handle<SceneObject> object = target.object().handle();
    // Shared because begin writes the start value and apply reads it, and the two closures are
    // stored separately.
    auto from = std::make_shared<Vector3>();
    auto begin = [object, from, get] {
        if (SceneObject* o = object.get()) *from = get(o->transform());
    };
    // k can leave 0..1 on back and elastic curves, so the blend must not clamp it.
    auto apply = [object, from, to, set](float k) {
        if (SceneObject* o = object.get())
            set(o->transform(), Vector3::lerpUnclamped(*from, to, k));
    };
    return std::make_pair(std::function<void()>(begin), std::function<void(float)>(apply));
}

}  // namespace

Tweens::Tweens(Engine& engine) : engine_(&engine) {
    hook_ = engine.addLateHook([this] {
        const Time& t = engine_->time();
        update(t.deltaTime(), t.unscaledDeltaTime());
    });
}

Tweens::~Tweens() {
    // The hook captures this, so it must not outlive the runner.
    engine_->removeHook(hook_);
}

TweenHandle Tweens::add(std::weak_ptr<void> guard, Handle<SceneObject> object,
                        std::function<void()> begin, std::function<void(float)> apply,
                        float duration) {
    auto s = std::make_shared<TweenState>();
    s->guard = std::move(guard);
    s->object = std::move(object);
    s->begin = std::move(begin);
    s->apply = std::move(apply);
    s->duration = safeDuration(duration);
    // Zero headStart makes a pending tween wait for the next frame. That covers a tween made
    // during the pass but outside a completion callback, and one whose predecessor ended exactly
    // on time.
    s->pending = running_;
    s->headStart = overshoot_;
    tweens_.push_back(s);
    return TweenHandle(s);
}

TweenHandle Tweens::localRotation(Transform& target, Vector3 eulerDegrees, float duration) {
    Handle<SceneObject> object = target.object().handle();
    // Converted once, then blended as a quaternion: from 0, a target of 270 degrees about one axis
    // turns 90 degrees the other way.
    const Quaternion to = Quaternion::euler(eulerDegrees);
    auto from = std::make_shared<Quaternion>();
    return add(
        object.weak(), object,
        [object, from] {
            if (SceneObject* o = object.get()) *from = o->transform().localRotation();
        },
        [object, from, to](float k) {
            if (SceneObject* o = object.get())
                o->transform().setLocalRotation(Quaternion::slerpUnclamped(*from, to, k));
        },
        duration);
}

TweenHandle Tweens::scale(Transform& target, Vector3 localScale, float duration) {
    auto [begin, apply] = transformChannel(
        target, localScale, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.setLocalScale(v); });
    Handle<SceneObject> object = target.object().handle();
    return add(object.weak(), object, std::move(begin), std::move(apply), duration);
}

TweenHandle Tweens::localScaleY(Transform& target, float y, float duration) {
    return value<SceneObject>(
        target.object().handle(), [](SceneObject& o) { return o.transform().localScale().y; },
        [](SceneObject& o, float v) {
            // Reads the scale afresh at each write, so changes that others make to x and z during
            // the tween are kept.
            Vector3 s = o.transform().localScale();
            s.y = v;
            o.transform().setLocalScale(s);
        },
        y, duration);
}

TweenHandle Tweens::localMove(Transform& target, Vector3 localPosition, float duration) {
    auto [begin, apply] = transformChannel(
        target, localPosition, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.setLocalPosition(v); });
    Handle<SceneObject> object = target.object().handle();
    return add(object.weak(), object, std::move(begin), std::move(apply), duration);
}

TweenHandle Tweens::fill(Image& target, float fillAmount, float duration) {
    return value<Image>(
        target.handle<Image>(), [](Image& i) { return i.fillAmount; },
        [](Image& i, float v) { i.setFillAmount(v); }, fillAmount, duration);
}

TweenHandle Tweens::alpha(Graphic& target, float alpha, float duration) {
    return value<Graphic>(
        target.handle<Graphic>(), [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float v) { g.setAlpha(v); }, alpha, duration);
}

TweenHandle Tweens::materialFloat(MeshRenderer& target, std::string property, float value,
                                  float duration) {
    // The parameter named value hides the member template, hence this->.
    return this->value<MeshRenderer>(
        target.handle<MeshRenderer>(), [property](MeshRenderer& r) { return r.getFloat(property); },
        [property](MeshRenderer& r, float v) { r.setFloat(property, v); }, value, duration);
}

int Tweens::killWhere(const std::function<bool(const TweenState&)>& match, bool complete) {
    int n = 0;
    // A copy: completion callbacks may make tweens.
    auto list = tweens_;
    for (auto& s : list) {
        // Tested as each entry comes up, because a callback run earlier in this loop may have
        // ended it; such a tween is not counted. Ended entries stay in tweens_ until update()
        // erases them, so a kill from within a callback does not shift the list being walked.
        if (s->ended || !match(*s)) continue;
        ++n;
        if (complete)
            s->complete();
        else
            s->ended = true;
    }
    return n;
}

int Tweens::killAll(SceneObject& target, bool complete) {
    Handle<SceneObject> h = target.handle();
    // Component tweens match too, since value() stores the owning object's handle beside the
    // guard.
    return killWhere([&h](const TweenState& s) { return s.object == h; }, complete);
}

int Tweens::killAll(Component& target, bool complete) {
    std::weak_ptr<void> key = target.weak_from_this();
    return killWhere(
        [&key](const TweenState& s) {
            // weak_ptr has no ==; when neither owner orders before the other, both share one
            // owner. Tweens of the object itself have the object as guard and do not match.
            return !s.guard.owner_before(key) && !key.owner_before(s.guard);
        },
        complete);
}

// Counts tweens still in their delay, and leaves out those whose target has gone even if the
// runner has not yet marked them ended.
int Tweens::activeCount() const {
    int n = 0;
    for (const auto& s : tweens_)
        if (!s->ended && !s->targetGone()) ++n;
    return n;
}

void Tweens::update(float gameDelta, float realDelta) {
    running_ = true;
    int chained = 0;
    // The list grows while it is walked: tweens made by completion callbacks run on in this
    // pass with the time left over.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // A copy of the pointer, and an index instead of an iterator, because a callback may add
        // to tweens_ and move its storage.
        std::shared_ptr<TweenState> s = tweens_[i];
        float dt = s->realTime ? realDelta : gameDelta;
        if (s->pending) {
            s->pending = false;
            // A tween held back here is no longer pending and takes a full frame's time on the
            // next update.
            if (s->headStart <= 0 || ++chained > kChainsPerFrame) continue;  // from next frame
            dt = s->headStart;
        }
        const double over = s->step(dt);
        if (over < 0) continue;
        // Set only around complete(), where add() picks it up. With 0.03 s left in a 0.1 s frame,
        // over is 0.07, and a tween made by the callback runs 0.07 s later in this same pass.
        overshoot_ = static_cast<float>(over);
        s->complete();
        overshoot_ = 0;
    }
    running_ = false;
    // Erased only after the walk, so the indices stay valid while it runs.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return s->ended; });
}

}  // namespace sc
