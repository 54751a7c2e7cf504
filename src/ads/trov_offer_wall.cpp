#include "ads/trov_offer_wall.h"

#include "ads/my_ads_manager.h"
#include "ads/trov_ads_manager.h"
#include "core/game_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"

namespace sitecrew {

void Trov_OfferWall::start() {
    sc::SceneObject* wall = OfferWall.get();
    if (wall) wall->setActive(false);
    if (!wall || GameManager::Instance().SessionAd) return;
    // No manager in this run reads as no video loaded.
    MyAdsManager* ads = MyAdsManager::Instance(engine());
    if (ads && ads->IsPrimaryRewardedVideoAvailable())
        startSequence(ShowLater());
    else
        engine().log().info("Rewarded Video Not Available !");
}

sc::Sequence Trov_OfferWall::ShowLater() {
    co_await sc::WaitSeconds{0.5f};
    if (sc::SceneObject* wall = OfferWall.get()) wall->setActive(true);
}

void Trov_OfferWall::ShowRewardedVideo() {
    // The reward may arrive after this panel is gone: the session flag is set all the same.
    auto self = handle<Trov_OfferWall>();
    Trov_AdsManager::ShowRewardedVideo([self] {
        if (Trov_OfferWall* wall = self.get())
            wall->RewardedVideoCompleted();
        else {
            GameManager::Instance().SessionAd = true;
            Trov_AdsManager::HideBanner();
        }
    });
}

void Trov_OfferWall::RewardedVideoCompleted() {
    GameManager::Instance().SessionAd = true;
    Trov_AdsManager::HideBanner();
    if (sc::SceneObject* wall = OfferWall.get()) wall->setActive(false);
}

}  // namespace sitecrew
