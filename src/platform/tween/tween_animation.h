#pragma once
// Tweens authored in a scene: a list of steps played one after another.
//
//   {"type": "TweenAnimation", "playOnStart": true, "steps": [
//      {"kind": "Scale", "to": [1.2, 1.2, 1.2], "duration": 0.3, "ease": "OutBack"},
//      {"kind": "Fill", "target": {"ref": "bar"}, "value": 1, "duration": 1.5, "delay": 0.2}],
//    "onComplete": [{"target": {"ref": "menu"}, "component": "Menu", "op": "Show"}]}
//
// - A step tweens one property of its target (its own object when the target is empty):
//   LocalRotation (to: Euler degrees), Scale (to), LocalScaleY (value), LocalMove (to), Fill
//   (value, of an Image), Alpha (value, of an Image or else a Text), TextAlpha (value, of a
//   Text), MaterialFloat (value, `property` of a MeshRenderer's own material copy).
// - Each step starts when the one before has ended (after its own delay); its start value is
//   read then. A step whose target is gone or lacks the component ends at once (logged once).
//   A step's tween that ends without finishing (its target went mid-way, or it was killed
//   from outside) stops the animation, with no onComplete.
// - onComplete runs once when the last step has ended. With `loop` the steps start over
//   instead and onComplete never runs.
// - Play starts from the first step (nothing while playing); Stop leaves everything where it
//   is; Rewind stops and puts back the values the targets had when Play began; Restart is
//   Rewind then Play. Destroying the component stops its tween; disabling it does not.
// - Game time unless realTime.
#include <string>
#include <vector>

#include "platform/data/event_list.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace sc {

enum class TweenKind {
    LocalRotation,
    Scale,
    LocalScaleY,
    LocalMove,
    Fill,
    Alpha,
    TextAlpha,
    MaterialFloat
};

struct TweenStep {
    TweenKind kind = TweenKind::Scale;
    Handle<SceneObject> target;  // empty: the animation's own object
    Vector3 to;                  // LocalRotation, Scale, LocalMove
    float value = 0;             // LocalScaleY, Fill, Alpha, TextAlpha, MaterialFloat
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    std::string property;  // MaterialFloat
};

class TweenAnimation : public Component {
public:
    // Scene fields.
    std::vector<TweenStep> steps;
    bool playOnStart = true;
    bool loop = false;
    bool realTime = false;
    EventList onComplete;

    void play();
    void stop();
    void rewind();
    void restart();

    bool isPlaying() const { return playing_; }
    // The step running now (-1 when not playing).
    int currentStep() const { return playing_ ? step_ : -1; }
    int completions() const { return completions_; }

protected:
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void runStep(int index);
    void stepEnded(int index);
    // The tween of one step, or an inactive handle when its target cannot take it.
    TweenHandle makeTween(const TweenStep& step, SceneObject& target);
    // Remembers how to put back what the step will change.
    void snapshot(const TweenStep& step);
    SceneObject* targetOf(const TweenStep& step);

    bool playing_ = false;
    bool passStarted_ = false;  // some step of this pass got a tween
    int step_ = 0;
    int completions_ = 0;
    TweenHandle current_;
    std::vector<std::function<void()>> restore_;
    std::vector<int> warned_;  // steps already reported as unusable
};

}  // namespace sc
