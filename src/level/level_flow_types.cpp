/*
 * Ties the level records and three components (PlayAreaKeeper, WorkDoneText and
 * Trov_GameController) to the string names that scene data uses for them. registerLevelFlowTypes()
 * is the entry point: it takes the shared type registry, adds the plain records, then adds the
 * components. Each binding pairs a string with a member pointer, so a value is reached by its name
 * and not by its place in the struct. Components also supply a state function that builds a JSON
 * snapshot of run-time values, and the controller adds named ops that call its methods.
 */
#include "level/level_flow_types.h"

#include <nlohmann/json.hpp>

#include "level/level_records.h"
#include "level/play_area_keeper.h"
#include "level/trov_game_controller.h"
#include "level/work_done_text.h"
#include "platform/data/type_registry.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/follow_camera.h"
#include "tasks/arrow_look_at.h"

namespace sitecrew {

namespace {

// The string and the member pointer are independent: renaming a C++ member leaves its scene name
// alone, while changing the string changes the name that scene data must use. A new record member
// stays unknown to the registry until it gets its own field() line here, placed to match the
// declaration order.
void registerRecords(sc::TypeRegistry& r) {
    r.record<PlayerSpawn>("PlayerSpawn").field("SpawnPoint", &PlayerSpawn::SpawnPoint);
    r.record<ItemSpawner>("ItemSpawner")
        .field("Item", &ItemSpawner::Item)
        .field("SpawnPoint", &ItemSpawner::SpawnPoint);
    r.record<Objectives_Info>("Objectives_Info")
        .field("FinishPoint", &Objectives_Info::FinishPoint)
        .field("Instruction", &Objectives_Info::Instruction);
    // Work_Lesson is not declared in level_records.h with the other records, so a change to its
    // members has to be carried over here separately.
    r.record<Work_Lesson>("Work_Lesson")
        .field("Mode", &Work_Lesson::Mode)
        .field("Level", &Work_Lesson::Level)
        .field("Work", &Work_Lesson::Work)
        .field("Hint", &Work_Lesson::Hint);
    // The reward records nest from the inside out: Reward_Info fills Reward_Data::RewardInfo,
    // which in turn fills Level_Data::RewardLevels.
    r.record<Reward_Info>("Reward_Info")
        .field("RewardType", &Reward_Info::RewardType)
        .field("RewardAmount", &Reward_Info::RewardAmount);
    r.record<Reward_Data>("Reward_Data")
        .field("MinTime", &Reward_Data::MinTime)
        .field("MaxTime", &Reward_Data::MaxTime)
        .field("RewardInfo", &Reward_Data::RewardInfo);
    // Level_Data holds one PlayerSpawn by value and lists of ItemSpawner, Objectives_Info and
    // Reward_Data, all registered above. Only the authored parts of the time are bound;
    // totalSeconds() derives the rest, so Minutes 2 and Seconds 30 give 150 and no total is stored
    // that could disagree.
    r.record<Level_Data>("Level_Data")
        .field("LevelObject", &Level_Data::LevelObject)
        .field("PrimaryPlayer", &Level_Data::PrimaryPlayer)
        .field("Items", &Level_Data::Items)
        .field("Objectives", &Level_Data::Objectives)
        .field("isTimeBased", &Level_Data::isTimeBased)
        .field("Minutes", &Level_Data::Minutes)
        .field("Seconds", &Level_Data::Seconds)
        .field("GiveReward", &Level_Data::GiveReward)
        .field("RewardLevels", &Level_Data::RewardLevels);
    // The leading underscores belong to the scene names. Both flags and both control references
    // are bound, because a vehicle may use either kind of controls.
    r.record<Player_Attributes>("Player_Attributes")
        .field("PlayerObject", &Player_Attributes::PlayerObject)
        .field("isCanvasGroup", &Player_Attributes::isCanvasGroup)
        .field("_PlayerControlsGroup", &Player_Attributes::_PlayerControlsGroup)
        .field("isGameObject", &Player_Attributes::isGameObject)
        .field("_PlayerControlsObject", &Player_Attributes::_PlayerControlsObject);
    r.record<Game_Dialogues>("Game_Dialogues")
        .field("LevelComplete", &Game_Dialogues::LevelComplete)
        .field("FinalComplete", &Game_Dialogues::FinalComplete)
        .field("LevelFailed", &Game_Dialogues::LevelFailed)
        .field("ReasonObject", &Game_Dialogues::ReasonObject)
        .field("GameOverLogo", &Game_Dialogues::GameOverLogo)
        .field("GameOverText", &Game_Dialogues::GameOverText)
        .field("GameExit", &Game_Dialogues::GameExit)
        .field("PauseMenu", &Game_Dialogues::PauseMenu)
        .field("HelpScreen", &Game_Dialogues::HelpScreen)
        .field("LoadingScreen", &Game_Dialogues::LoadingScreen)
        .field("Timer", &Game_Dialogues::Timer)
        .field("Timer_txt", &Game_Dialogues::Timer_txt)
        .field("InstructionText", &Game_Dialogues::InstructionText)
        .field("InstructionPanel", &Game_Dialogues::InstructionPanel);
    // The two kinds of sound are bound differently: BGMusicLoops and CountDown are handles to
    // scene objects, while the level-complete and level-failed entries are plain strings naming
    // clips.
    r.record<SFX_Objects>("SFX_Objects")
        .field("BGMusicLoops", &SFX_Objects::BGMusicLoops)
        .field("LevelCompleteSFX", &SFX_Objects::LevelCompleteSFX)
        .field("LevelFailedSFX", &SFX_Objects::LevelFailedSFX)
        .field("CountDown", &SFX_Objects::CountDown);
    r.record<GameOver>("GameOver")
        .field("Icon", &GameOver::Icon)
        .field("Reason", &GameOver::Reason);
}

// Reports run-time progress only: none of these keys is also a registered field of the controller,
// so authored values do not show up here. The controller is taken by const reference and its
// values are copied, so the result does not follow later changes.
nlohmann::json controllerState(const Trov_GameController& c) {
    // Each inner pair starts with a string, which makes nlohmann::json build an object from the
    // list. A single entry of another shape would turn the whole result into an array.
    return {{"currentLevel", c.currentLevel},
            {"currentPlayer", c.currentPlayer},
            {"FinishCount", c.FinishCount},
            {"isTimerEnabled", c.isTimerEnabled},
            {"ObjectivesLeft", c.ObjectivesLeft},
            {"LevelTime", c.LevelTime},
            {"time", c.time},
            {"GameWin", c.GameWin},
            {"reward", c.reward},
            {"TimePerct", c.TimePerct},
            {"isReward", c.isReward},
            {"outcomeStarted", c.outcomeStarted()}};
}

}  // namespace

void registerLevelFlowTypes() {
    // Must stay a reference: the registrations have to land in the shared registry and not in a
    // local copy.
    auto& r = sc::TypeRegistry::instance();
    registerRecords(r);

    using K = PlayAreaKeeper;
    // The four distances and times are authored fields; the reset count and the pointing-back flag
    // are read through methods and appear only in the state snapshot.
    r.component<K>("PlayAreaKeeper")
        .field("wayBackDistance", &K::wayBackDistance)
        .field("resetDistance", &K::resetDistance)
        .field("fallDepth", &K::fallDepth)
        .field("fadeTime", &K::fadeTime)
        .state([](const K& k) {
            return nlohmann::json{{"resets", k.resets()}, {"pointingBack", k.pointingBack()}};
        });

    using W = WorkDoneText;
    r.component<W>("WorkDoneText")
        .field("workText", &W::workText)
        .field("hintText", &W::hintText)
        .field("lessons", &W::lessons)
        .field("defaultHint", &W::defaultHint)
        .state([](const W& w) {
            // The double braces matter: the inner pair makes this an object with one key. With
            // single braces the same two values would become a two-element array.
            return nlohmann::json{{"workLine", w.workLine()}};
        });

    using C = Trov_GameController;
    // Names must match scene data exactly as spelled, ModeComepltePanel and NextLevelbyGameCmplete
    // included. Ops bind a method pointer directly, except ShowAds: its parameter is an
    // enumeration, so a small wrapper declares an Int argument and casts it to PlaceholderName
    // without a range check. The base is given by name only, and LevelController is not registered
    // in this function.
    r.component<C>("Trov_GameController")
        .base("LevelController")
        .field("isDebug", &C::isDebug)
        .field("levelNumber", &C::levelNumber)
        .field("level", &C::level)
        .field("ModeDescTxt", &C::ModeDescTxt)
        .field("RewardTxt", &C::RewardTxt)
        .field("RewardGameCompleteTxt", &C::RewardGameCompleteTxt)
        .field("autohidepopup", &C::autohidepopup)
        .field("ModeComepltePanel", &C::ModeComepltePanel)
        .field("RewardPanel", &C::RewardPanel)
        .field("PreviousScene", &C::PreviousScene)
        .field("NextScene", &C::NextScene)
        .field("arrowIndicator", &C::arrowIndicator)
        .field("Players", &C::Players)
        .field("Game_Elements", &C::Game_Elements)
        .field("UnlockEverythingPanel", &C::UnlockEverythingPanel)
        .field("SFX_Elements", &C::SFX_Elements)
        .field("Levels", &C::Levels)
        .field("ReasonBased", &C::ReasonBased)
        .field("States", &C::States)
        .field("GameWinDelay", &C::GameWinDelay)
        .field("GameLooseDelay", &C::GameLooseDelay)
        .field("vehicleCamera", &C::vehicleCamera)
        .field("SequenceID", &C::SequenceID)
        .field("FX_AudioSource", &C::FX_AudioSource)
        .field("TunnelLevelData", &C::TunnelLevelData)
        .field("HouseLevelData", &C::HouseLevelData)
        .field("BridgeLevelData", &C::BridgeLevelData)
        .field("NewLevelData", &C::NewLevelData)
        .field("SnowMode", &C::SnowMode)
        .field("StartLevel", &C::StartLevel)
        .op("InitializeGame", &C::InitializeGame)
        .op("ActivateFinishPoint", &C::ActivateFinishPoint)
        .op("ActiveIns", &C::ActiveIns)
        .op("SwitchControls", &C::SwitchControls)
        .op("ActivatePlayer", &C::ActivatePlayer)
        .op("GameTimer", &C::GameTimer)
        .op("OnLevelCheck", &C::OnLevelCheck)
        .op("GiveRewards", &C::GiveRewards)
        .op("DoubleReward", &C::DoubleReward)
        .op("SetGameOverReason", &C::SetGameOverReason)
        .op("DisableAudio", &C::DisableAudio)
        .op("ShowAds", sc::EventArg::Kind::Int,
            [](C& c, const sc::EventArg& a) { c.ShowAds(static_cast<PlaceholderName>(a.asInt())); })
        .op("GameOverDueToWater", &C::GameOverDueToWater)
        .op("PauseTime", &C::PauseTime)
        .op("Resumetime", &C::Resumetime)
        .op("PauseGame", &C::PauseGame)
        .op("ResumeGame", &C::ResumeGame)
        .op("RetryCallbyPauseMenu", &C::RetryCallbyPauseMenu)
        .op("RetryLevel", &C::RetryLevel)
        .op("NextLevel", &C::NextLevel)
        .op("MainMenu", &C::MainMenu)
        .op("RestartGamebyGameComplete", &C::RestartGamebyGameComplete)
        .op("NextLevelbyGameCmplete", &C::NextLevelbyGameCmplete)
        .op("ClosePanel", &C::ClosePanel)
        .op("ShowAd", &C::ShowAd)
        .op("ShowAdaptive", &C::ShowAdaptive)
        .op("UnlockEverything", &C::UnlockEverything)
        .op("UnlockLevels", &C::UnlockLevels)
        .op("RemoveAds", &C::RemoveAds)
        .op("EnableExcavatorControl", &C::EnableExcavatorControl)
        .state(controllerState);
}

}  // namespace sitecrew
