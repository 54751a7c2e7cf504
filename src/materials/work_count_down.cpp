/*
 * Lowers a GameManager counter by one and then shows the new value on the bar.
 */
#include "materials/work_count_down.h"

#include "core/game_manager.h"
#include "level/progress_bar.h"

namespace sitecrew {

// The reference changes the caller's own counter: from 1 it drops to 0, which completes the task.
void CountDownPatch(float& counter) {
    counter -= 1;
    TweenProgressBar(counter);
    if (counter <= 0) GameManager::Instance().TaskComplete();
}

void RockProgressStep() {
    GameManager& game = GameManager::Instance();
    game.RocksNeedToClear -= 1;
    TweenProgressBar(static_cast<float>(game.RocksNeedToClear));
}

}  // namespace sitecrew
