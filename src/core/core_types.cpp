/*
 * Gives the type registry the names under which the core's enumerations, saved records and level
 * controller are known, and sets up the state that must begin anew with each run. The one function
 * first installs the run hook, the played level files and the reset of the save slot, then fills
 * the registry. Each entry pairs a string with an enumerator or a member pointer, so the string
 * and the C++ name can change independently.
 */
#include "core/core_types.h"

#include "core/game_level_data.h"
#include "core/game_run.h"
#include "core/level_controller.h"
#include "core/played_level_files.h"
#include "core/player_stats.h"
#include "core/reward_types.h"
#include "core/save_data.h"
#include "core/scenes.h"
#include "core/trov_daily_rewards_saveable_data.h"
#include "platform/data/type_registry.h"
#include "platform/services/class_state.h"

namespace sitecrew {

void registerCoreTypes() {
    GameRun::install();
    PlayedLevelFiles::install();
    // Once per process: each new run then starts without a save record until it loads one.
    static const bool saveSlotRegistered = [] {
        // Drops the record held in the class-wide slot. Code that runs before the next load then
        // finds null, which is why Helper's grants test for it first.
        sc::classState::add("SaveData.Instance", [] { SaveData::Instance.reset(); });
        return true;
    }();
    (void)saveSlotRegistered;

    // Unlike the save slot's registration above, nothing from here on is guarded by a static: a
    // second call of this function would register every type again.
    auto& r = sc::TypeRegistry::instance();
    r.enumeration<Scenes>("Scenes", {{"SplashScreen", Scenes::SplashScreen},
                                     {"MainMenu", Scenes::MainMenu},
                                     {"LevelSelection", Scenes::LevelSelection},
                                     {"PlayerSelection", Scenes::PlayerSelection},
                                     {"GamePlay", Scenes::GamePlay}});
    // The registry gets just the pairs listed, so a new LevelMode needs its own line here as well
    // as in the enum.
    r.enumeration<LevelMode>("LevelMode", {{"RoadMode", LevelMode::RoadMode},
                                           {"TunnelMode", LevelMode::TunnelMode},
                                           {"HouseMode", LevelMode::HouseMode},
                                           {"BridgeMode", LevelMode::BridgeMode},
                                           {"RailwayTrack", LevelMode::RailwayTrack},
                                           {"SnowMode", LevelMode::SnowMode}});
    // The strings repeat the enumerators' spelling, "Tweleve" and "Forteen" included. Changing one
    // here changes the name the registry knows, even though the number behind it stays the same.
    r.enumeration<LevelNumber>("LevelNumber", {{"One", LevelNumber::One},
                                               {"Two", LevelNumber::Two},
                                               {"Three", LevelNumber::Three},
                                               {"Four", LevelNumber::Four},
                                               {"Five", LevelNumber::Five},
                                               {"Six", LevelNumber::Six},
                                               {"Seven", LevelNumber::Seven},
                                               {"Eight", LevelNumber::Eight},
                                               {"Nine", LevelNumber::Nine},
                                               {"Ten", LevelNumber::Ten},
                                               {"Eleven", LevelNumber::Eleven},
                                               {"Tweleve", LevelNumber::Tweleve},
                                               {"Thirteen", LevelNumber::Thirteen},
                                               {"Forteen", LevelNumber::Forteen},
                                               {"Fifteen", LevelNumber::Fifteen},
                                               {"Sixteen", LevelNumber::Sixteen}});
    r.enumeration<RewardTypes>("RewardTypes",
                               {{"Coins", RewardTypes::Coins}, {"Other", RewardTypes::Other}});
    // The member pointers are checked when compiling: renaming PlayerStats::Lock breaks the build
    // here, while the string "Lock" remains the field's registered name until it is edited too.
    r.record<PlayerStats>("PlayerStats")
        .field("Name", &PlayerStats::Name)
        .field("Lock", &PlayerStats::Lock);
    r.record<Trov_DailyRewardSaveableAttributes>("Trov_DailyRewardSaveableAttributes")
        .field("name", &Trov_DailyRewardSaveableAttributes::name)
        .field("isClaimed", &Trov_DailyRewardSaveableAttributes::isClaimed);
    r.record<Trov_DailyRewardsSaveableData>("Trov_DailyRewardsSaveableData")
        .field("rewards", &Trov_DailyRewardsSaveableData::rewards)
        .field("lastRewardClaimTime", &Trov_DailyRewardsSaveableData::lastRewardClaimTime);
    // The level controller's part GameManager reaches; Trov_GameController lists it as its base
    // (.base("LevelController")) to show TimerPaused in scenes and the dump.
    r.component<LevelController>("LevelController")
        .field("TimerPaused", &LevelController::TimerPaused);
}

}  // namespace sitecrew
