#pragma once
// The authored gameplay scene for tests: its includes, prefabs, level files and sounds read from
// the source tree's content folder into a test run.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/game_manager.h"
#include "game_test_run.h"

namespace sitecrew::testing {

inline std::string contentFile(const std::string& path) {
    std::ifstream in(std::string(SITECREW_SOURCE_DIR) + "/content/" + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void addGamePlayContent(GameTestRun& run) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(SITECREW_SOURCE_DIR) / "content";
    run.addFile("sounds.json", contentFile("sounds.json"));
    for (const char* dir : {"scenes/GamePlay", "prefabs", "levels"})
        for (const auto& e : fs::recursive_directory_iterator(root / dir))
            if (e.path().extension() == ".json") {
                std::string rel = fs::relative(e.path(), root).generic_string();
                run.addFile(rel, contentFile(rel));
            }
}

// The gameplay scene with its content, loaded to start level `level` of `mode`.
inline sc::Result<void> loadLevel(GameTestRun& run, LevelMode mode, int level) {
    addGamePlayContent(run);
    GameManager& g = GameManager::Instance();
    g.SelectedMode = mode;
    g.ModeIndex = static_cast<int>(mode);
    g.CurrentLevel = level;
    return run.loadScene(contentFile("scenes/GamePlay.json"), "GamePlay");
}

// The gameplay scene with its content, loaded to start Road level `level`.
inline sc::Result<void> loadRoadLevel(GameTestRun& run, int level) {
    return loadLevel(run, LevelMode::RoadMode, level);
}

}  // namespace sitecrew::testing
