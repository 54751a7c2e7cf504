#pragma once
// The lint's checks of the gameplay scene, built with every level in it: what the game would log
// as an authoring fault once a level starts or its work is done. Each check writes its problems
// to the report, placed at the authored value (the controller's record, the level's object).
// One check per file: lint_level_records.cpp, lint_level_lists.cpp, lint_set_up_needs.cpp,
// lint_patch_looks.cpp, lint_work_counters.cpp, lint_named_objects.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "core/game_level_data.h"
#include "level/level_records.h"
#include "tools/lint_report.h"
#include "tools/lint_sources.h"

namespace sitecrew {
class Trov_GameController;
}

namespace sc {

class Scene;

// A mode's level list on the controller: the mode, the list's field name in the scene file,
// and the records.
struct LintLevelList {
    sitecrew::LevelMode mode;
    std::string_view field;
    const std::vector<sitecrew::Level_Data>* records;
};

// The six modes' lists of a controller, in mode order.
std::vector<LintLevelList> levelListsOf(const sitecrew::Trov_GameController& controller);
// The scene's level controller, on the object tagged "GameController"; null when none.
const sitecrew::Trov_GameController* findLevelController(const Scene& scene);

struct LintGamePlay {
    const Scene& scene;
    const sitecrew::Trov_GameController& controller;
    SourcePlace controllerPlace;  // the controller component's entry
    const LintSources& sources;
    LintReport& report;

    std::vector<LintLevelList> levelLists() const { return levelListsOf(controller); }
    // Where record `index` of a list was authored.
    SourcePlace recordPlace(const LintLevelList& list, std::size_t index) const;
    // Where an object was authored (messages name its path too: inside a prefab instance
    // this is the instance's entry).
    SourcePlace objectPlace(const SceneObject& object) const { return sources.place(object); }
};

// Runs every check below; a scene without a level controller is itself a problem, reported
// at `sceneFile`.
void lintGamePlay(const Scene& scene, const std::string& sceneFile, const LintSources& sources,
                  LintReport& report);

// Records: players, objectives, instructions, reward bands, spawn points, finish point tags.
void lintLevelRecords(const LintGamePlay& g);
// Each mode's list as long as its set-up table (an empty list is only a note).
void lintLevelLists(const LintGamePlay& g);
// Each level's set-up row finds what it uses on its vehicles, and the HUD's progress bar.
void lintSetUpNeeds(const LintGamePlay& g);
// Every work patch has the look or breaker its triggers use.
void lintPatchLooks(const LintGamePlay& g);
// Each level holds as many patches (or at least as many rocks) as its set-up counts down.
void lintWorkCounters(const LintGamePlay& g);
// The objects the game finds by name exist when a component that looks for them does.
void lintNamedObjects(const LintGamePlay& g);

// The objects of a subtree, its root first (inactive ones too).
std::vector<SceneObject*> lintSubtree(SceneObject& root);

}  // namespace sc
