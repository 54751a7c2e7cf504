#pragma once
// The authored gameplay scene for tests: its includes, prefabs, level files, sounds and physics
// materials read from the source tree's content folder into a test run.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/game_manager.h"
#include "game_test_run.h"
#include "platform/physics/physics_material.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_pointer.h"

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
    run.addFile("physics_materials.json", contentFile("physics_materials.json"));
    // The app reads the shared materials as it starts, before these files were added.
    (void)run.engine().module<sc::PhysicsMaterialLibrary>().load(run.content());
    for (const char* dir : {"scenes/GamePlay", "prefabs", "levels"})
        for (const auto& e : fs::recursive_directory_iterator(root / dir))
            if (e.path().extension() == ".json") {
                std::string rel = fs::relative(e.path(), root).generic_string();
                run.addFile(rel, contentFile(rel));
            }
}

// The gameplay scene with its content, loaded to start `level` of `mode`.
inline sc::Result<void> loadLevel(GameTestRun& run, LevelMode mode, int level) {
    addGamePlayContent(run);
    GameManager& g = GameManager::Instance();
    g.SelectedMode = mode;
    g.ModeIndex = static_cast<int>(mode);
    g.CurrentLevel = level;
    return run.loadScene(contentFile("scenes/GamePlay.json"), "GamePlay");
}

inline sc::Result<void> loadRoadLevel(GameTestRun& run, int level) {
    return loadLevel(run, LevelMode::RoadMode, level);
}

// Plays on until the level's first instruction panel shows (at most 3 s) and closes it with its
// OK button, as a player does before driving: the vehicle and machine controls are held off
// while the panel is open.
inline void closeFirstInstruction(GameTestRun& run) {
    const char* panel = "Canvas/Instruction Panel";
    for (int i = 0; i < 180; ++i) {
        if (sc::SceneObject* p = run.find(panel); p && p->activeInHierarchy()) break;
        run.frames(1);
    }
    sc::SceneObject* ok = run.find("Canvas/Instruction Panel/OK Button");
    if (!ok || !ok->activeInHierarchy()) return;
    (void)run.engine().module<sc::UiPointer>().clickObject(*ok);
    run.frames(1);
}

}  // namespace sitecrew::testing
