/*
 * Finds the level controller in the built gameplay scene, bundles it with the scene, the sources
 * and the report, and passes that bundle to each check in turn. Without a controller no check
 * runs, since the bundle needs one. The table of level lists is also what the solution lint counts
 * records from.
 */
#include "tools/lint_gameplay.h"

#include "level/trov_game_controller.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace sc {

using sitecrew::LevelMode;
using sitecrew::Trov_GameController;

// The record pointers lead into the controller, so the result must not outlive it. The field texts
// end up in reported JSON pointers.
std::vector<LintLevelList> levelListsOf(const Trov_GameController& c) {
    return {{LevelMode::RoadMode, "Levels", &c.Levels},
            {LevelMode::TunnelMode, "TunnelLevelData", &c.TunnelLevelData},
            {LevelMode::HouseMode, "HouseLevelData", &c.HouseLevelData},
            {LevelMode::BridgeMode, "BridgeLevelData", &c.BridgeLevelData},
            {LevelMode::RailwayTrack, "NewLevelData", &c.NewLevelData},
            {LevelMode::SnowMode, "SnowMode", &c.SnowMode}};
}

// Index 2 of the list "Levels" adds "/Levels/2" to the controller's own pointer.
SourcePlace LintGamePlay::recordPlace(const LintLevelList& list, std::size_t index) const {
    return controllerPlace.at("/" + std::string(list.field) + "/" + std::to_string(index));
}

std::vector<SceneObject*> lintSubtree(SceneObject& root) {
    // `out` is both result and queue: the loop rereads its size as children are appended, so
    // objects come out level by level.
    std::vector<SceneObject*> out{&root};
    for (std::size_t i = 0; i < out.size(); ++i)
        for (Transform* t : out[i]->transform().children())
            out.push_back(&t->object());
    return out;
}

const Trov_GameController* findLevelController(const Scene& scene) {
    for (const auto& o : scene.objects())
        if (o->compareTag("GameController"))
            if (auto* c = o->getComponent<Trov_GameController>()) return c;
    return nullptr;
}

void lintGamePlay(const Scene& scene, const std::string& sceneFile, const LintSources& sources,
                  LintReport& report) {
    const Trov_GameController* controller = findLevelController(scene);
    if (!controller) {
        report.problem(SourcePlace{sceneFile, ""},
                       "no object tagged \"GameController\" with a Trov_GameController: no level "
                       "can start");
        return;
    }
    const LintGamePlay g{scene, *controller,
                         sources.componentPlace(controller->object(), "Trov_GameController"),
                         sources, report};
    lintLevelRecords(g);
    lintLevelLists(g);
    lintSetUpNeeds(g);
    lintPatchLooks(g);
    lintWorkCounters(g);
    lintNamedObjects(g);
}

}  // namespace sc
