/*
 * Turns a scene value into the name it is loaded by; the returned views point at string literals,
 * so they stay valid throughout.
 */
#include "core/scenes.h"

namespace sitecrew {

std::string_view sceneName(Scenes scene) {
    switch (scene) {
        case Scenes::SplashScreen:
            return "SplashScreen";
        case Scenes::MainMenu:
            return "MainMenu";
        case Scenes::LevelSelection:
            return "LevelSelection";
        case Scenes::PlayerSelection:
            return "PlayerSelection";
        case Scenes::GamePlay:
            return "GamePlay";
    }
    return {};
}

}  // namespace sitecrew
