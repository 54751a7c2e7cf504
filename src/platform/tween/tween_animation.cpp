/*
 * Plays a list of steps as a chain of callbacks, with one tween alive at a time. play() first
 * records an undo closure for each usable step, then runStep() makes a tween whose completion
 * calls stepEnded(), and that runs the next step, starts a new pass or finishes. playing_ and
 * step_ decide whether such a call still counts. rewind() runs the recorded closures backwards.
 */
#include "platform/tween/tween_animation.h"

#include <algorithm>

#include "platform/looks/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sc {

namespace {

// An authored target that was never set, as opposed to one that has gone since.
bool neverSet(const Handle<SceneObject>& h) {
    // An expired weak_ptr still shares ownership with its old control block, so only one that was
    // never given an owner compares equal to an empty one. expired() could not tell the two cases
    // apart.
    const std::weak_ptr<SceneObject> none;
    return !h.weak().owner_before(none) && !none.owner_before(h.weak());
}

// Used by both makeTween() and snapshot(), so the alpha put back belongs to the same component
// that was tweened. Null when the object has neither.
Graphic* alphaTarget(SceneObject& o) {
    if (auto* image = o.getComponent<Image>()) return image;
    return o.getComponent<Text>();
}

// The names match those registered for scene data, so a warning can be traced to the authored
// step.
const char* kindName(TweenKind k) {
    switch (k) {
        case TweenKind::LocalRotation:
            return "LocalRotation";
        case TweenKind::Scale:
            return "Scale";
        case TweenKind::LocalScaleY:
            return "LocalScaleY";
        case TweenKind::LocalMove:
            return "LocalMove";
        case TweenKind::Fill:
            return "Fill";
        case TweenKind::Alpha:
            return "Alpha";
        case TweenKind::TextAlpha:
            return "TextAlpha";
        case TweenKind::MaterialFloat:
            return "MaterialFloat";
    }
    return "?";
}

}  // namespace

void TweenAnimation::start() {
    if (playOnStart) play();
}

// Kills without completing, so destruction neither jumps to the end value nor runs onComplete.
void TweenAnimation::onDestroy() {
    stop();
}

void TweenAnimation::update() {
    // The step's tween ended without finishing (its target went, or it was killed from
    // outside): nothing will call back, so the animation stops here.
    if (playing_ && !current_.isActive()) playing_ = false;
}

// Null only for a target that was set and has since gone. Such a step is skipped rather than
// turned on the animation's own object.
SceneObject* TweenAnimation::targetOf(const TweenStep& step) {
    if (neverSet(step.target)) return &object();
    return step.target.get();
}

void TweenAnimation::play() {
    if (playing_) return;
    // Closures from an earlier play are dropped: a rewind goes back to the start of the latest
    // play only.
    restore_.clear();
    // All steps are recorded before the first one runs, so later steps do not record values that
    // earlier steps have changed.
    for (const auto& step : steps)
        snapshot(step);
    // An empty list completes within this call and never counts as playing; with loop set it does
    // nothing.
    if (steps.empty()) {
        if (!loop) {
            ++completions_;
            onComplete.invoke();
        }
        return;
    }
    // Must be set before runStep(): an unusable step calls stepEnded() at once, which ignores
    // calls while not playing.
    playing_ = true;
    passStarted_ = false;
    runStep(0);
}

void TweenAnimation::stop() {
    current_.kill();
    playing_ = false;
}

void TweenAnimation::rewind() {
    stop();
    // Latest first, so a property several steps change ends at its value before the first.
    for (auto it = restore_.rbegin(); it != restore_.rend(); ++it)
        (*it)();
    // A second rewind without a new play therefore changes nothing.
    restore_.clear();
}

void TweenAnimation::restart() {
    rewind();
    play();
}

void TweenAnimation::runStep(int index) {
    // Set before the tween is made, because stepEnded() compares its index with step_.
    step_ = index;
    if (index == 0) passStarted_ = false;
    const TweenStep& step = steps[static_cast<std::size_t>(index)];
    SceneObject* target = targetOf(step);
    current_ = target ? makeTween(step, *target) : TweenHandle{};
    if (!current_.isActive()) {
        // warned_ is not cleared between passes or plays, so a looping animation logs each bad
        // step once.
        if (std::find(warned_.begin(), warned_.end(), index) == warned_.end()) {
            warned_.push_back(index);
            engine().log().warning("TweenAnimation on '" + object().path() + "': step " +
                                   std::to_string(index) + " (" + kindName(step.kind) + ") has " +
                                   (target ? "no component to tween" : "no target") + "; skipped");
        }
        // Moves on within the same call, so several unusable steps in a row nest runStep() and
        // stepEnded().
        stepEnded(index);
        return;
    }
    passStarted_ = true;
    // The tween has not begun yet, so setDelay() still takes effect. The callback holds a weak
    // handle instead of this, since the component may be gone when it runs.
    current_.setEase(step.ease)
        .setDelay(step.delay)
        .setRealTime(realTime)
        .onComplete([self = handle<TweenAnimation>(), index] {
            if (TweenAnimation* a = self.get()) a->stepEnded(index);
        });
}

void TweenAnimation::stepEnded(int index) {
    // Drops a call that arrives after a stop or for a step other than the current one.
    if (!playing_ || index != step_) return;
    const int next = index + 1;
    if (next < static_cast<int>(steps.size())) {
        runStep(next);
        return;
    }
    // A looping pass in which no step could run would loop forever within this call.
    if (loop && passStarted_) {
        runStep(0);
        return;
    }
    // Cleared before onComplete is invoked, so a handler that calls play() starts a new run
    // instead of being ignored.
    playing_ = false;
    // Reached with loop set only when no step of the pass got a tween; the animation stops without
    // counting a completion.
    if (loop) return;
    ++completions_;
    onComplete.invoke();
}

// Passes on only the target value and duration; runStep() adds ease, delay and clock. An empty
// handle tells it to skip the step.
TweenHandle TweenAnimation::makeTween(const TweenStep& step, SceneObject& target) {
    Tweens& tweens = engine().module<Tweens>();
    Transform& t = target.transform();
    switch (step.kind) {
        case TweenKind::LocalRotation:
            return tweens.localRotation(t, step.to, step.duration);
        case TweenKind::Scale:
            return tweens.scale(t, step.to, step.duration);
        case TweenKind::LocalScaleY:
            return tweens.localScaleY(t, step.value, step.duration);
        case TweenKind::LocalMove:
            return tweens.localMove(t, step.to, step.duration);
        case TweenKind::Fill:
            if (auto* image = target.getComponent<Image>())
                return tweens.fill(*image, step.value, step.duration);
            return {};
        case TweenKind::Alpha:
            if (auto* g = alphaTarget(target)) return tweens.alpha(*g, step.value, step.duration);
            return {};
        case TweenKind::TextAlpha:
            if (auto* text = target.getComponent<Text>())
                return tweens.alpha(*text, step.value, step.duration);
            return {};
        case TweenKind::MaterialFloat:
            if (auto* r = target.getComponent<MeshRenderer>())
                return tweens.materialFloat(*r, step.property, step.value, step.duration);
            return {};
    }
    return {};
}

// Each closure keeps a weak handle and the old value, so it does nothing if the target has gone by
// the time of the rewind. A step without a usable target records nothing, just as runStep() skips
// it.
void TweenAnimation::snapshot(const TweenStep& step) {
    SceneObject* target = targetOf(step);
    if (!target) return;
    Handle<SceneObject> object = target->handle();
    const Transform& t = target->transform();
    switch (step.kind) {
        case TweenKind::LocalRotation:
            restore_.push_back([object, q = t.localRotation()] {
                if (SceneObject* o = object.get()) o->transform().setLocalRotation(q);
            });
            return;
        // Both kinds save the whole scale, so undoing a LocalScaleY step also puts back x and z.
        case TweenKind::Scale:
        case TweenKind::LocalScaleY:
            restore_.push_back([object, s = t.localScale()] {
                if (SceneObject* o = object.get()) o->transform().setLocalScale(s);
            });
            return;
        case TweenKind::LocalMove:
            restore_.push_back([object, p = t.localPosition()] {
                if (SceneObject* o = object.get()) o->transform().setLocalPosition(p);
            });
            return;
        case TweenKind::Fill:
            if (auto* image = target->getComponent<Image>())
                restore_.push_back([h = image->handle<Image>(), v = image->fillAmount] {
                    if (Image* i = h.get()) i->setFillAmount(v);
                });
            return;
        case TweenKind::Alpha:
        case TweenKind::TextAlpha: {
            Graphic* g =
                step.kind == TweenKind::Alpha ? alphaTarget(*target) : target->getComponent<Text>();
            if (g)
                restore_.push_back([h = g->handle<Graphic>(), a = g->color.a] {
                    if (Graphic* gr = h.get()) gr->setAlpha(a);
                });
            return;
        }
        // The property name is copied into the closure, so later edits to steps do not change what
        // is put back.
        case TweenKind::MaterialFloat:
            if (auto* r = target->getComponent<MeshRenderer>())
                restore_.push_back([h = r->handle<MeshRenderer>(), name = step.property,
                                    v = r->getFloat(step.property)] {
                    if (MeshRenderer* m = h.get()) m->setFloat(name, v);
                });
            return;
    }
}

}  // namespace sc
