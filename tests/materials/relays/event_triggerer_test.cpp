// EventTriggerer: every matching entry and exit raises, the root tag stands for a child collider,
// particle hits latch only with avoidMultipleCalls, and enabling raises each time.
#include "materials/event_triggerer.h"

#include <gtest/gtest.h>

#include "platform/physics/particle_system.h"
#include "relay_counter.h"

namespace sitecrew {
namespace {

using testing::hit;
using testing::RelayRun;
using testing::zoneScene;

// Gives each of the four events its own counter name, so a test can tell which one was raised. The
// extra fields follow the last event directly and must be empty or begin with a comma.
std::string relay(const std::string& extra) {
    return R"({"type": "EventTriggerer", "TagToCompare": "Player", "onEnableEvent": )" +
           hit("enable") + R"(, "onTriggerEnter": )" + hit("enter") + R"(, "onTriggerExit": )" +
           hit("exit") + R"(, "onParticleCollision": )" + hit("particle") + extra + "}";
}

TEST(EventTriggerer, EveryEntryAndExitOfAWheelOfTheTaggedVehicleRaises) {
    RelayRun run;
    // The truck's root is tagged Player but its only collider sits on an untagged wheel, so
    // entries match only through the root tag.
    ASSERT_TRUE(run.loadScene(zoneScene(relay(R"(, "CompareRootTag": true)"))));
    visit(run);
    visit(run);
    EXPECT_EQ(run.counter().count("enter"), 2);
    EXPECT_EQ(run.counter().count("exit"), 2);
}

TEST(EventTriggerer, WithoutRootTagTheWheelsOwnTagIsCompared) {
    RelayRun run;
    // Same truck and zone, but the untagged wheel is now compared by itself and never matches
    // Player.
    ASSERT_TRUE(run.loadScene(zoneScene(relay(""))));
    visit(run);
    EXPECT_EQ(run.counter().count("enter"), 0);
    EXPECT_EQ(run.counter().count("exit"), 0);
}

TEST(EventTriggerer, RaisesOnEnableEachTimeItsObjectIsEnabled) {
    RelayRun run;
    ASSERT_TRUE(run.loadScene(zoneScene(relay(""))));
    // The zone is active when the scene loads, which already counts as one enabling. The toggle
    // below adds the second at once, without a frame in between.
    EXPECT_EQ(run.counter().count("enable"), 1);
    run.find("Zone")->setActive(false);
    run.find("Zone")->setActive(true);
    EXPECT_EQ(run.counter().count("enable"), 2);
}

// A hose tagged Player sprays a solid wall carrying the relay.
std::string sprayScene(bool avoidMultipleCalls) {
    // The wall's near face is at z 2.5, which particles at 10 m/s reach in about a quarter of a
    // second. With no gravity and a narrow spread they stay well within its 6 m width.
    return R"({"objects": [)" + std::string(testing::kCounterObject) + R"(,
      {"name": "Wall", "transform": {"position": [0, 0, 3]},
       "components": [{"type": "BoxCollider", "size": [6, 6, 1]}, )" +
           relay(std::string(R"(, "avoidMultipleCalls": )") +
                 (avoidMultipleCalls ? "true" : "false")) +
           R"(]},
      {"name": "Hose", "tag": "Player", "components": [{"type": "ParticleSystem",
        "rateOverTime": 30, "startSpeed": 10, "gravityModifier": 0, "spreadAngle": 5}]}]})";
}

TEST(EventTriggerer, ParticleHitsRaiseOnceWithAvoidMultipleCallsElseOncePerHit) {
    for (bool avoid : {true, false}) {
        RelayRun run;
        ASSERT_TRUE(run.loadScene(sprayScene(avoid)));
        run.seconds(2);
        // The particle system's own hit count is the yardstick, so the test doesn't depend on how
        // many particles arrive in 2 s.
        const int hits = static_cast<int>(run.component<sc::ParticleSystem>("Hose")->hitCount());
        // With only one hit, raising once and raising per hit would look the same.
        ASSERT_GT(hits, 5);
        EXPECT_EQ(run.counter().count("particle"), avoid ? 1 : hits) << "avoid " << avoid;
        // The flag is set in both modes; only avoidMultipleCalls makes it hold back later hits.
        EXPECT_TRUE(run.component<EventTriggerer>("Wall")->isParticleCollided);
    }
}

}  // namespace
}  // namespace sitecrew
