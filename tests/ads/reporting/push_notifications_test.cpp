/*
 * Checks that the push component waits, asks the service once, subscribes if the answer allows it,
 * and stores a preference that keeps later launches from asking again.
 */
#include "ads/push_notifications.h"

#include <gtest/gtest.h>

#include "platform/online/push_service.h"
#include "platform/services/preferences.h"
#include "reporting_fixture.h"
#include "scene_fixture.h"

namespace sitecrew {
namespace {

constexpr const char* kScene = R"({"objects": [
    {"name": "Services", "components": [{"type": "PushNotifications"}]}]})";

// Two launches on one data folder: only the first connects, whatever its check answered.
TEST(PushNotifications, SubscribesOnTheFirstRunOnly) {
    testing::registerReporting();
    for (bool available : {true, false}) {
        SCOPED_TRACE(available ? "push available" : "push unavailable");
        sc::testing::TestRun::Options o;
        o.services = {{"push", {{"available", available}}}};
        sc::testing::TestRun run(o);

        ASSERT_TRUE(run.loadScene(kScene));
        // Stops 0.1 s short of the wait; the further second below brings the total to 3.6 s.
        run.seconds(2.6);
        EXPECT_EQ(run.engine().preferences().getInt("PushNotifications"), 0) << "2.7 s wait";
        EXPECT_EQ(run.engine().module<sc::PushService>().checksAsked(), 0);
        run.seconds(1);
        auto& push = run.engine().module<sc::PushService>();
        // The preference is stored even when push is unavailable, so a failed first launch is not
        // tried again.
        EXPECT_EQ(run.engine().preferences().getInt("PushNotifications"), 1);
        EXPECT_EQ(push.checksAsked(), 1);
        EXPECT_EQ(push.tokenSubscribers(), available ? 1 : 0);
        EXPECT_EQ(push.messageSubscribers(), available ? 1 : 0);

        // Preferences survive the relaunch but the service's counters start over, so a zero below
        // means that this launch asked nothing.
        run.relaunch();
        ASSERT_TRUE(run.loadScene(kScene));
        run.seconds(5);
        auto& again = run.engine().module<sc::PushService>();
        EXPECT_EQ(again.checksAsked(), 0);
        EXPECT_EQ(again.tokenSubscribers(), 0);
    }
}

TEST(PushNotifications, TheStartUpWaitsInGameTime) {
    testing::registerReporting();
    sc::testing::TestRun run;
    ASSERT_TRUE(run.loadScene(kScene));
    run.engine().time().setTimeScale(0);
    // With the time scale at 0 these ten seconds add nothing to game time, so the 2.7 s wait is
    // still whole when the scale returns to 1.
    run.seconds(10);
    EXPECT_EQ(run.engine().module<sc::PushService>().checksAsked(), 0);
    run.engine().time().setTimeScale(1);
    run.seconds(3);
    EXPECT_EQ(run.engine().module<sc::PushService>().checksAsked(), 1);
}

}  // namespace
}  // namespace sitecrew
