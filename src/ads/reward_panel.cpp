#include "ads/reward_panel.h"

#include "ads/my_ads_manager.h"
#include "ads/trov_ads_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/application.h"
#include "platform/ui/text.h"

namespace sitecrew {

void RewardPanel::show(int n) {
    if (sc::Text* t = CountDownText.get()) t->setText(CountDownPrefix + std::to_string(n));
}

sc::Sequence RewardPanel::CountDown() {
    int n = CountFrom;
    show(n);
    for (;;) {
        co_await sc::WaitRealSeconds{waitOneSec};
        if (--n < 0) break;
        show(n);
    }
    show(0);
    routine = 0;
    if (sc::SceneObject* skip = SkipBtn.get()) skip->setActive(false);
    const int request = ++lastRequest_;
    adRequest_ = request;
    // The actions may come after this panel is gone (a scene load): they hold it weakly, and
    // answer only the request they were made for.
    auto outcome = [self = handle<RewardPanel>(), request](bool rewarded) {
        RewardPanel* p = self.get();
        if (!p || p->adRequest_ != request) return;
        p->adRequest_ = 0;
        (rewarded ? p->onReward : p->OnSkip).invoke();
    };
    Trov_AdsManager::ShowRewardedInterstitial([outcome] { outcome(true); },
                                              [outcome] { outcome(false); });
    // Offline or without a manager the facade returns quietly and neither action would ever
    // run, leaving the player on a panel without its skip button: that counts as a skip.
    const bool offline =
        engine().application().internetReachability() == sc::Reachability::NotReachable;
    if (offline || !MyAdsManager::Instance(engine())) outcome(false);
}

void RewardPanel::StartCountDown() {
    if (routine != 0) stopSequence(routine);
    routine = 0;
    adRequest_ = 0;  // an earlier request's late answer no longer counts
    routine = startSequence(CountDown());
}

void RewardPanel::Skip() {
    // Once the ad is asked for, its own outcome runs OnSkip or onReward, never both.
    if (adRequest_ != 0) return;
    if (routine != 0) {
        stopSequence(routine);
        routine = 0;
    }
    OnSkip.invoke();
}

}  // namespace sitecrew
