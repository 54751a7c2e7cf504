/*
 * Drives the analytics reporter in a simulated run and checks which reports reach the analytics
 * service. The tests set the service's behaviour, load a scene, send reports through static calls
 * and advance time, then read the service's events and the log. Timing decides the outcome: a
 * report is judged when its own wait ends, not when it is requested, so the tests step past exact
 * moments. The reporter's readiness and current instance are static, so they outlast a scene load
 * and have to be cleared by a relaunch.
 */
#include "ads/analytics_reporter.h"

#include <gtest/gtest.h>

#include "ads/log_events.h"
#include "platform/online/analytics_service.h"
#include "reporting_fixture.h"
#include "scene_fixture.h"

namespace sitecrew {
namespace {

using Event = sc::AnalyticsService::Event;

constexpr const char* kReporterScene = R"({"objects": [
    {"name": "Services", "components": [{"type": "AnalyticsReporter"}]}]})";

// The argument becomes the settings of the analytics service. An empty object keeps the defaults,
// under which the check succeeds 0.25 s after it starts.
std::unique_ptr<sc::testing::TestRun> makeRun(nlohmann::json analytics) {
    testing::registerReporting();
    sc::testing::TestRun::Options o;
    o.services = {{"analytics", std::move(analytics)}};
    return std::make_unique<sc::testing::TestRun>(o);
}

// The name goes in twice, as event and as parameter, which is why the log expectations look for
// the same word repeated.
void report(std::string_view name, std::string_view value) {
    AnalyticsReporter::Event(std::string(name), std::string(name), std::string(value));
}

// The check starts 0.6 s after the reporter starts; a report waits 0.6 s from its request.
TEST(AnalyticsReporter, AReportIsSentOnlyWhenItsWaitEndsAfterTheServiceIsReady) {
    // The sent list must match exactly, so an extra or reordered event fails too. The error flag
    // also gives the expected readiness: ready exactly when no error is expected.
    struct Case {
        const char* name;
        nlohmann::json analytics;
        std::vector<Event> sent;
        bool error;
    };
    const Case cases[] = {
        // Ready at 0.6 + 0.25 s: the report asked at once (due 0.6 s) is lost, the later one
        // (asked at 0.5 s, due 1.1 s) is sent.
        {"quick check",
         nlohmann::json::object(),
         {{"level_selection_started", "level_selection_started", "started"}},
         false},
        // Ready at 1.8 s: both are lost.
        {"slow check", {{"checkDelay", 1.2}}, {}, false},
        {"unavailable", {{"available", false}}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = makeRun(c.analytics);
        ASSERT_TRUE(run->loadScene(kReporterScene));
        run->frames(1);
        run->engine().time().setTimeScale(0);  // reports and the check run in real time
        report(LogEvents::main_menu_started, LogEvents::started);
        run->seconds(0.5);
        report(LogEvents::level_selection_started, LogEvents::started);
        // The total is now 3.5 s, past the slow check's end at 1.8 s and the last report's due
        // time at 1.1 s. An event absent here is lost, not late.
        run->seconds(3);

        auto& service = run->engine().module<sc::AnalyticsService>();
        EXPECT_EQ(service.events(), c.sent);
        // The slow check ends ready although both its reports were lost, so readiness at the end
        // says nothing about earlier reports.
        EXPECT_EQ(AnalyticsReporter::isReady, !c.error);
        EXPECT_EQ(service.collectionEnabled(), !c.error);
        EXPECT_EQ(service.checksAsked(), 1);
        EXPECT_FALSE(run->log().contains("main_menu_started main_menu_started"));
        EXPECT_EQ(run->log().contains(sc::LogLevel::Info,
                                      "level_selection_started level_selection_started"),
                  !c.sent.empty());
        EXPECT_EQ(run->log().contains(sc::LogLevel::Error,
                                      "Could not resolve all analytics dependencies: "
                                      "UnavailableMissing"),
                  c.error);
    }
}

TEST(AnalyticsReporter, ASecondReporterDestroysItselfAndReportsGoOnThroughTheFirst) {
    auto run = makeRun(nlohmann::json::object());
    ASSERT_TRUE(run->loadScene(kReporterScene, "Splash"));
    run->seconds(1);  // ready
    ASSERT_TRUE(AnalyticsReporter::isReady);
    // This handle is kept across the next load to tell a surviving reporter from a new one put in
    // its place.
    auto first = AnalyticsReporter::instance;

    ASSERT_TRUE(run->loadScene(R"({"objects": [
        {"name": "Menu Services", "components": [{"type": "AnalyticsReporter"}]}]})",
                               "Menu"));
    run->frames(2);
    EXPECT_EQ(run->find("Menu Services"), nullptr);
    ASSERT_TRUE(first.alive()) << "the first reporter survives the scene load";
    EXPECT_EQ(AnalyticsReporter::instance.get(), first.get());

    report(LogEvents::main_menu_started, LogEvents::started);
    run->seconds(1);
    auto& service = run->engine().module<sc::AnalyticsService>();
    // Exactly one event is expected, so a report that was also sent by the duplicate would fail
    // here.
    EXPECT_EQ(service.events(),
              (std::vector<Event>{{"main_menu_started", "main_menu_started", "started"}}));
    EXPECT_EQ(service.checksAsked(), 1) << "the duplicate starts no check of its own";
}

TEST(AnalyticsReporter, WithoutAReporterReportsAndPropertiesAreDroppedSilently) {
    auto run = makeRun(nlohmann::json::object());
    ASSERT_TRUE(run->loadScene(R"({"objects": [{"name": "Empty"}]})"));
    report(LogEvents::main_menu_started, LogEvents::started);
    LogEvents::Instance().Event("main_menu_completed", "main_menu_completed", "completed");
    AnalyticsReporter::SetUserProperty("tier", "gold");
    run->seconds(2);
    EXPECT_TRUE(run->log().lines().empty());
    // A null result shows that the dropped calls did not bring the service into being either.
    EXPECT_EQ(run->engine().findModule<sc::AnalyticsService>(), nullptr);
}

TEST(AnalyticsReporter, LogEventsAndUserPropertiesGoThroughTheReadyReporter) {
    auto run = makeRun(nlohmann::json::object());
    ASSERT_TRUE(run->loadScene(kReporterScene));
    run->seconds(1);
    LogEvents::Instance().Event("main_menu_completed", "main_menu_completed", "completed");
    AnalyticsReporter::SetUserProperty("tier", "gold");
    // This is just over the 0.6 s wait. The service was ready at about 0.85 s, before the event
    // was requested.
    run->seconds(0.7);
    auto& service = run->engine().module<sc::AnalyticsService>();
    EXPECT_EQ(service.events(),
              (std::vector<Event>{{"main_menu_completed", "main_menu_completed", "completed"}}));
    EXPECT_EQ(service.userProperties().at("tier"), "gold");
}

TEST(AnalyticsReporter, ANewRunStartsNotReadyWithoutAReporter) {
    auto run = makeRun(nlohmann::json::object());
    ASSERT_TRUE(run->loadScene(kReporterScene));
    run->seconds(1);
    ASSERT_TRUE(AnalyticsReporter::isReady);
    // Both values are static and would otherwise carry over from the finished run, letting reports
    // through before the new run's check.
    run->relaunch();
    EXPECT_FALSE(AnalyticsReporter::isReady);
    EXPECT_FALSE(AnalyticsReporter::instance.alive());
}

}  // namespace
}  // namespace sitecrew
