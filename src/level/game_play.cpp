/*
 * Holds a class-wide handle that awake() sets, Instance() resolves and ResetClassState() clears,
 * and forwards two scene operations to a sound and to GameManager.
 */
#include "level/game_play.h"

#include "core/game_manager.h"
#include "platform/sound/audio_source.h"

namespace sitecrew {

GamePlay* GamePlay::Instance() {
    return instance_.get();
}

void GamePlay::ResetClassState() {
    instance_.reset();
}

void GamePlay::awake() {
    instance_ = handle<GamePlay>();
}

void GamePlay::PlayCheckpointSound() {
    if (sc::AudioSource* sound = checkPoint.get()) sound->play();
}

void GamePlay::DoTaskComplete() {
    GameManager::Instance().TaskComplete();
}

}  // namespace sitecrew
