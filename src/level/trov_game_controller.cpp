// Level start: the chosen level's record, the mode's set-up, the vehicle hand-over, the level
// objects, the first objective and the count-down; vehicle switching.
#include "level/trov_game_controller.h"

#include <string>

#include "ads/log_events.h"
#include "ads/trov_ads_manager.h"
#include "core/game_manager.h"
#include "core/load_once.h"
#include "platform/scene/engine.h"
#include "platform/services/log.h"
#include "platform/sound/sound_system.h"
#include "platform/ui/text.h"
#include "platform/vehicle/follow_camera.h"
#include "tasks/arrow_look_at.h"
#include "tasks/vehicle_hand_over.h"

namespace sitecrew {

// The texts stand in the order road, railway, house, bridge, snow, with no entry for the tunnel
// mode; code that indexes the list depends on this order. Colour tags and line breaks are part of
// the strings.
Trov_GameController::Trov_GameController()
    : ModeDescription{
          "MODE <color=red>ROAD CONSTRUCTION</color> IS COMPLETED!\nYOU CAN NOW PLAY "
          "\n<color=yellow>RAILWAY TRACK CONSTRUCTION MODE.</color>",
          "MODE <color=red>RAILWAY TRACK CONSTRUCTION</color> IS COMPLETED!\nYOU CAN NOW PLAY "
          "\n<color=yellow>HOUSE CONSTRUCTION MODE.</color>",
          "MODE <color=red>HOUSE CONSTRUCTION</color> IS COMPLETED!\nYOU CAN NOW PLAY "
          "\n<color=yellow>BRIDGE CONSTRUCTION MODE.</color>",
          "YOU HAVE COMPLETED <color=red>BRIDGE CONSTRUCTION</color> MODE",
          "YOU HAVE COMPLETED <color=red>SNOW MODE</color> MODE",
      } {}

// Reports the mode and level as GameManager holds them at this point, before start() can replace
// them with the debug choice.
void Trov_GameController::awake() {
    const GameManager& gm = GameManager::Instance();
    sendGameplayEvent(gm.ModeIndex, gm.CurrentLevel, LogEvents::StartedSuffix);
}

// The order matters throughout: the set-up fills Levels and picks the vehicle, the record is read
// from Levels, everything is hidden, then the vehicle, the level and the first objective are
// switched on, and the count-down comes last.
void Trov_GameController::start() {
    GameManager& gm = GameManager::Instance();
    // Debug play replaces the mode and level chosen in the menus, but leaves ModeIndex as it was.
    if (isDebug) {
        gm.SelectedMode = level;
        gm.CurrentLevel = levelNumber;
    }
    // Copied after the debug override, so these hold the mode and level this run really starts
    // with.
    playedModeIndex_ = gm.ModeIndex;
    playedMode_ = gm.SelectedMode;
    playedLevel_ = gm.CurrentLevel;
    // Must be counted before LevelSpawner, which overwrites Levels in the other modes. With 10
    // road and 6 house records, a house level leaves 6 in Levels while recordCount(RoadMode) still
    // answers 10.
    roadRecords_ = static_cast<int>(Levels.size());

    Trov_AdsManager::ShowBanner();
    gm.GameStatus.reset();
    // Left set when the last level's final objective came from an "ArrowPoint" volume (no next
    // instruction cleared it): it would keep this level's first instruction closed and, with it,
    // the count-down paused.
    gm.ArrowPoint = false;
    engine().time().setTimeScale(1);
    engine().module<sc::SoundSystem>().setPaused(false);

    engine().log().info(std::to_string(gm.CurrentLevel) + "   000000");
    currentLevel = gm.CurrentLevel;

    // Checked before the set-up runs: a set-up for a level this scene cannot play would switch
    // vehicles for nothing.
    const int records = recordCount(gm.SelectedMode);
    // Levels count from 1: with 10 records, 1 to 10 are playable, while 0 and 11 go back to the
    // selection. The return is needed as well, because the code below indexes Levels without
    // another check.
    if (currentLevel < 1 || currentLevel > records) {
        const std::string_view mode = GameLevelData::levelModeName(gm.SelectedMode);
        engine().log().error(
            "No level record for mode " +
            (mode.empty() ? std::to_string(static_cast<int>(gm.SelectedMode)) : std::string(mode)) +
            " level " + std::to_string(currentLevel) + " (" + std::to_string(records) +
            " records): back to the level selection");
        leaveTo(std::string(sceneName(Scenes::LevelSelection)));
        return;
    }

    LevelSpawner(gm.CurrentLevel);
    // Read after LevelSpawner, because the set-up row is what writes CurrentPlayer.
    currentPlayer = gm.CurrentPlayer;
    StartLevel = gm.CurrentLevel;

    // Bound only now: LevelSpawner may assign Levels, which would leave an earlier reference
    // dangling.
    const Level_Data& L = Levels[static_cast<std::size_t>(currentLevel - 1)];
    isTimerEnabled = L.isTimeBased;
    setActiveIfPresent(Game_Elements.Timer, isTimerEnabled);

    if (!gm.Initialized) InitializeGame();
    // currentRecord() returns null until this is set, and the calls below would then skip the
    // level's items, spawn point and objects.
    started_ = true;
    InitializeLevel();
    SpawnPlayers();
    ActivateLevel();
    if (!L.Objectives.empty()) ActivateFinishPoint();
    if (isTimerEnabled) {
        // Runs once straight away and then every second. The captured handle is tested on each
        // call, so a controller that is gone is not called.
        GameTimer();
        auto self = handle<Trov_GameController>();
        invokeRepeating(
            [self] {
                if (self) self->GameTimer();
            },
            1, 1);
    }
}

void Trov_GameController::InitializeGame() {
    RunLoadOnce();
}

// RoadMode has no list of its own: Levels holds its records only until LevelSpawner copies another
// mode over them. An unknown mode gives null.
const std::vector<Level_Data>* Trov_GameController::levelsOf(LevelMode mode) const {
    switch (mode) {
        case LevelMode::RoadMode:
            return &Levels;
        case LevelMode::TunnelMode:
            return &TunnelLevelData;
        case LevelMode::HouseMode:
            return &HouseLevelData;
        case LevelMode::BridgeMode:
            return &BridgeLevelData;
        case LevelMode::RailwayTrack:
            return &NewLevelData;
        case LevelMode::SnowMode:
            return &SnowMode;
    }
    return nullptr;
}

int Trov_GameController::recordCount(LevelMode mode) const {
    // A negative roadRecords_ means start() has not counted yet, when Levels still holds the road
    // records.
    if (mode == LevelMode::RoadMode)
        return roadRecords_ >= 0 ? roadRecords_ : static_cast<int>(Levels.size());
    const std::vector<Level_Data>* list = levelsOf(mode);
    return list ? static_cast<int>(list->size()) : 0;
}

// Null before start() has got through its checks or when currentLevel is out of range, so callers
// must test the result. Level 1 is element 0.
const Level_Data* Trov_GameController::currentRecord() const {
    if (!started_ || currentLevel < 1 || currentLevel > static_cast<int>(Levels.size()))
        return nullptr;
    return &Levels[static_cast<std::size_t>(currentLevel - 1)];
}

// Copies the mode's records into Levels so that the rest of the class reads one list whatever the
// mode. The copied handles still refer to the same scene objects.
void Trov_GameController::LevelSpawner(int Level) {
    const LevelMode mode = GameManager::Instance().SelectedMode;
    switch (mode) {
        case LevelMode::RoadMode:
            RoadLevelSpawner(Level);
            break;
        case LevelMode::TunnelMode:
            Levels = TunnelLevelData;
            TunnelLevelSpawner(Level);
            break;
        case LevelMode::HouseMode:
            Levels = HouseLevelData;
            HouseLevelSpawner(Level);
            break;
        case LevelMode::BridgeMode:
            Levels = BridgeLevelData;
            BridgeLevelSpawner(Level);
            break;
        case LevelMode::RailwayTrack:
            Levels = NewLevelData;
            RailwayTrackLevelSpawner(Level);
            break;
        case LevelMode::SnowMode:
            Levels = SnowMode;
            SnowModeLevelSpawner(Level);
            break;
        default:
            engine().log().error("No level set-up for mode " +
                                 std::to_string(static_cast<int>(mode)));
            // Leaves without a hand-over, because no set-up has chosen a vehicle.
            return;
    }
    // Has to follow the set-up, which chooses CurrentPlayer. A level without a set-up row hands
    // over to whatever index was there before.
    handOverTo(GameManager::Instance().CurrentPlayer);
}

bool Trov_GameController::validPlayer(int index) const {
    return index >= 0 && index < static_cast<int>(Players.size());
}

// An index out of range and a slot with no object both end up as null and share one error.
void Trov_GameController::handOverTo(int index) {
    sc::SceneObject* vehicle =
        validPlayer(index) ? Players[static_cast<std::size_t>(index)].PlayerObject.get() : nullptr;
    if (!vehicle) {
        engine().log().error("No vehicle at index " + std::to_string(index) +
                             " to hand control to !");
        return;
    }
    handOverVehicle(*vehicle, vehicleCamera.get(), HandOverOrder::CameraTargetFirst);
}

// Puts the scene into a neutral state with panels, controls and objective markers off, so it must
// run before SpawnPlayers and ActivateFinishPoint switch the needed ones on. Gaps in the authored
// data are logged and do not stop the level.
void Trov_GameController::InitializeLevel() {
    engine().time().setTimeScale(1);
    for (const auto* panel :
         {&Game_Elements.LevelComplete, &Game_Elements.FinalComplete, &Game_Elements.LevelFailed,
          &Game_Elements.GameExit, &Game_Elements.LoadingScreen, &Game_Elements.PauseMenu,
          &Game_Elements.HelpScreen})
        setActiveIfPresent(*panel, false);

    if (Players.empty()) {
        engine().log().error("No Players have been assigned in the inspector !");
    } else {
        // All controls go off here; SwitchControls later brings back those of the current vehicle.
        for (const Player_Attributes& p : Players)
            p.hideControls();
    }

    const Level_Data* L = currentRecord();
    if (!L) return;
    if (L->Objectives.empty()) {
        engine().log().error("No Objectives have been defined in the inspector !");
    } else {
        const int level = GameManager::Instance().CurrentLevel;
        int k = 0;
        for (const Objectives_Info& o : L->Objectives) {
            ++k;
            // Markers start hidden because ActivateFinishPoint shows them one at a time.
            setActiveIfPresent(o.FinishPoint, false);
            if (o.Instruction.empty())
                engine().log().warning("Please write insctruction for Level->" +
                                       std::to_string(level) + " Objective->" + std::to_string(k) +
                                       " in the inspector !");
        }
    }
    for (const ItemSpawner& item : L->Items) {
        sc::SceneObject* object = item.Item.get();
        const sc::Transform* point = item.SpawnPoint.get();
        // An item lacking either its object or its spawn point is left where it is.
        if (object && point) SetPlayerPosition(*object, *point);
    }
    if (L->GiveReward && L->RewardLevels.empty())
        engine().log().error("No Rewards have been defined in the inspector !");
}

// A bad index is logged and leaves all vehicles as they are. A missing spawn point is no error:
// the vehicle is still switched on, at the place it has in the scene.
void Trov_GameController::SpawnPlayers() {
    if (Players.empty()) return;
    if (currentPlayer < 0) {
        engine().log().error(std::to_string(currentPlayer) + " Index not found");
        return;
    }
    if (currentPlayer >= static_cast<int>(Players.size())) {
        engine().log().error("Player->" + std::to_string(currentPlayer) +
                             " has not been assigned in the inspector !");
        return;
    }
    const Level_Data* L = currentRecord();
    sc::SceneObject* vehicle = Players[static_cast<std::size_t>(currentPlayer)].PlayerObject.get();
    const sc::Transform* spawn = L ? L->PrimaryPlayer.SpawnPoint.get() : nullptr;
    // Moved before SwitchPlayer activates it, so the vehicle does not appear at its old place
    // first.
    if (vehicle && spawn) SetPlayerPosition(*vehicle, *spawn);
    SwitchPlayer(currentPlayer, true);
}

// Shows the played level, destroys the objects of the other records in Levels and sets the
// objective count and level time that play starts from.
void Trov_GameController::ActivateLevel() {
    const Level_Data* L = currentRecord();
    if (!L) return;
    // An object another record shares with the level played (or holds it) is kept: destroying
    // it would take the played level's geometry or spawn point with it.
    const sc::SceneObject* keptLevel = L->LevelObject.get();
    const sc::Transform* keptSpawn = L->PrimaryPlayer.SpawnPoint.get();
    // Asks whether the played level or its spawn point sits under the candidate, because
    // destroying a parent takes its children with it.
    auto usedByPlayed = [&](sc::SceneObject& o) {
        return (keptLevel && keptLevel->transform().isChildOf(o.transform())) ||
               (keptSpawn && keptSpawn->isChildOf(o.transform()));
    };
    auto discard = [&](sc::SceneObject& o, std::size_t record) {
        if (usedByPlayed(o)) {
            engine().log().warning("Level " + std::to_string(record + 1) + " shares '" + o.path() +
                                   "' with the level played: kept");
            return;
        }
        engine().destroy(o);
    };
    for (std::size_t i = 0; i < Levels.size(); ++i) {
        const Level_Data& record = Levels[i];
        // The index counts from 0 and currentLevel from 1: playing level 3 keeps element 2.
        if (static_cast<int>(i) == currentLevel - 1) {
            setActiveIfPresent(record.LevelObject, true);
            continue;
        }
        // Spawn point and level object are discarded separately, since either may be empty or lie
        // outside the other.
        if (sc::Transform* spawn = record.PrimaryPlayer.SpawnPoint.get())
            discard(spawn->object(), i);
        if (sc::SceneObject* object = record.LevelObject.get()) discard(*object, i);
    }
    // GameManager and the controller each get their own copy of the starting count.
    GameManager::Instance().Objectives = static_cast<int>(L->Objectives.size());
    ObjectivesLeft = GameManager::Instance().Objectives;
    // For example, 2 minutes and 30 seconds give 150.
    LevelTime = L->totalSeconds();
}

// FinishCount is the number of objectives already announced, so it is also the index of the next
// one. With 3 objectives, the calls find 0, 1, 2 and 3: the first shows marker 0, the next two
// hide the previous marker and show their own, and the fourth only clears the last.
void Trov_GameController::ActivateFinishPoint() {
    const Level_Data* L = currentRecord();
    if (!L || L->Objectives.empty()) return;
    const auto& O = L->Objectives;
    const int count = static_cast<int>(O.size());
    const int f = FinishCount;
    if (f > 0) {
        // The objective just done: its marker goes.
        const Objectives_Info& done = O[static_cast<std::size_t>(std::min(f, count) - 1)];
        // All objectives are done. The index used for the last one is capped at count - 1, so a
        // further call stays inside the list.
        if (f >= count) {
            // The arrow is hidden only when the last objective has a marker.
            if (done.FinishPoint) {
                setActiveIfPresent(done.FinishPoint, false);
                if (ArrowLookAt* arrow = arrowIndicator.get()) arrow->object().setActive(false);
            }
            return;
        }
        setActiveIfPresent(done.FinishPoint, false);
    }
    const Objectives_Info& next = O[static_cast<std::size_t>(f)];
    // An objective without a marker leaves the arrow's target unchanged.
    if (sc::SceneObject* point = next.FinishPoint.get()) {
        point->setActive(true);
        if (ArrowLookAt* arrow = arrowIndicator.get())
            arrow->SetTarget(point->transform().handle());
    }
    // Comes last because it raises FinishCount, which the code above used to pick the objective.
    ShowInstruction();
}

void Trov_GameController::ShowInstruction() {
    const Level_Data* L = currentRecord();
    // Without an objective at FinishCount, nothing is changed, not even the counter.
    if (!L || FinishCount < 0 || FinishCount >= static_cast<int>(L->Objectives.size())) return;
    GameManager& gm = GameManager::Instance();
    // The count-down waits while the player reads the panel; closing it resumes the count-down.
    // After an "ArrowPoint" zone no panel opens, so nothing would ever resume it: it keeps running.
    if (!gm.ArrowPoint) {
        // The panel opens a second later; the handle lets that delayed call do nothing if the
        // controller has gone by then.
        auto self = handle<Trov_GameController>();
        invoke(
            [self] {
                if (self) self->ActiveIns();
            },
            1);
        // Paused at once, so the second before the panel opens costs the player no time.
        TimerPaused = true;
    }
    // The text is set now in both cases, so it is already in place when the delayed panel appears.
    if (sc::Text* text = Game_Elements.InstructionText.get())
        text->setText(L->Objectives[static_cast<std::size_t>(FinishCount)].Instruction);
    // The flag counts for one instruction only; the next one opens its panel again.
    gm.ArrowPoint = false;
    // Advances even if the scene has no text element, so progress does not depend on the HUD.
    ++FinishCount;
}

void Trov_GameController::ActiveIns() {
    setActiveIfPresent(Game_Elements.InstructionPanel, true);
}

void Trov_GameController::SetPlayerPosition(sc::SceneObject& Player,
                                            const sc::Transform& Position) {
    Player.transform().setPositionAndRotation(Position.position(), Position.rotation());
}

// With isActive true the previous vehicle disappears; with false it stays in the scene and only
// loses its controls. Switching to the same vehicle works too, as it is activated again below.
void Trov_GameController::SwitchPlayer(int PlayerIndex, bool isActive) {
    if (!validPlayer(PlayerIndex)) {
        engine().log().error("Player at index-> " + std::to_string(PlayerIndex) +
                             " does not exist !");
        return;
    }
    // Must come before ActivatePlayer, which overwrites PlayerMain with the new vehicle.
    if (isActive) setActiveIfPresent(PlayerMain, false);
    currentPlayer = PlayerIndex;
    SwitchControls();
    ActivatePlayer(currentPlayer);
}

// Only the controls are exclusive: the other vehicles' objects are left as they are, so parked
// machines stay visible.
void Trov_GameController::SwitchControls() {
    for (std::size_t i = 0; i < Players.size(); ++i) {
        const Player_Attributes& p = Players[i];
        if (static_cast<int>(i) == currentPlayer) {
            setActiveIfPresent(p.PlayerObject, true);
            p.showControls();
        } else {
            p.hideControls();
        }
    }
}

void Trov_GameController::ActivatePlayer(int PlayerIndex) {
    if (!validPlayer(PlayerIndex)) return;
    // Remembered so that the next SwitchPlayer knows which vehicle to hide.
    PlayerMain = Players[static_cast<std::size_t>(PlayerIndex)].PlayerObject;
    setActiveIfPresent(PlayerMain, true);
}

}  // namespace sitecrew
