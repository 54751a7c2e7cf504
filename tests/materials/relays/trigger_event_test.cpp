// TriggerEvent fires on the first matching entry of its life only; the tag test (own or root).
#include "materials/trigger_event.h"

#include <gtest/gtest.h>

#include "relay_counter.h"

namespace sitecrew {
namespace {

using testing::hit;
using testing::RelayRun;
using testing::zoneScene;

// The truck of the zone scene with its own box collider instead of the wheel.
constexpr const char* kPlayerBox = R"({"name": "Truck", "tag": "Player",
    "transform": {"position": [10, 0, 0]},
    "components": [{"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider"}]})";

TEST(TriggerEvent, FiresOnThePlayersFirstEntryAndNeverAgain) {
    RelayRun run;
    ASSERT_TRUE(run.loadScene(zoneScene(
        R"({"type": "TriggerEvent", "OnTriggerEnterEvent": )" + hit("enter") + "}", kPlayerBox)));
    EXPECT_EQ(run.component<TriggerEvent>("Zone")->TagToCompare, "Player") << "the default tag";
    run.frames(2);
    EXPECT_EQ(run.counter().count("enter"), 0);
    visit(run);
    EXPECT_EQ(run.counter().count("enter"), 1);
    EXPECT_TRUE(run.component<TriggerEvent>("Zone")->IsTrigger);
    visit(run);
    visit(run);
    EXPECT_EQ(run.counter().count("enter"), 1);
}

TEST(TriggerEvent, RootTagMatchingCountsAWheelAsItsVehicle) {
    struct Case {
        bool compareRootTag;
        int fires;
    };
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        RelayRun run;
        ASSERT_TRUE(
            run.loadScene(zoneScene(std::string(R"({"type": "TriggerEvent", "CompareRootTag": )") +
                                        (c.compareRootTag ? "true" : "false") +
                                        R"(, "OnTriggerEnterEvent": )" + hit("enter") + "}",
                                    testing::kWheeledTruck)));
        visit(run);
        EXPECT_EQ(run.counter().count("enter"), c.fires) << "CompareRootTag " << c.compareRootTag;
    }
}

}  // namespace
}  // namespace sitecrew
