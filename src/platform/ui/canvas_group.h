#pragma once
// Settings for a whole subtree of the user interface:
//   alpha            multiplies the shown alpha of every graphic below
//   interactable     false: buttons below do not fire (the pointer is still stopped by them)
//   blocksRaycasts   false: graphics below are invisible to the pointer, which hits what lies
//                    beneath them
//   ignoreParentGroups  the groups above this one no longer apply below it
// Groups multiply down the hierarchy. Only enabled groups on active objects count.
#include "platform/scene/component.h"

namespace sc {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the groups on `obj` and above it say for it.
struct GroupEffect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupEffect groupEffectOn(const SceneObject& obj);

}  // namespace sc
