/*
 * Describes the player selection, the daily rewards and the small UI behaviours to the type
 * registry, so that scene data can fill their fields and call their operations by name.
 * registerShowroomTypes fetches the one shared registry and hands it to three helpers, one for
 * each group. Each entry pairs a text name with a pointer to a member, and for a few components a
 * state function also turns run-time values into JSON. Nothing here creates or runs a component;
 * the code only tells the registry what the types look like.
 */
#include "menus/showroom_types.h"

#include <nlohmann/json.hpp>

#include "menus/back_or_exit_button.h"
#include "menus/custom_button.h"
#include "menus/dont_destroy_on_load.h"
#include "menus/game_tutorial.h"
#include "menus/hold_controls_while_shown.h"
#include "menus/never_sleep.h"
#include "menus/screen_resolution_handler.h"
#include "menus/trov_daily_rewards.h"
#include "menus/trov_demo.h"
#include "menus/trov_player_selection.h"
#include "menus/trov_reward_item.h"
#include "platform/data/type_registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/wall_clock.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sitecrew {

namespace {

void registerPlayerSelection(sc::TypeRegistry& r) {
    // The strings are the keys and the member pointers say where a value goes. Renaming a C++
    // member leaves its key alone, but changing a string cuts off data written with the old one.
    r.record<PlayerAttributes>("PlayerAttributes")
        .field("Name", &PlayerAttributes::Name)
        .field("Info", &PlayerAttributes::Info)
        .field("PlayerObject", &PlayerAttributes::PlayerObject)
        .field("Speed", &PlayerAttributes::Speed)
        .field("Handling", &PlayerAttributes::Handling)
        .field("Acceleration", &PlayerAttributes::Acceleration)
        .field("Locked", &PlayerAttributes::Locked)
        .field("UnlockThroughCoins", &PlayerAttributes::UnlockThroughCoins)
        .field("CoinsPrice", &PlayerAttributes::CoinsPrice);
    r.record<Selection_Elements>("Selection_Elements")
        .field("LoadingScreen", &Selection_Elements::LoadingScreen)
        .field("PurchaseDialog", &Selection_Elements::PurchaseDialog)
        .field("NoCoins", &Selection_Elements::NoCoins)
        .field("FillBar", &Selection_Elements::FillBar)
        .field("Speed_Bar", &Selection_Elements::Speed_Bar)
        .field("Handling_Bar", &Selection_Elements::Handling_Bar)
        .field("Acceleration_Bar", &Selection_Elements::Acceleration_Bar)
        .field("InfoText", &Selection_Elements::InfoText)
        .field("PlayBtn", &Selection_Elements::PlayBtn)
        .field("NextBtn", &Selection_Elements::NextBtn)
        .field("PrevBtn", &Selection_Elements::PrevBtn)
        .field("BuyButton", &Selection_Elements::BuyButton)
        .field("PurchaseButtonWithCoins", &Selection_Elements::PurchaseButtonWithCoins);
    // `async` is the run-time load, reported as state.
    r.component<Trov_PlayerSelection>()
        .field("PreviousScene", &Trov_PlayerSelection::PreviousScene)
        .field("NextScene", &Trov_PlayerSelection::NextScene)
        .field("Selection_UI", &Trov_PlayerSelection::Selection_UI)
        .field("Players", &Trov_PlayerSelection::Players)
        .field("SequenceID", &Trov_PlayerSelection::SequenceID)
        .field("LoadingSequence", &Trov_PlayerSelection::LoadingSequence)
        .field("LoadingSequenceID", &Trov_PlayerSelection::LoadingSequenceID)
        .field("current", &Trov_PlayerSelection::current)
        .op("Previous", &Trov_PlayerSelection::Previous)
        .op("Next", &Trov_PlayerSelection::Next)
        .op("PlayLevel", &Trov_PlayerSelection::PlayLevel)
        .op("BackBtn", &Trov_PlayerSelection::BackBtn)
        .state([](const Trov_PlayerSelection& s) {
            // Starts as JSON null, so a reader can tell no load at all from a load whose progress
            // is still 0.
            nlohmann::json load = nullptr;
            // The pointer may be empty, so it is tested before use. nlohmann::json reads a list of
            // pairs that each begin with a string as an object, so this gives one object with the
            // keys "scene" and "progress" and not an array.
            if (s.async)
                load = {{"scene", s.async->sceneName()}, {"progress", s.async->progress()}};
            return nlohmann::json{{"async", load}};
        });
}

void registerDailyRewards(sc::TypeRegistry& r) {
    // Scene data names a reward type by these strings instead of by number. A new RewardType needs
    // a line here and a case in Trov_DailyRewards::grant, which otherwise logs it as unknown and
    // pays nothing.
    r.enumeration<RewardType>("RewardType", {{"COINS", RewardType::COINS},
                                             {"PLAYER", RewardType::PLAYER},
                                             {"REMOVE_ADS", RewardType::REMOVE_ADS},
                                             {"UNLOCK_EVERYTHING", RewardType::UNLOCK_EVERYTHING}});
    // The claimed value read here is only a starting point: when the save holds an entry for the
    // card, Trov_DailyRewards overwrites it as it prepares its record.
    r.record<Trov_RewardItem>("Trov_RewardItem")
        .field("day", &Trov_RewardItem::day)
        .field("rewardName", &Trov_RewardItem::rewardName)
        .field("rewardImage", &Trov_RewardItem::rewardImage)
        .field("rewardType", &Trov_RewardItem::rewardType)
        .field("rewardAmount", &Trov_RewardItem::rewardAmount)
        .field("playerIndexToUnlock", &Trov_RewardItem::playerIndexToUnlock)
        .field("claimed", &Trov_RewardItem::claimed)
        .field("rewardUiObject", &Trov_RewardItem::rewardUiObject);
    // debugNowTime is a date-time, reported as state in the clock's text form.
    r.component<Trov_DailyRewards>()
        .field("isDebug", &Trov_DailyRewards::isDebug)
        .field("initOnEnable", &Trov_DailyRewards::initOnEnable)
        .field("rewards", &Trov_DailyRewards::rewards)
        .field("claimedColor", &Trov_DailyRewards::claimedColor)
        .field("unclaimedAvailableColor", &Trov_DailyRewards::unclaimedAvailableColor)
        .field("debugPanel", &Trov_DailyRewards::debugPanel)
        .field("dailyRewardsPanel", &Trov_DailyRewards::dailyRewardsPanel)
        .field("rewardCollectPanel", &Trov_DailyRewards::rewardCollectPanel)
        .field("timeDueText", &Trov_DailyRewards::timeDueText)
        .field("claimBtn", &Trov_DailyRewards::claimBtn)
        .field("OnRewardClaim", &Trov_DailyRewards::OnRewardClaim)
        .field("currentRewardDay", &Trov_DailyRewards::currentRewardDay)
        .field("isRewardAvailable", &Trov_DailyRewards::isRewardAvailable)
        .op("ClaimReward", &Trov_DailyRewards::ClaimReward)
        .op("ShowDailyRewardsPanel", &Trov_DailyRewards::ShowDailyRewardsPanel)
        .op("InitDailyRewards", &Trov_DailyRewards::InitDailyRewards)
        .op("AdvanceOneDay", &Trov_DailyRewards::AdvanceOneDay)
        .state([](const Trov_DailyRewards& d) {
            // JSON has no date-time type, so the clock's formatter makes the text. hasRecord stays
            // false until the panel has found a save and has loaded or made its record.
            return nlohmann::json{{"debugNowTime", sc::WallClock::format(d.debugNowTime)},
                                  {"hasRecord", d.hasRecord()}};
        });
}

void registerSmallBehaviours(sc::TypeRegistry& r) {
    // A component without fields or operations is still registered, with its type alone, so that
    // scene data can name it.
    r.component<ScreenResolutionHandler>();
    r.component<CustomButton>();
    r.component<BackOrExitButton>()
        .field("BackBtn", &BackOrExitButton::BackBtn)
        .field("ExitBtn", &BackOrExitButton::ExitBtn);
    r.component<NeverSleep>();
    r.component<HoldControlsWhileShown>()
        .field("controls", &HoldControlsWhileShown::controls)
        .field("keys", &HoldControlsWhileShown::keys)
        .state([](const HoldControlsWhileShown& h) {
            return nlohmann::json{{"holding", h.holding()}};
        });
    r.component<DontDestroyOnLoad>();
    r.component<GameTutorial>()
        .field("Instruction", &GameTutorial::Instruction)
        .field("MsgPanel", &GameTutorial::MsgPanel)
        .field("nextMsg", &GameTutorial::nextMsg)
        .field("x", &GameTutorial::x)
        .op("ShowInstruction", &GameTutorial::ShowInstruction);
    // PauseTimer and ResumeTimer have empty bodies but are listed all the same, so a button bound
    // to either name finds its operation.
    r.component<TrovDemo>()
        .op("TaskComplete", &TrovDemo::TaskComplete)
        .op("GameLoose", &TrovDemo::GameLoose)
        .op("SwitchPlayer", &TrovDemo::SwitchPlayer)
        .op("PauseTimer", &TrovDemo::PauseTimer)
        .op("ResumeTimer", &TrovDemo::ResumeTimer);
}

}  // namespace

void registerShowroomTypes() {
    // Held by reference, so the three helpers add to the one shared registry. Call this before
    // loading scene data that names these types.
    auto& r = sc::TypeRegistry::instance();
    registerPlayerSelection(r);
    registerDailyRewards(r);
    registerSmallBehaviours(r);
}

}  // namespace sitecrew
