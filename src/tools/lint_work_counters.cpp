// Each level's work counter against the patches in the level: the set-up sets the counter and
// every patch worked counts it down by one, the objective done at 0. Fewer patches than the
// count and the level cannot be finished; more, and the patches past 0 complete objectives they
// were not meant to. Rocks are the exception: spares may lie about, the count is the rocks to
// clear.
#include <string>

#include "level/level_set_up.h"
#include "platform/scene/scene_object.h"
#include "tools/lint_gameplay.h"
#include "tools/lint_patches.h"

namespace sc {

namespace {

using Field = sitecrew::WorkCounter::Field;

const char* counterName(Field f) {
    switch (f) {
        case Field::NoOfRoadPatches:
            return "NoOfRoadPatches (RoadPatch and House objects)";
        case Field::NoOfSandPatches:
            return "NoOfSandPatches (SandPatch, WetSand and HouseDigPatch objects with a look)";
        case Field::RocksNeedToClear:
            return "RocksNeedToClear (Rock objects)";
        case Field::None:
            break;
    }
    return "";
}

}  // namespace

void lintWorkCounters(const LintGamePlay& g) {
    for (const LintLevelList& list : g.levelLists()) {
        const sitecrew::ModeSetUp setUp = sitecrew::ModeSetUpOf(list.mode);
        for (const sitecrew::LevelSetUp& row : setUp.rows) {
            if (row.counter.field == Field::None || row.level < 1 ||
                static_cast<std::size_t>(row.level) > list.records->size())
                continue;
            SceneObject* level =
                (*list.records)[static_cast<std::size_t>(row.level - 1)].LevelObject.get();
            if (!level) continue;  // the records check reports it
            int patches = 0;
            for (SceneObject* o : lintSubtree(*level))
                if (lintPatchCounter(lintPatchKind(*o)) == row.counter.field) ++patches;
            const bool rocks = row.counter.field == Field::RocksNeedToClear;
            if (rocks ? patches >= row.counter.value : patches == row.counter.value) continue;
            g.report.problem(g.objectPlace(*level),
                             std::string(setUp.name) + " level " + std::to_string(row.level) +
                                 " set-up counts " + std::to_string(row.counter.value) + " off " +
                                 counterName(row.counter.field) + ", but '" + level->path() +
                                 "' holds " + std::to_string(patches));
        }
    }
}

}  // namespace sc
