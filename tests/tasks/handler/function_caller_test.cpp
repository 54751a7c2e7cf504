// The function caller zone: which vehicle it remembers, and what its operations do with it.
#include <gtest/gtest.h>

#include "handler_scene.h"
#include "platform/data/type_registry.h"
#include "tasks/collision_handler_function_caller.h"

namespace sitecrew::testing {
namespace {

// These tests cover a trigger zone that remembers the handler of a tagged vehicle and passes
// operations on to it. Three trucks are loaded at x 0, -20 and -40, with the 4 m zone at x 20, and
// place() moves a truck into the zone to make it the remembered one. Operations are then called on
// the caller directly or by name through the type registry, and their effects are read from the
// first truck, its attachments and shared scene objects. State builds up within one test, so the
// order of its calls matters.
std::string zone(float x) {
    return R"(, {"name": "Zone", "transform": {"position": [)" + std::to_string(x) +
           R"(, 0, 0]}, "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]},
       {"type": "CollisionHandlerFunctionCaller", "tagToCompare": "Player"}]})";
}

class FunctionCaller : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            run.load(truck("Truck", 0) + truck("Other", -20) + truck("Van", -40) + zone(20)));
        // The helper tags each truck Player, so the van needs another tag to be the one vehicle
        // the zone's tagToCompare does not match.
        run.find("Van")->setTag("Untagged");
    }
    CollisionHandlerFunctionCaller& caller() {
        return *run.component<CollisionHandlerFunctionCaller>("Zone");
    }
    HandlerRun run;
};

// Before any matching vehicle: each handler operation only logs "Ch is null".
TEST_F(FunctionCaller, WithoutAHandlerOperationsLogChIsNullAndChangeNothing) {
    auto& c = caller();
    c.StopVehicle(1);
    c.StopVehicleWithDrag(4);
    c.ChangeThisVehicleMass(50);
    c.ChangeThisVehicleKinematicRigidBody(true);
    c.OpenBackContainer();
    c.EnableDisableTargetArrow(false);
    c.StartFillingCementTruck();
    c.MakeCementObjectActive();
    c.MakeVehicleRigidBodyNormalAgain(0.1f);
    // The nine calls above should log one line each, so the lines are counted; contains() would
    // pass on a single one.
    int nulls = 0;
    for (const sc::LogLine& line : run.log().lines())
        if (line.text == "Ch is null") ++nulls;
    EXPECT_EQ(nulls, 9);
    // This outlasts the 0.1 s restore delay given above, so a restore that had reached the truck
    // would show as drag 1 instead of the authored 0.3.
    run.seconds(1);
    EXPECT_TRUE(run.driving().canControl);
    EXPECT_FLOAT_EQ(run.body().drag, 0.3f);
    EXPECT_FLOAT_EQ(run.body().mass, 1);
    EXPECT_FALSE(run.body().isKinematic);
    EXPECT_TRUE(run.active("Truck/Arrow"));
    EXPECT_FALSE(run.active("FallingCement"));
}

TEST_F(FunctionCaller, RemembersTheLastVehicleWhoseRootCarriesTheTag) {
    run.place("Truck", 20);
    EXPECT_TRUE(run.log().contains("CollisionHandlerFunctionCaller Truck"));
    EXPECT_EQ(caller().ch.get(), &run.handler("Truck"));
    EXPECT_EQ(caller().triggeredObj.get(), &run.find("Truck")->transform());

    run.place("Truck", 0);  // leaving keeps it
    run.place("Van", 20);   // no tag: ignored
    EXPECT_EQ(caller().ch.get(), &run.handler("Truck"));
    EXPECT_FALSE(run.log().contains("CollisionHandlerFunctionCaller Van"));

    // The van is still in the zone and the truck has left, so the latest matching entry decides
    // what is remembered.
    run.place("Other", 20);
    EXPECT_EQ(caller().ch.get(), &run.handler("Other"));
}

TEST_F(FunctionCaller, ForwardsToTheCachedHandler) {
    run.place("Truck", 20);
    auto& c = caller();
    c.ChangeThisVehicleMass(40);
    c.EnableDisableTargetArrow(false);
    c.MakeCementObjectActive();
    c.StopVehicleWithDrag(3);
    EXPECT_FLOAT_EQ(run.body().mass, 40);
    EXPECT_FALSE(run.active("Truck/Arrow"));
    EXPECT_TRUE(run.active("Truck/Cement"));
    EXPECT_FALSE(run.driving().canControl);
    EXPECT_FLOAT_EQ(run.body().drag, 3);
    // The restore is due after 0.5 s, while the drag stop lasts 1 s. Reading at 0.6 s therefore
    // sees the restore's drag of 1 before the stop puts back the 0.3 it found.
    c.MakeVehicleRigidBodyNormalAgain(0.5f);
    run.seconds(0.6);
    EXPECT_TRUE(run.driving().canControl);
    EXPECT_FLOAT_EQ(run.body().drag, 1);

    c.StartFillingCementTruck();
    EXPECT_TRUE(run.active("FallingCement"));
    c.OpenBackContainer();
    // Filling takes 10 s and tipping about 4 s, so both have ended here; the single task comes
    // from the filling.
    run.seconds(10.1);
    EXPECT_TRUE(run.active("Truck/Dump"));
    EXPECT_EQ(run.tasks().size(), 1u);
    EXPECT_FALSE(run.log().contains("Ch is null"));
}

TEST_F(FunctionCaller, ShowsTheProgressBarAndPointsTheArrowWithoutAHandler) {
    caller().MakeProgressBarActive();
    EXPECT_TRUE(run.active("Progress"));
    // The untagged van serves as the target because it is passed in as an argument and no
    // remembered vehicle is needed.
    caller().SetTargetArrow(run.find("Van")->transform().handle());
    EXPECT_EQ(run.levelArrow()->target.get(), &run.find("Van")->transform());
    EXPECT_FALSE(run.log().contains("Ch is null"));
}

// Scene events and the runner reach the operations by name, with the argument kinds they carry.
TEST_F(FunctionCaller, SceneEventsReachTheOperations) {
    const auto& registry = sc::TypeRegistry::instance();
    // The event carries a scene object handle, whereas the direct call in the test above passes a
    // transform handle; the arrow must end up with the same target either way.
    ASSERT_TRUE(registry.call(*run.find("Zone"), "CollisionHandlerFunctionCaller", "SetTargetArrow",
                              sc::EventArg(run.find("Van")->handle())));
    EXPECT_EQ(run.levelArrow()->target.get(), &run.find("Van")->transform());
    // The argument is an integer although the stop time is a number of seconds that may have a
    // fraction.
    ASSERT_TRUE(
        registry.call(*run.find("Truck"), "CollisionHandler", "StopVehicle", sc::EventArg(2)));
    EXPECT_FALSE(run.driving().canControl);
    ASSERT_TRUE(registry.call(*run.find("Truck"), "CollisionHandler", "ActivateVehicle",
                              sc::EventArg(run.find("Other")->handle())));
    EXPECT_TRUE(run.driving("Other").isPlayer());
}

}  // namespace
}  // namespace sitecrew::testing
