/*
 * Exercises the vehicle selection screen: paging, stat bars, locks, buying with coins, and the
 * load of the next scene. selectionScene() builds the scene from a list of Vehicle values, with
 * the vehicle models as root objects and the controls under Screen. Coins and saved locks must be
 * in SaveData before the scene loads, because the screen combines them with the authored vehicles.
 * Tests act through button clicks or direct calls and then compare the component, the visible
 * objects and the saved record. Cases that need their own vehicles or coins create a separate run
 * inside the loop.
 */
#include "menus/trov_player_selection.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/game_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "showroom_fixture.h"

namespace sitecrew {
namespace {

// One vehicle in the order the tests write it: name, locked, price, then the three stats in
// percent. `{"Truck"}` is unlocked, has no coin price and has 50 for each stat.
struct Vehicle {
    std::string name;
    bool locked = false;
    int price = 0;  // > 0: sold for coins
    int speed = 50, handling = 50, acceleration = 50;
};

// The screen with its controls, vehicles as given, the next scene "Next" (a bare scene).
std::string selectionScene(const std::vector<Vehicle>& vehicles) {
    using nlohmann::json;
    auto node = [](const std::string& name, const std::string& id, json comps = json::array()) {
        return json{{"name", name}, {"id", id}, {"components", comps}};
    };
    json players = json::array(), models = json::array();
    // Each vehicle becomes two things joined by an id: a root object with the vehicle's name and a
    // Players entry whose PlayerObject refers to it. That is why tests look a model up by its bare
    // name, such as Crane.
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const Vehicle& v = vehicles[i];
        const std::string id = "model" + std::to_string(i);
        models.push_back(node(v.name, id));
        players.push_back({{"Name", v.name},
                           {"Info", v.name + " is locked"},
                           {"PlayerObject", {{"ref", id}}},
                           {"Speed", v.speed},
                           {"Handling", v.handling},
                           {"Acceleration", v.acceleration},
                           {"Locked", v.locked},
                           {"UnlockThroughCoins", v.price > 0},
                           {"CoinsPrice", v.price}});
    }
    json coins = node("Coins", "coinsBtn", json::array({{{"type", "Button"}}}));
    coins["children"] = json::array({node("Price", "price", json::array({{{"type", "Text"}}}))});
    json dialog = node("Dialog", "dialog");
    json noCoins = node("No Coins", "noCoins");
    noCoins["active"] = false;
    dialog["children"] = json::array({coins, noCoins});
    // Loading is authored active, unlike No Coins, so a test that finds it hidden after opening
    // shows that the screen itself put it away.
    json ui = json::array({node("Loading", "loading"), dialog,
                           node("Fill", "fill", json::array({{{"type", "Image"}}})),
                           node("Speed", "speed", json::array({{{"type", "Image"}}})),
                           node("Handling", "handling", json::array({{{"type", "Image"}}})),
                           node("Acceleration", "accel", json::array({{{"type", "Image"}}})),
                           node("Info", "info", json::array({{{"type", "Text"}}})),
                           node("Play", "play", json::array({{{"type", "Button"}}})),
                           node("NextBtn", "next"), node("PrevBtn", "prev"),
                           node("Buy", "buy", json::array({{{"type", "Button"}}}))});
    // NextScene names the scene that PlayLevel() loads. A run needs scenes/LevelSelection.json for
    // that load to succeed, and open() adds it.
    json selection = {{"type", "Trov_PlayerSelection"},
                      {"NextScene", "LevelSelection"},
                      {"Players", players},
                      {"Selection_UI",
                       {{"LoadingScreen", {{"ref", "loading"}}},
                        {"PurchaseDialog", {{"ref", "dialog"}}},
                        {"FillBar", {{"ref", "fill"}}},
                        {"Speed_Bar", {{"ref", "speed"}}},
                        {"Handling_Bar", {{"ref", "handling"}}},
                        {"Acceleration_Bar", {{"ref", "accel"}}},
                        {"InfoText", {{"ref", "info"}}},
                        {"PlayBtn", {{"ref", "play"}}},
                        {"NextBtn", {{"ref", "next"}}},
                        {"PrevBtn", {{"ref", "prev"}}},
                        {"BuyButton", {{"ref", "buy"}}},
                        {"PurchaseButtonWithCoins", {{"ref", "coinsBtn"}}},
                        {"NoCoins", {{"ref", "noCoins"}}}}}};
    json screen = node("Screen", "screen", json::array({selection}));
    screen["children"] = ui;
    json objects = models;
    objects.push_back(screen);
    return json{{"objects", objects}}.dump();
}

class PlayerSelectionTest : public ::testing::Test {
protected:
    // Coins go into the record before the scene is loaded, so the screen never sees another
    // balance. The scene is loaded under the name PlayerSelection, which lets tests tell by
    // activeScene() whether the screen has been left.
    void open(const std::vector<Vehicle>& vehicles, int coins = 0) {
        testing::loadedSave().Coins = coins;
        run_.addFile("scenes/LevelSelection.json", R"({"objects": [{"name": "Levels"}]})");
        ASSERT_TRUE(run_.loadScene(selectionScene(vehicles), "PlayerSelection"));
        run_.frames(1);
    }
    Trov_PlayerSelection& screen() { return *run_.component<Trov_PlayerSelection>("Screen"); }
    bool shown(const std::string& path) { return testing::shown(run_, "Screen/" + path); }
    float fill(const char* bar) {
        return run_.component<sc::Image>(std::string("Screen/") + bar)->fillAmount;
    }
    sc::Button& button(const std::string& path) {
        return *run_.component<sc::Button>("Screen/" + path);
    }
    std::string activeScene() { return run_.engine().scenes().activeScene()->name(); }

    testing::GameTestRun run_;
};

// The cases cover the first, a middle and the last of three vehicles, and a single vehicle, which
// has no neighbour and so shows neither button.
TEST_F(PlayerSelectionTest, PagingButtonsShowOnlyWhereThereIsAVehicleThatWay) {
    struct Case {
        int vehicles;
        int shownIndex;
        bool prev, next;
    };
    const Case cases[] = {
        {3, 0, false, true}, {3, 1, true, true}, {3, 2, true, false}, {1, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vehicles) + " vehicles, showing " +
                     std::to_string(c.shownIndex));
        testing::GameTestRun run;
        testing::loadedSave();
        std::vector<Vehicle> list;
        for (int i = 0; i < c.vehicles; ++i)
            list.push_back({"V" + std::to_string(i)});
        ASSERT_TRUE(run.loadScene(selectionScene(list)));
        run.frames(1);
        auto& s = *run.component<Trov_PlayerSelection>("Screen");
        for (int i = 0; i < c.shownIndex; ++i)
            s.Next();
        EXPECT_EQ(testing::shown(run, "Screen/PrevBtn"), c.prev);
        EXPECT_EQ(testing::shown(run, "Screen/NextBtn"), c.next);
        for (int i = 0; i < c.vehicles; ++i)
            EXPECT_EQ(testing::shown(run, "V" + std::to_string(i)), i == c.shownIndex);
    }
}

// With two vehicles, Previous() at index 0 and a second Next() at index 1 leave the index alone
// and log a warning; paging does not wrap round.
TEST_F(PlayerSelectionTest, PagingPastEitherEndIsRefused) {
    open({{"Truck"}, {"Crane"}});
    screen().Previous();
    EXPECT_EQ(screen().current, 0);
    screen().Next();
    screen().Next();
    EXPECT_EQ(screen().current, 1);
    EXPECT_TRUE(run_.log().contains(sc::LogLevel::Warning, "already at the first vehicle"));
    EXPECT_TRUE(run_.log().contains(sc::LogLevel::Warning, "already at the last vehicle"));
    EXPECT_TRUE(testing::shown(run_, "Crane"));
}

// The values include both ends of the range, 0 and 100, and 5, which has to become 0.05.
TEST_F(PlayerSelectionTest, StatBarsShowThePercentagesAsFractions) {
    open({{"Truck", false, 0, 75, 40, 100}, {"Crane", false, 0, 0, 100, 5}});
    EXPECT_FLOAT_EQ(fill("Speed"), 0.75f);
    EXPECT_FLOAT_EQ(fill("Handling"), 0.4f);
    EXPECT_FLOAT_EQ(fill("Acceleration"), 1.0f);
    screen().Next();
    EXPECT_FLOAT_EQ(fill("Speed"), 0.0f);
    EXPECT_FLOAT_EQ(fill("Acceleration"), 0.05f);
}

TEST_F(PlayerSelectionTest, ALockedVehicleShowsItsInfoAndCannotBePlayed) {
    open({{"Truck"}, {"Roller", true, 2000}});
    EXPECT_TRUE(shown("Play"));
    EXPECT_FALSE(shown("Buy"));
    EXPECT_EQ(run_.component<sc::Text>("Screen/Info")->text, "");
    screen().Next();
    EXPECT_FALSE(shown("Play"));
    EXPECT_TRUE(shown("Buy"));
    EXPECT_EQ(run_.component<sc::Text>("Screen/Info")->text, "Roller is locked");

    // Set to a known value first: the screen is showing index 1, so a play that went through would
    // change this to 1.
    GameManager::Instance().CurrentPlayer = 0;
    screen().PlayLevel();  // as a scene call could, with the button hidden
    // Gives a load that was wrongly started time to switch the scene before the checks.
    run_.seconds(1);
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 0);
    EXPECT_FALSE(shown("Loading"));
    EXPECT_EQ(activeScene(), "PlayerSelection");
}

// The cases sit on the limit: 2000 coins pay the 2000 price and leave 0, 1999 buy nothing and stay
// untouched, and 2500 leave 500. Buy only opens the dialog; the sale happens on the Coins button
// in it.
TEST_F(PlayerSelectionTest, UnlockingWithCoinsNeedsTheWholePrice) {
    struct Case {
        int coins;
        bool unlocks;
        int coinsAfter;
    };
    for (const Case c : {Case{2000, true, 0}, Case{1999, false, 1999}, Case{2500, true, 500}}) {
        SCOPED_TRACE(c.coins);
        testing::GameTestRun run;
        testing::loadedSave().Coins = c.coins;
        ASSERT_TRUE(run.loadScene(selectionScene({{"Truck"}, {"Roller", true, 2000}})));
        run.frames(1);
        auto& s = *run.component<Trov_PlayerSelection>("Screen");
        s.Next();
        run.component<sc::Button>("Screen/Buy")->click();
        EXPECT_TRUE(testing::shown(run, "Screen/Dialog"));
        EXPECT_EQ(run.component<sc::Text>("Screen/Dialog/Coins/Price")->text, "2000");
        run.component<sc::Button>("Screen/Dialog/Coins")->click();

        EXPECT_EQ(SaveData::Instance->Coins, c.coinsAfter);
        // The lock is kept in the save and in the screen's own Players, and a sale has to change
        // both. at() throws if the save has no entry for the second vehicle, where [] would read
        // past the end.
        EXPECT_EQ(SaveData::Instance->Players.at(1).Lock, !c.unlocks);
        EXPECT_EQ(s.Players[1].Locked, !c.unlocks);
        EXPECT_EQ(testing::shown(run, "Screen/Dialog"), !c.unlocks) << "stays open when short";
        EXPECT_EQ(testing::shown(run, "Screen/Play"), c.unlocks);
        // Short: it says so for a moment, also while the game is frozen.
        EXPECT_EQ(testing::shown(run, "Screen/Dialog/No Coins"), !c.unlocks);
        run.engine().time().setTimeScale(0);
        // Half a second more than the message lasts, with the time scale at 0, so a timer that ran
        // on game time would leave the message up and fail here.
        run.seconds(Trov_PlayerSelection::kNoCoinsSeconds + 0.5);
        EXPECT_FALSE(testing::shown(run, "Screen/Dialog/No Coins"));
    }
}

// No save call is made by the test, so the coins and the unlock found after the relaunch were
// written by the purchase itself.
TEST_F(PlayerSelectionTest, AnUnlockIsSavedAtOnceAndHoldsOnTheNextVisit) {
    open({{"Truck"}, {"Roller", true, 2000}}, 2000);
    screen().Next();
    button("Buy").click();
    button("Dialog/Coins").click();

    run_.relaunch();
    testing::loadedSave();
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    // The scene again authors the roller as locked, so the unlocked state found below can only
    // come from the save.
    ASSERT_TRUE(run_.loadScene(selectionScene({{"Truck"}, {"Roller", true, 2000}})));
    run_.frames(1);
    EXPECT_EQ(screen().current, 0) << "each visit starts at the first vehicle";
    screen().Next();
    EXPECT_FALSE(screen().Players[1].Locked);
    EXPECT_TRUE(shown("Play"));
}

// The roller costs 2000 coins and the crane has price 0, which means it is not sold for coins.
// Moving from one to the other has to take away both the coin button and what a click on it does.
TEST_F(PlayerSelectionTest, APriceFromAnotherVehicleDoesNotStayUp) {
    open({{"Roller", true, 2000}, {"Crane", true, 0}});
    // activeSelf() reads the button's own flag, so the check holds whether or not the dialog
    // around it is open.
    EXPECT_TRUE(run_.find("Screen/Dialog/Coins")->activeSelf());
    screen().Next();
    EXPECT_FALSE(run_.find("Screen/Dialog/Coins")->activeSelf());
    button("Dialog/Coins").click();  // a leftover listener would sell the crane
    EXPECT_TRUE(screen().Players[1].Locked);
}

TEST_F(PlayerSelectionTest, PlayChoosesTheShownVehicleAndLoadsTheLevelSelection) {
    open({{"Truck"}, {"Crane"}, {"Roller"}});
    screen().Next();
    screen().Next();
    screen().PlayLevel();
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 2);
    EXPECT_TRUE(shown("Loading"));
    ASSERT_TRUE(screen().async);
    float lastFill = 0;
    // The bar is read before each frame, because the screen and its bar are gone once the new
    // scene is active; lastFill is therefore the last value seen on this screen. The limit of 30
    // frames ends the loop if the load never finishes.
    for (int f = 0; f < 30 && activeScene() == "PlayerSelection"; ++f) {
        lastFill = fill("Fill");
        run_.frames(1);
    }
    EXPECT_EQ(activeScene(), "LevelSelection");
    EXPECT_GT(lastFill, 0.0f) << "the bar follows the load";
}

// Loads the scene without open(), which would have added the level-selection file. After the
// failure the loading screen is hidden and `async` is empty again, and that lets the second
// PlayLevel() start a new load.
TEST_F(PlayerSelectionTest, ALoadThatFailsGivesTheScreenBackForAnotherTry) {
    testing::loadedSave();  // and no level-selection scene to load
    ASSERT_TRUE(run_.loadScene(selectionScene({{"Truck"}}), "PlayerSelection"));
    run_.frames(1);
    screen().PlayLevel();
    run_.frames(1);
    EXPECT_TRUE(run_.log().contains(sc::LogLevel::Error, "LevelSelection"));
    EXPECT_FALSE(shown("Loading"));
    EXPECT_FALSE(screen().async);
    screen().PlayLevel();
    EXPECT_TRUE(shown("Loading")) << "a failed load does not block the next play";
}

// The roller is unlocked in the save and locked in the scene. The authored lock gives way to the
// saved one when an entry exists.
TEST_F(PlayerSelectionTest, TheSavedLockStateWinsOverTheAuthoredOne) {
    SaveData& save = testing::loadedSave();
    save.Players = {{"Truck", false}, {"Roller", false}};
    run_.addFile("scenes/LevelSelection.json", R"({"objects": []})");
    ASSERT_TRUE(run_.loadScene(selectionScene({{"Truck"}, {"Roller", true, 2000}})));
    run_.frames(1);
    EXPECT_FALSE(screen().Players[1].Locked);
}

}  // namespace
}  // namespace sitecrew
