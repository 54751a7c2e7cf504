/*
 * Sorts scene objects into kinds of work patch by their tag, and maps each kind to the counter it
 * lowers.
 */
#include "tools/lint_patches.h"

#include "materials/dissolve_sphere.h"
#include "platform/scene/scene_object.h"

namespace sc {

LintPatch lintPatchKind(const SceneObject& o) {
    const std::string& tag = o.tag();
    if (tag == "RoadPatch") return LintPatch::RoadPatch;
    if (tag == "House") return LintPatch::House;
    if (tag == "SandPatch") return LintPatch::SandPatch;
    if (tag == "HouseDigPatch") return LintPatch::HouseDigPatch;
    if (tag == "Rock") return LintPatch::Rock;
    // One tag covers two kinds, and the DissolveSphere decides between them. Removing it therefore
    // also takes the object out of the sand patch count.
    if (tag == "WetSand")
        return o.getComponentInChildren<sitecrew::DissolveSphere>(true) ? LintPatch::WetSand
                                                                        : LintPatch::WetSandZone;
    return LintPatch::None;
}

sitecrew::WorkCounter::Field lintPatchCounter(LintPatch kind) {
    using F = sitecrew::WorkCounter::Field;
    // There is no default case, so compilers that check enum switches can point out a new kind
    // without a counter; the kinds that count nothing fall through to None.
    switch (kind) {
        case LintPatch::RoadPatch:
        case LintPatch::House:
            return F::NoOfRoadPatches;
        case LintPatch::SandPatch:
        case LintPatch::WetSand:
        case LintPatch::HouseDigPatch:
            return F::NoOfSandPatches;
        case LintPatch::Rock:
            return F::RocksNeedToClear;
        case LintPatch::WetSandZone:
        case LintPatch::None:
            break;
    }
    return F::None;
}

}  // namespace sc
