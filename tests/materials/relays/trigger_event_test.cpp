// TriggerEvent fires on the first matching entry of its life only; the tag test (own or root).
#include "materials/trigger_event.h"

#include <gtest/gtest.h>

#include "relay_counter.h"

namespace sitecrew {
namespace {

using testing::hit;
using testing::RelayRun;

// A trigger box at the origin and `visitor` parked away from it.
std::string triggerScene(const std::string& relay, const std::string& visitor) {
    return R"({"objects": [)" + std::string(testing::kCounterObject) + R"(,
      {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
        )" +
           relay + R"(]}, )" + visitor + "]}";
}

// A vehicle tagged Player whose only collider is on its untagged wheel.
constexpr const char* kVehicle = R"({"name": "Truck", "tag": "Player",
    "transform": {"position": [10, 0, 0]},
    "components": [{"type": "RigidBody", "useGravity": false}],
    "children": [{"name": "Wheel", "components": [{"type": "SphereCollider"}]}]})";

constexpr const char* kPlayerBox = R"({"name": "Truck", "tag": "Player",
    "transform": {"position": [10, 0, 0]},
    "components": [{"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider"}]})";

TEST(TriggerEvent, FiresOnThePlayersFirstEntryAndNeverAgain) {
    RelayRun run;
    ASSERT_TRUE(run.loadScene(triggerScene(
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
        ASSERT_TRUE(run.loadScene(
            triggerScene(std::string(R"({"type": "TriggerEvent", "CompareRootTag": )") +
                             (c.compareRootTag ? "true" : "false") +
                             R"(, "OnTriggerEnterEvent": )" + hit("enter") + "}",
                         kVehicle)));
        visit(run);
        EXPECT_EQ(run.counter().count("enter"), c.fires) << "CompareRootTag " << c.compareRootTag;
    }
}

}  // namespace
}  // namespace sitecrew
