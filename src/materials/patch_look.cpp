/*
 * Looks up a patch's DissolveSphere in the chosen direction and hands it out only when it can be
 * faded.
 */
#include "materials/patch_look.h"

#include <string>

#include "materials/dissolve_sphere.h"
#include "materials/setup_fault.h"
#include "platform/scene/scene_object.h"

namespace sitecrew {

DissolveSphere* FindPatchLook(const sc::Component& trigger, sc::SceneObject& patch, Search where) {
    DissolveSphere* look = where == Search::Children
                               ? patch.getComponentInChildren<DissolveSphere>()
                               : patch.getComponentInParent<DissolveSphere>();
    // A null mat counts as a missing look, so callers use the result without testing mat. The
    // message below tells the two faults apart by whether look is null.
    if (look && look->mat) return look;
    LogSetupFault(trigger, std::string(look ? "no renderer on the DissolveSphere of "
                                            : "no DissolveSphere for ") +
                               patch.tag() + " '" + patch.path() + "', not counted");
    return nullptr;
}

}  // namespace sitecrew
