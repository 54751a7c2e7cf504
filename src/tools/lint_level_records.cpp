// The level records' own faults, as the level start would log them (or, for a missing spawn
// point or level object, silently play wrong).
#include <algorithm>
#include <array>
#include <string>

#include "level/level_set_up.h"
#include "level/trov_game_controller.h"
#include "platform/scene/scene_object.h"
#include "tools/lint_gameplay.h"

namespace sc {

namespace {

// A finish point is a marker (untagged: the work or a scene event completes the objective) or a
// zone the vehicle's task handler completes the objective at.
constexpr std::array<std::string_view, 4> kFinishTags = {"Untagged", "ParkingCP", "ArrowPoint",
                                                         "CraneParking"};

// Each fault adds its own line, so one record can give several. `index` must be below the list's
// size, because the access is unchecked.
void lintRecord(const LintGamePlay& g, const LintLevelList& list, std::size_t index) {
    const sitecrew::Level_Data& L = (*list.records)[index];
    // Pointers count from 0 and messages from 1: index 2 of "Levels" is placed at "/Levels/2" but
    // worded as level 3.
    const SourcePlace at = g.recordPlace(list, index);
    const std::string level =
        std::string(sitecrew::ModeSetUpOf(list.mode).name) + " level " + std::to_string(index + 1);

    if (!L.LevelObject) g.report.problem(at.at("/LevelObject"), level + " has no LevelObject");
    if (!L.PrimaryPlayer.SpawnPoint)
        g.report.problem(at.at("/PrimaryPlayer/SpawnPoint"),
                         level + " has no spawn point: its vehicle would start at the depot");
    // With no objectives the loop below has nothing to visit, so this line is the only sign of the
    // gap.
    if (L.Objectives.empty())
        g.report.problem(at.at("/Objectives"),
                         level +
                             " has no Objectives (\"No Objectives have been defined in the "
                             "inspector !\")");
    for (std::size_t k = 0; k < L.Objectives.size(); ++k) {
        const sitecrew::Objectives_Info& o = L.Objectives[k];
        const SourcePlace objective = at.at("/Objectives/" + std::to_string(k));
        if (o.Instruction.empty())
            g.report.problem(
                objective.at("/Instruction"),
                level + " objective " + std::to_string(k + 1) + " has an empty instruction");
        // A null finish point is accepted here. A set one must carry a tag from kFinishTags, so a
        // point tagged "Rock" is reported with its path and tag.
        const SceneObject* point = o.FinishPoint.get();
        if (point &&
            std::find(kFinishTags.begin(), kFinishTags.end(), point->tag()) == kFinishTags.end())
            g.report.problem(objective.at("/FinishPoint"),
                             level + " objective " + std::to_string(k + 1) + ": finish point '" +
                                 point->path() + "' is tagged \"" + point->tag() +
                                 "\"; a finish point is untagged (a marker) or a \"ParkingCP\", "
                                 "\"ArrowPoint\" or \"CraneParking\" zone");
    }
    // Bands matter only when the level gives a reward; an empty list is fine otherwise.
    if (L.GiveReward && L.RewardLevels.empty())
        g.report.problem(at.at("/RewardLevels"),
                         level +
                             " gives a reward but has no RewardLevels band (\"No Rewards "
                             "have been defined in the inspector !\")");
}

}  // namespace

// Players belong to the controller, not to a record, so they are checked once before the records.
void lintLevelRecords(const LintGamePlay& g) {
    if (g.controller.Players.empty())
        g.report.problem(g.controllerPlace.at("/Players"),
                         "no Players (\"No Players have been assigned in the inspector !\")");
    // An empty list passes silently here; lintLevelLists is what compares the lengths.
    for (const LintLevelList& list : g.levelLists())
        for (std::size_t i = 0; i < list.records->size(); ++i)
            lintRecord(g, list, i);
}

}  // namespace sc
