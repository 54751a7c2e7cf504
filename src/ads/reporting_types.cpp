/*
 * Gives the scene type registry the string names of the ad, rating and promotion types, paired
 * with pointers to the C++ members behind them. The reset of class-wide state is arranged first,
 * then enumerations and records are registered, then the components that use them. Fields and
 * operations are bound by member pointer, while the state callbacks build JSON from run-time
 * values that are not registered as fields.
 */
#include "ads/reporting_types.h"

#include <nlohmann/json.hpp>

#include "ads/analytics_reporter.h"
#include "ads/push_notifications.h"
#include "ads/rate_us.h"
#include "ads/reward_panel.h"
#include "ads/trov_cross_promotion.h"
#include "ads/trov_offer_wall.h"
#include "platform/data/type_registry.h"
#include "platform/services/class_state.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sitecrew {

namespace {

void registerClassState() {
    // Registrations run at every App's creation; the resets are added once.
    static bool added = false;
    // The flag is never cleared, so from the second call on this returns before adding a duplicate
    // reset.
    if (added) return;
    added = true;
    // Static members outlive a run: RateUs keeps Instance there and Trov_CrossPromotion keeps
    // PromoGames. A component that gains such a member needs its reset listed here too.
    sc::classState::add("AnalyticsReporter", &AnalyticsReporter::ResetClassState);
    sc::classState::add("RateUs", &RateUs::ResetClassState);
    sc::classState::add("Trov_CrossPromotion", &Trov_CrossPromotion::ResetClassState);
}

}  // namespace

void registerReportingTypes() {
    registerClassState();
    auto& r = sc::TypeRegistry::instance();

    // Adding an account means changing the enum, this table and toString() together; nothing links
    // the three lists.
    r.enumeration<Developers>("Developers", {{"TrovGames", Developers::TrovGames},
                                             {"SiteCrewStudio", Developers::SiteCrewStudio},
                                             {"HeavyRigGames", Developers::HeavyRigGames},
                                             {"BuildersBay", Developers::BuildersBay},
                                             {"RoadWorksLab", Developers::RoadWorksLab}});
    r.enumeration<Promo>("Promo", {{"Banner", Promo::Banner}, {"Frame", Promo::Frame}});
    r.enumeration<Platforms>("Platforms", {{"Google", Platforms::Google},
                                           {"Apple", Platforms::Apple},
                                           {"Amazon", Platforms::Amazon}});
    r.record<Urls>("Urls")
        .field("Google", &Urls::Google)
        .field("Apple", &Urls::Apple)
        .field("Amazon", &Urls::Amazon);
    // RateUsScriptable has a member named like the enum Platforms, so &RateUsScriptable::Platforms
    // is the field, not the type.
    r.record<RateUsScriptable>("RateUsScriptable")
        .field("Platforms", &RateUsScriptable::Platforms)
        .field("RateUrl", &RateUsScriptable::RateUrl)
        .field("MoreGamesUrl", &RateUsScriptable::MoreGamesUrl);
    // The promotion panel does not take its list from here: GetGames builds its entries from XML
    // with the four-argument constructor.
    r.record<Games>("Games")
        .field("Name", &Games::Name)
        .field("Icon", &Games::Icon)
        .field("BundleID", &Games::BundleID)
        .field("AppID", &Games::AppID);

    // "registered" compares addresses, so it is true just for the object that the class-wide
    // instance refers to.
    r.component<AnalyticsReporter>().state([](const AnalyticsReporter& a) {
        return nlohmann::json{{"isReady", AnalyticsReporter::isReady},
                              {"registered", AnalyticsReporter::instance.get() == &a}};
    });
    r.component<PushNotifications>().op("Initilize", &PushNotifications::Initilize);

    // The start value 5 and the text prefix are compile-time constants, so data can change just
    // the pace. With waitOneSec at 1 the text runs from 5 to 0 and the ad is asked for after the
    // sixth wait.
    r.component<RewardPanel>()
        .field("Panel", &RewardPanel::Panel)
        .field("SkipBtn", &RewardPanel::SkipBtn)
        .field("CountDownText", &RewardPanel::CountDownText)
        .field("OnSkip", &RewardPanel::OnSkip)
        .field("onReward", &RewardPanel::onReward)
        .field("waitOneSec", &RewardPanel::waitOneSec)
        .op("StartCountDown", &RewardPanel::StartCountDown)
        .op("Skip", &RewardPanel::Skip)
        .state([](const RewardPanel& p) {
            // At most one of the two is true: the count-down clears its routine before it records
            // the request, and a restart clears the request before it starts the routine.
            return nlohmann::json{{"counting", p.counting()}, {"adRequested", p.adRequested()}};
        });

    // ShowRateUs is overloaded, so its plain address would be ambiguous. Each cast selects one
    // signature, and the no-argument one needs an operation name of its own.
    r.component<RateUs>()
        .field("TweenPanel", &RateUs::TweenPanel)
        .field("_ease", &RateUs::_ease)
        .field("Stars", &RateUs::Stars)
        .field("RatingStar", &RateUs::RatingStar)
        .field("_RateUs", &RateUs::_RateUs)
        .field("_ThankYou", &RateUs::_ThankYou)
        .field("StorePageUrl", &RateUs::StorePageUrl)
        .op("ShowRateUs", static_cast<void (RateUs::*)(bool)>(&RateUs::ShowRateUs))
        .op("ShowRateUsStore", static_cast<void (RateUs::*)()>(&RateUs::ShowRateUs))
        .op("ThankYou", &RateUs::ThankYou)
        .op("OnclickStars", &RateUs::OnclickStars)
        .state([](const RateUs& u) {
            return nlohmann::json{{"index", u.index}, {"isInstance", RateUs::Instance.get() == &u}};
        });

    // The strings are the names data refers to, so renaming a C++ member must leave them as they
    // stand.
    r.component<Trov_CrossPromotion>()
        .field("EnabePromotion", &Trov_CrossPromotion::EnabePromotion)
        .field("Developr", &Trov_CrossPromotion::Developr)
        .field("PromoType", &Trov_CrossPromotion::PromoType)
        .field("RepeatRate", &Trov_CrossPromotion::RepeatRate)
        .field("PromotionPanel", &Trov_CrossPromotion::PromotionPanel)
        .field("BannerPanel", &Trov_CrossPromotion::BannerPanel)
        .field("FramePanel", &Trov_CrossPromotion::FramePanel)
        .field("Icon_banner", &Trov_CrossPromotion::Icon_banner)
        .field("Icon_frame", &Trov_CrossPromotion::Icon_frame)
        .field("Name_banner", &Trov_CrossPromotion::Name_banner)
        .field("StorePageUrl", &Trov_CrossPromotion::StorePageUrl)
        .op("OpenPromoGame", &Trov_CrossPromotion::OpenPromoGame)
        .state([](const Trov_CrossPromotion& c) {
            // Uses find because operator[] would insert an empty list for an unread account.
            // Initialized() tests for the key alone, so a later start() would then skip GetGames.
            auto it = Trov_CrossPromotion::PromoGames.find(c.Developr);
            const std::size_t games =
                it == Trov_CrossPromotion::PromoGames.end() ? 0 : it->second.size();
            // "index" is the game due next, not the one on display: after the first of three games
            // is shown, promoName is the first game's and index is 1. "games" is 0 both for an
            // unread list and for an empty one.
            return nlohmann::json{{"promoLink", c.promoLink},
                                  {"promoName", c.promoName},
                                  {"index", c.index},
                                  {"games", games}};
        });

    // RewardedVideoCompleted is also what the reward callback calls. Run as an operation, it sets
    // the session flag and closes the wall without a video.
    r.component<Trov_OfferWall>()
        .field("EnabeOfferWall", &Trov_OfferWall::EnabeOfferWall)
        .field("OfferWall", &Trov_OfferWall::OfferWall)
        .field("SequenceID", &Trov_OfferWall::SequenceID)
        .op("ShowRewardedVideo", &Trov_OfferWall::ShowRewardedVideo)
        .op("RewardedVideoCompleted", &Trov_OfferWall::RewardedVideoCompleted);
}

}  // namespace sitecrew
