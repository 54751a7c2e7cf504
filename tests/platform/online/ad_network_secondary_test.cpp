// The simulated secondary ad network: initialisation, loads and shows by placement, completion
// states, and listeners that are gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/online/secondary_ad_network.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "scene_fixture.h"

namespace sc {
namespace {

// One component implements all three listener interfaces, so a single handle can be narrowed with
// as<> to whichever one a call wants. Each callback appends to the same vector, which lets a test
// compare the order of events across initialisation, load and show. The free-text message of a
// failure is left out of the line; only the placement and the error code are compared.
class SecondaryHeard : public Component,
                       public SecondaryInitializationListener,
                       public SecondaryLoadListener,
                       public SecondaryShowListener {
public:
    std::vector<std::string> heard;

    void onInitializationComplete() override { heard.push_back("initialized"); }
    void onInitializationFailed(SecondaryInitializationError e, const std::string&) override {
        heard.push_back(std::string("initFailed ") + toString(e));
    }
    void onAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void onAdFailedToLoad(const std::string& p, SecondaryLoadError e, const std::string&) override {
        heard.push_back("loadFailed " + p + " " + toString(e));
    }
    void onShowFailure(const std::string& p, SecondaryShowError e, const std::string&) override {
        heard.push_back("showFailed " + p + " " + toString(e));
    }
    void onShowStart(const std::string& p) override { heard.push_back("start " + p); }
    void onShowClick(const std::string& p) override { heard.push_back("click " + p); }
    void onShowComplete(const std::string& p, SecondaryShowCompletionState s) override {
        heard.push_back("complete " + p + " " + toString(s));
    }
};

struct SecondaryNetworkTest : ::testing::Test {
    std::unique_ptr<testing::TestRun> run;
    // Set by start() and dead once its object is destroyed. heard() reads through it, so it may be
    // used only while the listener lives.
    Handle<SecondaryHeard> l;

    // Replaces the whole run, so a test can call it again and get a fresh engine, network and
    // empty record. The argument lands under ads.secondary in the services settings. The handle is
    // taken last because it belongs to the engine just made.
    void start(nlohmann::json secondary = nlohmann::json::object()) {
        testing::TestRun::Options o;
        o.services = {{"ads", {{"secondary", secondary}}}};
        run = std::make_unique<testing::TestRun>(o);
        l = run->engine().createObject("L").addComponent<SecondaryHeard>().handle<SecondaryHeard>();
    }
    SecondaryAdNetwork& net() { return run->engine().module<SecondaryAdNetwork>(); }
    std::vector<std::string>& heard() { return l->heard; }
    // Passes the fixed values the first test reads back, then lets half a second go by so that the
    // answer has been heard on return. It needs start() first.
    void initialize() {
        net().initialize("game", true, l.as<SecondaryInitializationListener>());
        run->seconds(0.5);
    }
};

TEST_F(SecondaryNetworkTest, InitialisationCompletesOrFailsAndRemembersTheTestMode) {
    start();
    initialize();
    EXPECT_EQ(heard(), std::vector<std::string>{"initialized"});
    EXPECT_TRUE(net().isInitialized());
    EXPECT_TRUE(net().testMode());
    EXPECT_EQ(net().gameId(), "game");

    // The second start() brings a new listener, so the record below holds the failure alone and
    // not the earlier "initialized".
    start({{"initialize", {{"succeeds", false}}}});
    initialize();
    EXPECT_EQ(heard(), std::vector<std::string>{"initFailed INTERNAL_ERROR"});
    EXPECT_FALSE(net().isInitialized());
}

TEST_F(SecondaryNetworkTest, LoadsNeedTheInitialisationAndFollowTheScript) {
    start({{"interstitial", {{"load", nlohmann::json::array({"fail", "succeed"})}}}});
    // Asked before initialisation, this load fails with INITIALIZE_FAILED and uses up no entry of
    // the script: the next load still meets "fail" and answers NO_FILL, and the one after it meets
    // "succeed".
    net().load("Interstitial_Android", l.as<SecondaryLoadListener>());
    run->seconds(0.6);
    initialize();
    net().load("Interstitial_Android", l.as<SecondaryLoadListener>());
    run->seconds(0.6);
    net().load("Interstitial_Android", l.as<SecondaryLoadListener>());
    run->seconds(0.6);
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"loadFailed Interstitial_Android INITIALIZE_FAILED",
                                        "initialized", "loadFailed Interstitial_Android NO_FILL",
                                        "loaded Interstitial_Android"}));
    EXPECT_TRUE(net().isLoaded("Interstitial_Android"));
}

TEST_F(SecondaryNetworkTest, ShowsReportTheirCompletionStateOrWhyTheyFailed) {
    struct Case {
        nlohmann::json settings;
        std::string placement;
        bool init, load;
        std::vector<std::string> expected;
    };
    // The rows go from the earliest refusal to the latest: not initialised, not loaded, then
    // loaded with various outcomes. The last row is initialised and loaded yet cannot present, so
    // it reports a failure without any "start" line.
    const std::vector<Case> cases = {
        {{}, "Inter", false, false, {"showFailed Inter NOT_INITIALIZED"}},
        {{}, "Inter", true, false, {"showFailed Inter NOT_READY"}},
        {{}, "Inter", true, true, {"start Inter", "complete Inter COMPLETED"}},
        {{},
         "Rewarded_Android",
         true,
         true,
         {"start Rewarded_Android", "complete Rewarded_Android COMPLETED"}},
        {{{"rewardedVideo", {{"earnsReward", false}}}},
         "Rewarded_Android",
         true,
         true,
         {"start Rewarded_Android", "complete Rewarded_Android SKIPPED"}},
        {{{"interstitial", {{"completion", "unknown"}, {"clickAt", 0.5}}}},
         "Inter",
         true,
         true,
         {"start Inter", "click Inter", "complete Inter UNKNOWN"}},
        {{{"interstitial", {{"presents", false}}}},
         "Inter",
         true,
         true,
         {"showFailed Inter VIDEO_PLAYER_ERROR"}},
    };
    for (const auto& c : cases) {
        // An empty brace pair makes a null json value, not an empty object, so it is turned into
        // an object before it becomes the settings section.
        start(c.settings.is_null() ? nlohmann::json::object() : c.settings);
        if (c.init) initialize();
        if (c.load) {
            net().load(c.placement, l.as<SecondaryLoadListener>());
            run->seconds(0.6);
        }
        // Drops the lines from initialisation and loading, so the expected lists hold only what
        // the show reports.
        heard().clear();
        net().show(c.placement, l.as<SecondaryShowListener>());
        run->seconds(3);
        EXPECT_EQ(heard(), c.expected) << c.placement << " " << c.settings.dump();
    }
}

TEST_F(SecondaryNetworkTest, AShowUsesUpItsLoadAndTheCloseButtonSkips) {
    // The placements setting gives "Bonus" its format; "Interstitial_Android" is not listed there
    // and still resolves to an interstitial.
    start({{"placements", {{"Bonus", "rewardedVideo"}}}});
    EXPECT_EQ(net().formatOf("Bonus"), AdFormat::RewardedVideo);
    EXPECT_EQ(net().formatOf("Interstitial_Android"), AdFormat::Interstitial);
    initialize();
    net().load("Bonus", l.as<SecondaryLoadListener>());
    run->seconds(0.6);
    heard().clear();
    net().show("Bonus", l.as<SecondaryShowListener>());
    run->seconds(0.5);
    net().dismiss();  // before the reward at 1 s
    run->seconds(3);
    // No load came between the two shows. The first one used up the load even though it was
    // skipped, so this one answers NOT_READY.
    net().show("Bonus", l.as<SecondaryShowListener>());
    run->seconds(1);
    EXPECT_EQ(heard(), (std::vector<std::string>{"start Bonus", "complete Bonus SKIPPED",
                                                 "showFailed Bonus NOT_READY"}));
}

TEST_F(SecondaryNetworkTest, AListenerThatIsGoneHearsNothing) {
    start();
    initialize();
    net().load("Inter", l.as<SecondaryLoadListener>());
    run->seconds(0.6);
    net().show("Inter", l.as<SecondaryShowListener>());
    // The object goes after the show was asked for but before the ad has run its course. Its
    // record goes with it, so the checks below ask the network instead: the ad still reaches its
    // end, is counted once as showComplete, and leaves nothing showing.
    run->engine().destroy(l->object());
    run->seconds(3);
    EXPECT_FALSE(l.alive());
    EXPECT_EQ(net().countEvents(AdFormat::Interstitial, "showComplete"), 1);
    EXPECT_FALSE(net().isShowing());
}

}  // namespace
}  // namespace sc
