#include "ads/rate_us.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"
#include "platform/services/log.h"
#include "platform/services/preferences.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

namespace sitecrew {

// The panel's tweens run in real time: it may be opened over a frozen (time scale 0) screen.

void RateUs::ResetClassState() {
    Instance.reset();
}

void RateUs::start() {
    Instance = handle<RateUs>();
    object().setActive(false);
}

void RateUs::ShowRateUs(bool val) {
    if (engine().preferences().getInt(PreferenceKey, 0) != 0) {
        engine().log().info("Already Rated");
        return;
    }
    object().setActive(val);
    sc::Transform* first = transform().child(0);
    sc::Tweens& tweens = engine().module<sc::Tweens>();
    sc::SceneObject* panel = TweenPanel.get();
    if (val) {
        if (first) first->object().setActive(true);
        if (!panel) return;
        auto target = TweenPanel;
        const sc::Ease ease = _ease;
        tweens.scale(panel->transform(), {0, 0, 0}, 0.01f)
            .setRealTime()
            .onComplete([target, ease, &tweens] {
                if (sc::SceneObject* p = target.get())
                    tweens.scale(p->transform(), {1, 1, 1}, 0.25f).setEase(ease).setRealTime();
            });
    } else {
        if (panel) tweens.scale(panel->transform(), {0, 0, 0}, 0.01f).setRealTime();
        if (first) first->object().setActive(true);
    }
}

void RateUs::ShowRateUs() {
    sc::Engine& e = engine();
    e.application().openURL(StorePageUrl + e.application().identifier());
    // The registered panel closes; this one stands in when that one is gone.
    RateUs* panel = Instance.get();
    (panel ? panel : this)->ShowRateUs(false);
    e.preferences().setInt(PreferenceKey, 1);
    e.preferences().save();
}

void RateUs::ThankYou() {
    RateUs* panel = Instance.get();
    (panel ? panel : this)->ShowRateUs(false);
}

void RateUs::OnclickStars(int x) {
    ++pick_;
    for (auto& star : Stars) {
        if (sc::Image* image = star.get()) {
            image->setFillAmount(0);
            image->raycastTarget = false;
        }
    }
    index = 0;
    // The buttons follow the player's pick; the fill stops at the last star.
    const bool toStore = x > RatingStar;
    if (sc::SceneObject* b = _RateUs.get()) b->setActive(toStore);
    if (sc::SceneObject* b = _ThankYou.get()) b->setActive(!toStore);
    FillStars(std::clamp(x, 0, static_cast<int>(Stars.size())));
}

void RateUs::FillStars(int total) {
    if (index >= total) return;
    const int pick = pick_;
    auto self = handle<RateUs>();
    auto next = [self, pick, total] {
        RateUs* me = self.get();
        if (!me || me->pick_ != pick) return;  // a later pick took over
        if (me->index >= static_cast<int>(me->Stars.size())) return;
        if (sc::Image* image = me->Stars[me->index].get()) image->raycastTarget = true;
        ++me->index;
        me->FillStars(total);
    };
    sc::Image* image = Stars[index].get();
    if (!image) {
        next();  // a missing star image: go on with the next
        return;
    }
    engine().module<sc::Tweens>().fill(*image, 1, 0.1f).setRealTime().onComplete(next);
}

}  // namespace sitecrew
