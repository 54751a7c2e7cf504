/*
 * Binds the names used in scene data to the tween enumerators, member fields and methods, all in
 * one call that fills the shared TypeRegistry. The strings are the data format: changing one here
 * means changing the scenes that use it, while the C++ names can change freely.
 */
#include "platform/tween/tween_types.h"

#include <nlohmann/json.hpp>

#include "platform/data/type_registry.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_animation.h"

namespace sc {

void registerTweenTypes() {
    auto& r = TypeRegistry::instance();
    // A new curve needs an entry here as well as its enumerator and its case in evaluate(), which
    // falls back to linear for a value it has no case for.
    r.enumeration<Ease>("Ease",
                        {{"Linear", Ease::Linear},          {"InQuad", Ease::InQuad},
                         {"OutQuad", Ease::OutQuad},        {"InOutQuad", Ease::InOutQuad},
                         {"InCubic", Ease::InCubic},        {"OutCubic", Ease::OutCubic},
                         {"InOutCubic", Ease::InOutCubic},  {"InQuart", Ease::InQuart},
                         {"OutQuart", Ease::OutQuart},      {"InOutQuart", Ease::InOutQuart},
                         {"InSine", Ease::InSine},          {"OutSine", Ease::OutSine},
                         {"InOutSine", Ease::InOutSine},    {"InExpo", Ease::InExpo},
                         {"OutExpo", Ease::OutExpo},        {"InOutExpo", Ease::InOutExpo},
                         {"InBack", Ease::InBack},          {"OutBack", Ease::OutBack},
                         {"InOutBack", Ease::InOutBack},    {"InElastic", Ease::InElastic},
                         {"OutElastic", Ease::OutElastic},  {"InOutElastic", Ease::InOutElastic},
                         {"InBounce", Ease::InBounce},      {"OutBounce", Ease::OutBounce},
                         {"InOutBounce", Ease::InOutBounce}});
    // A new kind also needs cases in makeTween(), snapshot() and kindName() of TweenAnimation.
    // Without the first its steps are skipped, and without the second a rewind does not undo them.
    r.enumeration<TweenKind>("TweenKind", {{"LocalRotation", TweenKind::LocalRotation},
                                           {"Scale", TweenKind::Scale},
                                           {"LocalScaleY", TweenKind::LocalScaleY},
                                           {"LocalMove", TweenKind::LocalMove},
                                           {"Fill", TweenKind::Fill},
                                           {"Alpha", TweenKind::Alpha},
                                           {"TextAlpha", TweenKind::TextAlpha},
                                           {"MaterialFloat", TweenKind::MaterialFloat}});
    // One flat record serves every kind, and makeTween() reads only the fields its kind uses: a
    // "value" on a Scale step has no effect, nor has "to" on a Fill step.
    r.record<TweenStep>("TweenStep")
        .field("kind", &TweenStep::kind)
        .field("target", &TweenStep::target)
        .field("to", &TweenStep::to)
        .field("value", &TweenStep::value)
        .field("duration", &TweenStep::duration)
        .field("delay", &TweenStep::delay)
        .field("ease", &TweenStep::ease)
        .field("property", &TweenStep::property);
    // The ops bind to the same public methods that code calls, so a "Play" from scene data is also
    // ignored while the animation is playing.
    r.component<TweenAnimation>("TweenAnimation")
        .field("steps", &TweenAnimation::steps)
        .field("playOnStart", &TweenAnimation::playOnStart)
        .field("loop", &TweenAnimation::loop)
        .field("realTime", &TweenAnimation::realTime)
        .field("onComplete", &TweenAnimation::onComplete)
        .op("Play", &TweenAnimation::play)
        .op("Stop", &TweenAnimation::stop)
        .op("Rewind", &TweenAnimation::rewind)
        .op("Restart", &TweenAnimation::restart)
        .state([](const TweenAnimation& a) {
            // The step reads -1 whenever playing is false, so the pair never shows a leftover
            // index.
            return nlohmann::json{{"playing", a.isPlaying()}, {"step", a.currentStep()}};
        });
}

}  // namespace sc
