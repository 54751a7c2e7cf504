/*
 * Steps a float of seconds down through a repeating call and rebuilds the shown text from it at
 * each step.
 */
#include "level/gameplay_manager.h"

#include <cstdlib>

#include "core/game_manager.h"
#include "platform/ui/text.h"

namespace sitecrew {

// The sign is added after padding, so it does not count as a digit: -5 gives "-05".
std::string TwoDigits(int value) {
    const std::string digits = std::to_string(std::abs(value));
    return (value < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

void GameplayManager::start() {
    GameManager& game = GameManager::Instance();
    if (IsDebug) {
        game.CurrentPlayer = CurrentPlayer;
        game.CurrentLevel = CurrentLevel;
    } else {
        CurrentPlayer = game.CurrentPlayer;
        CurrentLevel = game.CurrentLevel;
    }
    Tick();
    auto self = handle<GameplayManager>();
    // The callback holds a handle rather than this, so a call after the component is destroyed
    // does nothing.
    invokeRepeating(
        [self] {
            if (self) self->Tick();
        },
        1, 1);
}

void GameplayManager::Tick() {
    if (LevelTime >= 0) LevelTime -= 1;
    const int left = static_cast<int>(LevelTime);  // truncates toward zero
    seconds = left % 60;
    // There is no hour part: 3725 left gives 62 and 5, shown as "62:05".
    minutes = left / 60;
    time = TwoDigits(minutes) + ":" + TwoDigits(seconds);
    if (sc::Text* text = TimeTxt.get()) text->setText(time);
}

}  // namespace sitecrew
