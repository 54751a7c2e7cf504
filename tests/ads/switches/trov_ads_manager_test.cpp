// The ad facade: which gate stops each operation first (internet, remote switches, manager
// present, remove-ads, availability), the exact log lines on the way, and whether the request
// reached the mediation manager.
#include "ads/trov_ads_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/my_ads_manager.h"
#include "core/save_data.h"
#include "platform/services/log.h"
#include "switches_fixture.h"

namespace sitecrew {
namespace {

using sc::LogLevel;
using testing::makeRun;
using testing::sceneOf;
using testing::switchComponent;
using testing::switchObject;
using Switch = AdsRemoteConfigManager::Switch;

// The facade's operations as values, so that a table row can name one. A new entry needs a call in
// perform, a way to tell in the Gates test that the request got through, and its own rows in the
// table.
enum class Op {
    ShowInterstitial,
    IsVideoAvailable,
    ShowRewardedVideo,
    ShowBanner,
    HideBanner,
    RemoveAdvertisements,
    ShowAdaptiveBanner,
    HideAdaptiveBanner,
    IsRewardedInterstitialAvailble,
    ShowRewardedInterstitial,
};

// What is against the request when it is made (several may hold at once).
enum Against : unsigned {
    // The values are separate bits, so that a row can combine conditions: Offline | NoManager is 1
    // + 32 = 33, and each is tested on its own with &.
    Nothing = 0,
    Offline = 1,      // the device cannot reach the internet
    RemoteOn = 2,     // the switch component exists, every switch allows (HideAllAds off)
    // RemoteOn, HideAll and FormatOff describe states of one and the same component, so a row uses
    // at most one of them.
    HideAll = 4,      // the switch component exists, HideAllAds on (the others on)
    FormatOff = 8,    // the switch component exists, every switch off
    RemovedAds = 16,  // the saved RemoveAds flag
    NoManager = 32,   // no mediation manager in the run
    NotReady = 64,    // every full-screen format fails to load
};

// A log line reduced to level and text. The defaulted comparison lets whole vectors be compared,
// so order, number, level and wording all count.
struct Line {
    LogLevel level;
    std::string text;
    bool operator==(const Line&) const = default;
};

const Line kInstanceNotFound{LogLevel::Warning, "Instance Not Found !"};
const Line kAdsInstanceNotFound{LogLevel::Warning, "Ads Instance Not Found !"};
// Differs from the line above by its leading blank alone. HideBanner and RemoveAdvertisements are
// expected to write this one, ShowBanner the one without the blank, so the two must not be merged.
const Line kBlankAdsInstanceNotFound{LogLevel::Warning, " Ads Instance Not Found !"};
const Line kNotAvailable{LogLevel::Info, "interstitial not availabile"};
// Contains the placement and scene name that perform passes to ShowInterstitial; change them
// together.
const Line kShowAd{LogLevel::Info,
                   "Show Ad Called ----------> Sequence ID : OnComplete | Scene : GamePlay"};
const Line kShowBanner{LogLevel::Info, "Show Banner Called ---------->"};
const Line kHideBanner{LogLevel::Info, "Hide Banner Called ---------->"};

// Picks the facade's lines out of a log that other parts of the run write to as well. The level is
// ignored on purpose: a known text at the wrong level is still collected and then fails the
// comparison with the expected lines.
bool facadeText(const std::string& text) {
    for (const Line* l : {&kInstanceNotFound, &kAdsInstanceNotFound, &kBlankAdsInstanceNotFound,
                          &kNotAvailable, &kShowAd, &kShowBanner, &kHideBanner})
        if (l->text == text) return true;
    // Matches by prefix, so a request logged with another placement or scene is collected too and
    // shows up as a difference instead of being filtered away.
    return text.rfind("Show Ad Called", 0) == 0;
}

// One row of the table: the operation, the conditions against it, and what must be seen in the log
// and in the manager. The name becomes part of the test's name, so it has to be unique and made of
// letters, digits and underscores.
struct Case {
    const char* name;
    Op op;
    unsigned against;
    std::vector<Line> lines;  // the facade's own lines, in order
    bool forwarded;           // a query: its answer
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Everything fills and every format has been loaded by then.
constexpr double kSettle = 12;

// Turns NotReady into network settings: the three full-screen formats of the primary network fail
// to load, while the banners keep their defaults. Without that bit the object is empty and
// everything fills.
nlohmann::json services(unsigned against) {
    if (!(against & NotReady)) return nlohmann::json::object();
    const nlohmann::json fail = {{"load", "fail"}};
    return {
        {"ads",
         {{"primary",
           {{"interstitial", fail}, {"rewardedVideo", fail}, {"rewardedInterstitial", fail}}}}}};
}

// Builds the scene for a set of conditions. Offline, RemovedAds and NotReady leave no trace here:
// the test applies the first two later, and services handles the third.
std::string scene(unsigned against) {
    nlohmann::json objects = nlohmann::json::array();
    if (!(against & NoManager))
        objects.push_back({{"name", "Ads"}, {"components", {{{"type", "MyAdsManager"}}}}});
    // Also the value when no switch condition is set; the object then stays inactive and the
    // facade finds no switches at all. That is the difference between Nothing and RemoteOn.
    nlohmann::json remote = switchComponent(true, {{Switch::HideAllAds, false}});
    if (against & HideAll) remote = switchComponent(true, {{Switch::HideAllAds, true}});
    // Comes last and replaces the whole component, so HideAllAds is off as well: a request stopped
    // here was stopped by its own format's switch.
    if (against & FormatOff) remote = switchComponent(false);
    // Inactive until the request: the manager starts up without it.
    objects.push_back(switchObject(remote, false));
    return sceneOf(objects);
}

// Runs the operation; a query's answer, false for the others.
bool perform(Op op, bool& rewarded) {
    // Holds a reference to the caller's flag and may run long after perform has returned, when the
    // ad ends. The flag must therefore live on while the run advances.
    auto reward = [&rewarded] { rewarded = true; };
    switch (op) {
        case Op::ShowInterstitial:
            Trov_AdsManager::ShowInterstitial(PlaceholderName::OnComplete, "GamePlay");
            break;
        case Op::IsVideoAvailable:
            // The queries return their answer directly; the other operations leave the switch and
            // reach the false at the end.
            return Trov_AdsManager::IsVideoAvailable();
        case Op::ShowRewardedVideo:
            Trov_AdsManager::ShowRewardedVideo(reward);
            break;
        case Op::ShowBanner:
            Trov_AdsManager::ShowBanner();
            break;
        case Op::HideBanner:
            Trov_AdsManager::HideBanner();
            break;
        case Op::RemoveAdvertisements:
            Trov_AdsManager::RemoveAdvertisements();
            break;
        case Op::ShowAdaptiveBanner:
            Trov_AdsManager::ShowAdaptiveBanner();
            break;
        case Op::HideAdaptiveBanner:
            Trov_AdsManager::HideAdaptiveBanner();
            break;
        case Op::IsRewardedInterstitialAvailble:
            return Trov_AdsManager::IsRewardedInterstitialAvailble();
        case Op::ShowRewardedInterstitial:
            // Both actions are the same, so the flag tells that the manager dealt with the
            // request, not whether it ended in a reward or a skip.
            Trov_AdsManager::ShowRewardedInterstitial(reward, reward);
            break;
    }
    return false;
}

class Gates : public ::testing::TestWithParam<Case> {};

// The order matters: ads load under good conditions, banners are put up, the state is noted, the
// gates are closed, and then the operation runs. Whether it reached the manager is judged by
// comparing the manager's state with the notes, and the lines logged since are compared with the
// row.
TEST_P(Gates, FirstFailingGateEndsTheOperation) {
    const Case& c = GetParam();
    auto run = makeRun(services(c.against));
    ASSERT_TRUE(run->loadScene(scene(c.against)));
    // Loading happens while the device is online and the switches are inactive. An Offline row
    // therefore fails at the facade's own check and not for want of a loaded ad.
    run->seconds(kSettle);
    MyAdsManager* m = MyAdsManager::Instance();
    // Confirms that the scene gave the run a manager exactly when the row wants one; the code
    // below relies on m being null otherwise.
    ASSERT_EQ(m != nullptr, !(c.against & NoManager));
    // Banners up where the operation would take them down.
    if (m && (c.op == Op::HideBanner || c.op == Op::RemoveAdvertisements)) m->ShowPrimaryBanner();
    // Asks the manager directly, not through the facade, so that preparing the banner does not
    // depend on the code under test.
    if (m && c.op == Op::HideAdaptiveBanner) m->showAdaptiveBanner();
    // Gives a banner just asked for time to come up before the state is noted.
    run->seconds(1);
    // The notes are false without a manager, so the conditions below can be written without a
    // separate case for a null m.
    const bool bannerBefore = m && m->isBannerShowing;
    const bool adaptiveBefore = m && m->isAdaptiveBannerShowing;
    const bool smallFlagBefore = m && m->isShowBannerAfterInterCallBack;
    const bool adaptiveFlagBefore = m && m->isShowAdaptiveAfterInterCallBack;

    if (c.against & Offline)
        run->app().application().setInternetReachability(sc::Reachability::NotReachable);
    // The component wakes with its scene values, and the operation follows without a frame
    // between, before its start-up could replace them with stored or fetched ones.
    if (c.against & (RemoteOn | HideAll | FormatOff)) run->find("Remote")->setActive(true);
    if (c.against & RemovedAds) {
        // A new save record with the flag set. It comes after the banners were put up, so rows
        // that hide a banner still have one to hide.
        SaveData::Instance = std::make_shared<SaveData>();
        SaveData::Instance->RemoveAds = true;
    }
    // Remembers a position in the log, so that lines from start-up and from preparing the banners
    // do not count against the row.
    const std::size_t from = run->log().lines().size();
    bool rewarded = false;
    const bool answer = perform(c.op, rewarded);

    // The manager is not asked how often it was called; each operation is recognised by the trace
    // it leaves there.
    bool forwarded = false;
    switch (c.op) {
        case Op::IsVideoAvailable:
        case Op::IsRewardedInterstitialAvailble:
            forwarded = answer;
            break;
        case Op::ShowInterstitial:
            // The banner-after-close flags are set just before the manager is asked; a request
            // stopped earlier leaves them as they were.
            if (m) {
                // A level-end placement such as OnComplete turns the small banner's flag off and
                // the adaptive one's on. This pair is the mark of a request that got through, so a
                // row expecting false also needs the flags not to stand that way beforehand.
                forwarded =
                    !m->isShowBannerAfterInterCallBack && m->isShowAdaptiveAfterInterCallBack;
                if (!forwarded) {
                    EXPECT_EQ(m->isShowBannerAfterInterCallBack, smallFlagBefore);
                    EXPECT_EQ(m->isShowAdaptiveAfterInterCallBack, adaptiveFlagBefore);
                }
            }
            break;
        case Op::ShowBanner:
            // With a banner already up, seeing one afterwards would prove nothing.
            EXPECT_FALSE(bannerBefore);
            forwarded = m && m->isBannerShowing;
            break;
        case Op::HideBanner:
        case Op::RemoveAdvertisements:
            // The reverse of ShowBanner: there must be a banner to take down, unless there is no
            // manager to show one.
            EXPECT_TRUE(!m || bannerBefore);
            // bannerBefore is true only with a manager, so the && keeps a null m from being read.
            forwarded = bannerBefore && !m->isBannerShowing;
            break;
        case Op::ShowAdaptiveBanner:
            // An adaptive banner that was already showing does not count as forwarded, so such a
            // row would fail if it expects true.
            forwarded = !adaptiveBefore && m && m->isAdaptiveBannerShowing;
            break;
        case Op::HideAdaptiveBanner:
            EXPECT_TRUE(!m || adaptiveBefore);
            forwarded = adaptiveBefore && !m->isAdaptiveBannerShowing;
            break;
        case Op::ShowRewardedVideo:
        case Op::ShowRewardedInterstitial:
            // The actions run when the ad ends, not during the call. Lines logged in these 5 s are
            // still collected below, so the facade must stay silent until then.
            run->seconds(5);
            forwarded = rewarded;
            break;
    }
    std::vector<Line> lines;
    const auto& all = run->log().lines();
    for (std::size_t i = from; i < all.size(); ++i)
        if (facadeText(all[i].text)) lines.push_back({all[i].level, all[i].text});
    // An empty list in the row is a check too: the facade must have written none of its known
    // lines.
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(forwarded, c.forwarded);
}

// Each operation: everything allowing, then each gate alone, then pairs that show which of two
// gates comes first.
INSTANTIATE_TEST_SUITE_P(
    AdFacade, Gates,
    ::testing::Values(
        Case{"Interstitial_Shown", Op::ShowInterstitial, Nothing, {kShowAd}, true},
        Case{"Interstitial_RemoteOn", Op::ShowInterstitial, RemoteOn, {kShowAd}, true},
        // The facade leaves the placement switches and HideAllAds to the caller.
        Case{"Interstitial_SwitchesOff", Op::ShowInterstitial, FormatOff, {kShowAd}, true},
        Case{"Interstitial_HideAll", Op::ShowInterstitial, HideAll, {kShowAd}, true},
        Case{"Interstitial_Offline", Op::ShowInterstitial, Offline, {}, false},
        Case{"Interstitial_OfflineBeforeManager",
             Op::ShowInterstitial,
             Offline | NoManager,
             {},
             false},
        Case{"Interstitial_NoManager", Op::ShowInterstitial, NoManager, {kInstanceNotFound}, false},
        Case{"Interstitial_ManagerBeforeRemovedAds",
             Op::ShowInterstitial,
             NoManager | RemovedAds,
             {kInstanceNotFound},
             false},
        Case{"Interstitial_RemovedAds", Op::ShowInterstitial, RemovedAds, {}, false},
        Case{"Interstitial_RemovedAdsBeforeReady",
             Op::ShowInterstitial,
             RemovedAds | NotReady,
             {},
             false},
        Case{"Interstitial_NotReady", Op::ShowInterstitial, NotReady, {kNotAvailable}, false},

        Case{"VideoAvailable", Op::IsVideoAvailable, Nothing, {}, true},
        Case{"VideoAvailable_RemoteOn", Op::IsVideoAvailable, RemoteOn, {}, true},
        Case{"VideoAvailable_SwitchesOff", Op::IsVideoAvailable, FormatOff, {}, true},
        Case{"VideoAvailable_RemovedAds", Op::IsVideoAvailable, RemovedAds, {}, true},
        Case{"VideoAvailable_Offline", Op::IsVideoAvailable, Offline, {}, false},
        Case{"VideoAvailable_HideAll", Op::IsVideoAvailable, HideAll, {}, false},
        Case{"VideoAvailable_NoManager", Op::IsVideoAvailable, NoManager, {}, false},
        Case{"VideoAvailable_NotReady", Op::IsVideoAvailable, NotReady, {}, false},

        Case{"RewardedVideo_Shown", Op::ShowRewardedVideo, Nothing, {}, true},
        Case{"RewardedVideo_HideAll", Op::ShowRewardedVideo, HideAll, {}, true},
        Case{"RewardedVideo_RemovedAds", Op::ShowRewardedVideo, RemovedAds, {}, true},
        Case{"RewardedVideo_Offline", Op::ShowRewardedVideo, Offline, {}, false},
        Case{"RewardedVideo_OfflineBeforeManager",
             Op::ShowRewardedVideo,
             Offline | NoManager,
             {},
             false},
        Case{"RewardedVideo_NoManager",
             Op::ShowRewardedVideo,
             NoManager,
             {kAdsInstanceNotFound},
             false},

        Case{"Banner_Shown", Op::ShowBanner, Nothing, {kShowBanner}, true},
        Case{"Banner_RemoteOn", Op::ShowBanner, RemoteOn, {kShowBanner}, true},
        Case{"Banner_Offline", Op::ShowBanner, Offline, {}, false},
        Case{"Banner_BannerShowOff", Op::ShowBanner, FormatOff, {}, false},
        Case{"Banner_HideAll", Op::ShowBanner, HideAll, {}, false},
        Case{"Banner_RemoteBeforeManager", Op::ShowBanner, FormatOff | NoManager, {}, false},
        Case{"Banner_NoManager", Op::ShowBanner, NoManager, {kAdsInstanceNotFound}, false},
        Case{"Banner_ManagerBeforeRemovedAds",
             Op::ShowBanner,
             NoManager | RemovedAds,
             {kAdsInstanceNotFound},
             false},
        Case{"Banner_RemovedAds", Op::ShowBanner, RemovedAds, {}, false},

        Case{"HideBanner_Hidden", Op::HideBanner, Nothing, {kHideBanner}, true},
        Case{"HideBanner_HideAllAndRemovedAds",
             Op::HideBanner,
             HideAll | RemovedAds,
             {kHideBanner},
             true},
        // Offline the banner stays on screen.
        Case{"HideBanner_Offline", Op::HideBanner, Offline, {}, false},
        Case{"HideBanner_OfflineBeforeManager", Op::HideBanner, Offline | NoManager, {}, false},
        Case{"HideBanner_NoManager", Op::HideBanner, NoManager, {kBlankAdsInstanceNotFound}, false},

        Case{"RemoveAds_HidesBanner", Op::RemoveAdvertisements, Nothing, {kHideBanner}, true},
        Case{"RemoveAds_Offline", Op::RemoveAdvertisements, Offline, {}, false},
        // The manager is looked for before the internet.
        Case{"RemoveAds_ManagerBeforeOffline",
             Op::RemoveAdvertisements,
             Offline | NoManager,
             {kBlankAdsInstanceNotFound},
             false},
        Case{"RemoveAds_NoManager",
             Op::RemoveAdvertisements,
             NoManager,
             {kBlankAdsInstanceNotFound},
             false},

        Case{"Adaptive_Shown", Op::ShowAdaptiveBanner, Nothing, {}, true},
        Case{"Adaptive_RemoteOn", Op::ShowAdaptiveBanner, RemoteOn, {}, true},
        // The adaptive banner shows also to a player who removed ads.
        Case{"Adaptive_RemovedAds", Op::ShowAdaptiveBanner, RemovedAds, {}, true},
        Case{"Adaptive_Offline", Op::ShowAdaptiveBanner, Offline, {}, false},
        Case{"Adaptive_SwitchOff", Op::ShowAdaptiveBanner, FormatOff, {}, false},
        Case{"Adaptive_HideAll", Op::ShowAdaptiveBanner, HideAll, {}, false},
        Case{"Adaptive_RemoteBeforeManager",
             Op::ShowAdaptiveBanner,
             FormatOff | NoManager,
             {},
             false},
        Case{
            "Adaptive_NoManager", Op::ShowAdaptiveBanner, NoManager, {kAdsInstanceNotFound}, false},

        Case{"HideAdaptive_Hidden", Op::HideAdaptiveBanner, Nothing, {}, true},
        Case{"HideAdaptive_HideAll", Op::HideAdaptiveBanner, HideAll, {}, true},
        Case{"HideAdaptive_Offline", Op::HideAdaptiveBanner, Offline, {}, false},
        Case{"HideAdaptive_OfflineBeforeManager",
             Op::HideAdaptiveBanner,
             Offline | NoManager,
             {},
             false},
        Case{"HideAdaptive_NoManager",
             Op::HideAdaptiveBanner,
             NoManager,
             {kAdsInstanceNotFound},
             false},

        Case{"RewardedInterAvailable", Op::IsRewardedInterstitialAvailble, Nothing, {}, true},
        Case{"RewardedInterAvailable_RemoteOn",
             Op::IsRewardedInterstitialAvailble,
             RemoteOn,
             {},
             true},
        Case{"RewardedInterAvailable_RemovedAds",
             Op::IsRewardedInterstitialAvailble,
             RemovedAds,
             {},
             true},
        Case{"RewardedInterAvailable_Offline",
             Op::IsRewardedInterstitialAvailble,
             Offline,
             {},
             false},
        Case{"RewardedInterAvailable_HideAll",
             Op::IsRewardedInterstitialAvailble,
             HideAll,
             {},
             false},
        Case{"RewardedInterAvailable_SwitchOff",
             Op::IsRewardedInterstitialAvailble,
             FormatOff,
             {},
             false},
        Case{"RewardedInterAvailable_NoManager",
             Op::IsRewardedInterstitialAvailble,
             NoManager,
             {},
             false},
        Case{"RewardedInterAvailable_NotReady",
             Op::IsRewardedInterstitialAvailble,
             NotReady,
             {},
             false},

        Case{"RewardedInter_Shown", Op::ShowRewardedInterstitial, Nothing, {}, true},
        Case{"RewardedInter_SwitchesOff", Op::ShowRewardedInterstitial, FormatOff, {}, true},
        Case{"RewardedInter_HideAll", Op::ShowRewardedInterstitial, HideAll, {}, true},
        Case{"RewardedInter_RemovedAds", Op::ShowRewardedInterstitial, RemovedAds, {}, true},
        Case{"RewardedInter_Offline", Op::ShowRewardedInterstitial, Offline, {}, false},
        Case{"RewardedInter_OfflineBeforeManager",
             Op::ShowRewardedInterstitial,
             Offline | NoManager,
             {},
             false},
        Case{"RewardedInter_NoManager",
             Op::ShowRewardedInterstitial,
             NoManager,
             {kAdsInstanceNotFound},
             false}),
    [](const auto& info) { return std::string(info.param.name); });

// The banner-after-close flags at work: a level-end interstitial brings up the adaptive banner
// when it closes, a pause interstitial brings the small banner back.
TEST(AdFacade, InterstitialCloseRestoresTheBannerOfItsPlacement) {
    // Local to this test and unrelated to the Case of the table above, which it hides here.
    struct Case {
        PlaceholderName placement;
        bool smallAfter, adaptiveAfter;
    };
    // The expected pair reads small banner, adaptive banner: OnFailed and OnComplete end with
    // false and true, OnPause with true and false.
    for (const Case& c : {Case{PlaceholderName::OnFailed, false, true},
                          Case{PlaceholderName::OnComplete, false, true},
                          Case{PlaceholderName::OnPause, true, false}}) {
        SCOPED_TRACE(PlaceholderNameText(c.placement));
        auto run = makeRun();
        // No conditions, so the switch object stays inactive and the facade works without
        // switches.
        ASSERT_TRUE(run->loadScene(scene(Nothing)));
        run->seconds(kSettle);
        Trov_AdsManager::ShowBanner();
        run->seconds(1);
        MyAdsManager* m = MyAdsManager::Instance();
        // Without a small banner up first, the check that the interstitial hides it would pass for
        // nothing. A null m ends the test here, before it is used below.
        ASSERT_TRUE(m && m->isBannerShowing);
        Trov_AdsManager::ShowInterstitial(c.placement, "GamePlay");
        EXPECT_FALSE(m->isBannerShowing);  // hidden for the interstitial
        run->seconds(4);                   // shown, closed, restored
        EXPECT_EQ(m->isBannerShowing, c.smallAfter);
        // Checked together with the small banner, so a close that brought up both, or neither,
        // fails as well.
        EXPECT_EQ(m->isAdaptiveBannerShowing, c.adaptiveAfter);
        // The scene name is the one passed in the call, not that of a loaded scene.
        EXPECT_TRUE(run->log().contains(
            LogLevel::Info,
            "Sequence ID : " + PlaceholderNameText(c.placement) + " | Scene : GamePlay"));
    }
}

// A screen that hides the banner as it goes: when the run ends, its call finds no run and does
// nothing (the engine is being torn down under it).
TEST(AdFacade, CallsWhileTheRunEndsDoNothing) {
    // A component defined inside the test and added by its C++ type, so it needs no registered
    // name. Its onDisable makes one call that hides and one that shows.
    struct Closer : sc::Component {
        void onDisable() override {
            Trov_AdsManager::HideBanner();
            Trov_AdsManager::ShowInterstitial(PlaceholderName::OnPause, "GamePlay");
        }
    };
    auto run = makeRun();
    ASSERT_TRUE(run->loadScene(scene(Nothing)));
    // Lets the manager finish loading, so the calls would have something to act on if they got
    // through.
    run->seconds(kSettle);
    run->engine().createObject("Closer").addComponent<Closer>();
    // A frame for the new component to take part in the run before the run ends.
    run->frames(1);
    // Destroying the run disables Closer, which calls the facade in the middle of the teardown.
    // There is nothing to compare afterwards: the test passes when this line completes.
    run.reset();
}

// Without a run of the app there is nothing to ask: every operation is a no-op.
TEST(AdFacade, WithoutARunEveryOperationDoesNothing) {
    // Shared by the three action parameters below and checked once at the end: without a run
    // neither a reward nor a skip may be reported.
    bool ran = false;
    auto action = [&ran] { ran = true; };
    // No makeRun in this test, and runs of earlier tests have ended with them, so the facade has
    // no current run to look up.
    Trov_AdsManager::ShowInterstitial(PlaceholderName::MainMenu, "MainMenu");
    Trov_AdsManager::ShowRewardedVideo(action);
    Trov_AdsManager::ShowBanner();
    Trov_AdsManager::HideBanner();
    Trov_AdsManager::RemoveAdvertisements();
    Trov_AdsManager::ShowAdaptiveBanner();
    Trov_AdsManager::HideAdaptiveBanner();
    Trov_AdsManager::ShowRewardedInterstitial(action, action);
    // The queries need an answer even so, and it must be that nothing is available.
    EXPECT_FALSE(Trov_AdsManager::IsVideoAvailable());
    EXPECT_FALSE(Trov_AdsManager::IsRewardedInterstitialAvailble());
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace sitecrew
