// The simulated primary ad network: scripted fills, real-time delays, presentations, and
// notifications that never reach a destroyed listener or a released ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/online/primary_ad_network.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "scene_fixture.h"
#include "trace_file.h"

namespace sc {
namespace {

// Writes down what it hears, in order.
class AdHeard : public Component {
public:
    // Kept on the component, so the list goes when its object is destroyed, and each start()
    // begins with an empty one.
    std::vector<std::string> heard;
};

// A test has to call start() before anything else, as there is no run, network or listener until
// then. Calling it again replaces all three, which also resets the network's event counts and its
// place in a load script.
struct PrimaryNetworkTest : ::testing::Test {
    std::unique_ptr<testing::TestRun> run;
    Handle<AdHeard> listener;

    void start(nlohmann::json primary = nlohmann::json::object(), std::string trace = {}) {
        testing::TestRun::Options o;
        // `primary` ends up as services.ads.primary, so a case writes only what belongs to the
        // network, such as {"interstitial": {"load": "fail"}}.
        o.services = {{"ads", {{"primary", primary}}}};
        o.tracePath = std::move(trace);
        run = std::make_unique<testing::TestRun>(o);
        listener = run->engine().createObject("Listener").addComponent<AdHeard>().handle<AdHeard>();
    }
    PrimaryAdNetwork& net() { return run->engine().module<PrimaryAdNetwork>(); }
    // Needs a live listener. Once a test has destroyed it, start() has to run again before this is
    // read.
    std::vector<std::string>& heard() { return listener->heard; }

    // Subscribes every full-screen notification, named.
    void listen(FullScreenAd& ad) {
        // Subscribing with the listener's handle ties each callback to the listener's life, which
        // is what lets the callbacks use `this` and the list without checking.
        auto h = listener.as<Component>();
        // Builds a callback that takes no argument and holds its own copy of the name, as it runs
        // long after this function returns. Notifications that carry an error, a value or a reward
        // need the separate lambdas below.
        auto note = [this](std::string s) { return [this, s] { listener->heard.push_back(s); }; };
        ad.loaded.subscribe(h, note("loaded"));
        ad.failedToLoad.subscribe(h, [this](const AdError&) { heard().push_back("failedToLoad"); });
        ad.presented.subscribe(h, note("presented"));
        ad.impression.subscribe(h, note("impression"));
        ad.paid.subscribe(h, [this](const AdValue&) { heard().push_back("paid"); });
        ad.rewardEarned.subscribe(h, [this](const AdReward&) { heard().push_back("reward"); });
        ad.dismissed.subscribe(h, note("dismissed"));
        ad.failedToShow.subscribe(h, [this](const AdError&) { heard().push_back("failedToShow"); });
    }
};

TEST_F(PrimaryNetworkTest, LoadOutcomesFollowTheScriptAndTheLastEntryRepeats) {
    struct Case {
        nlohmann::json load;
        std::vector<bool> expected;
    };
    // A null entry leaves "load" out altogether, to test the default. The others show that the
    // last entry goes on applying: "fail", "fail", "succeed" makes the fourth load succeed too.
    const std::vector<Case> cases = {
        {nullptr, {true, true, true}},
        {"fail", {false, false, false}},
        {nlohmann::json::array({"fail", "fail", "succeed"}), {false, false, true, true}},
        {nlohmann::json::array({"succeed", "fail"}), {true, false, false}},
    };
    for (const auto& c : cases) {
        nlohmann::json format = nlohmann::json::object();
        if (!c.load.is_null()) format["load"] = c.load;
        start({{"interstitial", format}});
        std::vector<bool> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // A new ad is made for each load, yet the script moves on by one entry: its position
            // belongs to the format in the network, not to the ad.
            auto ad = net().createInterstitial("unit");
            ad->load();
            // Long enough for the default load delay to pass; the other tests rely on the same 0.6
            // s.
            run->seconds(0.6);
            got.push_back(ad->isLoaded());
        }
        EXPECT_EQ(got, c.expected) << c.load.dump();
    }
}

TEST_F(PrimaryNetworkTest, AnswersComeAfterTheirDelayInRealTimeAlsoWhileTheGameIsPaused) {
    start({{"rewardedVideo", {{"loadDelay", 1.0}}}});
    // Game time now stands still, so a delay counted in it would never run out.
    run->engine().time().setTimeScale(0);
    auto ad = net().createRewardedVideo("unit");
    listen(*ad);
    ad->load();
    // Looks at 0.9 s and then at 1.1 s, on either side of the 1.0 s delay, so the result does not
    // hang on the exact frame in which the answer arrives.
    run->seconds(0.9);
    EXPECT_TRUE(heard().empty());
    run->seconds(0.2);
    EXPECT_EQ(heard(), std::vector<std::string>{"loaded"});
}

TEST_F(PrimaryNetworkTest, ARewardedShowPresentsEarnsAndClosesInOrderThenIsUsedUp) {
    start({{"rewardedVideo", {{"rewardAt", 1.0}, {"dismissAt", 2.0}}}});
    auto ad = net().createRewardedVideo("unit");
    listen(*ad);
    ad->load();
    run->seconds(0.6);
    ad->show();
    // The ad is spent as soon as show() is called, before any time has passed.
    EXPECT_FALSE(ad->isLoaded());
    // The checks fall at 0.5, 1.1 and 2.1 s after show(): before the reward at 1.0, between the
    // reward and the dismissal at 2.0, and after both.
    run->seconds(0.5);
    EXPECT_EQ(heard(), (std::vector<std::string>{"loaded", "presented", "impression", "paid"}));
    run->seconds(0.6);
    EXPECT_EQ(heard().back(), "reward");
    EXPECT_TRUE(ad->isShowing());
    run->seconds(1.0);
    EXPECT_EQ(heard().back(), "dismissed");
    EXPECT_FALSE(ad->isShowing());

    heard().clear();
    ad->show();  // presents once only
    run->seconds(0.5);
    EXPECT_EQ(heard(), std::vector<std::string>{"failedToShow"});
}

TEST_F(PrimaryNetworkTest, ShowSettingsDecideRewardPresentationAndDismissal) {
    struct Case {
        nlohmann::json settings;
        bool dismissEarly;  // the player's close button at 0.5 s
        std::vector<std::string> expected;
    };
    // In the last case the player closes the ad at 0.5 s, before the default reward time, so it is
    // dismissed without a reward. An ad that fails to present reports just that, with no
    // impression or payment.
    const std::vector<Case> cases = {
        {{{"earnsReward", false}}, false, {"presented", "impression", "paid", "dismissed"}},
        {{{"presents", false}}, false, {"failedToShow"}},
        {{{"dismisses", false}}, false, {"presented", "impression", "paid", "reward"}},
        {nlohmann::json::object(), true, {"presented", "impression", "paid", "dismissed"}},
    };
    for (const auto& c : cases) {
        start({{"rewardedVideo", c.settings}});
        auto ad = net().createRewardedVideo("unit");
        ad->load();
        run->seconds(0.6);
        // Subscribes after the load has finished, which keeps "loaded" out of the expected lists.
        listen(*ad);
        ad->show();
        if (c.dismissEarly) {
            run->seconds(0.5);
            ad->dismiss();
        }
        // Runs past the default reward and dismissal times, so an entry missing from the list was
        // withheld and is not merely still to come.
        run->seconds(3);
        EXPECT_EQ(heard(), c.expected) << c.settings.dump();
    }
}

TEST_F(PrimaryNetworkTest, NothingReachesADestroyedListenerADestroyedAdOrAReleasedOne) {
    start();
    // Counted in a local because the listener, and its list with it, is destroyed before the
    // answer is due.
    int calls = 0;
    auto kept = net().createInterstitial("a");
    kept->loaded.subscribe(listener, [&] { ++calls; });
    kept->load();
    run->engine().destroy(listener->object());
    run->seconds(1);
    // The ad is still alive, so the network raises and counts the event; only the delivery to the
    // destroyed listener is dropped.
    EXPECT_EQ(net().countEvents(AdFormat::Interstitial, "loaded"), 1);
    EXPECT_EQ(calls, 0);

    start();
    auto destroyed = net().createInterstitial("b");
    listen(*destroyed);
    destroyed->load();
    destroyed->destroy();
    auto released = net().createInterstitial("c");
    listen(*released);
    released->load();
    // Letting go of the ad while its load is pending must silence it just as destroy() does.
    released.reset();
    run->seconds(1);
    EXPECT_TRUE(heard().empty());
    // Unlike the first part, nothing is even counted: with the ad gone, the event is not raised.
    EXPECT_EQ(net().countEvents(AdFormat::Interstitial, "loaded"), 0);
}

TEST_F(PrimaryNetworkTest, CallbackLoadsHandOverTheAdOrTheErrorOnlyToALiveListener) {
    start({{"appOpen", {{"load", nlohmann::json::array({"succeed", "fail"})}}}});
    std::vector<std::string> answers;
    // Sorts each answer: "ad" needs a loaded ad and no error, "error" an error, and "?" marks an
    // answer with neither, which would fail the comparison below.
    auto done = [&](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        answers.push_back(ad && ad->isLoaded() && !error ? "ad" : error ? "error" : "?");
    };
    net().loadAppOpen("open", ScreenOrientation::LandscapeLeft, listener, done);
    run->seconds(0.6);
    // Callback loads use up the script as well, so this second one takes the "fail" entry and
    // receives the error.
    net().loadAppOpen("open", ScreenOrientation::LandscapeLeft, listener, done);
    run->seconds(0.6);
    EXPECT_EQ(answers, (std::vector<std::string>{"ad", "error"}));

    net().loadRewardedInterstitial("ri", listener, done);
    // Destroyed while the load is pending, so `done` is not called and the count stays at two.
    run->engine().destroy(listener->object());
    run->seconds(1);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(PrimaryNetworkTest, InitialisationAnswersAfterItsDelayOrNeverWhenSetToFail) {
    start({{"initialize", {{"delay", 1.0}}}});
    int completed = 0;
    net().initialize(listener, [&] { ++completed; });
    run->seconds(0.9);
    EXPECT_EQ(completed, 0);
    run->seconds(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(net().isInitialized());

    start({{"initialize", {{"succeeds", false}}}});
    // A failed initialisation gives no callback at all. `completed` carries over from the first
    // run, so staying at 1 after 5 s means that silence.
    net().initialize(listener, [&] { ++completed; });
    run->seconds(5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(net().isInitialized());
}

TEST_F(PrimaryNetworkTest, BannersKeepTheirSizePositionAndVisibilityAndReportATap) {
    start({{"adaptiveBanner", {{"clickAt", 1.0}, {"returnAfter", 0.5}}}});
    auto banner =
        net().createBanner(AdFormat::AdaptiveBanner, "ad", {300, 250}, AdPosition::BottomLeft);
    auto h = listener.as<Component>();
    banner->loaded.subscribe(h, [this] { heard().push_back("loaded"); });
    banner->opening.subscribe(h, [this] { heard().push_back("opening"); });
    banner->closed.subscribe(h, [this] { heard().push_back("closed"); });
    banner->load();
    // Being on screen takes both a finished load and not being hidden. Here the load is still
    // pending; later hide() and show() switch it at once, without a new load.
    EXPECT_FALSE(banner->isOnScreen());
    run->seconds(0.6);
    EXPECT_TRUE(banner->isOnScreen());
    banner->hide();
    EXPECT_FALSE(banner->isOnScreen());
    banner->show();
    EXPECT_TRUE(banner->isOnScreen());
    // The tap at 1.0 s and the return 0.5 s after it make 1.5 s, which this wait covers.
    run->seconds(1.6);
    EXPECT_EQ(heard(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(banner->size(), (AdSize{300, 250}));
    EXPECT_EQ(banner->position(), AdPosition::BottomLeft);
    ASSERT_EQ(net().banners().size(), 1u);
    // The network's list drops the banner at once, although the test still holds a pointer to it.
    banner->destroy();
    EXPECT_TRUE(net().banners().empty());
}

TEST_F(PrimaryNetworkTest, CallsAndNotificationsAreTraced) {
    test::TraceFile trace;
    start({}, trace.path());
    auto ad = net().createInterstitial("inter-1");
    listen(*ad);
    ad->load();
    run->seconds(0.6);
    run.reset();  // closes the trace

    // Filtered to the two ad kinds, so other records in the trace do not upset the count. What
    // remains is in the order it happened: the create call, the load call, then the loaded event.
    const auto ads = trace.events({"ad_call", "ad_event"});
    ASSERT_EQ(ads.size(), 3u);
    EXPECT_EQ(ads[0]["event"], "ad_call");
    EXPECT_EQ(ads[0]["op"], "create");
    EXPECT_EQ(ads[1]["op"], "load");
    EXPECT_EQ(ads[2]["event"], "ad_event");
    EXPECT_EQ(ads[2]["op"], "loaded");
    EXPECT_EQ(ads[2]["network"], "primary");
    EXPECT_EQ(ads[2]["format"], "interstitial");
    EXPECT_EQ(ads[2]["unit"], "inter-1");
    EXPECT_EQ(ads[2]["delivered"], true);
}

TEST_F(PrimaryNetworkTest, SettingsOfTheWrongKindWarnAndKeepTheirDefaults) {
    // Three ways to be wrong: an unknown word, a negative delay, and text where true or false
    // belongs. Each has to warn with the full path of its setting.
    start({{"interstitial", {{"load", "sometimes"}, {"loadDelay", -1}, {"presents", "yes"}}}});
    // Asking for the module makes sure that it exists and has read its settings before the log is
    // checked.
    net();
    const auto& log = run->log();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "ads.primary.interstitial.load"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "ads.primary.interstitial.loadDelay"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "ads.primary.interstitial.presents"));
    auto ad = net().createInterstitial("unit");
    ad->load();
    run->seconds(0.6);
    // Loaded within 0.6 s, so the rejected "load" and "loadDelay" fell back to success and the
    // usual delay.
    EXPECT_TRUE(ad->isLoaded());
}

}  // namespace
}  // namespace sc
