// The simulated remote-configuration service: what a fetch brings and answers, when the answer
// comes, who hears it, and what the trace keeps.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/online/remote_config_service.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "scene_fixture.h"
#include "trace_file.h"

namespace sc {
namespace {

// Carries no behaviour; it only gives a subscription an owner that can be destroyed.
struct Listener : Component {};

// Holds one run with the given remote-configuration settings and an empty scene. A test makes its
// listeners through it, calls fetchConfigs, and advances the run until the answer is due. Separate
// rigs share nothing, so one test may build several.
struct Rig {
    explicit Rig(nlohmann::json remoteConfig = nlohmann::json::object(), std::string trace = {})
        : run(options(std::move(remoteConfig), std::move(trace))) {
        EXPECT_TRUE(run.loadScene(R"({"objects": []})"));
    }
    // Static because it is called while the run member is still being constructed, before the
    // object can be used.
    static testing::TestRun::Options options(nlohmann::json remoteConfig, std::string trace) {
        testing::TestRun::Options o;
        o.services = {{"remoteConfig", std::move(remoteConfig)}};
        o.tracePath = std::move(trace);
        return o;
    }
    RemoteConfigService& service() { return run.engine().module<RemoteConfigService>(); }
    Listener& listener(const std::string& name = "Listener") {
        return run.engine().createObject(name).addComponent<Listener>();
    }
    // Subscribes a listener that records every response it hears.
    Listener& recording(std::vector<ConfigResponse>& heard, const std::string& name = "Listener") {
        // The vector is captured by reference, so it has to stay where it is for as long as a
        // fetch may still answer.
        Listener& l = listener(name);
        service().subscribeFetchCompleted(
            l.handle(), [&heard](const ConfigResponse& r) { heard.push_back(r); });
        return l;
    }
    testing::TestRun run;
};

const nlohmann::json kEmpty = nlohmann::json::object();

struct FetchCase {
    const char* name;
    nlohmann::json settings;
    bool deviceOffline;
    ConfigOrigin origin;
    ConfigRequestStatus status;
    std::vector<std::pair<std::string, bool>> reads;  // key -> getBool(key, false)
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const FetchCase& c, std::ostream* os) {
    *os << c.name;
}

class Fetch : public ::testing::TestWithParam<FetchCase> {};

// Walks one case through the whole path: set the conditions, subscribe, fetch, wait, then compare
// the single response and the values read afterwards.
TEST_P(Fetch, AnswersAndValues) {
    const FetchCase& c = GetParam();
    Rig rig(c.settings);
    if (c.deviceOffline)
        rig.run.app().application().setInternetReachability(Reachability::NotReachable);
    std::vector<ConfigResponse> heard;
    rig.recording(heard);
    rig.service().fetchConfigs(kEmpty, kEmpty);
    // One second is longer than the default delay, which these cases leave unchanged.
    rig.run.seconds(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].requestOrigin, c.origin);
    EXPECT_EQ(heard[0].status, c.status);
    for (auto& [key, expected] : c.reads)
        EXPECT_EQ(rig.service().getBool(key, false), expected) << key;
}

// Holds booleans, numbers and strings, to show how each reads as a bool: 2 counts as true and 0 as
// false, "TRUE" is accepted whatever its case, and "1" is true. "maybe" is no recognisable bool,
// so the read gives false, which is also the default passed in.
const nlohmann::json kValues = {{"on", true}, {"off", false},    {"two", 2},
                                {"zero", 0},  {"yes", "TRUE"},   {"no", "false"},
                                {"one", "1"}, {"word", "maybe"}, {"RewardedInterstitial", true}};

// Configured values replace the built-in ad switches and do not add to them: BannerShow is true in
// the first case, which has no values setting, and false in the second, which sets its own. The
// three failing cases reach the same answer by different roads, a failing server, the offline
// setting and a device without network, and each reports Default as the origin because nothing was
// ever fetched.
INSTANTIATE_TEST_SUITE_P(
    RemoteConfig, Fetch,
    ::testing::Values(FetchCase{"DefaultsHoldEveryFetchedAdSwitchOn",
                                kEmpty,
                                false,
                                ConfigOrigin::Remote,
                                ConfigRequestStatus::Success,
                                {{"BannerShow", true},
                                 {"RewardedInterstital", true},
                                 {"AppOpenAd", true},
                                 {"adaptiveBanner", true},
                                 {"HideAllAds", false}}},
                      FetchCase{"ValuesOfEachKindReadAsBool",
                                {{"values", kValues}},
                                false,
                                ConfigOrigin::Remote,
                                ConfigRequestStatus::Success,
                                {{"on", true},
                                 {"off", false},
                                 {"two", true},
                                 {"zero", false},
                                 {"yes", true},
                                 {"no", false},
                                 {"one", true},
                                 {"word", false},
                                 {"absent", false},
                                 // Keys are exact: the misspelt key is not the well-spelt one.
                                 {"RewardedInterstital", false},
                                 {"BannerShow", false}}},
                      FetchCase{"FailingServerLeavesNothingFetched",
                                {{"values", kValues}, {"fail", true}},
                                false,
                                ConfigOrigin::Default,
                                ConfigRequestStatus::Failed,
                                {{"on", false}, {"two", false}}},
                      FetchCase{"OfflineSettingFails",
                                {{"offline", true}},
                                false,
                                ConfigOrigin::Default,
                                ConfigRequestStatus::Failed,
                                {{"BannerShow", false}}},
                      FetchCase{"DeviceWithoutNetworkFails",
                                kEmpty,
                                true,
                                ConfigOrigin::Default,
                                ConfigRequestStatus::Failed,
                                {{"BannerShow", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteConfig, GetBoolAnswersTheDefaultForAbsentKeys) {
    Rig rig(nlohmann::json{{"values", {{"on", true}}}});
    // The same key is read with both defaults. As each read returns the default it was given, the
    // configured value cannot have been in use before the fetch.
    EXPECT_TRUE(rig.service().getBool("on", true));  // nothing fetched yet
    EXPECT_FALSE(rig.service().getBool("on", false));
    rig.service().fetchConfigs(kEmpty, kEmpty);
    rig.run.seconds(1);
    EXPECT_TRUE(rig.service().getBool("on", false));
    EXPECT_TRUE(rig.service().getBool("absent", true));
    EXPECT_TRUE(rig.service().hasKey("on"));
    EXPECT_FALSE(rig.service().hasKey("absent"));
}

// The answer comes after the configured real-time delay, also while the game is frozen.
TEST(RemoteConfig, CompletesAfterTheDelayInRealTime) {
    Rig rig(nlohmann::json{{"fetchDelay", 0.5}});
    // Stops scaled time, so anything that counted the delay in game time would never answer.
    rig.run.engine().time().setTimeScale(0);
    std::vector<ConfigResponse> heard;
    rig.recording(heard);
    rig.service().fetchConfigs(kEmpty, kEmpty);
    // With a delay of 0.5 s, the first look at 0.45 s must find nothing and the second at 0.55 s
    // must find the answer.
    rig.run.seconds(0.45);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(rig.service().getBool("BannerShow", false));  // not fetched yet
    rig.run.seconds(0.1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(rig.service().getBool("BannerShow", false));
}

// A failed fetch after a good one keeps the fetched values and says they are cached.
TEST(RemoteConfig, FailureAfterSuccessKeepsTheFetchedValues) {
    Rig rig(nlohmann::json{{"values", {{"on", true}}}});
    std::vector<ConfigResponse> heard;
    rig.recording(heard);
    rig.service().fetchConfigs(kEmpty, kEmpty);
    rig.run.seconds(1);
    // The network goes away only after the first fetch has been answered, so the service already
    // holds values when the second one fails.
    rig.run.app().application().setInternetReachability(Reachability::NotReachable);
    rig.service().fetchConfigs(kEmpty, kEmpty);
    rig.run.seconds(1);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].fetched());
    EXPECT_FALSE(heard[1].fetched());
    // Cached, where a failure with no earlier success reports Default.
    EXPECT_EQ(heard[1].requestOrigin, ConfigOrigin::Cached);
    EXPECT_TRUE(rig.service().getBool("on", false));
}

TEST(RemoteConfig, OnlyLiveSubscribedListenersHear) {
    Rig rig;
    std::vector<ConfigResponse> kept, gone, dropped;
    rig.recording(kept, "Kept");
    Listener& doomed = rig.recording(gone, "Doomed");
    Listener& quitter = rig.listener("Quitter");
    // This listener stays alive and leaves by its id, while "Doomed" never unsubscribes and is
    // destroyed. The two ways out are thus tested apart.
    const int id = rig.service().subscribeFetchCompleted(
        quitter.handle(), [&dropped](const ConfigResponse& r) { dropped.push_back(r); });
    // The fetch is already on its way when the next two lines remove listeners, so who hears the
    // answer is settled when it arrives and not when it was asked for.
    rig.service().fetchConfigs(kEmpty, kEmpty);
    rig.service().unsubscribe(id);
    rig.run.engine().destroy(doomed.object());
    rig.run.seconds(1);
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_TRUE(gone.empty());
    EXPECT_TRUE(dropped.empty());
    // The destroyed listener's subscription is gone from the count too, not merely passed over,
    // and only the one handler that ran counts as delivered.
    EXPECT_EQ(rig.service().subscribers(), 1);
    EXPECT_EQ(rig.service().notificationsDelivered(), 1);
}

// A handler that unsubscribes another listener during the notification: that one is skipped.
TEST(RemoteConfig, HandlerMayUnsubscribeOthersWhileNotified) {
    Rig rig;
    int secondHeard = 0;
    // Declared before the first handler, which captures it by reference. It gets its real id only
    // after both subscriptions are made, and the handler reads it later, during the notification.
    int second = 0;
    Listener& a = rig.listener("A");
    Listener& b = rig.listener("B");
    // Has to subscribe before B: handlers run in the order of subscription, so A's can still
    // remove B's before its turn comes.
    rig.service().subscribeFetchCompleted(
        a.handle(), [&](const ConfigResponse&) { rig.service().unsubscribe(second); });
    second = rig.service().subscribeFetchCompleted(b.handle(),
                                                   [&](const ConfigResponse&) { ++secondHeard; });
    rig.service().fetchConfigs(kEmpty, kEmpty);
    rig.run.seconds(1);
    EXPECT_EQ(secondHeard, 0);
}

TEST(RemoteConfig, BadSettingsWarnAndUseDefaults) {
    // Mixes a usable value with an array, a negative delay and a string where a bool belongs. Each
    // bad entry falls back by itself: "list" is left out while BannerShow keeps its configured
    // false.
    Rig rig(nlohmann::json{{"values", {{"BannerShow", false}, {"list", {1, 2}}}},
                           {"fetchDelay", -1},
                           {"fail", "yes"}});
    // The call is made for its side effect: it creates the module, which reads its settings and
    // writes the warnings checked below.
    rig.service();
    const Log& log = rig.run.log();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "remoteConfig.values.list"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "remoteConfig.fetchDelay"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "remoteConfig.fail"));
    std::vector<ConfigResponse> heard;
    rig.recording(heard);
    rig.service().fetchConfigs(kEmpty, kEmpty);
    rig.run.seconds(1);  // the default delay is short
    ASSERT_EQ(heard.size(), 1u);
    // Success here shows that "yes" was not taken as true for the fail setting.
    EXPECT_TRUE(heard[0].fetched());
    // Reading with true as the default makes sure that the false comes from the configured value.
    EXPECT_FALSE(rig.service().getBool("BannerShow", true));
    EXPECT_FALSE(rig.service().hasKey("list"));

    Rig notAnObject(nlohmann::json{{"values", 3}});
    notAnObject.service();  // settings are read when the module is made
    EXPECT_TRUE(notAnObject.run.log().contains(LogLevel::Warning, "remoteConfig.values"));
}

TEST(RemoteConfig, EveryCallAndNotificationIsTraced) {
    test::TraceFile trace;
    {
        // The rig lives in an inner scope, so the run has closed before the trace is read, while
        // the trace file object outside it lasts until the end of the test.
        Rig rig(kEmpty, trace.path());
        Listener& l = rig.listener();
        const int id =
            rig.service().subscribeFetchCompleted(l.handle(), [](const ConfigResponse&) {});
        // The first argument holds the user attributes, which the trace repeats under
        // userAttributes.
        rig.service().fetchConfigs({{"who", "player"}}, kEmpty);
        rig.run.seconds(1);
        rig.service().getBool("BannerShow");
        rig.service().unsubscribe(id);
    }
    const auto events = trace.events({"remote_config"});
    // Four calls and one notification. The notification stands third because the run was advanced
    // between the fetch and the read.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0]["call"], "subscribeFetchCompleted");
    EXPECT_EQ(events[1]["call"], "fetchConfigs");
    EXPECT_EQ(events[1]["userAttributes"]["who"], "player");
    EXPECT_EQ(events[2]["notification"], "fetchCompleted");
    EXPECT_EQ(events[2]["origin"], "Remote");
    EXPECT_EQ(events[2]["status"], "Success");
    EXPECT_EQ(events[3]["call"], "getBool");
    // No values were configured, so the true comes from the built-in switches the fetch brought.
    EXPECT_EQ(events[3]["value"], true);
    EXPECT_EQ(events[4]["call"], "unsubscribeFetchCompleted");
}

// The module goes with its engine; a fetch still on its way then answers nobody.
TEST(RemoteConfig, PendingFetchDiesWithTheRun) {
    // Outlives the rig, so a handler called during or after its teardown would still show up in
    // the count.
    int heard = 0;
    {
        Rig rig;
        Listener& l = rig.listener();
        rig.service().subscribeFetchCompleted(l.handle(), [&](const ConfigResponse&) { ++heard; });
        rig.service().fetchConfigs(kEmpty, kEmpty);
        // A single frame is shorter than the default delay, which leaves the fetch pending when
        // the rig is destroyed.
        rig.run.frames(1);
    }
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace sc
