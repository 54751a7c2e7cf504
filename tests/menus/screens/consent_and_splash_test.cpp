#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "menus/trov_consent_script.h"
#include "platform/online/primary_ad_network.h"
#include "platform/services/preferences.h"
#include "screens_fixture.h"

namespace sitecrew {
namespace {

constexpr const char* kConsentScene = R"({"objects": [
  {"name": "Consent", "components": [{"type": "Trov_ConsentScript",
      "PrivacyPolicyLink": "https://example.com/privacy",
      "TermConditionsLink": "https://example.com/terms"}],
   "children": [{"name": "Dialog", "active": false}]}]})";

// Opens the consent scene of a launch; true when it showed its dialog rather than moving on.
bool launchShowsDialog(testing::GameTestRun& run) {
    testing::addStubScene(run, "SplashScreen");
    EXPECT_TRUE(run.loadScene(kConsentScene, "Consent"));
    run.frames(1);
    // Without the dialog the splash has replaced the consent scene by the end of the frame.
    if (testing::activeSceneName(run) == "SplashScreen") return false;
    EXPECT_EQ(testing::activeSceneName(run), "Consent");
    return run.find("Consent/Dialog")->activeSelf();
}

TEST(Consent, OnlyYesIsRememberedByTheNextLaunch) {
    struct Case {
        const char* answer;
        bool askedAgain;
    };
    for (const Case c : {Case{"Yes", false}, Case{"No", true}}) {
        SCOPED_TRACE(c.answer);
        testing::GameTestRun run;
        ASSERT_TRUE(launchShowsDialog(run));
        auto* consent = run.component<Trov_ConsentScript>("Consent");
        if (std::string(c.answer) == "Yes")
            consent->Yes();
        else
            consent->No();
        EXPECT_FALSE(run.find("Consent/Dialog")->activeSelf());
        run.frames(1);
        EXPECT_EQ(testing::activeSceneName(run), "SplashScreen");

        run.relaunch();
        EXPECT_EQ(launchShowsDialog(run), c.askedAgain);
        EXPECT_EQ(run.app().preferences().getInt("IsFirsttime"), c.askedAgain ? 0 : 1);
    }
}

TEST(Consent, ThePolicyLinksOpenTheirAddresses) {
    testing::GameTestRun run;
    ASSERT_TRUE(launchShowsDialog(run));
    auto* consent = run.component<Trov_ConsentScript>("Consent");
    consent->openPrivacyPolicy();
    consent->openTermPolicy();
    EXPECT_EQ(
        run.app().application().openedURLs(),
        (std::vector<std::string>{"https://example.com/privacy", "https://example.com/terms"}));
}

// The mediation manager comes up 2.2 s after it starts and has its app-open ad at 3.2 s: it is
// started in a scene before the splash, as it would be on a device that has been running.
constexpr const char* kBootScene = R"({"objects": [
  {"name": "Ads", "components": [{"type": "MyAdsManager", "adType": "LiveAds",
      "primaryOpenAppAdsId": "app-open"}]}]})";
constexpr const char* kSplashScene = R"({"objects": [
  {"name": "Splash", "components": [{"type": "Trov_SplashScreen", "NextScene": "MainMenu",
      "WaitTime": 4}]}]})";

TEST(Splash, AsksForTheAppOpenAdHalfwayAndOpensTheMenuAtTheEnd) {
    sc::testing::TestRun::Options options;
    options.device = sc::DeviceProfile{};  // 4 GB: the manager loads an app-open ad
    testing::GameTestRun run(options);
    testing::addStubScene(run, "MainMenu");
    ASSERT_TRUE(run.loadScene(kBootScene, "Boot"));
    run.seconds(3.5);
    auto& primary = run.engine().module<sc::PrimaryAdNetwork>();
    ASSERT_EQ(primary.countCalls(sc::AdFormat::AppOpen, "load"), 1);
    ASSERT_EQ(primary.countCalls(sc::AdFormat::AppOpen, "show"), 0);

    ASSERT_TRUE(run.loadScene(kSplashScene, "SplashScreen"));
    run.frames(1);
    EXPECT_TRUE(GameManager::Instance().Initialized);  // the load-once step
    EXPECT_TRUE(testing::savedRecord(run));
    run.seconds(1.9);
    EXPECT_EQ(primary.countCalls(sc::AdFormat::AppOpen, "show"), 0);
    run.seconds(0.1);
    EXPECT_EQ(primary.countCalls(sc::AdFormat::AppOpen, "show"), 1);
    run.seconds(1.9);
    EXPECT_EQ(testing::activeSceneName(run), "SplashScreen");
    run.seconds(0.1);
    EXPECT_EQ(testing::activeSceneName(run), "MainMenu");
}

TEST(Splash, StartedAloneWithoutAnAdManagerStillOpensTheMenu) {
    testing::GameTestRun run;
    testing::addStubScene(run, "MainMenu");
    run.engine().time().setTimeScale(0);  // left frozen by an earlier scene
    ASSERT_TRUE(run.loadScene(
        R"({"objects": [{"name": "Splash", "components": [{"type": "Trov_SplashScreen",
            "NextScene": "MainMenu", "WaitTime": 1}]}]})",
        "SplashScreen"));
    run.seconds(1.05);
    EXPECT_EQ(testing::activeSceneName(run), "MainMenu");
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
}

}  // namespace
}  // namespace sitecrew
