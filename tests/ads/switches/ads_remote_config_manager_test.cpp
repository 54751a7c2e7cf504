// The remote ad switches: scene values, then stored preferences at 1.4 s, then fetched values;
// the keys as they are spelt; the instance rule.
#include "ads/ads_remote_config_manager.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/online/remote_config_service.h"
#include "platform/services/preferences.h"
#include "switches_fixture.h"

namespace sitecrew {
namespace {

using testing::makeRun;
using testing::sceneOf;
using testing::switchComponent;
using testing::switchObject;
using Switch = AdsRemoteConfigManager::Switch;

constexpr std::array<Switch, 13> kFetched{
    Switch::BannerShow,     Switch::MainMenu, Switch::LevelSelection, Switch::LoadingScreen1,
    Switch::LoadingScreen2, Switch::Gameplay, Switch::OnPause,        Switch::OnComplete,
    Switch::OnFailed,       Switch::onReward, Switch::adaptiveBanner, Switch::rewardedInterstitial,
    Switch::appOpenAd};

bool fetched(Switch s) {
    return AdsRemoteConfigManager::RemoteKey(s) != nullptr;
}

AdsRemoteConfigManager& remote(sc::testing::TestRun& run, const char* path = "Remote") {
    auto* m = run.component<AdsRemoteConfigManager>(path);
    EXPECT_NE(m, nullptr);
    return *m;
}

// Every remote key with one value, as the console would hold them.
nlohmann::json allRemote(bool value) {
    nlohmann::json v = nlohmann::json::object();
    for (Switch s : kFetched)
        v[AdsRemoteConfigManager::RemoteKey(s)] = value;
    return v;
}

nlohmann::json remoteConfig(nlohmann::json values, double delay = 0.3) {
    return {{"remoteConfig", {{"values", std::move(values)}, {"fetchDelay", delay}}}};
}

TEST(AdSwitches, KeysAreSpeltAsTheGameStoresThem) {
    EXPECT_EQ(std::string(AdsRemoteConfigManager::RemoteKey(Switch::rewardedInterstitial)),
              "RewardedInterstital");
    EXPECT_EQ(std::string(AdsRemoteConfigManager::PreferenceKey(Switch::rewardedInterstitial)),
              "RewardedInterstitial");
    EXPECT_EQ(std::string(AdsRemoteConfigManager::RemoteKey(Switch::adaptiveBanner)),
              "adaptiveBanner");
    EXPECT_EQ(std::string(AdsRemoteConfigManager::PreferenceKey(Switch::adaptiveBanner)),
              "AdaptiveBanner");
    EXPECT_EQ(std::string(AdsRemoteConfigManager::RemoteKey(Switch::appOpenAd)), "AppOpenAd");
    EXPECT_EQ(std::string(AdsRemoteConfigManager::PreferenceKey(Switch::PlayerSelection1)),
              "PlayerSelection");
    int fetchedCount = 0;
    for (int i = 0; i < AdsRemoteConfigManager::kSwitchCount; ++i)
        fetchedCount += fetched(static_cast<Switch>(i));
    EXPECT_EQ(fetchedCount, 13);
}

// First run without network or stored values: the scene values hold until 1.4 s, then every
// fetched switch is on (stored default 1); the failed fetch changes nothing, stores nothing.
TEST(AdSwitches, FirstRunOfflineTurnsEveryFetchedSwitchOnAt1_4s) {
    auto run = makeRun(nlohmann::json::object(), sc::Reachability::NotReachable);
    ASSERT_TRUE(run->loadScene(
        sceneOf({switchObject(switchComponent(false, {{Switch::HideAllAds, true}}))})));
    run->engine().time().setTimeScale(0);  // the start-up waits in real time
    run->seconds(1.35);
    for (int i = 0; i < AdsRemoteConfigManager::kSwitchCount; ++i)
        EXPECT_EQ(remote(*run).value(static_cast<Switch>(i)),
                  static_cast<Switch>(i) == Switch::HideAllAds)
            << AdsRemoteConfigManager::SwitchName(static_cast<Switch>(i));
    run->seconds(0.1);
    for (int i = 0; i < AdsRemoteConfigManager::kSwitchCount; ++i) {
        const auto s = static_cast<Switch>(i);
        EXPECT_EQ(remote(*run).value(s), fetched(s) || s == Switch::HideAllAds)
            << AdsRemoteConfigManager::SwitchName(s);
    }
    run->seconds(3);
    auto& service = run->engine().module<sc::RemoteConfigService>();
    ASSERT_TRUE(service.lastResponse());
    EXPECT_FALSE(service.lastResponse()->fetched());
    for (Switch s : kFetched)
        EXPECT_TRUE(remote(*run).value(s)) << AdsRemoteConfigManager::SwitchName(s);
    EXPECT_TRUE(run->app().preferences().all().empty());
}

// Fetched values overwrite the 13 switches and land in the stored preferences under their own
// keys; the others are neither stored nor changed. The next launch, offline, starts from them.
TEST(AdSwitches, FetchedValuesAreStoredAndCarryToAnOfflineLaunch) {
    nlohmann::json values = allRemote(true);
    values["BannerShow"] = false;
    values["adaptiveBanner"] = false;
    values["AppOpenAd"] = false;
    values["HideAllAds"] = true;  // not a fetched switch: ignored
    auto run = makeRun(remoteConfig(values));
    const std::string scene = sceneOf({switchObject(switchComponent(false))});
    ASSERT_TRUE(run->loadScene(scene));
    run->seconds(2);
    const auto& prefs = run->app().preferences();
    for (Switch s : kFetched) {
        const bool on =
            s != Switch::BannerShow && s != Switch::adaptiveBanner && s != Switch::appOpenAd;
        EXPECT_EQ(remote(*run).value(s), on) << AdsRemoteConfigManager::SwitchName(s);
        EXPECT_EQ(prefs.getInt(AdsRemoteConfigManager::PreferenceKey(s), -1), on ? 1 : 0)
            << AdsRemoteConfigManager::PreferenceKey(s);
    }
    EXPECT_EQ(prefs.all().size(), 13u);
    EXPECT_FALSE(remote(*run).IsHideAd());

    run->relaunch();
    run->app().application().setInternetReachability(sc::Reachability::NotReachable);
    ASSERT_TRUE(run->loadScene(scene));
    run->seconds(3);
    EXPECT_FALSE(remote(*run).CanShowBannerAd());
    EXPECT_FALSE(remote(*run).isShowAppOpen());
    EXPECT_TRUE(remote(*run).CanShowRewardedInterstitial());
    // The failed fetch of this launch did not overwrite the stored values with "off" either.
    EXPECT_EQ(run->app().preferences().getInt("OnPause", -1), 1);
}

// The remote key of rewardedInterstitial lacks an i: a console that spells it correctly turns
// the switch off, and 0 is stored under the well-spelt preference key.
TEST(AdSwitches, RewardedInterstitialIsFetchedByItsMisspeltKey) {
    struct Case {
        const char* name;
        const char* key;
        bool on;
    };
    for (const Case& c : {Case{"misspelt key on the console", "RewardedInterstital", true},
                          Case{"well-spelt key on the console", "RewardedInterstitial", false}}) {
        SCOPED_TRACE(c.name);
        nlohmann::json values = allRemote(true);
        values.erase("RewardedInterstital");
        values[c.key] = true;
        auto run = makeRun(remoteConfig(values));
        ASSERT_TRUE(run->loadScene(sceneOf({switchObject(switchComponent(true))})));
        run->seconds(2);
        EXPECT_EQ(remote(*run).CanShowRewardedInterstitial(), c.on);
        EXPECT_EQ(remote(*run).isShowRewardInterstitial(PlaceholderName::RewardedInterstital),
                  c.on);
        EXPECT_EQ(run->app().preferences().getInt("RewardedInterstitial", -1), c.on ? 1 : 0);
        EXPECT_FALSE(run->app().preferences().hasKey("RewardedInterstital"));
    }
}

// Any non-zero stored value reads as on; writing back stores 1.
TEST(AdSwitches, StoredNonZeroReadsOnAndIsWrittenBackAsOne) {
    auto run = makeRun(nlohmann::json::object(), sc::Reachability::NotReachable);
    auto& prefs = run->app().preferences();
    prefs.setInt("BannerShow", 2);
    prefs.setInt("OnPause", -7);
    prefs.setInt("AdaptiveBanner", 0);
    ASSERT_TRUE(run->loadScene(sceneOf({switchObject(switchComponent(false))})));
    run->seconds(1.5);
    AdsRemoteConfigManager& m = remote(*run);
    EXPECT_TRUE(m.CanShowBannerAd());
    EXPECT_TRUE(m.CanShowInterstitialAd(PlaceholderName::OnPause));
    EXPECT_FALSE(m.isShowAdaptive(PlaceholderName::adaptiveBanner));
    EXPECT_EQ(m.StoredValue(Switch::BannerShow), 2);
    m.UpdateAdsPrefValues();
    EXPECT_EQ(prefs.getInt("BannerShow"), 1);
    EXPECT_EQ(prefs.getInt("OnPause"), 1);
    EXPECT_EQ(prefs.getInt("AdaptiveBanner", -1), 0);
}

// A fetch that answers before the 1.4 s read is followed by a re-read of what it stored; one
// that answers later overrides the stored values from then on. Either way the run ends with
// the fetched values, and the stored ones keep their say until the answer.
TEST(AdSwitches, FetchBeforeOrAfterTheStoredReadEndsWithTheFetchedValues) {
    struct Case {
        const char* name;
        double delay;
        bool at1_45;  // BannerShow just after the stored read
    };
    for (const Case& c :
         {Case{"answer at 1.3 s", 0.1, false}, Case{"answer at 2.0 s", 0.8, true}}) {
        SCOPED_TRACE(c.name);
        nlohmann::json values = allRemote(true);
        values["BannerShow"] = false;
        auto run = makeRun(remoteConfig(values, c.delay));
        ASSERT_TRUE(run->loadScene(sceneOf({switchObject(switchComponent(true))})));
        run->seconds(1.45);
        EXPECT_EQ(remote(*run).CanShowBannerAd(), c.at1_45);
        run->seconds(1);
        EXPECT_FALSE(remote(*run).CanShowBannerAd());
        EXPECT_EQ(run->app().preferences().getInt("BannerShow", -1), 0);
    }
}

TEST(AdSwitches, FetchStartsAt1_2sInRealTime) {
    auto run = makeRun();
    ASSERT_TRUE(run->loadScene(sceneOf({switchObject(switchComponent(true))})));
    run->engine().time().setTimeScale(0);
    auto& service = run->engine().module<sc::RemoteConfigService>();
    run->seconds(1.15);
    EXPECT_EQ(service.fetchesAsked(), 0);
    run->seconds(0.1);
    EXPECT_EQ(service.fetchesAsked(), 1);
    EXPECT_EQ(service.subscribers(), 1);
}

// The placement lookup and the format queries, each switch alone on.
TEST(AdSwitches, QueriesReadTheirOwnSwitch) {
    struct Case {
        PlaceholderName placement;
        std::optional<Switch> own;  // none: answers true whatever the switches hold
    };
    const Case cases[] = {
        {PlaceholderName::MainMenu, Switch::MainMenu},
        {PlaceholderName::LevelSelection, std::nullopt},
        {PlaceholderName::LoadingScreen1, Switch::LoadingScreen1},
        {PlaceholderName::LoadingScreen2, Switch::LoadingScreen2},
        {PlaceholderName::Gameplay, Switch::Gameplay},
        {PlaceholderName::OnPause, Switch::OnPause},
        {PlaceholderName::OnComplete, Switch::OnComplete},
        {PlaceholderName::OnFailed, Switch::OnFailed},
        {PlaceholderName::onReward, Switch::onReward},
        {PlaceholderName::adaptiveBanner, Switch::adaptiveBanner},
        {PlaceholderName::RewardedInterstital, std::nullopt},
        {PlaceholderName::AppOpenAd, std::nullopt},
    };
    auto run = makeRun();
    // All off, and one object per switch with only that switch on (before the 1.4 s read).
    nlohmann::json objects =
        nlohmann::json::array({switchObject(switchComponent(false), true, "Off")});
    for (int i = 0; i < AdsRemoteConfigManager::kSwitchCount; ++i)
        objects.push_back(switchObject(switchComponent(false, {{static_cast<Switch>(i), true}}),
                                       true, "On" + std::to_string(i)));
    ASSERT_TRUE(run->loadScene(sceneOf(objects)));
    auto on = [&](Switch s) -> AdsRemoteConfigManager& {
        return remote(*run, ("On" + std::to_string(static_cast<int>(s))).c_str());
    };
    AdsRemoteConfigManager& off = remote(*run, "Off");
    for (const Case& c : cases) {
        SCOPED_TRACE(PlaceholderNameText(c.placement));
        EXPECT_EQ(off.CanShowInterstitialAd(c.placement), !c.own);
        if (c.own) {
            EXPECT_TRUE(on(*c.own).CanShowInterstitialAd(c.placement));
        }
        // isShowAdaptive and isShowRewardInterstitial look at their one placement only.
        EXPECT_EQ(off.isShowAdaptive(c.placement), c.placement != PlaceholderName::adaptiveBanner);
        EXPECT_EQ(off.isShowRewardInterstitial(c.placement),
                  c.placement != PlaceholderName::RewardedInterstital);
    }
    EXPECT_TRUE(on(Switch::LevelSelection).CanShowInterstitialAd(PlaceholderName::LevelSelection));
    EXPECT_TRUE(on(Switch::rewardedInterstitial)
                    .isShowRewardInterstitial(PlaceholderName::RewardedInterstital));
    EXPECT_TRUE(on(Switch::adaptiveBanner).isShowAdaptive(PlaceholderName::adaptiveBanner));
    EXPECT_TRUE(on(Switch::appOpenAd).isShowAppOpen());
    EXPECT_TRUE(on(Switch::HideAllAds).IsHideAd());
    EXPECT_TRUE(on(Switch::rewardedInterstitial).CanShowRewardedInterstitial());
    EXPECT_TRUE(on(Switch::BannerShow).CanShowBannerAd());
    EXPECT_FALSE(off.isShowAppOpen() || off.IsHideAd() || off.CanShowRewardedInterstitial() ||
                 off.CanShowBannerAd());
}

// The first component stays Instance while it lives; a second is neither registered nor
// destroyed; each launch starts with none.
TEST(AdSwitches, FirstComponentIsTheInstanceForTheRun) {
    auto run = makeRun();
    ASSERT_TRUE(run->loadScene(sceneOf({switchObject(switchComponent(true), true, "First"),
                                        switchObject(switchComponent(true), true, "Second"),
                                        switchObject(switchComponent(true), false, "Later")})));
    run->frames(1);
    EXPECT_EQ(AdsRemoteConfigManager::Instance(), &remote(*run, "First"));
    run->engine().destroy(*run->find("First"));
    run->frames(1);
    EXPECT_EQ(AdsRemoteConfigManager::Instance(), nullptr);
    EXPECT_NE(run->find("Second"), nullptr);
    run->find("Later")->setActive(true);  // created now: the place is free
    EXPECT_EQ(AdsRemoteConfigManager::Instance(), &remote(*run, "Later"));
    run->relaunch();
    EXPECT_EQ(AdsRemoteConfigManager::Instance(), nullptr);
}

// A component destroyed while its fetch is on the way hears nothing and leaves no
// subscription behind.
TEST(AdSwitches, DestroyedComponentUnsubscribes) {
    auto run = makeRun(remoteConfig(allRemote(false), 1.0));
    ASSERT_TRUE(run->loadScene(sceneOf({switchObject(switchComponent(true))})));
    run->seconds(1.3);
    auto& service = run->engine().module<sc::RemoteConfigService>();
    EXPECT_EQ(service.subscribers(), 1);
    run->engine().destroy(*run->find("Remote"));
    run->seconds(2);
    EXPECT_EQ(service.subscribers(), 0);
    EXPECT_EQ(service.notificationsDelivered(), 0);
    EXPECT_FALSE(run->app().preferences().hasKey("BannerShow"));
}

}  // namespace
}  // namespace sitecrew
