#pragma once
// What the showroom tests share: a game run whose save is loaded before the scene, so a test can
// set coins and unlocks first, and small look-ups.
#include <string>

#include "core/load_once.h"
#include "core/save_data.h"
#include "game_test_run.h"
#include "platform/scene/scene_object.h"

namespace sitecrew::testing {

// Loads the save (as the first menu would) and returns the record to arrange.
inline SaveData& loadedSave() {
    RunLoadOnce();
    return *SaveData::Instance;
}

inline bool shown(sc::testing::TestRun& run, const std::string& path) {
    sc::SceneObject* o = run.find(path);
    return o && o->activeInHierarchy();
}

}  // namespace sitecrew::testing
