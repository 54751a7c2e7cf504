// The set-ups inside the level controller's whole start-up: what they switch survives the
// vehicle hand-over and the level start that follow them.
#include <gtest/gtest.h>

#include <string>

#include "core/game_manager.h"
#include "machines/excavator_controller.h"
#include "machines/fork_lift_controller.h"
#include "set_up_scene.h"
#include "tasks/arrow_look_at.h"

namespace sitecrew::testing {
namespace {

// `count` empty level records, the last with one objective: the controller's field `list`.
std::string records(const char* list, int count) {
    std::string json = std::string(", \"") + list + "\": [";
    for (int i = 1; i < count; ++i)
        json += "{}, ";
    return json + R"({"Objectives": [{"Instruction": "Work"}]}])";
}

// Starts the controller (its start-up runs in the next frame) on the mode and level given.
void startLevel(SetUpRun& run, LevelMode mode, int level) {
    GameManager& g = GameManager::Instance();
    g.SelectedMode = mode;
    g.ModeIndex = static_cast<int>(mode);
    g.CurrentLevel = level;
    run.controller().setEnabled(true);
    run.frames(1);
}

TEST(LevelStartSetUp, SnowLevel12KeepsTheExcavatorInControlButItsControllerDisabled) {
    SetUpRun run(10, records("SnowMode", 12));
    ASSERT_TRUE(run.loaded);
    startLevel(run, LevelMode::SnowMode, 12);
    Trov_GameController& c = run.controller();
    ASSERT_NE(c.currentRecord(), nullptr);
    EXPECT_EQ(c.currentPlayer, 1);
    auto* excavator = run.vehicle(1).getComponent<Excavator_Controller>();
    EXPECT_FALSE(excavator->enabled());
    EXPECT_EQ(excavator->Bucket.get(), &run.part(1, "ex_bucket"));
    run.seconds(2);
    EXPECT_FALSE(excavator->enabled());
    // The snow-mode functions let it work later.
    c.EnableExcavatorControl();
    EXPECT_TRUE(excavator->enabled());
}

TEST(LevelStartSetUp, HouseLevel8OpensTheTrailerAndPointsTheForkliftsArrow) {
    SetUpRun run(10, records("HouseLevelData", 8));
    ASSERT_TRUE(run.loaded);
    GameManager::Instance().ForkLevel = false;
    startLevel(run, LevelMode::HouseMode, 8);
    Trov_GameController& c = run.controller();
    EXPECT_EQ(c.currentPlayer, 8);
    EXPECT_TRUE(GameManager::Instance().ForkLevel);
    EXPECT_TRUE(run.vehicle(8).getComponent<ForkLift_Controller>()->enabled());
    ASSERT_TRUE(c.arrowIndicator);
    EXPECT_EQ(c.arrowIndicator.get(), run.part(8, "TargetArrow").getComponent<ArrowLookAt>());
    EXPECT_TRUE(run.part(8, "TargetArrow").activeInHierarchy());

    // Vehicle 2's trailer side swings open over 3 s while the forklift is in control.
    const sc::Quaternion open = sc::Quaternion::euler(0, 0, -170);
    sc::SceneObject& side = run.part(2, "TrailerSide1");
    run.seconds(1.5);
    EXPECT_LT(std::abs(sc::Quaternion::dot(side.transform().localRotation(), open)), 0.999f);
    run.seconds(1.6);
    EXPECT_GT(std::abs(sc::Quaternion::dot(side.transform().localRotation(), open)), 0.9999f);
}

}  // namespace
}  // namespace sitecrew::testing
