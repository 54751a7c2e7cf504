/*
 * Animates the alpha of one overlay image and can chain two such fades around a callback. FadeIn
 * and FadeOut are the same tween with its ends swapped; FadeInOut starts a sequence that fades in,
 * waits, runs the action and fades out. Callbacks hold handles, not pointers, because the objects
 * may be gone when they fire.
 */
#include "tasks/screen_fader.h"

#include <utility>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace sitecrew {

void ScreenFader::awake() {
    if (!Instance) Instance = handle<ScreenFader>();
    if (auto* image = getComponent<sc::Image>()) {
        _image = image->handle<sc::Image>();
        image->setEnabled(false);  // no overlay outside fades
    } else {
        engine().log().error("ScreenFader on '" + object().path() + "' has no Image to fade");
    }
}

void ScreenFader::FadeIn(float duration, Action onEnd, bool disableFaderOnEnd) {
    DoFade(0, 1, duration, std::move(onEnd), disableFaderOnEnd);
}

void ScreenFader::FadeOut(float duration, Action onEnd, bool disableFaderOnEnd) {
    DoFade(1, 0, duration, std::move(onEnd), disableFaderOnEnd);
}

void ScreenFader::DoFade(float from, float to, float duration, Action onEnd,
                         bool disableFaderOnEnd) {
    sc::Image* image = _image.get();
    if (!image) {
        // Nothing to draw: the game goes on as if the fade had run.
        engine().log().error("ScreenFader on '" + object().path() + "': no Image, fade skipped");
        if (onEnd) onEnd();
        return;
    }
    image->setEnabled(true);
    // The tween is given just an end value, so the starting alpha has to be set before it begins.
    image->setAlpha(from);
    sc::Handle<sc::Image> target = _image;
    engine()
        .module<sc::Tweens>()
        .alpha(*image, to, duration)
        .onComplete([target, onEnd = std::move(onEnd), disableFaderOnEnd] {
            // The overlay goes off before onEnd runs. In the other order, an onEnd that turns the
            // overlay on again, as fadeInOut() does below, would be undone at once.
            if (disableFaderOnEnd)
                if (sc::Image* i = target.get()) i->setEnabled(false);
            if (onEnd) onEnd();
        });
}

namespace {

// Parameters are taken by value because the coroutine goes on using them after FadeInOut() has
// returned; references would dangle.
sc::Sequence fadeInOut(sc::Handle<ScreenFader> fader, float duration, float inBwDelay,
                       ScreenFader::Action inBwAction, ScreenFader::Action onEnd) {
    const float d = duration * 0.5f;
    // The fade-in's end turns the overlay off and at once on again: it stays dark and drawn.
    fader->FadeIn(
        d,
        [fader] {
            if (ScreenFader* f = fader.get())
                if (sc::Image* i = f->_image.get()) i->setEnabled(true);
        },
        true);
    // Waits on time, not on the tween's end, so the action still comes when the image is missing.
    // With duration 1.5 and inBwDelay 0, d is 0.75 and the action runs 0.75 s after the start.
    co_await sc::WaitSeconds{inBwDelay + d};
    if (inBwAction) inBwAction();
    // onEnd travels with the fade-out, so it is not called if the fader is gone by now.
    if (ScreenFader* f = fader.get()) f->FadeOut(d, std::move(onEnd), true);
}

}  // namespace

void ScreenFader::FadeInOut(float duration, float inBwDelay, Action inBwAction, Action onEnd) {
    startSequence(fadeInOut(handle<ScreenFader>(), duration, inBwDelay, std::move(inBwAction),
                            std::move(onEnd)));
}

void coverWithFade(sc::Component& owner, float duration, ScreenFader::Action cut,
                   std::string_view noFaderWarning) {
    if (ScreenFader* fader = ScreenFader::Instance.get()) {
        fader->FadeInOut(duration, 0, std::move(cut), nullptr);
        return;
    }
    owner.engine().log().warning(noFaderWarning);
    // Matches the wait in fadeInOut() with a zero delay: a duration of 1.5 puts the cut at 0.75 s.
    owner.invoke(std::move(cut), duration / 2);
}

}  // namespace sitecrew
