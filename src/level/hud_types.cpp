/*
 * Describes two scene components to the type registry, pairing quoted names with member pointers,
 * and adds GamePlay's class-wide handle to the state that is reset between runs. The registry
 * calls repeat with each call of the function, while the reset is guarded by a static.
 */
#include "level/hud_types.h"

#include <nlohmann/json.hpp>
#include "level/game_play.h"
#include "level/gameplay_manager.h"
#include "level/trov_game_controller.h"

#include "platform/data/type_registry.h"
#include "platform/services/class_state.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/follow_camera.h"

namespace sitecrew {

void registerHudTypes() {
    // Registrations run at every App's creation; the reset is added once.
    static const bool stateAdded = [] {
        sc::classState::add("GamePlay.Instance", &GamePlay::ResetClassState);
        return true;
    }();
    (void)stateAdded;

    auto& r = sc::TypeRegistry::instance();
    r.component<GamePlay>()
        .field("vehicleCamera", &GamePlay::vehicleCamera)
        .field("trov_GameController", &GamePlay::trov_GameController)
        .field("fader", &GamePlay::fader)
        .field("Progress", &GamePlay::Progress)
        .field("progressBar", &GamePlay::progressBar)
        .field("fallingCement", &GamePlay::fallingCement)
        .field("checkPoint", &GamePlay::checkPoint)
        .field("screenFade", &GamePlay::screenFade)
        .op("PlayCheckpointSound", &GamePlay::PlayCheckpointSound)
        .op("DoTaskComplete", &GamePlay::DoTaskComplete)
        .state([](const GamePlay& g) {
            // True for at most one GamePlay: a registry replaced by a later one reports false, and
            // after ResetClassState() they all do until another awakes.
            return nlohmann::json{{"isInstance", GamePlay::Instance() == &g}};
        });

    using M = GameplayManager;
    // minutes, seconds and time are registered like the settings, but Tick() overwrites them, so
    // values loaded for them last only until start() makes its first tick.
    r.component<GameplayManager>()
        .field("IsDebug", &M::IsDebug)
        .field("CurrentPlayer", &M::CurrentPlayer)
        .field("CurrentLevel", &M::CurrentLevel)
        .field("LevelTime", &M::LevelTime)
        .field("TimeTxt", &M::TimeTxt)
        .field("minutes", &M::minutes)
        .field("seconds", &M::seconds)
        .field("time", &M::time);
}

}  // namespace sitecrew
