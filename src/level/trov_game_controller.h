#pragma once
// The gameplay scene's level controller, on the object tagged "GameController". The scene holds
// every level of every mode; at start-up the controller keeps the chosen level's record and
// destroys the others, runs the mode's set-up for the level, hands control to the level's
// vehicle, places the items and shows the first objective. Tasks arrive through GameManager
// (OnLevelCheck); the controller advances the objectives, runs the count-down of timed levels and
// ends the level once: reward, stored progress or mode completion, save, panel, analytics event,
// an ad, and finally time scale 0 until a navigation handler loads a scene.
//
// Bad scene data (no record for the chosen mode and level, a vehicle slot outside Players) is
// logged as an error; a level without a record sends the player back to the level selection.
//
// Waits: the count-down, the instruction opening and the outcome delays run on game time; the
// mode-completion panel and ClosePanel on real time (they work while the scene is frozen).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ads/placeholder_name.h"
#include "core/game_level_data.h"
#include "core/level_controller.h"
#include "core/scenes.h"
#include "level/level_records.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/sequence.h"

namespace sc {
class FollowCamera;
class Text;
}  // namespace sc

namespace sitecrew {

class ArrowLookAt;

class Trov_GameController : public LevelController {
public:
    Trov_GameController();

    // --- designer-set -------------------------------------------------------------------------
    bool isDebug = false;  // plays `level` / `levelNumber` whatever the menus chose
    int levelNumber = 1;
    LevelMode level = LevelMode::RoadMode;
    sc::Handle<sc::Text> ModeDescTxt;
    sc::Handle<sc::Text> RewardTxt;
    sc::Handle<sc::Text> RewardGameCompleteTxt;
    bool autohidepopup = false;  // lets the auto-hiding instruction panels close themselves
    sc::Handle<sc::SceneObject> ModeComepltePanel;
    sc::Handle<sc::SceneObject> RewardPanel;  // carries the reward countdown component
    Scenes PreviousScene = Scenes::MainMenu;
    Scenes NextScene = Scenes::GamePlay;
    sc::Handle<ArrowLookAt> arrowIndicator;  // may be absent
    std::vector<Player_Attributes> Players;  // indexed by GameManager::CurrentPlayer
    Game_Dialogues Game_Elements;
    sc::Handle<sc::SceneObject> UnlockEverythingPanel;
    SFX_Objects SFX_Elements;
    std::vector<Level_Data> Levels;  // Road levels; replaced at start-up by the mode's list
    bool ReasonBased = false;
    std::vector<GameOver> States;  // failure reasons by reason number
    float GameWinDelay = 0;        // seconds of game time before the completion panel
    float GameLooseDelay = 0;      // seconds of game time before the failure panel
    sc::Handle<sc::FollowCamera> vehicleCamera;
    PlaceholderName SequenceID = PlaceholderName::OnPause;
    sc::Handle<sc::SceneObject> FX_AudioSource;  // its audio source plays LevelFailedSFX
    std::vector<Level_Data> TunnelLevelData;
    std::vector<Level_Data> HouseLevelData;
    std::vector<Level_Data> BridgeLevelData;
    std::vector<Level_Data> NewLevelData;  // the Railway-track levels
    std::vector<Level_Data> SnowMode;
    int StartLevel = 1;  // overwritten at start-up with the level played

    // --- run-time ---------------------------------------------------------------------------
    std::array<std::string, 5> ModeDescription;  // the mode-completion messages, in chain order
    sc::Handle<sc::SceneObject> PlayerMain;      // the vehicle object last activated
    int minutes = 0;
    int seconds = 0;
    std::string time;  // "mm:ss" as the timer shows it
    int currentLevel = 0;
    int currentPlayer = 0;
    int FinishCount = 0;  // objectives shown so far: the next one's index
    bool isTimerEnabled = false;
    int ObjectivesLeft = 0;
    float LevelTime = 0;  // seconds left
    bool GameWin = false;
    int reward = 0;  // coins paid for the level
    float TimePerct = 0;
    bool isReward = false;

    // --- start-up ---------------------------------------------------------------------------
    void InitializeGame();
    // Mode dispatch (Levels becomes the mode's list, the mode's set-up runs), then the hand-over
    // of control to the set-up's vehicle.
    void LevelSpawner(int Level);
    void InitializeLevel();
    void SpawnPlayers();
    // Activates the played level's object; destroys every other record's object and spawn
    // point, except one the played level shares (kept, with a warning).
    void ActivateLevel();
    // Hides the finished objective's marker and shows the next one with its instruction.
    void ActivateFinishPoint();
    void ShowInstruction();
    void ActiveIns();
    void SetPlayerPosition(sc::SceneObject& Player, const sc::Transform& Position);

    // --- vehicles ---------------------------------------------------------------------------
    void SwitchPlayer(int PlayerIndex, bool isActive) override;
    void SwitchControls();
    void ActivatePlayer(int PlayerIndex);

    // --- the mode set-ups (level/trov_game_controller_setups.cpp) ---------------------------
    void RoadLevelSpawner(int Level);
    void TunnelLevelSpawner(int Level);
    void HouseLevelSpawner(int Level);
    void BridgeLevelSpawner(int Level);
    void RailwayTrackLevelSpawner(int Level);
    void SnowModeLevelSpawner(int Level);

    // --- objectives, count-down, outcome ----------------------------------------------------
    void GameTimer();
    void OnLevelCheck(int reasonIndex) override;
    bool levelEnded() const override { return outcomeStarted_; }
    void GiveRewards();
    void CalculateRewardAmount(int index);
    void DoubleReward();
    void UpdateLevel();
    void SetGameOverReason(int reasonIndex);
    void DisableAudio();
    sc::Sequence OnLevelStatus();
    sc::Sequence ShowModeUnlock();
    void ShowAds(PlaceholderName id);
    void GameOverDueToWater();
    void PauseTime();
    void Resumetime();

    // --- navigation and grants (bound to the scene's buttons) -------------------------------
    void PauseGame();
    void ResumeGame();
    void RetryCallbyPauseMenu();
    // After a win, replays the level just won in its own mode (also after a mode completion).
    void RetryLevel();
    // The next level of the selected mode (ModeIndex set to match it); past the mode's last
    // record (Tunnel 11), the level selection instead.
    void NextLevel();
    void MainMenu();
    void RestartGamebyGameComplete();
    void NextLevelbyGameCmplete();
    // Deactivates `panel` 4 s of real time later.
    void ClosePanel(sc::Handle<sc::SceneObject> panel);
    void ShowAd();
    void ShowAdaptive();
    void UnlockEverything();
    void UnlockLevels();
    void RemoveAds();
    void EnableExcavatorControl();

    // --- for tests and the dump -------------------------------------------------------------
    // The record being played; null when the mode has no record for the level.
    const Level_Data* currentRecord() const;
    // True once the end of the level has begun; later task or failure reports change nothing.
    bool outcomeStarted() const { return outcomeStarted_; }
    // The mode and level the analytics events and a retry after a win refer to (as they were
    // when the level started).
    int playedModeIndex() const { return playedModeIndex_; }
    LevelMode playedMode() const { return playedMode_; }
    int playedLevel() const { return playedLevel_; }

protected:
    void awake() override;
    void start() override;

private:
    // The level list of a mode in this scene; null for a value that is no mode. Road's is
    // Levels, which start-up replaces for the other modes: count Road's records with
    // recordCount.
    const std::vector<Level_Data>* levelsOf(LevelMode mode) const;
    // The number of level records this scene holds for a mode (Road's as authored).
    int recordCount(LevelMode mode) const;
    // Hand-over of control to the vehicle in `index`, the follow camera's target set first.
    void handOverTo(int index);
    bool validPlayer(int index) const;
    // Sends prefix + level + suffix for the mode; nothing for a mode without a prefix.
    static void sendGameplayEvent(int modeIndex, int level, std::string_view suffix);
    // Shows the loading screen and loads `scene` (with both banners hidden).
    void leaveTo(const std::string& scene);
    void reloadScene();
    sc::Sequence closeAfter(sc::Handle<sc::SceneObject> panel);

    bool started_ = false;         // start-up ran with a record to play
    bool outcomeStarted_ = false;  // OnLevelStatus has begun
    int playedModeIndex_ = 1;
    LevelMode playedMode_ = LevelMode::RoadMode;
    int playedLevel_ = 1;
    int roadRecords_ = -1;  // Road's record count before start-up replaced Levels; -1: not yet
};

}  // namespace sitecrew
