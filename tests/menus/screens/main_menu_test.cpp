/*
 * Drives the main menu component through a small JSON scene in a simulated run and checks what the
 * player sees, what is saved and what the engine modules end up holding. Each test builds a Menu,
 * which stores a save with a chosen coin count, then opens the scene and calls the button handlers
 * directly. Time moves only when a test runs frames or seconds, so timed results are checked by
 * stepping to either side of the moment. Tests that need ads load a scene with the ad manager
 * before the menu and wait for its ads to be ready.
 */
#include "menus/trov_main_menu.h"

#include <gtest/gtest.h>

#include "ads/my_ads_manager.h"
#include "core/load_once.h"
#include "platform/online/primary_ad_network.h"
#include "platform/services/application.h"
#include "platform/sound/sound_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/player_vehicles.h"
#include "screens_fixture.h"

namespace sitecrew {
namespace {

// Each "ref" points at the "id" of another object. The coin texts start as "-", so a number in
// them was put there by the menu. Help and Exit Dialogue carry no active flag, unlike Notice, so
// finding them hidden shows that opening the menu hid them.
constexpr const char* kMenuScene = R"({"objects": [
  {"name": "Coins A", "id": "a", "components": [{"type": "Text", "text": "-"}]},
  {"name": "Coins B", "id": "b", "components": [{"type": "Text", "text": "-"}]},
  {"name": "Help", "id": "help"},
  {"name": "Sound On", "id": "on", "components": [{"type": "Image"}]},
  {"name": "Sound Off", "id": "off", "components": [{"type": "Image"}]},
  {"name": "Exit Dialogue", "id": "exit"},
  {"name": "Notice", "id": "notice", "active": false, "children": [
    {"name": "Text", "id": "noticeText", "components": [{"type": "Text"}]}]},
  {"name": "Menu", "components": [{"type": "Trov_MainMenu", "NextScene": "PlayerSelection",
      "HelpScreen": {"ref": "help"}, "ExitDialogue": {"ref": "exit"},
      "coins": [{"ref": "a", "component": "Text"}, {"ref": "b", "component": "Text"}],
      "SequenceID": "MainMenu", "SoundOnButton": {"ref": "on", "component": "Image"},
      "SoundOffButton": {"ref": "off", "component": "Image"},
      "RewardNotice": {"ref": "notice"},
      "RewardNoticeText": {"ref": "noticeText", "component": "Text"}}]}]})";

// A run whose save holds `coins`, with the menu open.
struct Menu {
    // The order matters: load-once runs before SaveData::Instance is touched, and the coins are
    // written out last so that the stored save holds them too, not just memory.
    explicit Menu(int coins, sc::testing::TestRun::Options options = {}) : run(options) {
        testing::addStubScene(run, "PlayerSelection");
        RunLoadOnce();
        SaveData::Instance->Coins = coins;
        Trov_SaveLoad::SaveProgress();
    }
    // May be called again to reload the menu; a reference from an earlier call belongs to the
    // replaced scene and must not be used. The frame lets the component start before the caller
    // looks at it. The load is checked with EXPECT because ASSERT needs a function returning void.
    Trov_MainMenu& open() {
        auto loaded = run.loadScene(kMenuScene, "MainMenu");
        EXPECT_TRUE(loaded) << loaded.error();
        run.frames(1);
        return *run.component<Trov_MainMenu>("Menu");
    }
    std::string shown(const char* path) { return run.component<sc::Text>(path)->text; }
    bool noticeShown() { return run.find("Notice")->activeSelf(); }

    testing::GameTestRun run;
};

TEST(MainMenu, OpeningAfterAPausedLevelRestoresTimeAndSoundAndShowsTheCoins) {
    Menu m(750);
    // Leaves time frozen and sound paused, as a paused level would, so the checks below pass only
    // if opening the menu undoes both.
    m.run.engine().time().setTimeScale(0);
    m.run.engine().module<sc::SoundSystem>().setPaused(true);
    m.open();
    EXPECT_EQ(m.run.engine().time().timeScale(), 1.0f);
    EXPECT_FALSE(m.run.engine().module<sc::SoundSystem>().paused());
    EXPECT_EQ(m.run.engine().module<sc::PlayerVehicles>().controllerType(),
              sc::ControllerType::Touch);
    EXPECT_FALSE(m.run.find("Help")->activeSelf());
    EXPECT_FALSE(m.run.find("Exit Dialogue")->activeSelf());
    EXPECT_EQ(m.shown("Coins A"), "750");
    EXPECT_EQ(m.shown("Coins B"), "750");
}

TEST(MainMenu, TheSoundSwitchShowsWhichIsOnAndIsKeptForTheNextLaunch) {
    Menu m(0);
    // Looks the image up on each call, so it still works after the relaunch has replaced the
    // scene.
    auto alpha = [&](const char* path) { return m.run.component<sc::Image>(path)->color.a; };
    m.open().SoundOff();
    EXPECT_EQ(m.run.engine().module<sc::SoundSystem>().volume(), 0);
    EXPECT_LT(alpha("Sound On"), 1);
    EXPECT_EQ(alpha("Sound Off"), 1);

    // The constructor does not run again here, so the zero volume has to come from what SoundOff
    // stored.
    m.run.relaunch();
    m.open();
    EXPECT_EQ(m.run.engine().module<sc::SoundSystem>().volume(), 0) << "kept off";
    EXPECT_LT(alpha("Sound On"), 1);
    m.run.component<Trov_MainMenu>("Menu")->SoundOn();
    EXPECT_EQ(m.run.engine().module<sc::SoundSystem>().volume(), 1);
    EXPECT_EQ(alpha("Sound On"), 1);
    EXPECT_LT(alpha("Sound Off"), 1);
}

TEST(MainMenu, AWatchedRewardVideoPaysFiveHundredCoinsAndSavesThem) {
    sc::testing::TestRun::Options options;
    options.device = sc::DeviceProfile{};  // 4 GB: the manager loads a rewarded video
    Menu m(120, options);
    // The manager has its rewarded video by 6.2 s after it starts.
    ASSERT_TRUE(m.run.loadScene(R"({"objects": [{"name": "Ads", "components": [
        {"type": "MyAdsManager", "adType": "LiveAds", "primaryRewardedId": "rewarded"}]}]})",
                                "Boot"));
    m.run.seconds(7);
    ASSERT_TRUE(MyAdsManager::Instance()->IsPrimaryRewardedVideoAvailable());
    Trov_MainMenu& menu = m.open();
    menu.ShowRewardVideo();
    EXPECT_FALSE(m.noticeShown()) << "a video is ready: nothing to excuse";
    // Long enough for the video to finish and pay: 120 + 500 = 620.
    m.run.seconds(3);
    EXPECT_EQ(SaveData::Instance->Coins, 620);
    EXPECT_EQ(m.shown("Coins A"), "620");
    EXPECT_TRUE(m.noticeShown()) << "the player sees what the video paid";
    EXPECT_EQ(m.shown("Notice/Text"), Trov_MainMenu::PaidNotice);
    // Reads the stored record as well as SaveData::Instance, since a payment kept only in memory
    // would be lost at the next launch.
    auto saved = testing::savedRecord(m.run);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Coins, 620);
}

TEST(MainMenu, APressWithNoVideoReadySaysSoForAMomentAndPaysNothing) {
    Menu m(120);
    Trov_MainMenu& menu = m.open();
    menu.ShowRewardVideo();
    EXPECT_TRUE(m.noticeShown());
    EXPECT_EQ(m.shown("Notice/Text"), Trov_MainMenu::NoVideoNotice);
    m.run.seconds(Trov_MainMenu::NoticeSeconds + 0.1f);
    EXPECT_FALSE(m.noticeShown());
    EXPECT_EQ(SaveData::Instance->Coins, 120);
}

TEST(MainMenu, AfterRemoveAdsTheVideoPaysButTheBannerStaysAway) {
    sc::testing::TestRun::Options options;
    options.device = sc::DeviceProfile{};
    Menu m(0, options);
    ASSERT_TRUE(m.run.loadScene(R"({"objects": [{"name": "Ads", "components": [
        {"type": "MyAdsManager", "adType": "LiveAds", "primaryRewardedId": "rewarded",
         "primaryBannerId": "banner"}]}]})",
                                "Boot"));
    m.run.seconds(7);
    Trov_MainMenu& menu = m.open();  // the menu asks for its banner
    m.run.seconds(1);
    MyAdsManager& ads = *MyAdsManager::Instance();
    // Without a banner on screen first, the checks that it is gone would prove nothing.
    ASSERT_TRUE(ads.primaryBannerView && ads.primaryBannerView->isOnScreen());

    menu.RemoveAds();
    EXPECT_FALSE(ads.primaryBannerView->isOnScreen());
    menu.ShowRewardVideo();
    m.run.seconds(5);
    EXPECT_EQ(SaveData::Instance->Coins, 500);
    // A missing view counts as no banner, so the pointer is tested before use.
    EXPECT_FALSE(ads.primaryBannerView && ads.primaryBannerView->isOnScreen())
        << "the video's close must not bring back the banner the player paid away";
}

TEST(MainMenu, ResetWritesANewSaveButLeavesTheCoinTextsUntilTheMenuOpensAgain) {
    Menu m(900);
    Trov_MainMenu& menu = m.open();
    // Stores a level other than the fresh value of 1, so the reset has something to overwrite both
    // in memory and in the save.
    SaveData::Instance->RoadLevel = 7;
    Trov_SaveLoad::SaveProgress();
    menu.ResetSaveData();
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_EQ(SaveData::Instance->RoadLevel, 1);
    auto saved = testing::savedRecord(m.run);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Coins, 0);
    EXPECT_EQ(saved->RoadLevel, 1);
    EXPECT_EQ(m.shown("Coins A"), "900");
    m.open();
    EXPECT_EQ(m.shown("Coins A"), "0");
}

TEST(MainMenu, PlayLeavesForTheNextSceneFiveSecondsLater) {
    Menu m(0);
    Trov_MainMenu& menu = m.open();
    menu.PlayBtn();
    // Brackets the delay: still here at 4.9 s, gone by 5.05 s. The target is the stub scene added
    // by Menu's constructor.
    m.run.seconds(4.9);
    EXPECT_EQ(testing::activeSceneName(m.run), "MainMenu");
    m.run.seconds(0.15);
    EXPECT_EQ(testing::activeSceneName(m.run), "PlayerSelection");
    // Started alone: the interstitial is refused without an ad manager, and nothing fails.
    EXPECT_EQ(m.run.log().count(sc::LogLevel::Error), 0);
}

TEST(MainMenu, TheBackKeyOpensTheExitDialogueOnAndroidOnly) {
    for (const char* platform : {"Android", "Linux"}) {
        SCOPED_TRACE(platform);
        sc::testing::TestRun::Options options;
        sc::DeviceProfile device;
        device.platform = platform;
        options.device = device;
        Menu m(0, options);
        m.open();
        // The key press is seen by the menu's update, so a frame must run before the dialogue is
        // checked.
        m.run.input().pressKey("Escape");
        m.run.frames(1);
        EXPECT_EQ(m.run.find("Exit Dialogue")->activeSelf(), std::string(platform) == "Android");
    }
}

TEST(MainMenu, SoundLinksAndExit) {
    Menu m(0);
    Trov_MainMenu& menu = m.open();
    auto& sound = m.run.engine().module<sc::SoundSystem>();
    menu.SoundOff();
    EXPECT_EQ(sound.volume(), 0.0f);
    menu.SoundOn();
    EXPECT_EQ(sound.volume(), 1.0f);
    menu.ShowRateUs();
    menu.MoreFunBtn();
    auto& app = m.run.app().application();
    // Stops the test here on a wrong count, because the lines below index both entries.
    ASSERT_EQ(app.openedURLs().size(), 2u);
    EXPECT_EQ(app.openedURLs()[0], std::string(Trov_MainMenu::StorePageUrl) + app.identifier());
    EXPECT_EQ(app.openedURLs()[1], Trov_MainMenu::DeveloperPageUrl);
    // Checked before Exit so that the request seen afterwards can only come from that call.
    EXPECT_FALSE(app.quitRequested());
    menu.Exit();
    EXPECT_TRUE(app.quitRequested());
}

}  // namespace
}  // namespace sitecrew
