/*
 * Folds the enabled groups from an object up to its root into one effect: alphas multiply, and a
 * single false flag wins.
 */
#include "platform/ui/canvas_group.h"

#include "platform/scene/scene_object.h"

namespace sc {

GroupEffect groupEffectOn(const SceneObject& obj) {
    GroupEffect out;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->object().getComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            out.alpha *= g->alpha;
            out.interactable = out.interactable && g->interactable;
            out.blocksRaycasts = out.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the inner loop, so other groups on this same object still count and only
        // those above are cut off.
        if (stop) break;
    }
    return out;
}

}  // namespace sc
