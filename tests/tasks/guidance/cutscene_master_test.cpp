// The workers-and-train cutscene: cuts under the fader at 0.75 s and 6.75 s, two objectives at
// 16 s, a silent train afterwards; the first master stays the instance; deactivation cancels.
#include "tasks/cutscene_master.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "game_test_run.h"
#include "level/trov_game_controller.h"
#include "platform/looks/camera.h"
#include "platform/sound/audio_source.h"

namespace sitecrew {
namespace {

// The gameplay registry, a level controller (disabled: its start-up would load another scene),
// the fader, and the cutscene's objects in their authored state.
constexpr const char* kScene = R"({"objects": [
  {"name": "GamePlay", "components": [
    {"type": "GamePlay", "trov_GameController": {"ref": "controller", "component": "Trov_GameController"}}]},
  {"name": "Controller", "id": "controller", "components": [
    {"type": "Trov_GameController", "enabled": false}]},
  {"name": "Fader", "components": [{"type": "Image"}, {"type": "ScreenFader"}]},
  {"name": "Crane", "id": "crane"},
  {"name": "CraneControls", "id": "controls"},
  {"name": "VehicleCamera", "id": "vcam", "components": [{"type": "Camera", "depth": 1}]},
  {"name": "CutSceneCamera", "id": "ccam", "active": false, "components": [{"type": "Camera"}]},
  {"name": "Props", "id": "props", "active": false},
  {"name": "Train", "id": "train", "active": false},
  {"name": "Workers", "id": "workers", "active": false},
  {"name": "TrainSound", "id": "trainSound", "components": [{"type": "AudioSource", "clip": "Train", "loop": true}]},
  {"name": "Music", "id": "music", "components": [
    {"type": "AudioSource", "clip": "Music", "loop": true, "playOnAwake": true}]},
  {"name": "Master", "components": [{"type": "CutsceneMaster",
    "Crane": {"ref": "crane"}, "CraneControls": {"ref": "controls"},
    "VehicleCamera": {"ref": "vcam"}, "CutSceneCamera": {"ref": "ccam"},
    "CutSceneObjParent": {"ref": "props"}, "TrainCutScene": {"ref": "train"},
    "WorkerCutscene": {"ref": "workers"},
    "trainSound": {"ref": "trainSound", "component": "AudioSource"},
    "GameplayBGM": {"ref": "music", "component": "AudioSource"}}]},
  {"name": "Second", "components": [{"type": "CutsceneMaster"}]}
]})";

// Gives each test its own app and scene, with the wired master at hand. The master pointer is
// borrowed from the scene and is good for as long as that object lives.
class CutsceneMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.loadScene(kScene));
        // Set after loading, so nothing that happens during the load can change the starting
        // count. Five leaves room for two full cutscenes: 5 - 2 - 2 = 1.
        GameManager::Instance().Objectives = 5;
        master = run.component<CutsceneMaster>("Master");
        ASSERT_NE(master, nullptr);
    }
    // Hidden objects can be asked about too, because find also returns inactive ones. The name
    // must exist in the scene, since the result is used without a null check.
    bool active(const char* name) { return run.find(name)->activeSelf(); }
    sc::AudioSource& sound(const char* name) { return *run.component<sc::AudioSource>(name); }

    testing::GameTestRun run;
    CutsceneMaster* master = nullptr;
};

// The scene holds a second master with no references, listed after the wired one. If it took over
// the instance, callers would reach a master with nothing to show or hide.
TEST_F(CutsceneMasterTest, TheFirstMasterThatWakesIsTheInstance) {
    EXPECT_EQ(CutsceneMaster::Instance.get(), master);
}

// Steps through one run and checks just before and just after each stage: 0.7 and 0.8 s around the
// first cut, 6.7 and 6.8 s around the second, 15.9 and 16.1 s around the report. The waits add up,
// so changing one shifts the later checks.
TEST_F(CutsceneMasterTest, StagesCutWhileDarkAndTwoObjectivesAreReportedAt16Seconds) {
    master->WorkersCutScene();
    run.seconds(0.7);
    EXPECT_TRUE(active("Crane")) << "nothing cuts before the screen is dark";
    EXPECT_TRUE(run.component<sc::Camera>("VehicleCamera")->enabled());

    run.seconds(0.1);  // 0.8 s
    EXPECT_FALSE(run.component<sc::Camera>("VehicleCamera")->enabled());
    EXPECT_TRUE(active("CutSceneCamera"));
    // The flag is set although the controller is disabled: it is reached through the GamePlay
    // object's reference, and being disabled stops its start-up, not writes to its fields.
    EXPECT_TRUE(run.component<Trov_GameController>("Controller")->autohidepopup);
    EXPECT_FALSE(active("Crane"));
    EXPECT_FALSE(active("CraneControls"));
    EXPECT_TRUE(active("Props"));
    EXPECT_TRUE(active("Workers"));
    EXPECT_FALSE(active("Train"));
    // The music plays on through the workers' stage; it gives way to the train sound at the second
    // cut.
    EXPECT_TRUE(sound("Music").isPlaying());

    run.seconds(5.9);  // 6.7 s
    EXPECT_TRUE(active("Workers"));
    EXPECT_FALSE(sound("TrainSound").isPlaying());
    run.seconds(0.1);  // 6.8 s
    EXPECT_FALSE(active("Workers"));
    EXPECT_TRUE(active("Train"));
    EXPECT_FALSE(sound("Music").isPlaying());
    EXPECT_TRUE(sound("TrainSound").isPlaying());

    run.seconds(9.1);  // 15.9 s
    EXPECT_EQ(GameManager::Instance().Objectives, 5);
    run.seconds(0.2);  // 16.1 s
    EXPECT_EQ(GameManager::Instance().Objectives, 3);
    EXPECT_FALSE(sound("TrainSound").isPlaying());
    // The volume is checked besides the stop because the source is left at zero, not put back to
    // its earlier level.
    EXPECT_EQ(sound("TrainSound").volume, 0);

    // Waits well past the last stage, so a sequence that repeated or reported late would show up
    // in the count.
    run.seconds(20);
    EXPECT_EQ(GameManager::Instance().Objectives, 3) << "nothing more is reported";
    EXPECT_FALSE(sound("TrainSound").isPlaying());
    EXPECT_TRUE(active("CutSceneCamera")) << "the cutscene camera stays on";
}

// The second start neither cancels nor replaces the first. The reports fall at 16 s and 17 s, and
// the test ends at 17.1 s, so the count goes 5, 3, 1.
TEST_F(CutsceneMasterTest, StartingTwiceReportsTwiceTwoObjectives) {
    master->WorkersCutScene();
    run.seconds(1);
    master->WorkersCutScene();
    run.seconds(16.1);
    EXPECT_EQ(GameManager::Instance().Objectives, 1);
}

TEST_F(CutsceneMasterTest, DeactivatingTheMasterCancelsTheStages) {
    master->WorkersCutScene();
    // Three seconds lies between the cuts at 0.75 s and 6.75 s: the workers are already shown and
    // the train is still to come.
    run.seconds(3);
    run.find("Master")->setActive(false);
    // Runs beyond the 16 s mark. Cancelling drops the pending stages but does not undo the
    // finished one, so the workers stay visible and the count stays at 5.
    run.seconds(20);
    EXPECT_TRUE(active("Workers"));
    EXPECT_FALSE(active("Train"));
    EXPECT_EQ(GameManager::Instance().Objectives, 5);
}

// Uses its own small scene, in which the master has a single reference and there is no fader,
// level controller or sound. The missing parts are logged or skipped, and the timing stays the
// same: 0.8 + 15.3 = 16.1 s, past the report.
TEST(CutsceneMasterAlone, WithoutAFaderTheCutsComeOnTimeUncovered) {
    testing::GameTestRun run;
    ASSERT_TRUE(run.loadScene(R"({"objects": [
      {"name": "Workers", "id": "workers", "active": false},
      {"name": "Master", "components": [{"type": "CutsceneMaster", "WorkerCutscene": {"ref": "workers"}}]}
    ]})"));
    GameManager::Instance().Objectives = 2;
    run.component<CutsceneMaster>("Master")->WorkersCutScene();
    run.seconds(0.8);
    EXPECT_TRUE(run.find("Workers")->activeSelf());
    EXPECT_TRUE(run.log().contains("no screen fader"));
    EXPECT_TRUE(run.log().contains("no level controller"));
    run.seconds(15.3);
    EXPECT_EQ(GameManager::Instance().Objectives, 0);
}

}  // namespace
}  // namespace sitecrew
