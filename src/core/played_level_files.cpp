/*
 * Makes scene loading skip the files of levels that are not being played. install() registers a
 * hook that runs when the app starts, and the hook hands LoadChoices a predicate. The predicate
 * parses each condition with parseCondition() and compares the result with the mode and level held
 * by GameManager.
 */
#include "core/played_level_files.h"

#include <charconv>
#include <string>

#include "core/game_manager.h"
#include "platform/app/app.h"
#include "platform/data/load_choices.h"
#include "platform/scene/engine.h"

namespace sitecrew::PlayedLevelFiles {

std::optional<Level> parseCondition(std::string_view when) {
    const std::size_t space = when.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view modeName = when.substr(0, space);
    const std::string_view number = when.substr(space + 1);
    // The member's name only: "3 1" would read as a mode number and hide a typing slip.
    std::optional<LevelMode> mode = GameLevelData::parseLevelMode(modeName);
    if (!mode || GameLevelData::levelModeName(*mode) != modeName) return std::nullopt;
    int level = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), level);
    // from_chars neither skips spaces nor demands the whole text, hence the end check: "RoadMode
    // 01" gives 1, while "RoadMode 1x" gives nullopt.
    if (ec != std::errc() || end != number.data() + number.size() || level < 1 || level > 99)
        return std::nullopt;
    return Level{*mode, level};
}

void install() {
    // The static initialiser runs once, so a repeated install() adds no second hook.
    static const bool installed = [] {
        sc::App::RunHooks hooks;
        hooks.started = [](sc::App& app) {
            sc::Engine& engine = app.engine();
            engine.module<sc::LoadChoices>().setIncludeCondition([&engine](std::string_view when) {
                std::optional<Level> named = parseCondition(when);
                if (!named) {
                    // Read it: a file left out by a slip would leave its level silently empty.
                    engine.log().warning("Level file condition '" + std::string(when) +
                                         "' is not \"<mode> <level>\": the file is read");
                    return true;
                }
                // Looked up at each call, not captured, so a later load follows the current
                // selection.
                const GameManager& game = GameManager::Instance();
                return named->mode == game.SelectedMode && named->number == game.CurrentLevel;
            });
        };
        sc::App::addRunHooks(std::move(hooks));
        return true;
    }();
    (void)installed;
}

}  // namespace sitecrew::PlayedLevelFiles
