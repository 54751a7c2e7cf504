/*
 * Builds a level-selection screen as JSON, opens it over a new save and checks what its controller
 * does to mode buttons, level grids, saved progress and scene loading. The grid table feeds the
 * scene builder, whose text Screen loads; the tests then call the controller directly and read the
 * result back through Screen's lookup helpers. The save and the game manager are reached through
 * global instances, so each case makes its own Screen. Order matters there: the save must exist
 * before it is edited, and be edited before the scene opens. Authored placeholder texts and
 * inactive objects make the controller's changes visible.
 */
#include "menus/trov_level_selection.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "core/load_once.h"
#include "platform/scene/scene_manager.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens_fixture.h"

namespace sitecrew {
namespace {

using nlohmann::json;

// One mode's grid: the number given to SelectMode, the id that names the grid object and its
// reference, the controller field holding that reference, and the number of level buttons. Every
// grid has more than six levels, so the cap of six can be seen in any of them.
struct Grid {
    int mode;
    const char* id;
    const char* field;
    int levels;
};
// The level grids of the game's six modes.
const Grid kGrids[] = {{1, "road", "RoadLevelsPanel", 10},   {2, "tunnel", "TunnelLevelsPanel", 11},
                       {3, "house", "HouseLevelsPanel", 16}, {4, "bridge", "BridgeLevelsPanel", 10},
                       {5, "railway", "RailwayPanel", 12},   {6, "snow", "SnowPanel", 13}};

// Has no id; a caller whose object is referred to from the controller adds one afterwards.
json text(const char* name, const char* shown) {
    return {{"name", name}, {"components", {{{"type", "Text"}, {"text", shown}}}}};
}

// The order of the children matters: Status is child 0 and Number is child 1, and the tests read
// them by index. "Play" and "--" are texts the controller does not write itself, so finding them
// later proves that a button was left untouched.
json levelButton(const std::string& name) {
    return {{"name", name},
            {"components", {{{"type", "Image"}}, {{"type", "Button"}}}},
            {"children", {text("Status", "Play"), text("Number", "--")}}};
}

// Buttons stored out of order (last first), so the controller must sort them by name.
json grid(const Grid& g, const std::string& badName = {}) {
    json buttons = json::array();
    // For road this stores 10, 9, ... 1. A non-empty badName takes the place of "2", giving 10,
    // ... 3, badName, 1, so valid names stand on both sides of the bad one.
    for (int n = g.levels; n >= 1; --n)
        buttons.push_back(levelButton(badName.empty() || n != 2 ? std::to_string(n) : badName));
    return {{"name", std::string("Grid ") + g.id}, {"id", g.id}, {"children", buttons}};
}

// Returns the whole scene as JSON text. Objects are tied to the controller's fields by id.
// controllerFields adds to or replaces the default fields, and badRoadName spoils one button of
// the road grid alone.
std::string scene(json controllerFields = json::object(), const std::string& badRoadName = {}) {
    json objects = json::array();
    json modeButtons = json::array(), indicators = json::array();
    // Seven mode buttons, 0 to 6, but indicators for modes 1 to 6, so the indicator list is
    // shifted by one: mode 2 uses entry 1. The buttons start closed and labelled LOCKED, with the
    // label as child 0 and the lock as child 1, so an open one must have been opened by the
    // controller.
    for (int i = 0; i <= 6; ++i) {
        const std::string id = "mode" + std::to_string(i);
        objects.push_back({{"name", "Mode " + std::to_string(i)},
                           {"id", id},
                           {"components", {{{"type", "Button"}, {"interactable", false}}}},
                           {"children", {text("Label", "LOCKED"), {{"name", "Lock"}}}}});
        modeButtons.push_back({{"ref", id}});
        if (i >= 1) {
            objects.push_back({{"name", "Indicator " + std::to_string(i)},
                               {"id", "ind" + std::to_string(i)},
                               {"active", false}});
            indicators.push_back({{"ref", "ind" + std::to_string(i)}});
        }
    }
    // ModePrices is indexed by mode number, so mode 3 costs 500. The three text colours and the
    // three card names all differ, which lets a test tell the level states apart.
    json fields = {{"type", "Trov_LevelSelection"},
                   {"ModeButtons", modeButtons},
                   {"ModePrices", {0, 0, 500, 500, 1000, 1500, 2000}},
                   {"Indicator", indicators},
                   {"ModePanel", {{"ref", "modes"}}},
                   {"LevelPanel", {{"ref", "levels"}}},
                   {"NoCoins", {{"ref", "nocoins"}}},
                   {"UnlockLevelBtn", {{"ref", "unlockbtn"}}},
                   {"UnlockLevelPanel", {{"ref", "unlockpanel"}}},
                   {"levelAndMode", {{"ref", "levelandmode"}}},
                   {"Coins", {{"ref", "coins"}, {"component", "Text"}}},
                   {"Coins2", {{"ref", "coins2"}, {"component", "Text"}}},
                   {"LoadingScreen", {{"ref", "loading"}}},
                   {"FillBar", {{"ref", "bar"}, {"component", "Image"}}},
                   {"ButtonClick", {{"ref", "click"}, {"component", "AudioSource"}}},
                   {"OpenTxtColor", "#00FF00"},
                   {"UnlockedTxtColor", "#FFFFFF"},
                   {"LockedTxtColor", "#FF0000"},
                   {"currentLevelCard", "card_current"},
                   {"completedLevelCard", "card_done"},
                   {"lockedLevelCard", "card_locked"}};
    json levels = {
        {"name", "Levels"}, {"id", "levels"}, {"active", false}, {"children", json::array()}};
    for (const Grid& g : kGrids) {
        fields[g.field] = {{"ref", g.id}};
        levels["children"].push_back(g.mode == 1 ? grid(g, badRoadName) : grid(g));
    }
    // Comes after the defaults and the grid references because update overwrites equal keys: a
    // test's value wins over the one set above.
    fields.update(controllerFields);
    objects.push_back({{"name", "Modes"}, {"id", "modes"}});
    objects.push_back(levels);
    // All start inactive, so a test that finds one active knows the controller showed it.
    for (const char* id : {"nocoins", "unlockbtn", "unlockpanel", "levelandmode", "loading"})
        objects.push_back({{"name", id}, {"id", id}, {"active", false}});
    objects.push_back(text("Coins", ""));
    objects.back()["id"] = "coins";
    objects.push_back(text("Coins2", ""));
    objects.back()["id"] = "coins2";
    objects.push_back({{"name", "Bar"}, {"id", "bar"}, {"components", {{{"type", "Image"}}}}});
    objects.push_back({{"name", "Click"},
                       {"id", "click"},
                       {"components", {{{"type", "AudioSource"}, {"clip", "Click"}}}}});
    objects.push_back({{"name", "Controller"}, {"components", {fields}}});
    return json{{"objects", objects}}.dump();
}

// A level-selection screen over a new save that `edit` changes before the screen opens.
struct Screen {
    // `edit` receives the new save; `fields` and `badRoadName` go to scene(), and `options`
    // configure the run, for example its device.
    template <class Edit>
    explicit Screen(Edit edit, json fields = json::object(), const std::string& badRoadName = {},
                    sc::testing::TestRun::Options options = {})
        : run(std::move(options)) {
        // The screen leads to these two scenes; a test that goes elsewhere has to add its own
        // stub.
        testing::addStubScene(run, "GamePlay");
        testing::addStubScene(run, "PlayerSelection");
        // Must come before `edit`, which is handed the save through SaveData::Instance.
        RunLoadOnce();
        edit(*SaveData::Instance);
        // Loaded after the edit because the controller takes the unlock flags from the save when
        // the screen opens.
        auto loaded = run.loadScene(scene(std::move(fields), badRoadName), "LevelSelection");
        EXPECT_TRUE(loaded) << loaded.error();
        // One frame lets the controller start, so tests see the mode buttons already set up from
        // the save.
        run.frames(1);
        controller = run.component<Trov_LevelSelection>("Controller");
    }
    // For tests that need the save exactly as it is created: the edit does nothing.
    explicit Screen(json fields = json::object()) : Screen([](SaveData&) {}, std::move(fields)) {}

    // Looks up by path, for example "Levels/Grid road/4", so the reversed order in which the
    // buttons are stored does not matter. The level must exist under that number as its name.
    sc::Button& levelButton(const char* gridId, int level) {
        return *run.component<sc::Button>(std::string("Levels/Grid ") + gridId + "/" +
                                          std::to_string(level));
    }
    // The index counts direct children: 0 is the status or mode label, 1 the level number.
    sc::Text& childText(sc::SceneObject& obj, int index) {
        return *obj.transform().child(index)->object().getComponent<sc::Text>();
    }
    std::string status(const char* gridId, int level) {
        return childText(levelButton(gridId, level).object(), 0).text;
    }
    std::string number(const char* gridId, int level) {
        return childText(levelButton(gridId, level).object(), 1).text;
    }
    // A reference cannot stand for "not found", so a wrong path is recorded as a failure and then
    // ends the whole test process.
    sc::SceneObject& object(const std::string& path) {
        sc::SceneObject* o = run.find(path);
        if (!o) {
            ADD_FAILURE() << "no object " << path;
            std::abort();
        }
        return *o;
    }

    testing::GameTestRun run;
    // Not owned here: the component belongs to the scene held by `run`. It stays null when the
    // scene has no such component, which is why each test asserts it first.
    Trov_LevelSelection* controller = nullptr;
};

// Mode 3 costs 500, so the two cases sit on either side of the limit: 500 coins buy nothing and
// stay 500, while 501 buy the mode and leave 1. Having exactly the price is not enough.
TEST(LevelSelection, AModeIsBoughtOnlyWithMoreCoinsThanItsPrice) {
    struct Case {
        int coins;
        bool unlocks;
        int coinsAfter;
    };
    for (const Case c : {Case{500, false, 500}, Case{501, true, 1}}) {
        SCOPED_TRACE(c.coins);
        Screen s([&](SaveData& d) {
            // A new save has every mode open, so this flag must be cleared for the mode to be
            // locked at all.
            d.UnlockModes = false;
            d.Coins = c.coins;
        });
        ASSERT_NE(s.controller, nullptr);
        sc::SceneObject& house = s.object("Mode 3");
        ASSERT_FALSE(house.getComponent<sc::Button>()->interactable);

        s.controller->BuyWithCoins(3);
        EXPECT_TRUE(s.run.log().contains(sc::LogLevel::Info, "3 Index "));
        EXPECT_EQ(house.getComponent<sc::Button>()->interactable, c.unlocks);
        EXPECT_EQ(s.childText(house, 0).text, c.unlocks ? "ACTIVE" : "LOCKED");
        // Child 1 is the lock, which must disappear together with the LOCKED label.
        EXPECT_EQ(house.transform().child(1)->object().activeSelf(), !c.unlocks);
        EXPECT_EQ(SaveData::Instance->Coins, c.coinsAfter);
        EXPECT_EQ(SaveData::Instance->UnlockHouseMode, c.unlocks);
        EXPECT_EQ(s.object("Coins").getComponent<sc::Text>()->text,
                  c.unlocks ? std::to_string(c.coinsAfter) : std::to_string(c.coins));
        EXPECT_EQ(s.object("Coins2").getComponent<sc::Text>()->text,
                  s.object("Coins").getComponent<sc::Text>()->text);
        // Saved either way.
        auto saved = testing::savedRecord(s.run);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Coins, c.coinsAfter);
        EXPECT_EQ(saved->UnlockHouseMode, c.unlocks);
        // The notice shows for 1 s of game time when the coins do not suffice.
        EXPECT_EQ(s.object("nocoins").activeSelf(), !c.unlocks);
        // Slightly more than the notice's second, so the check does not depend on the exact frame.
        // In the buying case the notice was never shown and this merely confirms it.
        s.run.seconds(1.05);
        EXPECT_FALSE(s.object("nocoins").activeSelf());
    }
}

TEST(LevelSelection, TheSavedUnlockFlagsOpenTheirModeButtonsWhenTheScreenOpens) {
    Screen s([](SaveData& d) {
        // With this flag left on every mode would be open, and the two single flags below could
        // not be told apart from it.
        d.UnlockModes = false;
        d.UnlockBridgeMode = true;
        d.UnlockSnowMode = true;
    });
    ASSERT_NE(s.controller, nullptr);
    for (int i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        // Bridge is mode 4 and snow is mode 6; the rest, mode 0 included, must stay closed.
        const bool open = i == 4 || i == 6;
        EXPECT_EQ(s.object("Mode " + std::to_string(i)).getComponent<sc::Button>()->interactable,
                  open);
    }
    EXPECT_TRUE(s.object("unlockbtn").activeSelf());  // levels not bought yet
}

TEST(LevelSelection, ANewSaveOpensLevelsByProgressOrUpToTheCap) {
    // A new save: every mode open, every saved level counter at 1.
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "Locked" : "not Locked");
        Screen s(json{{"Locked", locked}});
        ASSERT_NE(s.controller, nullptr);
        for (int i = 0; i <= 6; ++i)
            EXPECT_TRUE(
                s.object("Mode " + std::to_string(i)).getComponent<sc::Button>()->interactable);
        for (const Grid& g : kGrids) {
            // The tunnel grid is not filled in by the controller and has a test of its own.
            if (g.mode == 2) continue;
            SCOPED_TRACE(g.id);
            s.controller->SelectMode(g.mode);
            EXPECT_EQ(static_cast<int>(GameManager::Instance().SelectedMode), g.mode);
            ASSERT_EQ(s.controller->LevelButtonsList.size(), static_cast<std::size_t>(g.levels));
            // With Locked the saved counter of 1 decides; without it levels open up to the cap of
            // 6. For house, with 16 levels, that gives 1 to 5 Complete, 6 Open and 7 to 16 Locked.
            const int open = locked ? 1 : 6;
            for (int level = 1; level <= g.levels; ++level) {
                SCOPED_TRACE(level);
                sc::Button& b = s.levelButton(g.id, level);
                // Entry level - 1 must be the button with that number. The buttons are stored last
                // first, and sorting the names as text would put "10" before "2", so this holds
                // only for a numeric sort.
                EXPECT_EQ(s.controller->LevelButtonsList[level - 1].get(), &b);
                // Completed levels stay playable too, not just the one marked Open.
                EXPECT_EQ(b.interactable, level <= open);
                const char* want = level < open ? "Complete" : level == open ? "Open" : "Locked";
                EXPECT_EQ(s.status(g.id, level), want);
                const sc::Color colour = s.childText(b.object(), 0).color;
                EXPECT_EQ(colour, level < open    ? s.controller->UnlockedTxtColor
                                  : level == open ? s.controller->OpenTxtColor
                                                  : s.controller->LockedTxtColor);
                EXPECT_EQ(b.object().getComponent<sc::Image>()->sprite, level < open ? "card_done"
                                                                        : level == open
                                                                            ? "card_current"
                                                                            : "card_locked");
            }
        }
    }
}

TEST(LevelSelection, LevelNumbersHaveTwoDigits) {
    Screen s;
    ASSERT_NE(s.controller, nullptr);
    s.controller->SelectMode(3);
    // 9 and 10 lie on either side of the change from a padded number to a plain one.
    const std::pair<int, const char*> cases[] = {{1, "01"}, {9, "09"}, {10, "10"}, {16, "16"}};
    for (auto [level, shown] : cases)
        EXPECT_EQ(s.number("house", level), shown);
}

TEST(LevelSelection, WithProgressLockedTheCapStillHoldsAtSixRoadLevels) {
    // Progress of 9 lies above the cap, so the smaller value, 6, decides: 1 to 5 are Complete, 6
    // is Open and 7 to 10 are Locked, even though the save says more.
    Screen s([](SaveData& d) { d.RoadLevel = 9; }, json{{"Locked", true}});
    ASSERT_NE(s.controller, nullptr);
    s.controller->SelectMode(1);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(s.levelButton("road", level).interactable, level <= 6);
        EXPECT_EQ(s.status("road", level), level < 6 ? "Complete" : level == 6 ? "Open" : "Locked");
    }
}

TEST(LevelSelection, SelectingAModeAgainLeavesOneStartAndOneClickListenerPerButton) {
    Screen s;
    ASSERT_NE(s.controller, nullptr);
    s.controller->SelectMode(1);
    s.controller->SelectMode(3);  // another mode in between: its buttons are emptied too
    s.controller->SelectMode(1);
    s.controller->SelectMode(1);
    // Road has been selected three times by now. Two listeners are added per selection, so without
    // clearing them first each button would hold 6, and one click would start the level three
    // times.
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(s.levelButton("road", level).onClick.listenerCount(), 2u) << level;
    // Road was selected last, so the house buttons must have lost the listeners they got in
    // between.
    for (int level = 1; level <= 16; ++level)
        EXPECT_EQ(s.levelButton("house", level).onClick.listenerCount(), 0u) << level;

    // Level 4 (open without Locked) starts itself, once, with the click sound.
    ASSERT_TRUE(s.levelButton("road", 4).click());
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 4);
    EXPECT_EQ(GameManager::Instance().ModeIndex, 1);
    EXPECT_TRUE(s.run.component<sc::AudioSource>("Click")->isPlaying());
    EXPECT_TRUE(s.object("loading").activeSelf());
    // LoadingSequence is not set here, so the load has already begun when click() returns.
    ASSERT_TRUE(s.controller->async);
    // The scene sets no NextScene, so this is the controller's own default.
    EXPECT_EQ(s.controller->async->sceneName(), "GamePlay");
}

TEST(LevelSelection, TunnelShowsItsGridAsAuthored) {
    Screen s;
    ASSERT_NE(s.controller, nullptr);
    // Road goes first so that the switch to tunnel has a shown grid, a lit indicator and wired
    // buttons to take away.
    s.controller->SelectMode(1);
    s.controller->SelectMode(2);
    EXPECT_EQ(GameManager::Instance().SelectedMode, LevelMode::TunnelMode);
    EXPECT_EQ(GameManager::Instance().ModeIndex, 2);
    EXPECT_TRUE(s.object("Levels/Grid tunnel").activeSelf());
    EXPECT_FALSE(s.object("Levels/Grid road").activeSelf());
    EXPECT_TRUE(s.object("Indicator 2").activeSelf());
    EXPECT_FALSE(s.object("Indicator 1").activeSelf());
    // An empty list is how the tunnel differs from the other modes: no buttons are collected, so
    // the loop below finds the authored texts and no listeners.
    EXPECT_TRUE(s.controller->LevelButtonsList.empty());
    for (int level = 1; level <= 11; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(s.status("tunnel", level), "Play");
        EXPECT_EQ(s.number("tunnel", level), "--");
        EXPECT_EQ(s.levelButton("tunnel", level).onClick.listenerCount(), 0u);
    }
    // The road buttons lost their listeners when the selection moved on.
    EXPECT_EQ(s.levelButton("road", 1).onClick.listenerCount(), 0u);
}

TEST(LevelSelection, ALevelButtonNotNamedByNumberStopsTheSelectionWithAnError) {
    Screen s([](SaveData&) {}, json::object(), "two");
    ASSERT_NE(s.controller, nullptr);
    s.controller->SelectMode(1);
    EXPECT_TRUE(s.run.log().contains(sc::LogLevel::Error, "level button 'two'"));
    EXPECT_TRUE(s.controller->LevelButtonsList.empty());
    // Levels 1 and 3 stand next to the bad name and 10 is the last. None may be wired, so the
    // names have to be checked before the first button is changed. Level 2 cannot be looked up
    // because its button is now called "two".
    for (int level : {1, 3, 10})
        EXPECT_EQ(s.levelButton("road", level).onClick.listenerCount(), 0u);
    EXPECT_EQ(s.status("road", 1), "Play");  // neither opened nor labelled
}

TEST(LevelSelection, TheGameplaySceneLoadsAtOnceOrAfterTheInterstitialAndThreeSeconds) {
    // The two passes differ in when `async`, the running load, appears: inside PlayLevel itself,
    // or after the wait.
    for (const bool sequence : {false, true}) {
        SCOPED_TRACE(sequence);
        Screen s(json{{"LoadingSequence", sequence}});
        ASSERT_NE(s.controller, nullptr);
        s.controller->SelectMode(5);
        s.controller->PlayLevel(2);
        EXPECT_EQ(GameManager::Instance().CurrentLevel, 2);
        EXPECT_EQ(static_cast<bool>(s.controller->async), !sequence);
        if (sequence) {
            // Just short of three seconds, where the load must not have started yet.
            s.run.seconds(2.9);
            EXPECT_FALSE(s.controller->async);
            // Steps frame by frame, at most 12, until the load appears, so the test does not rely
            // on one exact frame and still ends if the load never comes.
            for (int i = 0; i < 12 && !s.controller->async; ++i)
                s.run.frames(1);
            ASSERT_TRUE(s.controller->async);
            // The engine's clock also counts the frame Screen ran on opening, so this is a lower
            // bound on the moment, not an exact measure of the wait.
            EXPECT_GE(s.run.engine().time().time(), 3.0);
        }
        // Held at 0.9, the bar is full.
        s.controller->async->allowSceneActivation = false;
        s.run.frames(30);
        // A held load stops at 0.9, so the bar has to be scaled by that: 0.9 / 0.9 = 1. Showing
        // the raw progress would leave it at 0.9.
        EXPECT_FLOAT_EQ(s.controller->async->progress(), 0.9f);
        EXPECT_FLOAT_EQ(s.run.component<sc::Image>("Bar")->fillAmount, 1.0f);
        // Releasing the hold lets the new scene take over within the next two frames.
        s.controller->async->allowSceneActivation = true;
        s.run.frames(2);
        EXPECT_EQ(testing::activeSceneName(s.run), "GamePlay");
    }
}

TEST(LevelSelection, ALevelThatCannotLoadGivesTheScreenBack) {
    struct Case {
        const char* why;
        Scenes next;
        const char* error;
    };
    // MainMenu has no scene file in this run; 42 is no Scenes member.
    const Case cases[] = {{"missing scene", Scenes::MainMenu, "Scene 'MainMenu' cannot be loaded"},
                          {"unknown value", static_cast<Scenes>(42), "Scenes value 42"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Screen s;
        ASSERT_NE(s.controller, nullptr);
        // Set on the component after opening, because 42 is not a member of the enum that scene
        // text could name.
        s.controller->NextScene = c.next;
        s.controller->SelectMode(1);
        s.controller->PlayLevel(1);
        // The loading screen is still up right after the failed call, with the error already
        // logged; the next frame takes it down.
        EXPECT_TRUE(s.object("loading").activeSelf());
        EXPECT_TRUE(s.run.log().contains(sc::LogLevel::Error, c.error));
        s.run.frames(1);
        EXPECT_FALSE(s.object("loading").activeSelf());
        EXPECT_FALSE(s.controller->async);
        EXPECT_EQ(testing::activeSceneName(s.run), "LevelSelection");
        // The second call checks that a failed try leaves nothing behind that would block
        // PlayLevel from running again.
        s.controller->PlayLevel(1);
        EXPECT_TRUE(s.object("loading").activeSelf()) << "another try is possible";
    }
}

TEST(LevelSelection, BackButtonsAndTheAndroidBackKeyLeadToTheirScenes) {
    struct Case {
        const char* how;
        const char* platform;
        const char* scene;
    };
    // The two button handlers use different fields, PreviousScene and BackScene, which are given
    // different scenes here so that a mix-up shows. The back key follows PreviousScene on Android
    // and does nothing on Linux.
    const Case cases[] = {{"BackBtn", "Linux", "PlayerSelection"},
                          {"OnClickBackBtn", "Linux", "MainMenu"},
                          {"back key", "Android", "PlayerSelection"},
                          {"back key", "Linux", "LevelSelection"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " on " + c.platform);
        // The platform belongs to the device the run is created with, so it has to be chosen
        // before Screen is constructed.
        sc::testing::TestRun::Options options;
        sc::DeviceProfile device;
        device.platform = c.platform;
        options.device = device;
        Screen s([](SaveData&) {},
                 json{{"PreviousScene", "PlayerSelection"}, {"BackScene", "MainMenu"}}, {},
                 options);
        ASSERT_NE(s.controller, nullptr);
        // Screen adds no stub for MainMenu, and the scene must be loadable before the button asks
        // for it.
        testing::addStubScene(s.run, "MainMenu");
        const std::string how = c.how;
        if (how == "BackBtn")
            s.controller->BackBtn();
        else if (how == "OnClickBackBtn")
            s.controller->OnClickBackBtn();
        else
            s.run.input().pressKey("Escape");
        // The scene change takes effect during the next frame, so the active scene is read only
        // after it.
        s.run.frames(1);
        EXPECT_EQ(testing::activeSceneName(s.run), c.scene);
    }
}

TEST(LevelSelection, UnlockingAllLevelsOpensEveryModeAndSavesTheCounters) {
    Screen s([](SaveData& d) { d.UnlockModes = false; }, json{{"Locked", true}});
    ASSERT_NE(s.controller, nullptr);
    // Opened by hand so that its closing at the end of the test can be seen.
    s.object("unlockpanel").setActive(true);
    // Snow is already on show when the levels are unlocked, so the visible grid has to be
    // refreshed, not just the save.
    s.controller->SelectMode(6);
    s.controller->UnlockAllLevels();
    for (int i = 0; i <= 6; ++i)
        EXPECT_TRUE(s.object("Mode " + std::to_string(i)).getComponent<sc::Button>()->interactable);
    // Although the saved counter is raised to the mode's total, the cap still holds in the grid: 6
    // of the 13 buttons open.
    for (int level = 1; level <= 13; ++level)
        EXPECT_EQ(s.levelButton("snow", level).interactable, level <= 6) << level;
    auto saved = testing::savedRecord(s.run);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->UnlockLevels);
    // Compared with the record's own total rather than a fixed number, so the check follows a
    // change in the level count.
    EXPECT_EQ(saved->SnowLevel, saved->TotalSnowModeLevel);
    // The panels are swapped after a delay, so the test lets 0.55 s of game time pass before
    // looking at them.
    s.run.seconds(0.55);
    EXPECT_FALSE(s.object("unlockpanel").activeSelf());
    EXPECT_TRUE(s.object("levelandmode").activeSelf());
}

}  // namespace
}  // namespace sitecrew
