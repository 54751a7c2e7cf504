// The gameplay scene's buttons: pause and resume, retry, next level, main menu, the end-of-game
// choices, timed panel closing, ads, grants and the excavator's re-enable.
#include <string>

#include "ads/analytics_reporter.h"
#include "ads/log_events.h"
#include "ads/trov_ads_manager.h"
#include "core/game_manager.h"
#include "core/helper.h"
#include "level/trov_game_controller.h"
#include "machines/excavator_controller.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/sound/sound_system.h"

namespace sitecrew {

namespace {

constexpr int kClosePanelSteps = 4;  // one real second each

void hideBothBanners() {
    Trov_AdsManager::HideAdaptiveBanner();
    Trov_AdsManager::HideBanner();
}

}  // namespace

void Trov_GameController::PauseGame() {
    ShowAds(SequenceID);
    Trov_AdsManager::HideBanner();
    Trov_AdsManager::ShowAdaptiveBanner();
    engine().time().setTimeScale(0);
    engine().module<sc::SoundSystem>().setPaused(true);
}

void Trov_GameController::ResumeGame() {
    Trov_AdsManager::ShowBanner();
    Trov_AdsManager::HideAdaptiveBanner();
    TimerPaused = false;
    engine().time().setTimeScale(1);
    engine().module<sc::SoundSystem>().setPaused(false);
}

void Trov_GameController::reloadScene() {
    hideBothBanners();
    setActiveIfPresent(Game_Elements.LoadingScreen, true);
    engine().scenes().reloadActiveScene();
}

void Trov_GameController::leaveTo(const std::string& scene) {
    hideBothBanners();
    setActiveIfPresent(Game_Elements.LoadingScreen, true);
    engine().scenes().loadScene(scene);
}

void Trov_GameController::RetryCallbyPauseMenu() {
    reloadScene();
}

void Trov_GameController::RetryLevel() {
    if (GameWin) {
        // A mode completion has moved GameManager on to the next mode's level 0: the retry
        // replays the level just won instead.
        GameManager& gm = GameManager::Instance();
        gm.SelectedMode = playedMode_;
        gm.ModeIndex = playedModeIndex_;
        gm.CurrentLevel = playedLevel_;
    }
    reloadScene();
}

void Trov_GameController::NextLevel() {
    GameManager& gm = GameManager::Instance();
    gm.ForkLevel = false;
    const int next = gm.CurrentLevel + 1;
    if (next > recordCount(gm.SelectedMode)) {
        // The last level of a mode outside the chain (Tunnel): nothing further to play there.
        engine().log().info("No level " + std::to_string(next) + " in mode " +
                            std::string(GameLevelData::levelModeName(gm.SelectedMode)) +
                            ": back to the level selection");
        leaveTo(std::string(sceneName(Scenes::LevelSelection)));
        return;
    }
    gm.CurrentLevel = next;
    // The Bridge and Snow completions leave ModeIndex on the mode just finished; the next level's
    // reports must name the mode it is played in.
    gm.ModeIndex = static_cast<int>(gm.SelectedMode);
    leaveTo(std::string(sceneName(NextScene)));
}

void Trov_GameController::MainMenu() {
    GameManager::Instance().ForkLevel = false;
    const std::string name(LogEvents::gameplay_to_main_menu);
    AnalyticsReporter::Event(name, name, std::to_string(currentLevel));
    leaveTo(std::string(sceneName(PreviousScene)));
}

void Trov_GameController::RestartGamebyGameComplete() {
    GameManager& gm = GameManager::Instance();
    gm.SelectedMode = LevelMode::SnowMode;
    gm.ModeIndex = static_cast<int>(LevelMode::SnowMode);
    gm.CurrentLevel = 13;
    reloadScene();
}

void Trov_GameController::NextLevelbyGameCmplete() {
    GameManager& gm = GameManager::Instance();
    gm.ForkLevel = false;
    gm.SelectedMode = LevelMode::RoadMode;
    gm.ModeIndex = static_cast<int>(LevelMode::RoadMode);
    gm.CurrentLevel = 1;
    reloadScene();
}

sc::Sequence Trov_GameController::closeAfter(sc::Handle<sc::SceneObject> panel) {
    for (int i = 0; i < kClosePanelSteps; ++i)
        co_await sc::WaitRealSeconds{1};
    setActiveIfPresent(panel, false);
}

void Trov_GameController::ClosePanel(sc::Handle<sc::SceneObject> panel) {
    startSequence(closeAfter(std::move(panel)));
}

void Trov_GameController::ShowAd() {
    ShowAds(PlaceholderName::OnComplete);
}

void Trov_GameController::ShowAdaptive() {
    Trov_AdsManager::HideBanner();
    Trov_AdsManager::ShowAdaptiveBanner();
}

void Trov_GameController::UnlockEverything() {
    Helper::UnlockEverything();
}

void Trov_GameController::UnlockLevels() {
    Helper::UnlockAllLevels();
}

void Trov_GameController::RemoveAds() {
    Helper::RemoveAds();
}

void Trov_GameController::EnableExcavatorControl() {
    const int index = GameManager::Instance().CurrentPlayer;
    sc::SceneObject* vehicle =
        validPlayer(index) ? Players[static_cast<std::size_t>(index)].PlayerObject.get() : nullptr;
    auto* excavator = vehicle ? vehicle->getComponent<Excavator_Controller>() : nullptr;
    if (!excavator) {
        engine().log().error("No Excavator_Controller on the vehicle at index " +
                             std::to_string(index));
        return;
    }
    excavator->setEnabled(true);
}

}  // namespace sitecrew
