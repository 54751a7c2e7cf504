// Objective checks, the count-down, the reward, stored progress and the outcome sequence.
#include <algorithm>
#include <climits>
#include <string>

#include "ads/ads_remote_config_manager.h"
#include "ads/analytics_reporter.h"
#include "ads/log_events.h"
#include "ads/my_ads_manager.h"
#include "ads/reward_panel.h"
#include "ads/trov_ads_manager.h"
#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "level/gameplay_manager.h"
#include "level/trov_game_controller.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/driving_component.h"

namespace sitecrew {

namespace {

constexpr int kLevelReward = 500;
constexpr float kFreezeDelay = 2;     // game seconds from the save to time scale 0
constexpr float kModePanelDelay = 5;  // real seconds before the mode-completion panel

void showText(const sc::Handle<sc::Text>& text, const std::string& value) {
    if (sc::Text* t = text.get()) t->setText(value);
}

// Where a mode stands in the chain: its last level, its stored progress, and what completing it
// does.
struct ModeStep {
    // Levels count from 1. Finishing a lower level only raises the stored progress; finishing this
    // one moves the player to the next mode.
    int lastLevel;
    int SaveData::*progress;
    // A separate numbering from LevelMode. Because 0 means "leave it", a step that should set
    // ModeIndex to 0 cannot be written in this table.
    int nextModeIndex;       // 0: ModeIndex stays
    bool SaveData::*unlock;  // null: no unlock flag
    int message;             // index into ModeDescription
    LevelMode next;
};

// The member pointers let UpdateLevel treat every mode in the chain with the same code. The chain
// runs Road, Railway, House, Bridge, Snow and back to Road. The steps are function-local statics,
// so a returned pointer stays valid, but callers must test it for null. Each lastLevel has to
// agree with the last row of that mode's set-up table, for example 12 for the railway.
const ModeStep* stepOf(LevelMode mode) {
    static const ModeStep road{10, &SaveData::RoadLevel,   5, &SaveData::UnlockNewMode,
                               0,  LevelMode::RailwayTrack};
    static const ModeStep railway{12, &SaveData::RailwayLevel, 3, &SaveData::UnlockHouseMode,
                                  1,  LevelMode::HouseMode};
    static const ModeStep house{16, &SaveData::HouseLevel, 4, &SaveData::UnlockBridgeMode,
                                2,  LevelMode::BridgeMode};
    // The Bridge completion opens the Snow mode, so a player who finished it finds Snow open even
    // without the all-modes grant.
    static const ModeStep bridge{10, &SaveData::BridgeLevel, 0, &SaveData::UnlockSnowMode,
                                 3,  LevelMode::SnowMode};
    // The last step unlocks nothing and wraps round to Road. OnLevelStatus depends on that wrap to
    // recognise the end of the game.
    static const ModeStep snow{13, &SaveData::SnowLevel, 0, nullptr, 4, LevelMode::RoadMode};
    switch (mode) {
        case LevelMode::RoadMode:
            return &road;
        case LevelMode::RailwayTrack:
            return &railway;
        case LevelMode::HouseMode:
            return &house;
        case LevelMode::BridgeMode:
            return &bridge;
        case LevelMode::SnowMode:
            return &snow;
        default:
            return nullptr;  // Tunnel stands outside the chain
    }
}

}  // namespace

// Each unpaused call takes 1 from LevelTime, rewrites the clock and, when the time is up with work
// left, loses the level. Once the objectives are done or the level is lost the time stands still,
// which preserves the remaining time that CalculateRewardAmount measures.
void Trov_GameController::GameTimer() {
    if (TimerPaused) return;
    GameManager& gm = GameManager::Instance();
    if (LevelTime >= 0 && !gm.isLost() && gm.Objectives >= 1) LevelTime -= 1;

    // LevelTime can step from 0 to -1, so the displayed value is clamped. 75 gives minutes 1 and
    // seconds 15; -1 gives 0 and 0.
    const int s = std::max(0, static_cast<int>(LevelTime));
    minutes = s / 60;
    seconds = s % 60;
    time = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    showText(Game_Elements.Timer_txt, time);

    if (LevelTime > 0 && LevelTime <= 15) {
        if (sc::Text* t = Game_Elements.Timer_txt.get()) t->setColor(sc::Color::red());
        setActiveIfPresent(SFX_Elements.CountDown, true);
        // Finishing the work inside the last 15 seconds has to silence the sound that the line
        // above has just switched on.
        if (gm.Objectives <= 0) setActiveIfPresent(SFX_Elements.CountDown, false);
    } else if (LevelTime <= 0 && !gm.isLost() && gm.Objectives >= 1) {
        setActiveIfPresent(SFX_Elements.CountDown, false);
        gm.GameLoose(0);
    }
}

// Takes a report that something about the level changed and decides between three cases: the level
// goes on, it is lost, or it is won. The last two start OnLevelStatus, which does everything that
// needs waiting.
void Trov_GameController::OnLevelCheck(int reasonIndex) {
    // Without this latch a second report, such as a loss arriving after a win, would start another
    // OnLevelStatus over the first.
    if (outcomeStarted_) {
        engine().log().info("The level has ended: report " + std::to_string(reasonIndex) +
                            " ignored");
        return;
    }
    const Level_Data* L = currentRecord();
    if (!L) {
        engine().log().warning("No level is being played: report " + std::to_string(reasonIndex) +
                               " ignored");
        return;
    }
    GameManager& gm = GameManager::Instance();
    const int O = gm.Objectives;
    ObjectivesLeft = O;
    const bool lost = gm.isLost();

    // Work is left and the level is not lost: the latch stays open, so later reports are still
    // examined.
    if (O >= 1 && !lost) {
        if (!L->Objectives.empty())
            ActivateFinishPoint();
        else
            engine().log().warning("No Objectives have been defined in the inspector !");
        return;
    }
    outcomeStarted_ = true;
    // A loss outranks finished work. With 0 objectives left and isLost() true this branch runs,
    // and no reward is paid.
    if (lost) {
        DisableAudio();
        if (ReasonBased) SetGameOverReason(reasonIndex);
        if (sc::SceneObject* fx = FX_AudioSource.get())
            if (auto* source = fx->getComponent<sc::AudioSource>())
                source->playOneShot(SFX_Elements.LevelFailedSFX);
    } else {
        if (!L->Objectives.empty())
            ActivateFinishPoint();
        else
            engine().log().warning("No Objectives have been defined in the inspector !");
        // GiveReward only permits the payment; the time band checked in CalculateRewardAmount can
        // still refuse it.
        if (L->GiveReward) GiveRewards();
        DisableAudio();
    }
    startSequence(OnLevelStatus());
}

// Both outcomes call this, on a loss before the failure sound is played. The count-down sound is
// not handled here; OnLevelStatus stops it.
void Trov_GameController::DisableAudio() {
    for (const auto& music : SFX_Elements.BGMusicLoops)
        setActiveIfPresent(music, false);
    const int index = GameManager::Instance().CurrentPlayer;
    // The music is already off at this point, so an index without a vehicle only skips the
    // vehicle's own sounds.
    if (!validPlayer(index)) return;
    if (sc::SceneObject* vehicle = Players[static_cast<std::size_t>(index)].PlayerObject.get())
        if (auto* driving = vehicle->getComponent<sc::DrivingComponent>()) driving->silenceSounds();
}

void Trov_GameController::SetGameOverReason(int reasonIndex) {
    // A bad index leaves the reason object, its picture and its text as they were, so no unrelated
    // reason is shown.
    if (reasonIndex < 0 || reasonIndex >= static_cast<int>(States.size())) {
        engine().log().error("Game over reason for index " + std::to_string(reasonIndex) +
                             " does not exist !");
        return;
    }
    const GameOver& reason = States[static_cast<std::size_t>(reasonIndex)];
    setActiveIfPresent(Game_Elements.ReasonObject, true);
    if (sc::Image* logo = Game_Elements.GameOverLogo.get()) logo->sprite = reason.Icon;
    showText(Game_Elements.GameOverText, reason.Reason);
}

void Trov_GameController::GiveRewards() {
    CalculateRewardAmount(0);
}

// The index picks the time band to test. GiveRewards passes 0, so a normal win is judged by the
// first entry of RewardLevels alone.
void Trov_GameController::CalculateRewardAmount(int index) {
    const Level_Data* L = currentRecord();
    if (!L || index < 0 || index >= static_cast<int>(L->RewardLevels.size())) {
        engine().log().error("No rewards have been defined in the inspector !");
        return;
    }
    if (isReward) return;
    // Set before the band is tested, so an attempt that misses the band also uses up the award and
    // a later call pays nothing.
    isReward = true;
    engine().log().info("Reward");

    const float total = L->totalSeconds();
    // The share of the time still left, in percent. 45 of 120 seconds gives 37.5, cut to 37 for
    // the test below, where MinTime and MaxTime themselves count as inside. A total of 0 gives 0
    // instead of a division by zero.
    TimePerct = total > 0 ? LevelTime / total * 100.0f : 0.0f;
    const int p = static_cast<int>(TimePerct);
    const Reward_Data& band = L->RewardLevels[static_cast<std::size_t>(index)];
    if (p < band.MinTime || p > band.MaxTime) return;
    reward = kLevelReward;
    showText(RewardTxt, std::to_string(reward));
    showText(RewardGameCompleteTxt, std::to_string(reward));
    if (SaveData::Instance)
        SaveData::Instance->addCoins(reward);
    else
        engine().log().error("No save record: the level reward is not credited");
}

void Trov_GameController::DoubleReward() {
    // Doubling anything above INT_MAX / 2 would overflow a signed int, which is undefined
    // behaviour, so such a value becomes INT_MAX instead.
    reward = reward > INT_MAX / 2 ? INT_MAX : reward * 2;
    showText(RewardTxt, std::to_string(reward));
    showText(RewardGameCompleteTxt, std::to_string(reward));
    if (!SaveData::Instance) {
        engine().log().error("No save record: the doubled reward is not credited");
        return;
    }
    SaveData::Instance->addCoins(reward);
    // Saved at once: the player may leave the frozen scene without another save.
    Trov_SaveLoad::SaveProgress();
}

// OnLevelStatus calls this on a win, before its first wait. A level below the mode's last one
// raises that mode's progress; the last one advances the chain instead.
void Trov_GameController::UpdateLevel() {
    GameManager& gm = GameManager::Instance();
    const ModeStep* step = stepOf(gm.SelectedMode);
    if (!step) return;  // Tunnel: nothing is stored
    SaveData* save = SaveData::Instance.get();
    if (!save) {
        engine().log().error("No save record: level progress is not stored");
        return;
    }
    const int n = currentLevel;
    if (n < step->lastLevel) {
        // Progress names the next level to play and never goes down. Finishing level 3 with 3
        // stored gives 4; replaying level 2 with 7 stored keeps 7.
        save->*(step->progress) = std::max(save->*(step->progress), n + 1);
    } else if (n == step->lastLevel) {
        if (step->nextModeIndex != 0) gm.ModeIndex = step->nextModeIndex;
        if (step->unlock) save->*(step->unlock) = true;
        showText(ModeDescTxt, ModeDescription[static_cast<std::size_t>(step->message)]);
        // From here on the game manager describes the next mode, and its CurrentLevel is 0. Later
        // steps that report on the finished level must therefore use playedModeIndex_,
        // playedLevel_ or this controller's own currentLevel.
        gm.SelectedMode = step->next;
        gm.CurrentLevel = 0;
        startSequence(ShowModeUnlock());
    }
    Trov_SaveLoad::SaveProgress();
}

sc::Sequence Trov_GameController::ShowModeUnlock() {
    // Real seconds are needed because OnLevelStatus sets the time scale to 0 in the meantime, and
    // a wait in game seconds would then never finish.
    co_await sc::WaitRealSeconds{kModePanelDelay};
    setActiveIfPresent(ModeComepltePanel, true);
}

void Trov_GameController::sendGameplayEvent(int modeIndex, int level, std::string_view suffix) {
    const std::string name = LogEvents::GameplayEvent(modeIndex, level, suffix);
    // An empty name means there is no event for this combination, and nothing is sent.
    if (!name.empty()) AnalyticsReporter::Event(name, name, std::to_string(level));
}

// Stops the clock, shows the panel for the outcome, offers an ad, saves and finally freezes the
// scene. It must start only once per level, which the latch in OnLevelCheck ensures.
sc::Sequence Trov_GameController::OnLevelStatus() {
    GameManager& gm = GameManager::Instance();
    gm.ForkLevel = false;
    cancelInvokes();  // the count-down and a pending instruction opening
    TimerPaused = true;
    setActiveIfPresent(SFX_Elements.CountDown, false);

    if (gm.isLost()) {
        co_await sc::WaitSeconds{GameLooseDelay};
        setActiveIfPresent(Game_Elements.LevelFailed, true);
        sendGameplayEvent(playedModeIndex_, playedLevel_, LogEvents::FailedSuffix);
        ShowAds(PlaceholderName::OnFailed);
    } else {
        engine().log().info("Level Status");
        GameWin = true;
        // Runs before the wait, so the progress is already stored if the player leaves before the
        // panel appears.
        UpdateLevel();
        co_await sc::WaitSeconds{GameWinDelay};
        GameManager& after = GameManager::Instance();
        // UpdateLevel has already moved Snow on to RoadMode, so level 13 together with RoadMode
        // means Snow was just completed. House level 13 keeps HouseMode and takes the other
        // branch.
        if (currentLevel == 13 && after.SelectedMode == LevelMode::RoadMode) {
            // The last Snow level: the end of the game.
            setActiveIfPresent(Game_Elements.FinalComplete, true);
            const std::string name(LogEvents::gameplay_completed);
            AnalyticsReporter::Event(name, name, std::to_string(playedLevel_));
        } else {
            setActiveIfPresent(Game_Elements.LevelComplete, true);
            // A missing save record counts as ads not removed, so the offer is shown.
            if (!SaveData::Instance || !SaveData::Instance->RemoveAds)
                setActiveIfPresent(UnlockEverythingPanel, true);
            sendGameplayEvent(playedModeIndex_, playedLevel_, LogEvents::CompletedSuffix);
            const AdsRemoteConfigManager* remote = AdsRemoteConfigManager::Instance();
            // Without the remote switches every switch allows, as at the ad facade.
            const bool rewardedOn =
                !remote || remote->value(AdsRemoteConfigManager::Switch::rewardedInterstitial);
            const MyAdsManager* ads = MyAdsManager::Instance();
            sc::SceneObject* panel = RewardPanel.get();
            ::sitecrew::RewardPanel* countdown =
                panel ? panel->getComponent<::sitecrew::RewardPanel>() : nullptr;
            // If one of these conditions fails the interstitial is requested instead, so a win
            // leads to one of the two and not both.
            if (rewardedOn && ads && ads->isRewardedInterstitialAdReady() && countdown) {
                panel->setActive(true);
                countdown->StartCountDown();
            } else {
                ShowAds(PlaceholderName::OnComplete);
            }
        }
    }
    Trov_SaveLoad::SaveProgress();
    Trov_AdsManager::HideBanner();
    co_await sc::WaitSeconds{kFreezeDelay};
    // This has to come last: waits in game seconds make no headway once the scale is 0.
    engine().time().setTimeScale(0);
}

void Trov_GameController::ShowAds(PlaceholderName id) {
    Trov_AdsManager::ShowInterstitial(id, "Game Play - Level : " + std::to_string(currentLevel));
}

void Trov_GameController::GameOverDueToWater() {
    // Silences the count-down at once, without waiting for OnLevelStatus to do it.
    setActiveIfPresent(SFX_Elements.CountDown, false);
    GameManager::Instance().GameLoose(0);
}

void Trov_GameController::PauseTime() {
    // GameTimer still gets called while this is set but returns before it touches LevelTime or the
    // text.
    TimerPaused = true;
}

void Trov_GameController::Resumetime() {
    // Enough after PauseTime, but not after an outcome: OnLevelStatus also cancels the repeating
    // call, so clearing the flag alone does not restart the clock.
    TimerPaused = false;
}

}  // namespace sitecrew
