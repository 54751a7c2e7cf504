/*
 * Runs the analytics service inside a simulated engine and checks what it answers, what it records
 * and what it writes to the trace. A test first calls start() with the analytics settings, then
 * calls the service and moves time forward, since the dependency check answers only after a delay.
 * The answer is stored in the fixture along with its arrival time, while the trace is read back
 * from a file as JSON lines.
 */
#include "platform/online/analytics_service.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "scene_fixture.h"
#include "trace_file.h"

namespace sc {
namespace {

// An empty component: the service needs a handle to something whose lifetime it can follow, not
// any behaviour.
class Listener : public Component {};

// The service's answer as the listener hears it, with the real time it arrived.
struct Heard {
    // Stays empty until an answer comes, which keeps "no answer yet" apart from every real status.
    std::optional<DependencyStatus> status;
    double at = -1;
};

class AnalyticsServiceTest : public ::testing::Test {
protected:
    // Can be called repeatedly in one test: emplace destroys the former run before it builds the
    // next, and the listener handle is then renewed from the new engine.
    void start(nlohmann::json settings) {
        testing::TestRun::Options o;
        o.services = {{"analytics", std::move(settings)}};
        o.tracePath = trace_.path();
        run_.emplace(o);
        listener_ = run_->engine().createObject("Listener").addComponent<Listener>().handle();
    }
    AnalyticsService& service() { return run_->engine().module<AnalyticsService>(); }
    void check() {
        service().checkAndFixDependencies(listener_, [this](DependencyStatus s) {
            heard_.status = s;
            heard_.at = run_->engine().time().realtimeSinceStartup();
        });
    }
    std::vector<nlohmann::json> traced() const { return trace_.events({"analytics"}); }

    test::TraceFile trace_;  // outlives the run that writes it
    std::optional<testing::TestRun> run_;
    Handle<Component> listener_;
    Heard heard_;
};

TEST_F(AnalyticsServiceTest, DependencyCheckAnswersAsConfiguredAfterItsDelayInRealTime) {
    struct Case {
        const char* name;
        nlohmann::json settings;
        DependencyStatus expected;
        double delay;
    };
    const Case cases[] = {
        {"defaults", nlohmann::json::object(), DependencyStatus::Available, 0.25},
        {"slow", {{"checkDelay", 2.0}}, DependencyStatus::Available, 2.0},
        {"unavailable", {{"available", false}}, DependencyStatus::UnavailableMissing, 0.25},
        {"unavailable with a reason",
         {{"available", false}, {"status", "UnavailablePermission"}, {"checkDelay", 1}},
         DependencyStatus::UnavailablePermission,
         1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the status of the previous case would still be set and the "answered
        // early" check would fail.
        heard_ = {};
        start(c.settings);
        run_->engine().time().setTimeScale(0);  // the answer comes in real time
        check();
        // The two advances bracket the due time. With a delay of 2.0 the checks fall at 1.95 s,
        // where nothing may have come, and at 2.05 s, where the answer must be there.
        run_->seconds(c.delay - 0.05);
        EXPECT_FALSE(heard_.status) << "answered early";
        run_->seconds(0.1);
        ASSERT_TRUE(heard_.status);
        EXPECT_EQ(*heard_.status, c.expected);
        EXPECT_NEAR(heard_.at, c.delay, 0.05);
        EXPECT_EQ(service().checksAsked(), 1);
    }
}

TEST_F(AnalyticsServiceTest, NoAnswerReachesADestroyedListener) {
    start(nlohmann::json::object());
    check();
    run_->engine().destroy(listener_->object());
    run_->seconds(1);
    EXPECT_FALSE(heard_.status);
    const auto lines = traced();
    // The first line is the call and the second its notification, which is traced even though
    // nobody was left to receive it.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["notification"], "dependencyStatus");
    EXPECT_EQ(lines[1]["delivered"], false);
}

TEST_F(AnalyticsServiceTest, RecordsEventsOnlyWhileCollectingAndTracesEveryCall) {
    start(nlohmann::json::object());
    // Collection is off at the start, so this call leaves no event behind, yet it still appears in
    // the trace with recorded set to false.
    service().logEvent("early", "early", "dropped");
    service().setUserProperty("tier", "dropped");
    service().setCollectionEnabled(true);
    service().logEvent("main_menu_started", "main_menu_started", "started");
    service().setUserProperty("tier", "gold");

    EXPECT_EQ(service().events(), (std::vector<AnalyticsService::Event>{
                                      {"main_menu_started", "main_menu_started", "started"}}));
    EXPECT_EQ(service().userProperties(), (std::map<std::string, std::string>{{"tier", "gold"}}));

    const auto lines = traced();
    std::vector<std::string> calls;
    for (const auto& l : lines)
        calls.push_back(l["call"]);
    EXPECT_EQ(calls, (std::vector<std::string>{"logEvent", "setUserProperty",
                                               "setAnalyticsCollectionEnabled", "logEvent",
                                               "setUserProperty"}));
    EXPECT_EQ(lines[3]["parameterValue"], "started");
    EXPECT_EQ(lines[0]["recorded"], false);
}

TEST_F(AnalyticsServiceTest, SettingsOfTheWrongKindWarnAndKeepTheDefaults) {
    // Each of the three settings draws a warning, even the status, whose text names a real status.
    // The default delay of 0.25 s stays in force, so 0.3 s is enough to hear the answer.
    start({{"available", "yes"}, {"checkDelay", -1}, {"status", "Available"}});
    check();
    run_->seconds(0.3);
    ASSERT_TRUE(heard_.status);
    EXPECT_EQ(*heard_.status, DependencyStatus::Available);
    for (const char* key : {"analytics.available", "analytics.checkDelay", "analytics.status"})
        EXPECT_TRUE(run_->log().contains(LogLevel::Warning, key)) << key;
}

}  // namespace
}  // namespace sc
