/*
 * Puts a default record in place before LoadProgress runs, then sets Initialized so that later
 * calls in the run return at once.
 */
#include "core/load_once.h"

#include <memory>

#include "core/game_manager.h"
#include "core/save_data.h"
#include "core/trov_save_load.h"

namespace sitecrew {

bool RunLoadOnce() {
    GameManager& game = GameManager::Instance();
    if (game.Initialized) return false;
    SaveData::Instance = std::make_shared<SaveData>();
    Trov_SaveLoad::LoadProgress();
    game.Initialized = true;
    return true;
}

}  // namespace sitecrew
