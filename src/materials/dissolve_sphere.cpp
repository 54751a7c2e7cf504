/*
 * Moves one material float between 0 and 1 with tweens from the platform's tween module. Waking
 * stores the renderer, and the public fades all pass through one helper that logs a missing
 * renderer and starts nothing. They return at once while the value changes over the following
 * frames; Dissolve also starts a timed sequence that deactivates the object.
 */
#include "materials/dissolve_sphere.h"

#include <string>

#include "platform/looks/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/tween/tweens.h"

namespace sitecrew {

namespace {

// The parameters are taken by value so that they live in the coroutine's frame during the wait. A
// handle is resolved again afterwards, because the object may be gone by then.
sc::Sequence deactivateAfter(sc::Handle<sc::SceneObject> patch, float seconds) {
    co_await sc::WaitSeconds{seconds};
    if (sc::SceneObject* o = patch.get()) o->setActive(false);
}

}  // namespace

void DissolveSphere::awake() {
    sc::MeshRenderer* renderer = getComponent<sc::MeshRenderer>();
    if (!renderer) {
        engine().log().error("DissolveSphere: no MeshRenderer on '" + object().path() +
                             "', the patch cannot fade");
        return;
    }
    renderer->material();  // its own copy from now on: patches sharing a material fade alone
    mat = renderer->handle<sc::MeshRenderer>();
}

bool DissolveSphere::fade(sc::MeshRenderer* renderer, float to, const char* operation) {
    if (!renderer) {
        engine().log().error(std::string("DissolveSphere.") + operation + ": no renderer on '" +
                             object().path() + "'");
        return false;
    }
    engine().module<sc::Tweens>().materialFloat(*renderer, std::string(kDissolveAmount), to,
                                                kFadeSeconds);
    return true;
}

void DissolveSphere::Dissolve() {
    // Without a renderer no deactivation is scheduled, so a patch that cannot fade stays active.
    if (!fade(mat.get(), 1, "Dissolve")) return;
    startSequence(deactivateAfter(object().handle(), kFadeSeconds));
}

void DissolveSphere::UnDissolve() {
    fade(mat.get(), 0, "UnDissolve");
}

void DissolveSphere::DissolveCharcoal() {
    // Both layers or neither: half a swap would leave a hole in the ground.
    if (!mat || !charcoal) {
        engine().log().error("DissolveSphere.DissolveCharcoal: '" + object().path() +
                             (mat ? "' has no charcoal renderer" : "' has no renderer"));
        return;
    }
    // The targets are opposite: this layer goes to 1 (gone) while the charcoal goes to 0 (whole),
    // over the same time.
    fade(mat.get(), 1, "DissolveCharcoal");
    fade(charcoal.get(), 0, "DissolveCharcoal");
}

bool DissolveSphere::CheckMatDissolveValue() const {
    const sc::MeshRenderer* renderer = mat.get();
    // The comparison is exact: a patch halfway through a fade, at 0.6 say, is not dissolved, and
    // neither is one without a renderer.
    return renderer && renderer->getFloat(kDissolveAmount) == 1.0f;
}

}  // namespace sitecrew
