// The work patches' own parts, looked up as their triggers look them up (materials/): a
// "RoadPatch" shatters through its Breaker, the fading patches ("SandPatch", "WetSand",
// "HouseDigPatch") need a DissolveSphere whose object has a renderer, a "HouseDigPatch" hides
// its second child, and a "Rock" is taken in by its RigidBody. Without these the trigger logs a
// set-up fault and leaves the patch uncounted: the level cannot be finished.
#include <string>

#include "materials/breaker.h"
#include "materials/dissolve_sphere.h"
#include "platform/looks/mesh_renderer.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "tools/lint_gameplay.h"
#include "tools/lint_patches.h"

namespace sc {

namespace {

void lintLook(const LintGamePlay& g, const SceneObject& patch, bool parentsToo) {
    const sitecrew::DissolveSphere* look =
        patch.getComponentInChildren<sitecrew::DissolveSphere>(true);
    if (!look && parentsToo) look = patch.getComponentInParent<sitecrew::DissolveSphere>(true);
    const std::string what = patch.tag() + " '" + patch.path() + "'";
    if (!look)
        g.report.problem(g.objectPlace(patch),
                         what + " has no DissolveSphere (its look): it is never counted");
    else if (!look->object().getComponent<MeshRenderer>())
        g.report.problem(g.objectPlace(patch), what + ": the DissolveSphere on '" +
                                                   look->object().path() +
                                                   "' has no MeshRenderer to fade");
}

}  // namespace

void lintPatchLooks(const LintGamePlay& g) {
    for (const auto& held : g.scene.objects()) {
        const SceneObject& o = *held;
        switch (lintPatchKind(o)) {
            case LintPatch::RoadPatch:
                if (!o.getComponent<sitecrew::Breaker>())
                    g.report.problem(g.objectPlace(o), "RoadPatch '" + o.path() +
                                                           "' has no Breaker: the drill leaves "
                                                           "it whole and uncounted");
                break;
            case LintPatch::SandPatch:
                // The painter finds the look in the patch's parents, the other trucks below it.
                lintLook(g, o, true);
                break;
            case LintPatch::WetSand:
                lintLook(g, o, false);
                break;
            case LintPatch::HouseDigPatch:
                lintLook(g, o, false);
                if (!o.transform().child(1))
                    g.report.problem(g.objectPlace(o), "HouseDigPatch '" + o.path() +
                                                           "' has no second child (the cover "
                                                           "the painter hides)");
                break;
            case LintPatch::Rock:
                if (!o.getComponentInParent<RigidBody>(true))
                    g.report.problem(g.objectPlace(o), "Rock '" + o.path() +
                                                           "' has no RigidBody: the stone "
                                                           "collector never counts it");
                break;
            case LintPatch::House:
            case LintPatch::WetSandZone:
            case LintPatch::None:
                break;
        }
    }
}

}  // namespace sc
