// Level start: which level is kept, where the vehicle goes, the designer messages, the debug
// override, the timer, the first instruction, and bad mode, level or vehicle values.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "flow_scene.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"

namespace sitecrew::testing {
namespace {

// Plays level 4 of ten two-objective levels. The checks follow time: first the state right after
// start(), then the instruction panel once its delay has passed, then the switch to the second
// objective.
TEST(LevelStart, KeepsOnlyThePlayedLevelAndPlacesItsVehicle) {
    FlowRun run({{LevelMode::RoadMode, levels(10, LevelOutline{}.withObjectives(2))}});
    run.start(LevelMode::RoadMode, 4);

    EXPECT_TRUE(run.active("RoadLevel4"));
    EXPECT_TRUE(run.exists("RoadSpawn4"));
    // exists() is asked rather than active(), so hiding the unplayed levels and their spawn points
    // is not enough: they have to be gone from the scene.
    for (int n = 1; n <= 10; ++n) {
        if (n == 4) continue;
        EXPECT_FALSE(run.exists("RoadLevel" + std::to_string(n))) << n;
        EXPECT_FALSE(run.exists("RoadSpawn" + std::to_string(n))) << n;
    }
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Info, "4   000000"));

    // The set-up's vehicle stands on the level's spawn point with only its controls shown.
    const int vehicle = GameManager::Instance().CurrentPlayer;
    // The ASSERTs end the test on a bad index, because the index builds the name of the vehicle
    // whose find() result is dereferenced next.
    ASSERT_GE(vehicle, 0);
    ASSERT_LT(vehicle, 10);
    const sc::Transform& t = run.run().find("Vehicle" + std::to_string(vehicle))->transform();
    EXPECT_NEAR(t.position().x, 4, 1e-4);
    EXPECT_NEAR(t.position().z, 5, 1e-4);
    EXPECT_NEAR(t.eulerAngles().y, 90, 1e-3);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(run.active("Controls" + std::to_string(i)), i == vehicle) << i;
    // The vehicle index is held twice, in GameManager and in the controller, and the two must
    // agree after the start.
    EXPECT_EQ(run.controller().currentPlayer, vehicle);
    EXPECT_EQ(run.controller().StartLevel, 4);

    // First objective: its marker, its text, the count-down held, the panel a second later.
    EXPECT_EQ(GameManager::Instance().Objectives, 2);
    EXPECT_TRUE(run.active("RoadLevel4/Finish1"));
    EXPECT_FALSE(run.active("RoadLevel4/Finish2"));
    EXPECT_EQ(run.text("InstructionText"), "Objective 1");
    // The count-down is already held while the panel is still closed, so the second before the
    // panel opens costs the player no time.
    EXPECT_TRUE(run.controller().TimerPaused);
    EXPECT_FALSE(run.active("InstructionPanel"));
    run.run().seconds(1.1);
    EXPECT_TRUE(run.active("InstructionPanel"));
    for (const char* panel : {"LevelComplete", "FinalComplete", "LevelFailed", "GameExit",
                              "LoadingScreen", "PauseMenu", "HelpScreen"})
        EXPECT_FALSE(run.active(panel)) << panel;

    // The next objective replaces the marker.
    GameManager::Instance().TaskComplete();
    // No frame runs between the report and these checks, so TaskComplete() itself must swap the
    // markers and the text. FinishCount then reads 2, the number of the objective now shown rather
    // than of those done.
    EXPECT_FALSE(run.active("RoadLevel4/Finish1"));
    EXPECT_TRUE(run.active("RoadLevel4/Finish2"));
    EXPECT_EQ(run.text("InstructionText"), "Objective 2");
    EXPECT_EQ(run.controller().FinishCount, 2);
}

// The unplayed levels are cleared away at the start, but their records may link an object that the
// played level uses as well. Removing it on their behalf would break the level being played.
TEST(LevelStart, ObjectsSharedWithThePlayedLevelAreKept) {
    FlowOutline outline({{LevelMode::RoadMode, levels(3)}});
    // The JSON lists count from 0: Levels[0] is level 1, which gets level 2's object, and
    // Levels[2] is level 3, which gets level 2's spawn point.
    outline.editController = [](nlohmann::json& c) {
        c["Levels"][0]["LevelObject"] = {{"ref", "RoadLevel2"}};
        c["Levels"][2]["PrimaryPlayer"]["SpawnPoint"] = {{"ref", "RoadSpawn2"}};
    };
    FlowRun run(outline);
    run.start(LevelMode::RoadMode, 2);
    EXPECT_TRUE(run.active("RoadLevel2"));
    EXPECT_TRUE(run.exists("RoadSpawn2"));
    // Sharing is judged per object, not per level. Level 3 shares its spawn point but still loses
    // RoadLevel3, and level 1 shares its level object but still loses RoadSpawn1.
    EXPECT_FALSE(run.exists("RoadLevel3"));
    EXPECT_FALSE(run.exists("RoadSpawn1"));
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Warning,
                                   "Level 1 shares 'RoadLevel2' with the level played: kept"));
}

// Each case alters one thing in a three-level outline and plays level 2, whose entry is second[1].
// The expected lines must appear at the given log level, while the absent ones are looked for
// without naming a level.
TEST(LevelStart, DesignerMistakesAreLogged) {
    struct Case {
        const char* what;
        std::function<void(FlowOutline&)> change;
        sc::LogLevel level;
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"no vehicles",
         [](FlowOutline& s) { s.vehicles = 0; },
         sc::LogLevel::Error,
         {"No Players have been assigned in the inspector !"},
         {}},
        {"no objectives",
         [](FlowOutline& s) { s.lists[0].second[1].objectives = 0; },
         sc::LogLevel::Error,
         {"No Objectives have been defined in the inspector !"},
         {}},
        {"empty instructions",
         [](FlowOutline& s) {
             // withInstructions() also sets the objective count, here to 3. Texts 1 and 3 are
             // empty and must each be named by objective number; "Go" fills the second, so no line
             // may mention Objective->2.
             s.lists[0].second[1] = LevelOutline{}.withInstructions({"", "Go", ""});
         },
         sc::LogLevel::Warning,
         {"Please write insctruction for Level->2 Objective->1 in the inspector !",
          "Please write insctruction for Level->2 Objective->3 in the inspector !"},
         {"Objective->2"}},
        {"reward without band",
         [](FlowOutline& s) { s.lists[0].second[1].giveReward = true; },
         sc::LogLevel::Error,
         {"No Rewards have been defined in the inspector !"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlowOutline outline({{LevelMode::RoadMode, levels(3)}});
        c.change(outline);
        FlowRun run(outline);
        run.start(LevelMode::RoadMode, 2);
        for (const std::string& line : c.expected)
            EXPECT_TRUE(run.log().contains(c.level, line)) << line;
        for (const std::string& line : c.absent)
            EXPECT_FALSE(run.log().contains(line)) << line;
        // These mistakes are reported without stopping the start: level 2 is active in every case,
        // even with no vehicle to place.
        EXPECT_TRUE(run.active("RoadLevel2"));
    }
}

TEST(LevelStart, LevelWithoutObjectivesShowsNoInstructionAndWinsOnFirstTask) {
    FlowOutline outline({{LevelMode::RoadMode, levels(2, LevelOutline{}.withObjectives(0))}});
    FlowRun run(outline);
    run.start(LevelMode::RoadMode, 1);
    EXPECT_EQ(GameManager::Instance().Objectives, 0);
    // 1.5 s is longer than the one-second delay of the instruction panel, so a panel that was
    // merely scheduled would be open by now.
    run.run().seconds(1.5);
    EXPECT_FALSE(run.active("InstructionPanel"));
    EXPECT_EQ(run.text("InstructionText"), "");

    // With zero objectives required, a single report is enough to win. The message has the same
    // text as the one at the start, but comes as a warning here and as an error there.
    GameManager::Instance().TaskComplete();
    EXPECT_TRUE(run.log().contains(sc::LogLevel::Warning,
                                   "No Objectives have been defined in the inspector !"));
    EXPECT_TRUE(run.controller().GameWin);
}

// start() asks for Road 2 while the controller's own debug fields say House 5, and the debug
// fields win.
TEST(LevelStart, DebugOverridePlaysItsOwnModeAndLevel) {
    FlowOutline outline({{LevelMode::RoadMode, levels(10)}, {LevelMode::HouseMode, levels(6)}});
    outline.controllerExtra = R"("isDebug": true, "levelNumber": 5, "level": "HouseMode")";
    FlowRun run(outline);
    run.start(LevelMode::RoadMode, 2);

    // The override is written back to GameManager as well, so whatever reads the mode and level
    // from there agrees with the level on screen.
    EXPECT_EQ(GameManager::Instance().SelectedMode, LevelMode::HouseMode);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
    EXPECT_EQ(run.controller().currentLevel, 5);
    EXPECT_TRUE(run.active("HouseLevel5"));
    // HouseLevel2 would remain if the mode were overridden but the requested level number kept.
    // RoadLevel2 need only be inactive; whether the object still exists is not checked.
    EXPECT_FALSE(run.exists("HouseLevel2"));
    EXPECT_FALSE(run.active("RoadLevel2"));
    EXPECT_EQ(run.text("InstructionText"), "Objective 1");
}

// The level time is set with or without a count-down: 2 min 30 s gives 2 * 60 + 30 = 150, and 1
// min gives 60 even though its timer stays hidden.
TEST(LevelStart, TimerShowsOnlyOnTimedLevels) {
    struct Case {
        LevelOutline level;
        bool timerShown;
        float levelTime;
    };
    for (const Case& c : {Case{LevelOutline{}.timedFor(2, 30), true, 150},
                          Case{LevelOutline{}.lasting(1, 0), false, 60}}) {
        SCOPED_TRACE(c.timerShown ? "timed" : "untimed");
        FlowRun run({{LevelMode::RoadMode, {c.level}}});
        run.start(LevelMode::RoadMode, 1);
        EXPECT_EQ(run.active("Timer"), c.timerShown);
        EXPECT_EQ(run.controller().isTimerEnabled, c.timerShown);
        EXPECT_FLOAT_EQ(run.controller().LevelTime, c.levelTime);
    }
}

// Three objectives leave room for two follow-up instructions: the first is reported with the flag
// and stays closed, the second without it and opens again.
TEST(LevelStart, ArrowPointKeepsTheInstructionPanelClosedOnce) {
    FlowRun run({{LevelMode::RoadMode, levels(2, LevelOutline{}.withObjectives(3))}});
    run.start(LevelMode::RoadMode, 1);
    run.run().seconds(1.5);
    ASSERT_TRUE(run.active("InstructionPanel"));
    run.run().find("InstructionPanel")->setActive(false);  // the player closed it
    // Releases the count-down held since the first instruction. The TimerPaused check further down
    // then shows whether the new objective held it again.
    run.controller().Resumetime();

    // An "ArrowPoint" volume reports the objective: the next text, but no pop-up.
    GameManager::Instance().ArrowPoint = true;
    // The flag has to be set before this call, which reads it and clears it. Left set, it would
    // suppress the following instruction too.
    GameManager::Instance().TaskComplete();
    run.run().seconds(1.5);
    EXPECT_EQ(run.text("InstructionText"), "Objective 2");
    EXPECT_FALSE(run.active("InstructionPanel"));
    EXPECT_FALSE(GameManager::Instance().ArrowPoint);
    // No panel to close, so the count-down must not wait for one.
    EXPECT_FALSE(run.controller().TimerPaused);

    GameManager::Instance().TaskComplete();
    run.run().seconds(1.5);
    EXPECT_EQ(run.text("InstructionText"), "Objective 3");
    EXPECT_TRUE(run.active("InstructionPanel"));
}

// A level whose last objective came from an "ArrowPoint" volume leaves the flag set (no next
// instruction clears it); the next level still opens its first instruction.
TEST(LevelStart, ArrowPointLeftByTheLastLevelDoesNotCloseTheFirstInstruction) {
    FlowRun run({{LevelMode::RoadMode, levels(2)}});
    GameManager::Instance().ArrowPoint = true;
    run.start(LevelMode::RoadMode, 2);
    // Cleared during the start, before the first instruction is due, so the stale flag cannot
    // suppress it.
    EXPECT_FALSE(GameManager::Instance().ArrowPoint);
    run.run().seconds(1.5);
    EXPECT_TRUE(run.active("InstructionPanel"));
}

TEST(LevelStart, NoRecordForTheModeAndLevelReturnsToTheLevelSelection) {
    struct Case {
        LevelMode mode;
        int level;
    };
    // The four ways to miss a record: Tunnel 12 is one past its eleven levels, Road 0 lies before
    // the first, 9 is a mode value with no list, and SnowMode has no list in this scene.
    for (const Case& c : {Case{LevelMode::TunnelMode, 12}, Case{LevelMode::RoadMode, 0},
                          Case{static_cast<LevelMode>(9), 1}, Case{LevelMode::SnowMode, 1}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + std::to_string(c.level));
        FlowRun run({{LevelMode::RoadMode, levels(10)}, {LevelMode::TunnelMode, levels(11)}});
        run.start(c.mode, c.level);
        EXPECT_TRUE(run.log().contains(sc::LogLevel::Error, "No level record for mode"));
        // The error is logged during start(), but the scene change takes effect on the next frame,
        // so one frame must run before the active scene is read.
        run.run().frames(1);
        EXPECT_EQ(run.activeSceneName(), "LevelSelection");
        // A report arriving meanwhile finds nothing to play.
        GameManager::Instance().TaskComplete();
    }
}

TEST(LevelStart, VehicleSlotsOutsidePlayersAreRefused) {
    // Fewer vehicles than the Road set-ups use: the start logs and the level still runs.
    FlowOutline outline({{LevelMode::RoadMode, levels(10)}});
    // Three vehicles give slots 0 to 2. The slot that Road 4 asks for is missing, yet its
    // objective count is still set up.
    outline.vehicles = 3;
    FlowRun run(outline);
    run.start(LevelMode::RoadMode, 4);
    EXPECT_TRUE(
        run.log().contains(sc::LogLevel::Error, "has not been assigned in the inspector !"));
    EXPECT_EQ(GameManager::Instance().Objectives, 1);

    // Switching to a slot that exists works; outside the list nothing changes.
    GameManager::Instance().SwitchPlayer(1, true);
    EXPECT_TRUE(run.active("Vehicle1"));
    EXPECT_TRUE(run.active("Controls1"));
    // Slot 3 is the first past the end, 7 is further out and -1 lies below the start. A refused
    // switch must leave currentPlayer at 1 and vehicle 1 on screen.
    for (int bad : {3, 7, -1}) {
        run.controller().SwitchPlayer(bad, true);
        EXPECT_TRUE(run.log().contains(
            sc::LogLevel::Error, "Player at index-> " + std::to_string(bad) + " does not exist !"));
    }
    EXPECT_EQ(run.controller().currentPlayer, 1);
    EXPECT_TRUE(run.active("Vehicle1"));

    // A valid switch also puts the previous vehicle and its controls away, so two sets of controls
    // are not shown together.
    GameManager::Instance().SwitchPlayer(2, true);
    EXPECT_FALSE(run.active("Vehicle1"));
    EXPECT_FALSE(run.active("Controls1"));
    EXPECT_TRUE(run.active("Vehicle2"));
    EXPECT_TRUE(run.active("Controls2"));
}

}  // namespace
}  // namespace sitecrew::testing
