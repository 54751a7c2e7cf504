/*
 * Passes each button call straight on to the shared GameManager; it keeps no state and checks no
 * index.
 */
#include "menus/trov_demo.h"

#include "core/game_manager.h"

namespace sitecrew {

void TrovDemo::TaskComplete() {
    GameManager::Instance().TaskComplete();
}

void TrovDemo::GameLoose(int index) {
    GameManager::Instance().GameLoose(index);
}

void TrovDemo::SwitchPlayer(int index) {
    GameManager::Instance().SwitchPlayer(index, true);
}

}  // namespace sitecrew
