#pragma once
// The work patches as their triggers tell them apart: by tag (materials/). Shared by the lint's
// patch-look and work-counter checks.
#include "level/level_set_up.h"

namespace sc {

class SceneObject;

enum class LintPatch {
    None,
    RoadPatch,      // drilled: NoOfRoadPatches
    House,          // knocked down by the drill: NoOfRoadPatches too
    SandPatch,      // filled, rolled, tarred, cemented or painted: NoOfSandPatches
    WetSand,        // a dust patch the water spray lays: NoOfSandPatches
    WetSandZone,    // a "WetSand" volume without a look: where the task handler runs the spray
    HouseDigPatch,  // painted over: NoOfSandPatches
    Rock,           // cleared: RocksNeedToClear
};

LintPatch lintPatchKind(const SceneObject& object);
// The counter the kind counts down (None for the kinds that count nothing).
sitecrew::WorkCounter::Field lintPatchCounter(LintPatch kind);

}  // namespace sc
