#pragma once
// The scene's full-screen fade: one overlay image on the fader's object whose colour alpha it
// animates (0 clear, 1 opaque). The overlay is off outside fades.
//
// The first fader that wakes becomes Instance(); a later one neither replaces it nor is removed.
// Fades run in game time with the tween library's default ease. Nothing serialises overlapping
// fades: they tween the same image side by side and finish in the order their tweens end.
#include <functional>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/handle.h"

namespace sc {
class Image;
}

namespace sitecrew {

class ScreenFader : public sc::Component {
public:
    using Action = std::function<void()>;

    static inline sc::Handle<ScreenFader> Instance;  // the scene's fader; empty when none woke

    sc::Handle<sc::Image> _image;  // found on the fader's own object when it wakes

    // The screen goes dark over `duration` s.
    void FadeIn(float duration, Action onEnd, bool disableFaderOnEnd);
    // The screen clears over `duration` s.
    void FadeOut(float duration, Action onEnd, bool disableFaderOnEnd);
    // Overlay on at alpha `from`, tween to `to`; when done: off if asked, then onEnd.
    void DoFade(float from, float to, float duration, Action onEnd, bool disableFaderOnEnd);
    // Dark over duration/2, inBwAction inBwDelay after dark, then clear over duration/2 and
    // onEnd. Starts on the fader's object and returns at once; deactivating the object abandons
    // what has not happened yet.
    void FadeInOut(float duration, float inBwDelay, Action inBwAction, Action onEnd);

protected:
    void awake() override;
};

// Runs `cut` at the darkest moment of a FadeInOut(duration, 0) of the scene's fader. Without a
// fader it logs `noFaderWarning` and runs `cut` on `owner` at that same moment, uncovered, so
// what follows keeps its timing.
void coverWithFade(sc::Component& owner, float duration, ScreenFader::Action cut,
                   std::string_view noFaderWarning);

}  // namespace sitecrew
