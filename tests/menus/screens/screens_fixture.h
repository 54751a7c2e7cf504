#pragma once
// Small helpers for the screen tests: stand-in scenes to load into, and the saved record read
// back from the data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/save_data.h"
#include "core/trov_save_load.h"
#include "game_test_run.h"
#include "platform/scene/scene.h"

namespace sitecrew::testing {

// An empty scene under `name`, so loads of it succeed.
inline void addStubScene(GameTestRun& run, const std::string& name) {
    run.addFile("scenes/" + name + ".json", R"({"objects": [{"name": "Stub )" + name + R"("}]})");
}

inline std::string activeSceneName(GameTestRun& run) {
    sc::Scene* s = run.engine().scenes().activeScene();
    return s ? s->name() : std::string();
}

// The record in the data folder's save file, if it holds.
inline std::optional<SaveData> savedRecord(GameTestRun& run) {
    std::ifstream in(Trov_SaveLoad::savePathIn(run.dataDir()));
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    Trov_SaveLoad::Verdict v = Trov_SaveLoad::judge(text.str());
    if (!v.digestHolds) return std::nullopt;
    return v.record;
}

}  // namespace sitecrew::testing
