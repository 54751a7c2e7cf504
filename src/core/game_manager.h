#pragma once
// The game state that lives across scene loads: the chosen mode and level, the vehicle in
// control, the open objectives and work counters of the current level, and whether it is lost.
// A plain object, not a component: one instance per run of the app, made on first use. Nothing
// of it is saved (the persistent progress is SaveData). Main thread only.
//
// Do not keep the reference Instance() returns beyond the current call: each new run of the app
// (a new sc::App) starts a fresh GameManager.
#include <optional>
#include <string>

#include "core/game_level_data.h"
#include "core/reward_types.h"
#include "core/scenes.h"

namespace sitecrew {

class GameManager {
public:
    static GameManager& Instance();

    // True once the save file was loaded in this run (the load-once step, core/load_once.h).
    bool Initialized = false;
    int CurrentLevel = 1;   // 1-based level within the selected mode; 0 after a mode completion
    int CurrentPlayer = 0;  // slot of the vehicle in control, in the level controller's Players
    int RocksNeedToClear = 0;
    float NoOfSandPatches = 0;
    float NoOfRoadPatches = 0;
    float dividerBar = 0;  // the level's total work count (progress bar = 1 - left / dividerBar)
    // Empty (null) while the level runs; "Loose" once it is lost. No other value is stored.
    std::optional<std::string> GameStatus;
    int Objectives = 0;  // objectives of the current level still open, never below 0
    bool SessionAd = false;
    bool ForkLevel = false;
    bool ArrowPoint = false;
    int ModeIndex = 1;  // the selected mode's number (same numbering as LevelMode)
    LevelMode SelectedMode = LevelMode::RoadMode;

    // One objective done: Objectives drops by one (not below 0), then the level controller's
    // OnLevelCheck(0).
    void TaskComplete();
    // Loses the level once: GameStatus becomes "Loose" and the controller hears
    // OnLevelCheck(reasonIndex); later calls do nothing.
    void GameLoose(int reasonIndex);
    void SwitchPlayer(int index, bool active);
    void PauseTimer();
    void ResumeTimer();

    // True when GameStatus holds "Loose".
    bool isLost() const { return GameStatus && *GameStatus == "Loose"; }
};

}  // namespace sitecrew
