#pragma once
// The records a level designer fills in on the gameplay scene's level controller: one record per
// level (its objects, spawn points, objectives, time and reward band), the scene's vehicles with
// their on-screen controls, its panels and its sounds. Plain serialisable records: the scene
// sets every value; the code only reads them. Members are registered by name in declaration
// order (level/level_flow_types.cpp).
#include <string>
#include <vector>

#include "core/reward_types.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace sc {
class CanvasGroup;
class Image;
class Text;
}  // namespace sc

namespace sitecrew {

// Where a level's vehicle starts.
struct PlayerSpawn {
    sc::Handle<sc::Transform> SpawnPoint;
};

// A loose item moved to its spawn point when the level starts.
struct ItemSpawner {
    sc::Handle<sc::SceneObject> Item;
    sc::Handle<sc::Transform> SpawnPoint;
};

// One objective: its marker or trigger zone (may be absent) and the text shown when it becomes
// the current one.
struct Objectives_Info {
    sc::Handle<sc::SceneObject> FinishPoint;
    std::string Instruction;
};

// Authored beside each reward band; nothing reads these.
struct Reward_Info {
    RewardTypes RewardType = RewardTypes::Coins;
    int RewardAmount = 0;
};

// A band of remaining-time percentages (both ends inclusive) that pays the level's reward.
struct Reward_Data {
    int MinTime = 0;
    int MaxTime = 0;
    std::vector<Reward_Info> RewardInfo;
};

// One level of a mode.
struct Level_Data {
    sc::Handle<sc::SceneObject> LevelObject;  // kept for the level played, destroyed otherwise
    PlayerSpawn PrimaryPlayer;
    std::vector<ItemSpawner> Items;
    std::vector<Objectives_Info> Objectives;  // in the order they must be done
    bool isTimeBased = false;
    int Minutes = 0;
    int Seconds = 0;  // level time = Minutes x 60 + Seconds
    bool GiveReward = false;
    std::vector<Reward_Data> RewardLevels;  // only the first band counts

    float totalSeconds() const { return static_cast<float>(Minutes * 60 + Seconds); }
};

// One controllable vehicle of the scene and its on-screen controls: a canvas group
// (isCanvasGroup, which wins when both are set) or a plain object (isGameObject).
struct Player_Attributes {
    sc::Handle<sc::SceneObject> PlayerObject;
    bool isCanvasGroup = false;
    sc::Handle<sc::CanvasGroup> _PlayerControlsGroup;
    bool isGameObject = false;
    sc::Handle<sc::SceneObject> _PlayerControlsObject;

    // Group: alpha 1, interactable, blocks the pointer; object: active. A missing group or
    // object is skipped.
    void showControls() const;
    // Group: alpha 0, not interactable, lets the pointer through; object: inactive.
    void hideControls() const;
};

// The gameplay scene's panels and texts.
struct Game_Dialogues {
    sc::Handle<sc::SceneObject> LevelComplete;
    sc::Handle<sc::SceneObject> FinalComplete;
    sc::Handle<sc::SceneObject> LevelFailed;
    sc::Handle<sc::SceneObject> ReasonObject;
    sc::Handle<sc::Image> GameOverLogo;
    sc::Handle<sc::Text> GameOverText;
    sc::Handle<sc::SceneObject> GameExit;
    sc::Handle<sc::SceneObject> PauseMenu;
    sc::Handle<sc::SceneObject> HelpScreen;
    sc::Handle<sc::SceneObject> LoadingScreen;
    sc::Handle<sc::SceneObject> Timer;
    sc::Handle<sc::Text> Timer_txt;
    sc::Handle<sc::Text> InstructionText;
    sc::Handle<sc::SceneObject> InstructionPanel;
};

// The gameplay scene's sounds. Clips are named as in the sound catalogue.
struct SFX_Objects {
    std::vector<sc::Handle<sc::SceneObject>> BGMusicLoops;  // each a playing music source
    std::string LevelCompleteSFX;                           // authored; not played
    std::string LevelFailedSFX;
    sc::Handle<sc::SceneObject> CountDown;  // the last-seconds warning sound
};

// One failure reason, by reason number.
struct GameOver {
    std::string Icon;  // sprite name
    std::string Reason;
};

// Shows or hides an object the handle still reaches; nothing when it is gone or empty.
void setActiveIfPresent(const sc::Handle<sc::SceneObject>& object, bool active);

}  // namespace sitecrew
