// Scene faults a set-up meets: a vehicle slot Players lacks, a vehicle without the object,
// component or attachment a step needs, a HUD without its bar, a level with no set-up. Each is
// logged once, naming the mode, level, vehicle and what is missing; the steps before it stay
// done, the ones after it are not run, and nothing crashes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/game_manager.h"
#include "machines/excavator_controller.h"
#include "machines/fork_lift_controller.h"
#include "set_up_scene.h"
#include "tasks/collision_handler.h"

namespace sitecrew::testing {
namespace {

// Dereferences without a check, so it is meant for vehicles that still have their handler.
CollisionHandler& handlerOf(SetUpRun& run, int vehicle) {
    return *run.vehicle(vehicle).getComponent<CollisionHandler>();
}

// One case of the table. The test runs its functions in the order breakScene, setUp, check.
struct Fault {
    const char* name;
    // Only the Players list gets shorter. The scene itself keeps its ten vehicles, so a check can
    // still look at the parts of a vehicle that Players lacks.
    int vehicles;  // entries in Players
    std::function<void(SetUpRun&)> breakScene;
    std::function<void(Trov_GameController&)> setUp;
    const char* error;
    // What the set-up did before it stopped, and what it did not do after.
    std::function<void(SetUpRun&)> check;
};

const Fault kFaults[] = {
    {"PlayersTooShort", 3, [](SetUpRun&) {}, [](Trov_GameController& c) { c.RoadLevelSpawner(4); },
     "Road level 4 set-up stopped: vehicle 5 is missing from Players (3 vehicles)",
     [](SetUpRun& run) {
         // With 3 entries the valid indexes are 0 to 2. The vehicle number is stored before the
         // slot is looked up, so CurrentPlayer is already 5 when the set-up stops.
         EXPECT_EQ(GameManager::Instance().CurrentPlayer, 5);
         EXPECT_FALSE(run.part(5, "StoneObject").activeSelf());
     }},
    {"NoPlayerObject", 10, [](SetUpRun& run) { run.controller().Players[1].PlayerObject.reset(); },
     [](Trov_GameController& c) { c.RoadLevelSpawner(1); },
     "Road level 1 set-up stopped: vehicle 1 has no PlayerObject",
     [](SetUpRun& run) {
         // The counter and the bar come before the vehicle's steps.
         EXPECT_EQ(GameManager::Instance().NoOfRoadPatches, 20);
         EXPECT_TRUE(run.progress().activeSelf());
     }},
    {"NoAttachment", 10, [](SetUpRun& run) { handlerOf(run, 0).Painter.reset(); },
     [](Trov_GameController& c) { c.RoadLevelSpawner(10); },
     "Road level 10 set-up stopped: vehicle 0 has no Painter on its CollisionHandler",
     [](SetUpRun& run) {
         // Switching FrontCleaner off comes before the Painter step and stays done;
         // Painter_Collider comes after it and is not reached.
         EXPECT_FALSE(run.part(0, "FrontCleaner").activeSelf());
         EXPECT_FALSE(run.part(0, "Painter_Collider").activeSelf());
     }},
    {"NoTargetArrow", 10, [](SetUpRun& run) { handlerOf(run, 5).TargetArrow.reset(); },
     [](Trov_GameController& c) { c.RoadLevelSpawner(4); },
     "Road level 4 set-up stopped: vehicle 5 has no TargetArrow on its CollisionHandler",
     [](SetUpRun& run) {
         // The stone is switched on before the arrow step, so it stays on while the controller
         // gets no arrow.
         EXPECT_TRUE(run.part(5, "StoneObject").activeSelf());
         EXPECT_FALSE(run.controller().arrowIndicator);
     }},
    {"NoMachineController", 10,
     [](SetUpRun& run) {
         // Destroys the component but leaves the vehicle and its handler, so the set-up gets as
         // far as the forklift step.
         run.engine().destroy(*run.vehicle(8).getComponent<ForkLift_Controller>());
     },
     [](Trov_GameController& c) { c.HouseLevelSpawner(8); },
     "House level 8 set-up stopped: vehicle 8 has no ForkLift_Controller",
     [](SetUpRun& run) {
         EXPECT_FALSE(GameManager::Instance().ForkLevel);
         EXPECT_FALSE(run.controller().arrowIndicator);
     }},
    {"OtherVehicleWithoutHandler", 10,
     [](SetUpRun& run) { run.engine().destroy(*run.vehicle(2).getComponent<CollisionHandler>()); },
     [](Trov_GameController& c) { c.BridgeLevelSpawner(1); },
     "Bridge level 1 set-up stopped: vehicle 2 has no CollisionHandler",
     [](SetUpRun& run) {
         // The vehicle in control is 8, but its set-up also opens the trailer side of vehicle 2,
         // which needs that vehicle's handler. The forklift is enabled before that step, and the
         // arrow would come after it.
         EXPECT_TRUE(run.vehicle(8).getComponent<ForkLift_Controller>()->enabled());
         EXPECT_FALSE(run.controller().arrowIndicator);
     }},
    {"NoControlsObject", 10,
     [](SetUpRun& run) { run.controller().Players[1]._PlayerControlsObject.reset(); },
     [](Trov_GameController& c) { c.SnowModeLevelSpawner(12); },
     "Snow level 12 set-up stopped: vehicle 1 has no _PlayerControlsObject", [](SetUpRun&) {}},
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the bytes of the struct.
void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

class SetUpFault : public ::testing::TestWithParam<Fault> {};

TEST_P(SetUpFault, IsLoggedOnceAndStopsThereWithoutCrashing) {
    const Fault& f = GetParam();
    SetUpRun run(f.vehicles);
    ASSERT_TRUE(run.loaded);
    // Puts the switches that the checks read into the opposite of what a set-up step gives them:
    // FrontCleaner on, because its step turns it off, and the others off, because theirs turn them
    // on. A step that ran therefore shows.
    for (int v = 0; v < 10; ++v) {
        run.part(v, "FrontCleaner").setActive(true);
        run.part(v, "StoneObject").setActive(false);
        run.part(v, "Painter_Collider").setActive(false);
        run.vehicle(v).getComponent<ForkLift_Controller>()->setEnabled(false);
    }
    // GameManager is reached through one shared instance, so the flag is set here and not taken as
    // false.
    GameManager::Instance().ForkLevel = false;
    // Has to come after the loop above: one case destroys the ForkLift_Controller of vehicle 8,
    // which the loop still uses.
    f.breakScene(run);
    f.setUp(run.controller());
    // Exactly one error in the whole run, so neither a second report nor an unrelated error gets
    // by; the next check compares its text.
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 1);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, f.error));
    f.check(run);
}

// The name given to each case becomes part of the test's name, so it has to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, SetUpFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SetUpHud, WithoutAProgressBarTheVehicleIsStillSetUp) {
    SetUpRun run;
    ASSERT_TRUE(run.loaded);
    // Unlike the cases above, a missing bar does not stop the set-up: the error is logged and the
    // vehicle's steps still run, so the excavator ends up enabled.
    GamePlay::Instance()->progressBar.reset();
    run.controller().RoadLevelSpawner(1);
    EXPECT_TRUE(
        run.log().contains(sc::LogLevel::Error, "Road level 1 set-up: no GamePlay progress bar"));
    EXPECT_TRUE(run.vehicle(1).getComponent<Excavator_Controller>()->enabled());
}

TEST(SetUpLevels, ALevelWithoutASetUpChangesNothing) {
    SetUpRun run;
    ASSERT_TRUE(run.loaded);
    GameManager& g = GameManager::Instance();
    // Marker values that a set-up would overwrite. Finding 3 and 7 again at the end shows that
    // nothing was stored before the level was turned down.
    g.CurrentPlayer = 3;
    g.dividerBar = 7;
    // Road has levels 1 to 10, so 0 and 11 lie just outside both ends. The warning includes the
    // number, so each pass looks for its own message.
    for (int level : {0, 11, -1}) {
        run.controller().RoadLevelSpawner(level);
        EXPECT_TRUE(run.log().contains(sc::LogLevel::Warning,
                                       "Road level " + std::to_string(level) + " has no set-up"));
    }
    // Snow has 13 levels, so 14 is the first one past its end.
    run.controller().SnowModeLevelSpawner(14);
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Warning, "Snow level 14 has no set-up"));
    EXPECT_EQ(g.CurrentPlayer, 3);
    EXPECT_EQ(g.dividerBar, 7);
    EXPECT_FALSE(run.progress().activeSelf());
    // A level without a set-up is reported as a warning only.
    EXPECT_EQ(run.log().count(sc::LogLevel::Error), 0);
}

}  // namespace
}  // namespace sitecrew::testing
