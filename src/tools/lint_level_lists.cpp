// Each mode's level list holds one record per row of the mode's set-up table: the game's rules
// fix how many levels a mode has. A mode whose levels are not written yet is only noted.
#include <string>

#include "level/level_set_up.h"
#include "tools/lint_gameplay.h"

namespace sc {

void lintLevelLists(const LintGamePlay& g) {
    for (const LintLevelList& list : g.levelLists()) {
        const sitecrew::ModeSetUp setUp = sitecrew::ModeSetUpOf(list.mode);
        const std::size_t have = list.records->size();
        const std::size_t want = setUp.rows.size();
        const std::string name(setUp.name);
        if (have == want) continue;
        // Road is where a new game starts: without its levels nothing can be played.
        if (have == 0 && list.mode != sitecrew::LevelMode::RoadMode) {
            g.report.note(name + ": no levels yet (" + std::string(list.field) +
                          " is empty; the mode has " + std::to_string(want) + ")");
            continue;
        }
        g.report.problem(g.controllerPlace.at("/" + std::string(list.field)),
                         name + " has " + std::to_string(have) + " level records; the mode has " +
                             std::to_string(want) + " levels");
    }
}

}  // namespace sc
