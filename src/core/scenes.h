#pragma once
// The game's scenes, by the names they are loaded with ("SplashScreen", "MainMenu", ...).
// Scene controllers hold their previous and next scene as Scenes values.
#include <string_view>

namespace sitecrew {

enum class Scenes : int {
    SplashScreen = 0,
    MainMenu = 1,
    LevelSelection = 2,
    PlayerSelection = 3,
    GamePlay = 4,
};

// The scene name a member loads ("GamePlay" for Scenes::GamePlay); empty for a number no member
// has.
std::string_view sceneName(Scenes scene);

}  // namespace sitecrew
